#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "tilemap/MapEntity.h"
#include "tilemap/MapSettings.h"
#include "tilemap/TileConditions.h"
#include "UnitFixture.h"
#include "units/SustainSlots.h"

// Effect ids the hits give or read, as the content knows them.
namespace combat_ids {
constexpr int kStun = 80;
constexpr int kHitMarker = 129;
constexpr int kShield = 154;
}  // namespace combat_ids

// A buff's skill entry with its arguments, as a carrier gives it.
inline SkillData Gift(int id, float a1, float a2 = 0.f, float a3 = 0.f, float a4 = 0.f, float a5 = 0.f) {
  return SkillData{id, a1, a2, a3, a4, a5};
}

// Units fighting on a small square field during a BATTLE. The field is 7 by 5 tiles, x 0..6 and
// z 0..4; the tiles of column x = 0 are battlefield edges. Placed units stand on their tile through
// a GridMover in place of the template's mover, so nearby-unit and range queries answer from the
// field.
class CombatFixture : public UnitFixture {
 protected:
  explicit CombatFixture(bool frameworkBuffs = true) : UnitFixture({}, frameworkBuffs) {}
  void SetUp() override {
    UnitFixture::SetUp();
    battle.type = GAME_TYPE::BATTLE;
    engine::Random::InitState(7);
    map = MakeField();
  }

 public:  // the case tables of the tests call these

  static std::unique_ptr<tilemap::MapEntity> MakeField() {
    using namespace tilemap;
    auto edge = std::make_shared<TileTag>();
    auto s = std::make_shared<MapSettings>();
    s->Type = GridType::Square;
    s->Rules = std::make_shared<MapRules>();
    s->Rules->IsFriendTile = std::make_shared<Not>();
    s->Rules->IsEnemyTile = std::make_shared<Not>();
    s->Rules->IsBattlefieldEdge = std::make_shared<HaveTag>(edge);
    s->Presets = {{"地", "G", {}, {}, 0.f, {}}, {"边", "E", {}, {}, 0.f, {edge}}};
    for (int x = 0; x < 7; ++x)
      for (int z = 0; z < 5; ++z) s->Tiles.push_back({{x, 0, z}, x == 0 ? "E" : "G", 0, std::vector<float>(4)});
    return std::make_unique<MapEntity>(s, nullptr);
  }

  // A unit of the configuration standing on the tile.
  Figure* Place(const FigureConfig& config, TEAM team, engine::Vector3Int at) {
    Figure* f = MakeUnit(config, team, false);
    UseMover<GridMover>(*f, [at](GridMover& m) { m.at = at; });
    f->Init(map.get());
    return f;
  }

  // Never critical (CRT -1 is below every roll), ATK 20, MHP 200.
  static FigureConfig Melee() {
    FigureConfig c = PlainConfig();
    c.AttackType = ATTACK_TYPE::MELEE;
    c.AttackEffect = "effects/Effect_Slash";
    c.attributeBase.CRT = -1.f;
    return c;
  }
  static FigureConfig Shooter() {
    FigureConfig c = Melee();
    c.AttackType = ATTACK_TYPE::SHOOTER;
    c.AttackObj = "bullets/Bullet_Arrow";
    return c;
  }

  // The next rolls of 0..99 the game's generator will give, without taking them.
  static std::vector<int> PeekRolls(int n) {
    engine::Rng probe = engine::Random::Shared();
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(probe.Range(0, 100));
    return out;
  }
  // Seeds the generator so that the roll at index i falls in [lo, hi].
  static void SeedRollInto(int i, int lo, int hi) {
    for (uint32_t seed = 1;; ++seed) {
      engine::Random::InitState(seed);
      const int r = PeekRolls(i + 1)[static_cast<std::size_t>(i)];
      if (r >= lo && r <= hi) return;
    }
  }

  static void Set(Figure& f, int slot, float a1, float a2 = 0.f, float a3 = 0.f) {
    f.m_BuffList[static_cast<std::size_t>(slot)] = BuffData{a1, a2, a3, 0.f, 0.f};
  }

  // A buff that carries an effect id, and the effect.
  void EffectBuff(int id, bool abnormal = false) {
    AddBuff(id, BUFF_EXECUTE_TYPE::NONE);
    root->BuffLibConfig.Dic.Get(id)->IsAbnormalState = abnormal;
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& t : battle.flyStrings.texts) out.push_back(t.text);
    return out;
  }
  int CountText(const std::string& text) const {
    int n = 0;
    for (const auto& t : battle.flyStrings.texts) n += t.text == text;
    return n;
  }

  std::unique_ptr<tilemap::MapEntity> map;
};
