#include "battle/BattlefieldSettings.h"

#include "core/GameLog.h"
#include "tilemap/HexFlat.h"
#include "tilemap/MapEntity.h"

namespace {

// The standard field until the battlefield content is loadable: flat-topped hexagons of edge 1
// on x-z, eleven columns of six; the player's half is x <= -3, the enemy's x >= -1.5.
std::shared_ptr<tilemap::MapSettings> StandardField() {
  using namespace tilemap;
  auto friendTag = std::make_shared<TileTag>();
  auto enemyTag = std::make_shared<TileTag>();
  auto s = std::make_shared<MapSettings>();
  s->Type = GridType::HexFlat;
  s->Axis = GridAxis::XZ;
  s->Rules = std::make_shared<MapRules>();
  s->Rules->IsFriendTile = std::make_shared<HaveTag>(friendTag);
  s->Rules->IsEnemyTile = std::make_shared<HaveTag>(enemyTag);
  s->Presets = {{"友方", "Friend", {0.3f, 0.6f, 0.3f, 1}, "", 0.f, {friendTag}},
                {"敌方", "Enemy", {0.6f, 0.3f, 0.3f, 1}, "", 0.f, {enemyTag}}};
  for (int q = -6; q <= 4; ++q) {
    // Offset rows: every column spans the same band of z.
    const int top = -3 - (q - (q & 1)) / 2;
    for (int r = top; r < top + 6; ++r) {
      engine::Vector3Int cube{q, -q - r, r};
      s->Tiles.push_back({cube, q <= -2 ? "Friend" : "Enemy", 0, std::vector<float>(6, 0.f)});
    }
  }
  return s;
}

}  // namespace

std::shared_ptr<tilemap::MapSettings> LoadBattlefieldSettings(const std::string& name) {
  if (name == "Battlefield") return StandardField();
  GameLog("未知的战场配置 " + name);
  return nullptr;
}
