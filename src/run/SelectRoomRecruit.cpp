/*
 * Draws a rank and a price, has the turntable play them out, then offers one card of that rank.
 * OnEnable fixes _rank and _cost before the spin starts, so the animation only displays a result
 * already decided. The turntable reports back through TurntabaleAnimaComplate, which OnEnable
 * calls itself when there is no turntable. Enter relies on the _config, _cost and hasCard_ left by
 * those steps.
 */
#include "run/SelectRoomRecruit.h"

#include <string>

#include "battle/BattleManager.h"
#include "core/GameLog.h"
#include "engine/math/Random.h"
#include "run/EventRoomSupport.h"
#include "run/SelectRoomRecruitTurntable.h"
#include "widgets/CardBase.h"
#include "widgets/EmptyChildren.h"

namespace {
void ShowButton(const engine::Ref<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.get()) b->gameObject()->SetActive(shown);
}
}  // namespace

const NumData* SelectRoomRecruit::GetNum(const std::vector<NumData>& list) {
  if (list.empty()) return nullptr;
  long long total = 0;
  for (const NumData& d : list) total += d.probability;
  // No band to roll over: the first entry, as when nothing matches.
  if (total <= 0) return &list.front();
  // The sum is kept in 64 bits and capped at 1,000,000,000 so that it fits the int bound of the
  // roll.
  const int top = total > 1'000'000'000 ? 1'000'000'000 : static_cast<int>(total);
  return GetNum(list, engine::Random::Range(0, top));
}

// Weights 50, 30 and 20 form the bands 0..49, 50..79 and 80..99, so a roll of 60 picks the second
// entry. A weight of 0 has an empty band and is never matched. The result points into the list and
// is valid only while the list is unchanged.
const NumData* SelectRoomRecruit::GetNum(const std::vector<NumData>& list, int roll) {
  if (list.empty()) return nullptr;
  long long low = 0;
  for (const NumData& d : list) {
    const long long high = low + d.probability;
    if (low <= roll && roll < high) return &d;
    low = high;
  }
  return &list.front();
}

void SelectRoomRecruit::Awake() {
  if (engine::Button* b = EnterBtn.get()) b->onClick.Subscribe(this, [this] { Enter(); });
  if (engine::Button* b = ExitBtn.get()) b->onClick.Subscribe(this, [this] { Exit(); });
}

void SelectRoomRecruit::OnEnable() {
  ended_ = false;
  hasCard_ = false;
  EmptyChildren(CardRoot.get());
  // Both buttons stay hidden during the spin, so the room cannot be left or paid for before the
  // card is known.
  ShowButton(EnterBtn, false);
  ShowButton(ExitBtn, false);
  event_room::Show(GetItemRoot, false);
  _rank = static_cast<RANK>(BattleManager::GetRank(ChassisProbabilityDatas.probability));
  const NumData* price = GetNum(GoldProbabilityDatas);
  if (!price) {
    GameLog("招募: 价格表为空，结束事件");
    Exit();
    return;
  }
  _cost = price->number;
  GameLog("招募: 品质 " + std::to_string(static_cast<int>(_rank)) + " 价格 " + std::to_string(_cost));
  if (SelectRoomRecruitTurntable* turntable = TurntableRoot.get()) {
    turntable->Init(this);
  } else {
    GameLog("招募: 没有转盘，直接给出卡牌");
    TurntabaleAnimaComplate();
  }
}

void SelectRoomRecruit::TurntabaleAnimaComplate() {
  event_room::Show(GetItemRoot, true);
  EmptyChildren(CardRoot.get());
  const BattleManager* manager = BattleManager::Instance.get();
  const FigureConfig* config = manager ? manager->GetFigureConfig(static_cast<int>(_rank)) : nullptr;
  hasCard_ = config != nullptr;
  if (!config) {
    // Nothing to recruit: no card, no price, only the way on.
    GameLog("招募: 没有品质 " + std::to_string(static_cast<int>(_rank)) + " 的随从可招募");
    if (engine::Text* t = CostText.get()) t->text.clear();
    ShowButton(EnterBtn, false);
    ShowButton(ExitBtn, true);
    return;
  }
  // Copied, so that Enter recruits the very card shown here.
  _config = *config;
  if (CardBase* card = CardBase::Create(_config, CardRoot.get(), kCardScale)) card->ShowExplain(true);
  if (engine::Text* t = CostText.get()) t->text = "消耗 <sprite=0>x" + std::to_string(_cost);
  // The gold must exceed the price; whoever can pay is not offered the way out.
  const bool canPay = _cost < BattleManager::Gold.Value();
  // At a price of 3, gold of 3 shows only the exit, while gold of 4 shows only the recruit button.
  ShowButton(EnterBtn, canPay);
  ShowButton(ExitBtn, !canPay);
}

void SelectRoomRecruit::Enter() {
  if (ended_ || !hasCard_ || _cost >= BattleManager::Gold.Value()) {
    GameLog("招募: 无法招募");
    return;
  }
  BattleManager* manager = BattleManager::Instance.get();
  ILineupCards* cards = manager ? manager->LineupCards.get() : nullptr;
  // The card is added before the gold is taken, so a refused card costs nothing.
  if (!cards || !cards->AddItem(_config)) {
    // Not taken, not paid for; the room still ends.
    GameLog("招募: 卡牌 " + std::to_string(_config.ID) + " 无法加入，未招募");
    event_room::End(*this, Belonger, ended_, kEndDelay);
    return;
  }
  BattleManager::Gold.SetValue(BattleManager::Gold.Value() - _cost);
  event_room::PlaySound("ShopBuy");
  // The manager cannot be null here, since cards was reached through it.
  manager->GetCardAnimation(_config);
  GameLog("招募: " + std::to_string(_config.ID) + " 花费 " + std::to_string(_cost));
  event_room::End(*this, Belonger, ended_, kRecruitEndDelay);
}

void SelectRoomRecruit::Exit() { event_room::End(*this, Belonger, ended_, kEndDelay); }
