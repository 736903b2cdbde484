/*
 * Checks one room map and returns a line of text for each problem; an empty list means none was
 * found. Settings of the whole map come first, then the layers are walked in order from the start
 * row. The rows reached in one layer are the starting points for the next, so the layers must be
 * visited in sequence.
 */
#include "core/RoomMapRules.h"

#include <algorithm>

namespace {

constexpr int kMinLayers = 5;
constexpr int kMaxLayers = 8;

std::string At(std::size_t layer, std::size_t room) {
  return "[" + std::to_string(layer) + "][" + std::to_string(room) + "]";
}

bool InRows(const RoomLibConfig& map, int row) { return row >= 0 && row < map.IconRootNum; }

}  // namespace

std::vector<std::string> RoomMapProblems(const RoomLibConfig& map) {
  std::vector<std::string> out;
  const auto& layers = map.LevelRoomData;
  if (map.IconRootNum < 1) out.push_back("IconRootNum " + std::to_string(map.IconRootNum) + ": no rows");
  // Parity is tested only for a start row inside the map. With no rows at all, this line is
  // reported as well.
  if (!InRows(map, map.StartPoint)) out.push_back("StartPoint " + std::to_string(map.StartPoint) + " lies outside the rows");
  else if (map.StartPoint % 2 != 0) out.push_back("StartPoint " + std::to_string(map.StartPoint) + " is odd: no start image");
  if (map.Bgm.empty()) out.push_back("Bgm is empty");
  if (map.BackIcon.empty()) out.push_back("BackIcon is empty: no decorations");
  if (layers.size() < static_cast<std::size_t>(kMinLayers) || layers.size() > static_cast<std::size_t>(kMaxLayers))
    out.push_back(std::to_string(layers.size()) + " layers, not 5 to 8");
  // The call to back() below needs at least one layer.
  if (layers.empty()) return out;
  const auto& last = layers.back().RoomDataArray;
  if (last.empty() || std::any_of(last.begin(), last.end(), [](const RoomData& r) { return r.Type != ROOM_TYPE::BATTLE_FINAL_BOSS; }))
    out.push_back("the last layer is not a final boss");

  // Rows reachable in each layer, walking from the start row.
  std::vector<int> reachable{map.StartPoint};
  for (std::size_t k = 0; k < layers.size(); ++k) {
    const auto& rooms = layers[k].RoomDataArray;
    if (rooms.empty()) out.push_back("[" + std::to_string(k) + "]: an empty layer");
    std::vector<int> next;
    for (std::size_t j = 0; j < rooms.size(); ++j) {
      const RoomData& r = rooms[j];
      const int row = r.ColumnPos;
      // A custom battle is looked up by its RoomIcon, so that kind needs the entry.
      const ROOM_TYPE look = r.Type == ROOM_TYPE::BATTLE_CUSTOM ? r.RoomIcon : r.Type;
      if (!map.RoomIconBack.contains(look))
        out.push_back(At(k, j) + ": RoomIconBack has no entry for kind " + std::to_string(static_cast<int>(look)));
      if (!InRows(map, row)) {
        out.push_back(At(k, j) + ": ColumnPos " + std::to_string(row) + " lies outside the rows");
        // A room outside the rows skips the parity, reach and dead-end checks and does not lead on
        // to the next layer.
        continue;
      }
      // Row plus layer must be odd: row 3 passes in layer 0, but in layer 1 the sum is 4 and the
      // room is reported.
      if ((row + static_cast<int>(k)) % 2 == 0)
        out.push_back(At(k, j) + ": ColumnPos " + std::to_string(row) + " breaks the row parity of its layer");
      const bool reached =
          std::any_of(reachable.begin(), reachable.end(), [row](int from) { return RoomStepReaches(from, row); });
      // Only reached rows are carried on, so a room that hangs solely on unreachable ones is
      // reported too.
      if (!reached) out.push_back(At(k, j) + ": cannot be reached");
      else next.push_back(row);
      // The last layer has nothing after it and is exempt from the dead-end check.
      if (k + 1 < layers.size()) {
        const auto& after = layers[k + 1].RoomDataArray;
        if (std::none_of(after.begin(), after.end(), [row](const RoomData& n) { return RoomStepReaches(row, n.ColumnPos); }))
          out.push_back(At(k, j) + ": a dead end, no room of the next layer is one row away");
      }
    }
    // If no room was reached, this becomes empty and every room inside the rows of the later
    // layers is reported as unreachable.
    reachable = std::move(next);
  }
  return out;
}
