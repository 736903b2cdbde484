/*
 * Keeps the tower's current level and draws what depends on it: map, entry dialogue, doors, tally
 * marks and the enemy's bonus text. GetAreaConfig refreshes the display and then picks a random
 * map, while GetDialogue counts the entry in the global save and picks the text by that count. The
 * per-level lists are indexed from zero by CurrentLevel, mostly through AtLevel, which logs a
 * level outside the list. The engraving methods pass both sides' lists to their bars and show or
 * hide the panel and its popup.
 */
#include "run/TowerContrl.h"

#include <limits>

#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "core/SystemSL.h"
#include "engine/data/Format.h"
#include "engine/data/Template.h"
#include "engine/math/Random.h"
#include "engine/ui/Button.h"
#include "widgets/EmptyChildren.h"

namespace {
// Entry `level` of a per-level list; null, with a line naming the list, outside it.
template <class T>
const T* AtLevel(const std::vector<T>& list, int level, const char* what) {
  // The sign is tested before the cast, which would turn a negative level into a huge index. The
  // log counts from one: level 2 in a list of two is reported as 3.
  if (level >= 0 && static_cast<std::size_t>(level) < list.size()) return &list[static_cast<std::size_t>(level)];
  GameLog(std::string("塔: ") + what + " 没有第 " + std::to_string(level + 1) + " 层");
  return nullptr;
}

void SetSprite(const engine::Ref<engine::Image>& image, const std::string& sprite) {
  if (engine::Image* i = image.get()) i->sprite = sprite;
}
}  // namespace

void TowerContrl::Awake() {
  ITowerContrl::Instance = engine::InterfaceRef<ITowerContrl>(this);
  // A tap anywhere on the popup's parent closes it.
  UI_EngravingItemList* panel = EngravingItemList.get();
  engine::Transform* popup = panel ? panel->EngravingInfo.get() : nullptr;
  engine::Transform* parent = popup ? popup->parent() : nullptr;
  if (auto* close = parent ? parent->gameObject()->GetComponent<engine::Button>() : nullptr)
    close->onClick.Subscribe(this, [this] { HideEngravingInfo(); });
}

void TowerContrl::Init() {
  UI_EngravingItemList* panel = EngravingItemList.get();
  if (!panel) {
    GameLog("塔: 没有印刻栏");
    return;
  }
  if (BattleEngravingList* bar = panel->PlayerBattleEngravingList.get()) bar->Init(*this, EngravingPlayerList);
  if (BattleEngravingList* bar = panel->EnemyBattleEngravingList.get()) bar->Init(*this, EngravingEnemyList);
}

void TowerContrl::ShowEngravingBar() {
  // Fills the bars from the current lists before they are shown. Init returns quietly to its
  // caller when there is no panel, so the panel is tested again here.
  Init();
  UI_EngravingItemList* panel = EngravingItemList.get();
  if (!panel) return;
  panel->gameObject()->SetActive(true);
  for (BattleEngravingList* bar : {panel->PlayerBattleEngravingList.get(), panel->EnemyBattleEngravingList.get()})
    if (bar) bar->gameObject()->SetActive(true);
}

void TowerContrl::HideEngravingBar() {
  if (UI_EngravingItemList* panel = EngravingItemList.get()) panel->gameObject()->SetActive(false);
}

bool TowerContrl::PopEngraving(TEAM team, int id) {
  UI_EngravingItemList* panel = EngravingItemList.get();
  // A team other than FRIEND is taken as the enemy side.
  BattleEngravingList* bar = !panel                ? nullptr
                             : team == TEAM::FRIEND ? panel->PlayerBattleEngravingList.get()
                                                    : panel->EnemyBattleEngravingList.get();
  return bar && bar->PopItem(id);
}

std::string TowerContrl::GetAreaConfig() {
  // The display is redrawn before the level is checked, so it also follows a level that has no
  // map.
  UpdateNumber();
  UpdateEnemyBuffText();
  const TowerLevelConfig* level = AtLevel(LevelLibConfigs, CurrentLevel, "LevelLibConfigs");
  if (!level) return {};
  if (level->RoomList.empty()) {
    GameLog("塔: 第 " + std::to_string(CurrentLevel + 1) + " 层没有地图");
    return {};
  }
  return engine::Random::Shared().Pick(level->RoomList);
}

std::string TowerContrl::GetDialogue() {
  // Stays 0 when there is no save or the level is negative, which leads to the first-entry
  // dialogue.
  int entered = 0;
  GameRoot* root = GameRoot::Instance.get();
  SystemSL* sl = root ? root->SystemSl.get() : nullptr;
  if (sl && CurrentLevel >= 0) {
    std::vector<int>& times = sl->playerGlobalData.TowerEnterTimes;
    // A file written for fewer levels counts the missing ones from zero.
    if (times.size() <= static_cast<std::size_t>(CurrentLevel)) times.resize(static_cast<std::size_t>(CurrentLevel) + 1, 0);
    // Taken after the resize, which may move the vector's storage and would leave an earlier
    // reference dangling.
    int& count = times[static_cast<std::size_t>(CurrentLevel)];
    // Holds the count before this entry: a stored 0 gives the first dialogue and becomes 1, so the
    // next entry reads 1 and gets a later one.
    entered = count;
    // A count read from the file at the top of the range stays there.
    if (count < std::numeric_limits<int>::max()) ++count;
    // Saved before a dialogue is chosen, so the entry counts even where the level has no text.
    sl->SaveGlobalData();
  } else if (!sl) {
    GameLog("塔: 没有存档，入塔次数不记");
  }
  std::string dialogue;
  if (entered == 0) {
    if (const std::string* first = AtLevel(FirstEnterDialogues, CurrentLevel, "FirstEnterDialogues")) dialogue = *first;
  } else if (const auto* later = AtLevel(NormalizationEnterDialogues, CurrentLevel, "NormalizationEnterDialogues")) {
    if (later->empty()) GameLog("塔: 第 " + std::to_string(CurrentLevel + 1) + " 层没有再次进入的对话");
    else dialogue = engine::Random::Shared().Pick(*later);
  }
  GameLog("塔: 第" + std::to_string(CurrentLevel + 1) + "层对话 " + dialogue);
  return dialogue;
}

std::string TowerContrl::DoorSprite(int level) const {
  const std::string* sprite = AtLevel(DoorNumber, level, "DoorNumber");
  return sprite ? *sprite : std::string();
}

void TowerContrl::UpdateNumber() {
  GameLog("更新斜杠");
  // At level 2 the links 0, 1 and 2 are on. The index is cast to int because an unsigned
  // comparison would make a negative level light the whole chain.
  for (std::size_t i = 0; i < Chain.size(); ++i)
    if (engine::GameObject* link = Chain[i].get()) link->SetActive(CurrentLevel >= static_cast<int>(i));
  const std::string door = DoorSprite(CurrentLevel);
  if (!Door.empty()) SetSprite(Door[0], door);
  if (Door.size() > 1) {
    // With five sprites level 4 is the last, and the second door is cleared without asking
    // DoorSprite for a sixth, which would log a line. The size is cast before 1 is taken off, so
    // an empty list gives -1 and not a huge number.
    const bool last = CurrentLevel >= static_cast<int>(DoorNumber.size()) - 1;
    SetSprite(Door[1], last ? std::string() : DoorSprite(CurrentLevel + 1));
  }
  SetSprite(TitleNumber, door);
  // Old marks go before the template test, so they do not pile up over redraws or stay when no
  // template is set.
  for (const auto& parent : TitleImageRoot) EmptyChildren(parent.get());
  if (TitleNumberObj.empty()) return;
  for (int i = 0; i <= CurrentLevel; ++i) {
    // Scale and tilt are drawn once per mark, outside the loop over the parents, so that each
    // parent shows the same mark. Level 2 gives three marks.
    const float s = engine::Random::Range(0.5f, 1.f);
    const int r = engine::Random::Range(-30, 10);
    for (const auto& parent : TitleImageRoot) {
      if (!parent) continue;
      engine::GameObject* mark = engine::Instantiate(TitleNumberObj, parent.get());
      if (!mark) {
        GameLog("塔: 计数模板 " + TitleNumberObj + " 缺失");
        // Ends the whole tally, as further marks would fail on the same template and repeat the
        // log line.
        return;
      }
      mark->transform()->SetLocalScale({s, s, s});
      mark->transform()->SetLocalEulerAngles({0.f, 0.f, static_cast<float>(r)});
    }
  }
}

std::string TowerContrl::EnemyBuffLine(int level, const std::vector<AttributeData>& buffs) {
  if (level <= 0) return {};
  std::string line = "敌方强化:";
  for (std::size_t i = 0; i < buffs.size(); ++i) {
    // The separator goes with the entry's place in the list, whatever the first entry gave.
    const std::string separator = i == 0 ? "" : " ";
    // The bonus grows linearly with the level: at level 2, DMG_ADD 5 and MHP_P 10 give "伤害+10%
    // 最大生命值+20%" after the heading. Entries of other attributes add nothing.
    const std::string value = engine::Format::General(static_cast<float>(level) * buffs[i].Value);
    if (buffs[i].AttributeType == ATTRIBUTE::DMG_ADD) line += separator + "伤害+" + value + "%";
    else if (buffs[i].AttributeType == ATTRIBUTE::MHP_P) line += separator + "最大生命值+" + value + "%";
    else continue;
    GameLog("更新文本：" + line);
  }
  return line;
}

void TowerContrl::UpdateEnemyBuffText() {
  const std::string line = EnemyBuffLine(CurrentLevel, EnemyTowerBuff);
  // An empty line is written too, which clears the text left from a higher level.
  if (engine::Text* text = EnemyAttributeBuffText.get()) text->text = line;
}

void TowerContrl::ShowIteminfo(BattleEngravingListItem& item) {
  UI_EngravingItemList* panel = EngravingItemList.get();
  engine::Transform* popup = panel ? panel->EngravingInfo.get() : nullptr;
  if (!popup) {
    GameLog("塔: 没有印刻说明框，无法显示 " + item.Config.Name);
    return;
  }
  if (engine::Transform* parent = popup->parent()) parent->gameObject()->SetActive(true);
  const GameRoot* root = GameRoot::Instance.get();
  const float scale = root ? root->ScreenScale.y : 1.f;
  // Sets the popup 100 units below the item, scaled by the screen's y factor: at 0.5 it is 50.
  // Without a root the factor is 1.
  popup->SetPosition(item.transform()->position() - engine::Vector3{0.f, 100.f * scale, 0.f});
  // The introduction goes into the Text of the popup's first child, so the order of its children
  // matters.
  engine::Transform* first = popup->childCount() > 0 ? popup->GetChild(0) : nullptr;
  if (engine::Text* text = first ? first->gameObject()->GetComponent<engine::Text>() : nullptr)
    text->text = item.Config.Introduction;
  else GameLog("塔: 印刻说明框没有文字");
}

void TowerContrl::HideEngravingInfo() {
  UI_EngravingItemList* panel = EngravingItemList.get();
  engine::Transform* popup = panel ? panel->EngravingInfo.get() : nullptr;
  // Switches off the popup's parent, the same object ShowIteminfo switches on; the popup's own
  // active state is left alone.
  if (engine::Transform* parent = popup ? popup->parent() : nullptr) parent->gameObject()->SetActive(false);
}
