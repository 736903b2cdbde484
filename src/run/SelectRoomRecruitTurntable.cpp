/*
 * Plays the recruit spin as a chain of phases: Waiting, Starting, Price, Done. Init arms it,
 * PushStart releases the start animation, StartComplete starts the rank base and the price wheel,
 * and PriceComplete returns control to the recruit room after a short wait. Each step first checks
 * that the phase is the one it expects, so repeated presses and stray completion events do
 * nothing. Where the start or price animation cannot run, the next step is called directly, or the
 * room would wait forever.
 */
#include "run/SelectRoomRecruitTurntable.h"

#include <string>

#include "core/GameLog.h"
#include "engine/anim/SkeletonState.h"
#include "engine/math/Random.h"
#include "engine/ui/Button.h"
#include "run/EventRoomSupport.h"
#include "run/SelectRoomRecruit.h"

namespace {

// The view's skeleton, loaded here when the view has not loaded it yet (it may not be awake).
engine::AnimationState* StateOf(engine::SkeletonGraphic* view) {
  if (!view) return nullptr;
  if (!view->skeletonData() && !view->skeletonName.empty())
    if (auto data = engine::SkeletonData::Load(view->skeletonName)) view->SetSkeletonData(std::move(data));
  // Null comes back only for a null view. A view whose skeleton failed to load still returns its
  // state, so PushStart also checks the entry for being missing.
  return &view->state();
}

void ShowView(engine::SkeletonGraphic* view, bool shown) {
  if (view) view->gameObject()->SetActive(shown);
}

}  // namespace

int SelectRoomRecruitTurntable::ChassisEntry(RANK rank, int pick) {
  // Any pick other than 1 counts as 0: NORMAL with pick 1 gives entry 4, RARE with pick 0 gives
  // entry 0.
  const int second = pick == 1 ? 1 : 0;
  switch (rank) {
    case RANK::NORMAL: return 3 + second;
    case RANK::RARE: return 0 + second;
    case RANK::EPIC: return 2;
    case RANK::LEGEND: return 5;
    default: return -1;
  }
}

void SelectRoomRecruitTurntable::Awake() {
  if (engine::GameObject* start = StartButton.get())
    if (auto* b = start->GetComponent<engine::Button>()) b->onClick.Subscribe(this, [this] { PushStart(); });
  if (engine::SkeletonGraphic* view = skeletonStart.get())
    view->state().onComplete.Subscribe(this, [this](engine::TrackEntry&) { StartComplete(); });
  if (engine::SkeletonGraphic* view = skeletonGold.get())
    view->state().onComplete.Subscribe(this, [this](engine::TrackEntry&) { PriceComplete(); });
}

void SelectRoomRecruitTurntable::Init(SelectRoomRecruit* recruit) {
  belonger = recruit;
  gameObject()->SetActive(true);
  ShowView(skeletonStart.get(), true);
  ShowView(skeletonGold.get(), false);
  ShowView(skeletonChassis.get(), false);
  phase_ = Phase::Waiting;
  if (engine::AnimationState* state = StateOf(skeletonStart.get())) {
    state->SetAnimation(0, kStartAnimation, false);
    // A time scale of 0 holds the animation at its start until PushStart sets it back to 1.
    state->timeScale = 0.f;
  } else {
    GameLog("招募转盘: 没有开始动画");
  }
  event_room::Show(StartButton, true);
}

void SelectRoomRecruitTurntable::PushStart() {
  if (phase_ != Phase::Waiting) return;
  phase_ = Phase::Starting;
  event_room::Show(StartButton, false);
  engine::SkeletonGraphic* view = skeletonStart.get();
  const engine::TrackEntry* entry = view ? view->state().GetCurrent(0) : nullptr;
  if (!entry || entry->missing) {
    // A start that cannot play (or has already ended on its own) would never say it is done.
    GameLog("招募转盘: 开始动画 " + std::string(kStartAnimation) + " 无法播放，直接转动");
    StartComplete();
    return;
  }
  view->SetTimeScale(1.f);
}

void SelectRoomRecruitTurntable::StartComplete() {
  if (phase_ != Phase::Starting) return;
  // Must move on before the wheel is handled, because the direct PriceComplete call below returns
  // at once in any other phase.
  phase_ = Phase::Price;
  SelectRoomRecruit* recruit = belonger.get();
  // Without a recruit room the cost of -1 fails the listed test, which leads straight to
  // PriceComplete.
  const int cost = recruit ? recruit->_cost : -1;
  const RANK rank = recruit ? recruit->_rank : RANK::NORMAL;

  if (engine::SkeletonGraphic* view = skeletonChassis.get()) {
    // The rank base is optional: with too few entries or an unlisted rank it is skipped, and the
    // price wheel alone decides when the spin ends.
    if (static_cast<int>(ChassisSkeletonAnima.size()) < kChassisEntries) {
      GameLog("招募转盘: 品质底座动画只有 " + std::to_string(ChassisSkeletonAnima.size()) + " 个，少于 6");
    } else if (const int entry = ChassisEntry(rank, Pick ? Pick() : engine::Random::Range(0, 2)); entry >= 0) {
      ShowView(view, true);
      if (engine::AnimationState* state = StateOf(view)) {
        state->timeScale = 1.f;
        state->SetAnimation(0, ChassisSkeletonAnima[static_cast<std::size_t>(entry)], false);
      }
    }
  }

  engine::SkeletonGraphic* gold = skeletonGold.get();
  // The price itself is the index: a cost of 3 plays GoldSkeletonAnima[3], so the list needs an
  // entry at every price that can be drawn.
  const bool listed = cost >= 0 && cost < static_cast<int>(GoldSkeletonAnima.size());
  if (!gold || !listed) {
    // Nothing would say the wheel has stopped: it counts as stopped now.
    GameLog("招募转盘: 价格 " + std::to_string(cost) + " 没有转盘动画");
    PriceComplete();
    return;
  }
  ShowView(gold, true);
  if (engine::AnimationState* state = StateOf(gold)) {
    state->timeScale = 1.f;
    state->SetAnimation(0, GoldSkeletonAnima[static_cast<std::size_t>(cost)], false);
  }
}

void SelectRoomRecruitTurntable::PriceComplete() {
  if (phase_ != Phase::Price) return;
  // Set before the wait, so a second completion event cannot schedule the callback twice.
  phase_ = Phase::Done;
  Invoke(kPriceWait, [this] {
    // The owner is looked up when the wait ends, not when it begins, and the panel is hidden
    // before the card appears.
    SelectRoomRecruit* recruit = belonger.get();
    gameObject()->SetActive(false);
    if (recruit) recruit->TurntabaleAnimaComplate();
    else GameLog("招募转盘: 没有所属的招募面板");
  });
}
