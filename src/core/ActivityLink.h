#pragma once
#include <string>
#include <string_view>
#include <vector>

// The app's activity as the game sees it: methods called by name with string arguments. The
// engine's platform bridge implements this once it lands (it records the calls as JSON lines in
// the data folder); JsonLinesActivityLink does the same job until then.
class ActivityLink {
 public:
  virtual ~ActivityLink() = default;
  virtual void Call(std::string_view method, const std::vector<std::string>& args) = 0;
};

// Appends one JSON object {"method": ..., "args": [...]} a line to a file.
class JsonLinesActivityLink : public ActivityLink {
 public:
  explicit JsonLinesActivityLink(std::string path) : path_(std::move(path)) {}
  void Call(std::string_view method, const std::vector<std::string>& args) override;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Scene components that answer handlers called by name (the activity's lifecycle messages).
class MessageReceiver {
 public:
  virtual ~MessageReceiver() = default;
  // True when the component has a handler of that name (and ran it).
  virtual bool ReceiveMessage(std::string_view method) = 0;
};
