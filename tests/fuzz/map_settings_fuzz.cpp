// Map settings as the battlefield reads them.
#include <vector>

#include "FuzzSupport.h"
#include "engine/data/Json.h"
#include "tilemap/MapSettingsLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::DataFolder();
  auto json = engine::JsonParse(fuzz::Text(data, size));
  if (!json) return 0;
  std::vector<std::string> problems;
  // The problems found are not looked at: bad settings are an expected result, and only a crash
  // fails the input.
  tilemap::ReadMapSettings(*json, problems);
  return 0;
}
