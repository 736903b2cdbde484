#pragma once
#include <string>

#include "core/FigureConfig.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class GlobalCard;
class LineupContrl;
class LineupHeroCardShow;

// One skill slot of the hero panel; a locked slot has no skill and takes no taps.
class LineupHeroSkillShow : public engine::Component {
 public:
  engine::Ref<LineupHeroCardShow> belonger;
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> LvText;
  std::string Name;
  std::string Introduction;
  engine::Ref<engine::Text> Label;  // the skill's name under its icon

  template <class V>
  void Visit(V& v) {
    v("Icon", Icon);
    v("LvText", LvText);
    v("Label", Label);
  }

  // A skill slot; `level` below 0 hides the level (passive skills).
  void Init(LineupHeroCardShow* panel, const std::string& name, const std::string& introduction,
            const std::string& icon, int level);
  void InitLocked(const std::string& lockSprite);
  void Select();
};

// The hero detail panel: the hero's card, its skill slots (up to four, locked ones filling up)
// and the text of the selected slot or, with none selected, the hero's background.
class LineupHeroCardShow : public engine::Component {
 public:
  static constexpr int kSkillSlots = 4;

  engine::Ref<LineupContrl> m_Belonger;
  engine::Ref<engine::Transform> CardShowRoot;
  engine::Ref<engine::Transform> SkillShowRoot;
  std::string SelectHeroSkillShowPrefab;
  engine::Ref<engine::Text> SkillName;
  engine::Ref<engine::Text> SkillExplain;
  engine::Ref<engine::GameObject> SelectionCursor;
  std::string LockImage;
  ::FigureConfig FigureConfig;
  engine::Ref<LineupHeroSkillShow> currentItem;
  engine::Ref<engine::Button> CloseBtn;

  template <class V>
  void Visit(V& v) {
    v("CardShowRoot", CardShowRoot);
    v("SkillShowRoot", SkillShowRoot);
    v("SelectHeroSkillShowPrefab", SelectHeroSkillShowPrefab);
    v("SkillName", SkillName);
    v("SkillExplain", SkillExplain);
    v("SelectionCursor", SelectionCursor);
    v("LockImage", LockImage);
    v("CloseBtn", CloseBtn);
  }

  void Init(LineupContrl* belonger);
  void Show(GlobalCard* card);
  // None shows the hero's background; a slot shows its skill.
  void CurrentItem(LineupHeroSkillShow* item);
  void SelectItem(LineupHeroSkillShow* item) { CurrentItem(item); }
  void Close();

 private:
  LineupHeroSkillShow* NewSlot();
  bool bound_ = false;
};
