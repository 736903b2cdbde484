#include "units/BuffManager.h"

#include <algorithm>
#include <string>

#include "core/GameLog.h"
#include "core/GameModel.h"
#include "core/GameRoot.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "units/BuffBase.h"
#include "units/Figure.h"
#include "units/BattleContext.h"
#include "units/SustainSlots.h"

namespace {

// Death actions fire on the owner's death and untimed buffs act only when given: neither ticks.
bool Ticks(BUFF_EXECUTE_TYPE type) { return type != BUFF_EXECUTE_TYPE::NONE && type != BUFF_EXECUTE_TYPE::DIE; }

}  // namespace

void BuffManager::init() { m_BuffLibConfig = GameRoot::Instance ? &GameRoot::Instance->BuffLibConfig : nullptr; }

BuffBase* BuffManager::AddBuff(const SkillData& effect) {
  SkillData copy = effect;
  return AddBuffExecute(copy);
}

BuffBase* BuffManager::AddBuff(int id, float arg1, float arg2, float arg3) {
  SkillData effect{id, arg1, arg2, arg3, 0.f, 0.f};
  return AddBuffExecute(effect);
}

BuffBase* BuffManager::AddBuffExecute(SkillData& effect) {
  // The pending source belongs to this add alone, whether it makes, merges or refuses a buff, so a
  // later buff never inherits it.
  const engine::Ref<Figure> source = BuffSource;
  BuffSource = nullptr;
  if (!m_BuffLibConfig) init();
  const GameRoot* root = GameRoot::Instance.get();
  const PassiveSkillConfig* passive = root ? root->PassiveSkillLibConfig.Get(effect.ID) : nullptr;
  if (!passive || !m_BuffLibConfig) return nullptr;  // the library lookup logged it
  const int buffId = passive->BuffID;
  const BuffConfig* config = m_BuffLibConfig->Get(buffId);
  if (!config) return nullptr;
  Figure* owner = m_belonger.get();

  if (config->IsControl) {
    const float resistance = owner ? owner->m_BuffList[Slot::ControlResistance].arg1 : 0.f;
    if (resistance >= 100.f) return nullptr;
    effect.arg2 = effect.arg2 * (1.f - resistance / 100.f);
    // The stun, ice and disarm buffs cancel the strike in progress.
    if (owner && (buffId == 80 || buffId == 137 || buffId == 180)) owner->StopAttack();
  }

  // Buffs that do not stack are never looked for: a unit may hold many of them.
  BuffBase* old = config->m_canComposition == BUFF_COMPOSITION_TYPE::NONE ? nullptr : GetOldBuff(buffId);
  if (old) {
    // Adding to a permanent buff's -1 makes it finite, as the rules are written.
    switch (config->m_canComposition) {
      case BUFF_COMPOSITION_TYPE::COVER:
        old->BuffEnd();
        break;
      case BUFF_COMPOSITION_TYPE::COMPOSITION_ALL:
        old->power += effect.arg1;
        old->Duration += effect.arg2;
        return old;
      case BUFF_COMPOSITION_TYPE::COMPOSITION_POWER:
        old->power += effect.arg1;
        return old;
      case BUFF_COMPOSITION_TYPE::COMPOSITION_TIME:
        old->Duration += effect.arg2;
        return old;
      case BUFF_COMPOSITION_TYPE::COVER_TIME:
        old->Duration = effect.arg2;
        return old;
      case BUFF_COMPOSITION_TYPE::NONE:
        break;
    }
  }

  engine::Transform* parent = m_buffEffectRoot ? m_buffEffectRoot.get() : transform();
  // A unit killed earlier in the same step (a death blast's chain) is already going: a buff made
  // under it would be going too, and would look like a template without a buff.
  if (parent->gameObject()->destroyRequested()) {
    GameLog("单位已在销毁中，不再添加Buff " + config->m_Buffprefab);
    return nullptr;
  }
  engine::GameObject* go =
      engine::Instantiate(config->m_Buffprefab, parent, parent->position() + engine::Vector3{0.f, 0.05f, 0.f});
  if (!go) return nullptr;  // Instantiate logged the missing template
  BuffBase* buff = go->GetComponent<BuffBase>();
  if (!buff) {
    GameLog("Buff模板缺少Buff组件 " + config->m_Buffprefab);
    engine::Destroy(go);
    return nullptr;
  }
  buff->ExecuteType = config->ExecuteType;
  if (source) buff->BuffSource = source;
  buff->m_BuffID = buffId;
  buff->BuffStart(*this, effect);
  if (buff->Ended()) return nullptr;  // its start already ended it
  if (owner && owner->Hpbar && !owner->Hpbar->CurrentShowSkill() && config->ShowSkillBar)
    owner->Hpbar->ShowSkill(*buff);
  buffList.emplace_back(buff);
  if (Ticks(buff->ExecuteType)) m_TickList.emplace_back(buff);
  return buff;
}

BuffBase* BuffManager::GetOldBuff(int buffID) const {
  for (const engine::Ref<BuffBase>& ref : buffList)
    if (BuffBase* b = ref.get(); b && !b->Ended() && b->m_BuffID == buffID) return b;
  return nullptr;
}

void BuffManager::ClearBuffList() {
  int ends = 0;
  while (!buffList.empty()) {
    BuffBase* first = buffList.front().get();
    if (!first || first->Ended()) {
      buffList.erase(buffList.begin());
      continue;
    }
    if (ends >= kClearGuard) {
      GameLog("Buff清除次数超过上限，其余Buff直接移除");
      std::vector<engine::Ref<BuffBase>> rest = buffList;
      for (const engine::Ref<BuffBase>& ref : rest)
        if (ref) ref->Discard();
      buffList.clear();
      // A running tick pass may be walking the list: empty its entries in place, the next pass drops them.
      for (engine::Ref<BuffBase>& ref : m_TickList) ref.reset();
      m_Stale = true;
      return;
    }
    first->BuffEnd();
    ++ends;
  }
}

namespace {

// Whether the owner holds the charge (stunned or hit-marked). A buff's owner is its container's
// unit, alive through the pass, or none (given before the container knew its unit).
bool ChargeHeld(const BuffBase& buff, const Figure& passOwner) {
  const Figure* owner = buff.master.rawPointer() == &passOwner ? &passOwner : buff.master.get();
  return owner && (owner->m_BuffList[Slot::Stunned].arg1 > 0.f || owner->m_BuffList[Slot::HitMarker].arg1 > 0.f);
}

// Starts a firing that is due and runs the volley's next wave when its delay is up; false when the
// firing ended the buff. Out of line, as the charge display below: most ticks only charge.
[[gnu::noinline]] bool RunFiring(BuffBase& buff, float frameTime) {
  if (buff.Time <= 0.f && !buff.IsFiring) {
    buff.IsFiring = true;
    buff.Wave = buff.WaveOfOneShot;
    buff.WaveDelayTime = 0.f;
    if (Figure* owner = buff.master.get(); owner && buff.ExecuteType == BUFF_EXECUTE_TYPE::MAGIC) {
      const BuffData& extra = owner->m_BuffList[Slot::ExtraMagicWaves];
      if (extra.arg1 > 0.f && owner->ChanceTest(extra.arg1)) buff.Wave += engine::Mathf::TruncToInt(extra.arg2);
    }
  }
  if (buff.IsFiring && buff.Wave > 0) {
    buff.WaveDelayTime -= frameTime;
    if (buff.WaveDelayTime < 0.f) {
      const bool last = buff.Wave <= 1;
      buff.Wave -= 1;
      buff.WaveDelayTime = buff.WaveDelay;
      if (last) {
        buff.IsFiring = false;
        buff.Time = buff.IntervalTime();
      }
      buff.BuffEffect();
      if (buff.Ended()) return false;
    }
  }
  return true;
}

[[gnu::noinline]] void ShowCharge(const BuffBase& buff) { buff.onChangeTime.Invoke(buff.ChargeFraction()); }

// One frame of a buff's charge, volley and duration. Only the tick pass below calls it, which
// takes it inline: a pass ticks every buff of a unit each frame.
void Tick(BuffBase& buff, float frameTime, const Figure& owner) {
  if (buff.ExecuteType != BUFF_EXECUTE_TYPE::BUFF_TIME) {
    if (buff.Time > 0.f) {
      // A stunned or hit-marked owner holds the charge, and the duration with it.
      if ((buff.ExecuteType == BUFF_EXECUTE_TYPE::MAGIC || buff.ExecuteType == BUFF_EXECUTE_TYPE::SKILL) && ChargeHeld(buff, owner))
        return;
      buff.Time -= frameTime;
    }
    if ((buff.Time <= 0.f && !buff.IsFiring) || (buff.IsFiring && buff.Wave > 0)) {
      if (!RunFiring(buff, frameTime)) return;  // the firing ended its own buff
    }
    if (!buff.onChangeTime.empty()) ShowCharge(buff);
  }
  if (buff.Duration == -1.f) return;
  buff.Duration -= frameTime;
  if (buff.Duration <= 0.f) buff.BuffEnd();
}

}  // namespace

void BuffManager::Update() {
  // Many units tick nothing (no charged or timed buff): they leave before anything is asked.
  if (m_TickList.empty() && !m_Stale) return;
  if (GameModel::isPause) return;
  const Figure* owner = m_belonger.get();
  const BattleContext* battle = owner ? owner->Battle() : nullptr;
  if (!battle || battle->GameType() != GAME_TYPE::BATTLE) return;
  if (m_Stale) DropGone();
  const float frameTime = engine::Time::deltaTime();
  // Every buff present at the start gets exactly one tick: buffs given during the pass are
  // appended past `count` and wait for the next frame, and buffs ended during it are skipped.
  // Objects are really destroyed only at the end of a frame, so none goes during the pass.
  const std::size_t count = m_TickList.size();
  bool cleared = false;
  for (std::size_t i = 0; i < count; ++i) {
    BuffBase* buff = m_TickList[i].get();
    if (!buff) {
      cleared = true;
      continue;
    }
    if (!buff->Ended()) Tick(*buff, frameTime, *owner);
  }
  if (cleared) DropGone();
}

void BuffManager::DropGone() {
  m_Stale = false;
  std::erase_if(buffList, [](const engine::Ref<BuffBase>& ref) { return !ref; });
  std::erase_if(m_TickList, [](const engine::Ref<BuffBase>& ref) { return !ref; });
}

void BuffManager::Remove(const BuffBase* buff) {
  auto it = std::find_if(buffList.begin(), buffList.end(),
                         [buff](const engine::Ref<BuffBase>& ref) { return ref.rawPointer() == buff; });
  if (it != buffList.end()) buffList.erase(it);
  if (!Ticks(buff->ExecuteType)) return;
  for (engine::Ref<BuffBase>& ref : m_TickList)
    if (ref.rawPointer() == buff) ref.reset();
}
