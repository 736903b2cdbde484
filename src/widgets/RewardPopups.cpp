/*
 * Drives short-lived reward visuals from per-frame updates and fills reward icons from the game
 * root's config libraries. UI_False runs off its own countdowns, while GetRewardEffect stays idle
 * until MoveTo gives it a target and then ends itself through EndAction. GeneralRewardIcon does
 * its work in Init, which both SetData overloads call.
 */
#include "widgets/RewardPopups.h"

#include <cmath>
#include <string>

#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "widgets/UiPop.h"

void UI_False::Update() {
  const float dt = engine::Time::deltaTime();
  // The wait and the shake count down side by side: with the defaults the shake ends after 0.2 s
  // and the fade starts after 1 s.
  time -= dt;
  if (time < 0.f) {
    engine::CanvasGroup* fader = GroupFader.get();
    // Alpha falls by one per second, so a group at 1 fades in about a second. Without a group
    // alpha counts as 0 and the object is destroyed at once.
    float alpha = fader ? fader->alpha - dt : 0.f;
    if (fader) fader->alpha = alpha;
    if (alpha <= 0.f && !gameObject()->destroyRequested()) engine::Destroy(gameObject());
  }
  if (shakeTime <= 0.f) return;
  engine::Transform* icon = Icon ? Icon->transform() : nullptr;
  shakeTime -= dt;
  if (shakeTime <= 0.f) {
    if (icon) icon->SetLocalPosition({0.f, 0.f, 0.f});
    return;
  }
  shakeTimer -= dt;
  if (shakeTimer <= 0.f) {
    const float x = engine::Random::Range(-kShakeReach, kShakeReach);
    const float y = engine::Random::Range(-kShakeReach, kShakeReach);
    if (icon) icon->SetLocalPosition({x, y, 0.f});
    shakeTimer = kShakeStep;
  }
}

void GeneralRewardIcon::SetData(REWARD type, int number) { Init(type, number); }

void GeneralRewardIcon::SetData(REWARD type, int number, int id) {
  // Set before Init, which looks up the consumable or relic by Arg1; the overload without an id
  // uses whatever Arg1 already holds.
  Arg1 = id;
  Init(type, number);
}

void GeneralRewardIcon::Init(REWARD type, int number) {
  Data.type = type;
  Data.number = number;
  if (engine::Text* n = Number.get()) n->text = std::to_string(number);
  const GameRoot* root = GameRoot::Instance.get();
  if (!root) return;
  auto show = [this](const std::string& icon, const std::string& name) {
    if (engine::Image* i = Image.get()) i->sprite = icon;
    if (engine::Text* t = Name.get()) t->text = name;
  };
  switch (type) {
    case REWARD::随机消耗品:
      if (const ConsumablesConfig* c = root->ConsumablesLibConfig.Get(Arg1)) show(c->Icon, c->Name);
      else GameLog("奖励图标: 没有消耗品 " + std::to_string(Arg1));
      break;
    case REWARD::随机圣物:
      if (const SacredConfig* s = root->SacredLibConfig.Get(Arg1)) show(s->Icon, s->Name);
      else GameLog("奖励图标: 没有圣物 " + std::to_string(Arg1));
      break;
    case REWARD::金币: {
      const std::string* icon = root->GeneralRewardIconDic.Get(type);
      const std::string* name = root->RewardString.Get(type);
      if (icon && name) show(*icon, *name);
      else GameLog("奖励图标: 金币没有图标或名称");
      break;
    }
    default:
      break;
  }
}

// A null target stops the flight without destroying the spark, unlike a target that vanishes on
// the way.
void GetRewardEffect::MoveTo(engine::Transform* target) {
  Target = target;
  MoveToTarget = target != nullptr;
}

void GetRewardEffect::EndAction() {
  MoveToTarget = false;
  if (!gameObject()->destroyRequested()) engine::Destroy(gameObject());
}

void GetRewardEffect::Update() {
  if (!MoveToTarget) return;
  engine::Transform* target = Target.get();
  if (!target) {
    // The target went with its screen: nothing to fly to.
    EndAction();
    return;
  }
  const engine::Vector3 here = transform()->position();
  const engine::Vector3 there = target->position();
  const float dx = there.x - here.x;
  const float dy = there.y - here.y;
  const float d = std::sqrt(dx * dx + dy * dy);
  // The step is a twentieth of the distance left: 20 at a distance of 400, 5 at 100.
  moveSpeed = d * kStepShare;
  // Arrival is tested before the division below, so d is at least 30 there and cannot be zero.
  if (d < kArrival) {
    if (target->gameObject()->GetComponent<engine::Animator>()) PlayUiState(target->gameObject());
    EndAction();
    return;
  }
  transform()->SetPosition({here.x + dx / d * moveSpeed, here.y + dy / d * moveSpeed, 0.f});
}
