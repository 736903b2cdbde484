// The tile records' binary form.
#include <span>

#include "FuzzSupport.h"
#include "engine/math/Vector3Int.h"
#include "tilemap/BinarySerializer.h"
#include "tilemap/SerializableDictionary.h"
#include "tilemap/TileRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::DataFolder();
  tilemap::SerializableDictionary<engine::Vector3Int, tilemap::TileData> tiles;
  // The same bytes are read as two different record types, each into its own empty container. They
  // need not be valid for either, and the results are not checked.
  tilemap::BinarySerializer::Deserialize(std::span(data, size), tiles);
  std::vector<std::string> names;
  tilemap::BinarySerializer::Deserialize(std::span(data, size), names);
  return 0;
}
