#include "buffs/BuffSummons.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "buffs/NewUnits.h"
#include "buffs/StrikeSupport.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/math/Mathf.h"
#include "tilemap/MapEntity.h"
#include "units/Figure.h"

using engine::Ref;
using engine::Vector3;

namespace {

const FigureConfig* Resolve(int id, const char* what) {
  const GameRoot* root = GameRoot::Instance.get();
  const FigureConfig* config = root ? root->GetFigureConfig(id) : nullptr;
  if (!config) GameLog(std::string(what) + "的单位不存在：" + std::to_string(id));
  return config;
}

// The leaving units make way for one unit of the configuration near the buff: made for the holder's
// side, given the HP when set, its skill bar shown and ranged ones chasing, with the buff's effect.
// Nobody leaves when no place is free.
void Replace(BuffWithEffect& buff, Figure& holder, const std::vector<Figure*>& leaving, const FigureConfig& resolved,
             bool areaBuffs, std::optional<float> hp, const char* what) {
  const FigureConfig config = resolved;  // the removals may change what it points into
  const std::shared_ptr<BattleContext> battle = holder.SharedBattle();
  const TEAM team = holder.m_Team;
  const Vector3 wanted = buff.transform()->position();
  const std::string effect = buff.buffEffect;
  const tilemap::MapEntity* map = strike::MapOf(battle.get(), &holder);
  const std::vector<const Figure*> going(leaving.begin(), leaving.end());
  const std::optional<Vector3> at = map ? newunit::FreePlace(*map, wanted, config.Shape, going) : std::optional<Vector3>{};
  if (!at) {
    GameLog(std::string(what) + "没有空闲地块，未创建单位：" + config.Name);
    return;
  }
  for (Figure* unit : leaving) unit->Delect();
  Figure* made = newunit::Make(battle.get(), config, team, *at, areaBuffs);
  if (!made) {
    // The leaving units are gone all the same, and no death will judge their going.
    if (battle) battle->Judgment();
    return;
  }
  if (hp) made->CurrentHealth(*hp);
  newunit::JoinFight(*made);
  combat::EffectAt(battle.get(), effect, wanted);
  strike::Log(std::string(what) + " into " + config.Name, made);
  // No death judges this change of the sides: a controlled last foe that changes form for the
  // controller's side would leave a fight without foes that never ends.
  if (battle) battle->Judgment();
}

}  // namespace

void BuffCall::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  CallNum = engine::Mathf::TruncToInt(SkillData.arg2);
  power = SkillData.arg3;
}

void BuffCall::BuffEffect() {
  const Ref<Figure> holder = master;
  if (!holder) return;
  const int id = engine::Mathf::TruncToInt(power);
  const GameRoot* root = GameRoot::Instance.get();
  const FigureConfig* config = root ? root->FigureLibConfig.dic.Get(id) : nullptr;
  if (!config) {
    GameLog("召唤的单位不在单位库中：" + std::to_string(id));
    return;
  }
  BattleContext* battle = holder->Battle();
  const tilemap::MapEntity* map = strike::MapOf(battle, holder.get());
  if (!map) return;
  const FigureConfig summoned = *config;  // a summon's reactions may change the library
  const std::vector<tilemap::TileEntity*> own = holder->OccupiedTiles();
  // The free tiles next to the holder's footprint (its own tiles are never empty).
  std::vector<tilemap::TileEntity*> free;
  for (const tilemap::TileEntity* tile : own) {
    if (!tile) continue;
    for (tilemap::TileEntity* t : map->AreaTilesEmpty(tile->Position(), 1.f))
      if (std::find(own.begin(), own.end(), t) == own.end() && std::find(free.begin(), free.end(), t) == free.end())
        free.push_back(t);
  }
  for (tilemap::TileEntity* tile : free) {
    // A big summon needs its whole footprint; the tile is passed over otherwise.
    if (summoned.Shape == SHAPE::BIG) {
      const std::vector<tilemap::TileEntity*> foot = map->FigureTiles(tile->WorldPos, SHAPE::BIG);
      if (std::any_of(foot.begin(), foot.end(), [](const tilemap::TileEntity* t) { return !t || t->occupied; })) continue;
    }
    Figure* unit = newunit::Make(battle, summoned, holder->m_Team, tile->WorldPos, true);
    if (!unit) return;
    newunit::JoinFight(*unit);
    if (const std::string* e = root->WarcryEffect.Get(WARCRY_EFFECT::NORMAL)) combat::EffectAt(battle, *e, unit->Position());
    strike::Log("summon " + summoned.Name, holder.get());
    if (--CallNum <= 0) return;
  }
}

void BuffUnitIntegration::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  strike::OwnInterval(*this);
}

void BuffUnitIntegration::BuffEffect() {
  const Ref<Figure> holder = master;
  if (!holder) return;
  const int partnerId = engine::Mathf::TruncToInt(SkillData.arg2);
  Figure* partner = nullptr;
  for (Figure* f : holder->GetFriendList())
    if (f && f->FigureConfig.ID == partnerId) {
      partner = f;
      break;
    }
  if (!partner) return;
  const FigureConfig* resolved = Resolve(engine::Mathf::TruncToInt(SkillData.arg3), "合体");
  if (!resolved) return;
  std::vector<Figure*> leaving{partner};
  if (partner != holder.get()) leaving.push_back(holder.get());
  Replace(*this, *holder, leaving, *resolved, false, std::nullopt, "merge");
}

void BuffTransformation::BuffEffect() {
  const Ref<Figure> holder = master;
  if (!holder) return;
  const float hp = holder->CurrentHealth();
  if (hp > holder->PlayerAttribute.attributeCurrent.MHP * SkillData.arg1 / 100.f) return;
  const FigureConfig* resolved = Resolve(engine::Mathf::TruncToInt(SkillData.arg2), "变身");
  if (resolved) Replace(*this, *holder, {holder.get()}, *resolved, true, hp, "transformation");
}
