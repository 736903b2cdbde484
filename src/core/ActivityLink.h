#pragma once
#include <string>
#include <string_view>
#include <vector>

// The app's activity as the game sees it: methods called by name with string arguments.
class ActivityLink {
 public:
  virtual ~ActivityLink() = default;
  virtual void Call(std::string_view method, const std::vector<std::string>& args) = 0;
};

// Through the engine's platform bridge, which records each call as a JSON line in the data folder.
class PlatformActivityLink : public ActivityLink {
 public:
  void Call(std::string_view method, const std::vector<std::string>& args) override;
};

// Scene components that answer handlers called by name (the activity's lifecycle messages).
class MessageReceiver {
 public:
  virtual ~MessageReceiver() = default;
  // True when the component has a handler of that name (and ran it).
  virtual bool ReceiveMessage(std::string_view method) = 0;
};
