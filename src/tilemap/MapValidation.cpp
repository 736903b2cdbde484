/*
 * Checks a settings record in two stages, first the grid kind, plane, edge and rules, then each
 * tile against the presets and rules. Problems are collected instead of stopping at the first, so
 * one load attempt can report them all.
 */
#include "tilemap/MapValidation.h"

#include "tilemap/PlaneCoords.h"
#include "tilemap/TileEntity.h"
#include "tilemap/TileText.h"

namespace tilemap {

std::vector<std::string> Validate(const MapSettings& settings) {
  std::vector<std::string> problems;
  const bool knownType = settings.Type == GridType::Square || settings.Type == GridType::HexFlat ||
                         settings.Type == GridType::HexPointy;
  if (!knownType) problems.push_back("Type " + std::to_string(static_cast<int>(settings.Type)) + " is not a grid kind");
  if (!IsKnownAxis(settings.Axis))
    problems.push_back("Axis " + std::to_string(static_cast<int>(settings.Axis)) + " is not a grid plane");
  // Negated so that NaN is reported too.
  if (!(settings.Edge > 0.f)) problems.push_back("Edge must be above 0, got " + FormatFloat(settings.Edge));

  std::shared_ptr<const MapRules> rules = settings.Rules;
  if (!rules) {
    problems.push_back("Rules are not set");
  } else {
    if (!rules->IsFriendTile) problems.push_back("Rules have no IsFriendTile condition");
    if (!rules->IsEnemyTile) problems.push_back("Rules have no IsEnemyTile condition");
  }

  // Zero for an unknown grid kind, which is already reported; the height check below then adds no
  // message per tile.
  const std::size_t sides = settings.NeighbourDirections().size();
  for (const TileData& data : settings.Tiles) {
    const TilePreset* preset = nullptr;
    // The first preset with the Id wins, so a later duplicate is never looked at.
    for (const TilePreset& p : settings.Presets) {
      if (p.Id == data.Id) {
        preset = &p;
        break;
      }
    }
    if (!preset) problems.push_back(TileName(data.TilePos) + ": no preset with Id \"" + data.Id + "\"");
    if (data.SideHeight.size() < sides)
      problems.push_back(TileName(data.TilePos) + ": SideHeight has " + std::to_string(data.SideHeight.size()) +
                         " entries, " + std::to_string(sides) + " needed");
    // Conditions may read the preset; without one they are not asked.
    if (preset && rules && rules->IsFriendTile && rules->IsEnemyTile) {
      // Conditions only read the tile; the record is not written through it.
      const TileEntity tile(const_cast<TileData*>(&data), preset, rules);
      // The enemy condition is asked only when the friend condition is met, since only both
      // together are a problem.
      if (rules->IsFriendTile->IsMet(tile) && rules->IsEnemyTile->IsMet(tile))
        problems.push_back(TileName(data.TilePos) + " is both a friend tile and an enemy tile");
    }
  }
  return problems;
}

}  // namespace tilemap
