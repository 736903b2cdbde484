#pragma once
// Shared set-up of the loader fuzz targets: quiet logs, a private data folder, the packaged content.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/data/Assets.h"
#include "engine/data/Files.h"
#include "engine/data/Log.h"

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Once per process: logs off (they would drown the fuzzer's output), a data folder of its own.
inline const std::string& DataFolder() {
  static const std::string folder = [] {
    engine::Log::SetStderr(false);
    std::string tmpl = (std::filesystem::temp_directory_path() / "ferngate_fuzz_XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) std::abort();
    engine::Files::SetDataRoot(tmpl);
    return tmpl;
  }();
  return folder;
}

// Puts the input where a loader reads it.
inline std::string Place(const std::string& relative, std::string_view text) {
  const std::string path = DataFolder() + "/" + relative;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path(), ec))
    std::filesystem::remove(e.path(), ec);  // earlier inputs and what was kept aside of them
  engine::Files::WriteAtomic(path, text);
  return path;
}

}  // namespace fuzz
