/*
 * Collects, as lines of text, what the battle tutorial needs and the scene template or the content
 * lacks. TutorialProblems copies the fields of three components from the scene's JSON into small
 * structs and passes them to Checks, which adds a line to the shared result for each fault and
 * goes on, so one run lists them together. The tutorial controller is read first because the map
 * checks need its battle 1 room to know which rewards that battle pays.
 */
#include "run/TutorialChecks.h"

#include <algorithm>
#include <cmath>

#include "core/GameRoot.h"
#include "core/RoomRecords.h"
#include "run/DialogueLibConfig.h"
#include "run/RoomChooserChecks.h"

namespace {

using engine::ordered_json;

// The steps' fixed ids: the cards the preparations place, the two tutorial card offers, the relic and
// consumable offers, and the hero.
constexpr int kHero = 1000;
const std::vector<int> kUnits = {0, 3, 5, 7, 13, 22, 18, 30};
const std::vector<int> kRelics = {6, 8, 1};
const std::vector<int> kConsumables = {5, 3, 4};
// Where the hand stands in battle 2, on the unit whose information the player opens.
constexpr int kPointedUnit = 7;
const engine::Vector3 kPointedAt{1.5f, 0.f, -2.598076f};
// The text numbers the steps show (5 is never asked for).
constexpr int kTexts = 13;
constexpr int kUnusedText = 5;
constexpr std::size_t kDialogues = 4;
constexpr std::size_t kCustomBattles = 3;

struct TutorialFields {
  RoomData BattleRoomData;
  std::vector<std::string> TutorialObjList;
  std::string Finger;
  std::string ScreenTriggerButton;
  std::vector<std::string> Dialogues;
  template <class V>
  void Visit(V& v) {
    v("BattleRoomData", BattleRoomData);
    v("TutorialObjList", TutorialObjList);
    v("Finger", Finger);
    v("ScreenTriggerButton", ScreenTriggerButton);
    v("Dialogues", Dialogues);
  }
};
struct AreaFields {
  std::vector<int> UnlockFigureList;
  std::vector<int> UnlockSacredList;
  template <class V>
  void Visit(V& v) {
    v("UnlockFigureList", UnlockFigureList);
    v("UnlockSacredList", UnlockSacredList);
  }
};
struct ManagerFields {
  std::vector<std::string> RoomLibConfigs;
  template <class V>
  void Visit(V& v) {
    v("RoomLibConfigs", RoomLibConfigs);
  }
};

// The fields of the first node of the tree holding a component of the type.
const ordered_json* FindFields(const ordered_json& node, const std::string& type) {
  // Depth first: the node itself is tried, then each child with its whole subtree before the next
  // sibling, so a component on the root wins over one further down.
  if (const ordered_json* fields = RootFields(node, type)) return fields;
  if (!node.is_object()) return nullptr;
  const auto children = node.find("children");
  if (children == node.end() || !children->is_array()) return nullptr;
  for (const ordered_json& child : *children)
    if (const ordered_json* fields = FindFields(child, type)) return fields;
  return nullptr;
}

int Picks(const std::vector<RewardData>& list, REWARD type) {
  int n = 0;
  // Sums the amounts, not the entries: two entries of the type with numbers 1 and 2 give 3, and
  // one with number 0 adds nothing.
  for (const RewardData& r : list)
    if (r.type == type) n += r.number;
  return n;
}

bool Near(const engine::Vector3& a, const engine::Vector3& b) {
  // The positions are floats and -2.598076 is a rounded decimal, so equality would be too strict;
  // x = 1.5005 still matches 1.5, x = 1.502 does not.
  return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f && std::abs(a.z - b.z) < 1e-3f;
}

class Checks {
 public:
  Checks(const GameRoot& root, const std::string& where, std::vector<std::string>& out)
      : root_(root), where_(where), out_(out) {}

  void Problem(const std::string& line) { out_.push_back(where_ + ": " + line); }

  void Controller(const TutorialFields& t) {
    if (t.BattleRoomData.RoomConfigList.empty()) Problem("TutorialContrl.BattleRoomData has no set-up for battle 1");
    // Texts 0 to 12 without 5 make twelve. The size test comes first so that a short list is never
    // indexed past its end: one with 5 filled entries gives seven lines, for 6 to 12.
    for (int i = 0; i < kTexts; ++i) {
      if (i == kUnusedText) continue;
      const std::size_t at = static_cast<std::size_t>(i);
      if (at >= t.TutorialObjList.size() || t.TutorialObjList[at].empty())
        Problem("TutorialContrl.TutorialObjList has no text " + std::to_string(i));
    }
    if (t.Finger.empty()) Problem("TutorialContrl.Finger is empty: no hand");
    if (t.ScreenTriggerButton.empty()) Problem("TutorialContrl.ScreenTriggerButton is empty");
    if (t.Dialogues.size() != kDialogues)
      Problem("TutorialContrl.Dialogues lists " + std::to_string(t.Dialogues.size()) + " dialogues, not 4");
    // Each listed name is checked even when the count is wrong. The null and empty tests run
    // before back(), which needs a last entry to look at.
    for (const std::string& name : t.Dialogues) {
      const std::shared_ptr<const DialogueLibConfig> d = LoadDialogue(name);
      if (!d) Problem("tutorial dialogue \"" + name + "\" is missing");
      else if (d->DialogueListData.empty() || !dynamic_cast<const ContinueTutorial*>(d->DialogueListData.back().get()))
        Problem("tutorial dialogue \"" + name + "\" does not end in ContinueTutorial: the tutorial would stop there");
    }
  }

  void Map(const std::string& name, const RoomLibConfig* map, const RoomData& first) {
    const std::string at = "map " + name;
    if (!map) {
      Problem(at + " is missing");
      return;
    }
    const bool custom = first.Type == ROOM_TYPE::BATTLE_CUSTOM;
    const bool boss = first.Type == ROOM_TYPE::BATTLE_SMALL_BOSS || first.Type == ROOM_TYPE::BATTLE_FINAL_BOSS;
    // Static, so that the reference below has an empty list to bind to when battle 1 is custom but
    // has no set-up.
    static const std::vector<RewardData> kNone;
    // Battle 1 pays from its own first set-up when it is custom, otherwise from the map's boss or
    // normal list, so the same room can pass on one map and fail on another.
    const std::vector<RewardData>& won = custom ? (first.RoomConfigList.empty() ? kNone : first.RoomConfigList[0].rewardList)
                                         : boss ? map->rewardListBoss
                                                : map->rewardListNormal;
    // Step 7 waits for the relic's offer and step 10 for the card offer.
    if (Picks(won, REWARD::随机圣物) < 1) Problem(at + ": battle 1 pays no relic pick");
    if (Picks(won, REWARD::随机卡牌) < 1) Problem(at + ": battle 1 pays no card pick");
    // Returning here keeps the index in the loop below within the layers.
    if (map->LevelRoomData.size() < kCustomBattles) {
      Problem(at + ": fewer than 3 layers for battles 2 to 4");
      return;
    }
    for (std::size_t layer = 0; layer < kCustomBattles; ++layer) {
      // Battle 1 lies outside the map's layers, so layer 0 is battle 2 and layer 2 is battle 4.
      const std::string battle = at + ": battle " + std::to_string(layer + 2);
      const auto& rooms = map->LevelRoomData[layer].RoomDataArray;
      if (rooms.empty()) Problem(battle + " has no room");
      for (const RoomData& room : rooms) {
        if (room.Type != ROOM_TYPE::BATTLE_CUSTOM || room.RoomConfigList.empty()) {
          Problem(battle + " is not a custom battle with set-ups");
          continue;
        }
        // UIMap draws one of a room's set-ups at random, so each of them has to meet the rules,
        // not just the first.
        for (const SingleRoomLibConfig& s : room.RoomConfigList) Battle(layer + 2, s, battle);
      }
    }
  }

  void Battle(std::size_t number, const SingleRoomLibConfig& s, const std::string& at) {
    // Battle 4 has no rule of its own: called with 4, this adds nothing, and the caller's test for
    // a custom room with set-ups is all it gets.
    if (number == 2) {
      // The entries are keyed by position, so they are scanned with a tolerance instead of looked
      // up by an exact float key.
      const bool pointed = std::any_of(s.dic.begin(), s.dic.end(), [](const auto& entry) {
        return entry.second == kPointedUnit && Near(entry.first, kPointedAt);
      });
      if (!pointed) Problem(at + " has no enemy unit 7 at (1.5, 0, -2.598076), where the hand points");
    }
    if ((number == 2 || number == 3) && Picks(s.rewardList, REWARD::随机卡牌) < 1) Problem(at + " pays no card pick");
    if (number == 3 && Picks(s.rewardList, REWARD::随机消耗品) < 1) Problem(at + " pays no consumable pick");
  }

  void Area(const AreaFields& area) {
    if (area.UnlockFigureList.empty()) Problem("AreaContrl.UnlockFigureList is empty: the tutorial unlocks no unit");
    if (area.UnlockSacredList.empty()) Problem("AreaContrl.UnlockSacredList is empty: the tutorial unlocks no relic");
    for (int id : area.UnlockFigureList)
      if (!root_.FigureLibConfig.dic.contains(id)) Problem("AreaContrl.UnlockFigureList: unit " + std::to_string(id) + " is missing");
    for (int id : area.UnlockSacredList)
      if (!root_.SacredLibConfig.dic.contains(id)) Problem("AreaContrl.UnlockSacredList: relic " + std::to_string(id) + " is missing");
  }

  void FixedIds() {
    if (const FigureConfig* hero = root_.HeroLibConfig.dic.Get(kHero); !hero) {
      Problem("hero " + std::to_string(kHero) + " is missing");
    } else {
      // Step 5 points from the first skill slot to an enemy and waits until that skill is aimed there.
      const ActiveSkillConfig* skill =
          hero->ActiveSkill.empty() ? nullptr : root_.AcitveSkillLibConfig.Dic.Get(hero->ActiveSkill.front().ID);
      // A missing skill is caught first, so the later tests can read it. TEAM::ALL passes because
      // such a skill can be aimed at an enemy too.
      if (!skill || skill->ActiveType != ACTIVE_TYPE::DRAG || skill->TargetType != ACTIVE_TARGET_TYPE::UNIT ||
          (skill->TargetTeam != TEAM::ENEMY && skill->TargetTeam != TEAM::ALL))
        Problem("hero " + std::to_string(kHero) + "'s first active skill is not aimed at an enemy unit");
    }
    for (int id : kUnits)
      if (!root_.FigureLibConfig.dic.contains(id)) Problem("tutorial unit " + std::to_string(id) + " is missing");
    for (int id : kRelics)
      if (!root_.SacredLibConfig.dic.contains(id)) Problem("tutorial relic " + std::to_string(id) + " is missing");
    for (int id : kConsumables) {
      const ConsumablesConfig* c = root_.ConsumablesLibConfig.dic.Get(id);
      if (!c) Problem("tutorial consumable " + std::to_string(id) + " is missing");
      // The steps after battle 3 drag the first item of the bar onto the hero.
      else if (!c->CanUse || c->ActiveType != ACTIVE_TYPE::DRAG || c->TargetType != ACTIVE_TARGET_TYPE::UNIT ||
               (c->TargetTeam != TEAM::FRIEND && c->TargetTeam != TEAM::ALL))
        Problem("tutorial consumable " + std::to_string(id) + " cannot be dragged from the bar onto a friendly unit");
    }
  }

 private:
  // Held by reference: the root, the prefix and the result list must outlive this object, as they
  // do inside TutorialProblems.
  const GameRoot& root_;
  const std::string& where_;
  std::vector<std::string>& out_;
};

}  // namespace

std::vector<std::string> TutorialProblems(const GameRoot& root, const ordered_json& scene, const RoomMapLookup& maps,
                                          const std::string& where) {
  std::vector<std::string> out;
  Checks c(root, where, out);
  TutorialFields tutorial;
  const ordered_json* fields = FindFields(scene, "TutorialContrl");
  if (!fields) c.Problem("no TutorialContrl");
  else engine::FromJson(*fields, tutorial);
  // Checking the defaults of an absent controller would add twelve lines on texts alone to the one
  // that matters.
  if (fields) c.Controller(tutorial);
  ManagerFields manager;
  if (const ordered_json* f = FindFields(scene, "BattleManager")) engine::FromJson(*f, manager);
  else c.Problem("no BattleManager");
  if (manager.RoomLibConfigs.empty()) c.Problem("BattleManager.RoomLibConfigs is empty: no map for battles 2 to 4");
  // An empty lookup function counts as finding no map, so each name is then reported as missing.
  for (const std::string& name : manager.RoomLibConfigs) c.Map(name, maps ? maps(name) : nullptr, tutorial.BattleRoomData);
  AreaFields area;
  if (const ordered_json* f = FindFields(scene, "AreaContrl")) engine::FromJson(*f, area);
  else c.Problem("no AreaContrl");
  c.Area(area);
  c.FixedIds();
  return out;
}
