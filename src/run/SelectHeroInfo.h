#pragma once
#include <string>

#include "core/FigureConfig.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class SelectHeroInfo;

// One skill slot of the hero selection's pane; a locked slot has no skill and takes no taps.
class SelectHeroSkillShow : public engine::Component {
 public:
  engine::Ref<SelectHeroInfo> belonger;
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> LvText;
  std::string Name;
  std::string Introduction;

  template <class V>
  void Visit(V& v) {
    v("Icon", Icon);
    v("LvText", LvText);
  }

  // The level text names the skill's kind: active or passive.
  void Init(SelectHeroInfo* pane, const std::string& name, const std::string& introduction, const std::string& icon,
            bool active);
  void InitLocked(const std::string& lockSprite);
  void Select();
};

// The selected hero's pane: portrait, feature tags, base attributes, a looping skeletal preview,
// four skill slots (locked ones filling up) and the text of the selected slot or, with none, the
// hero's background.
class SelectHeroInfo : public engine::Component {
 public:
  static constexpr int kSkillSlots = 4;

  engine::Ref<engine::Image> HeroDrawing;
  engine::Ref<engine::Transform> FeatureRoot;
  engine::Ref<engine::Text> HeroName;
  engine::Ref<engine::Text> HP;
  engine::Ref<engine::Text> ATK;
  engine::Ref<engine::Text> CRT;
  engine::Ref<engine::Text> ASPEED;
  engine::Ref<engine::Transform> SkeletonRoot;
  engine::Ref<engine::GameObject> skeletonGraphic;
  engine::Ref<engine::RectTransform> SkillShowRoot;
  std::string SelectHeroSkillShowPrefab;
  engine::Ref<engine::Text> SkillName;
  engine::Ref<engine::Text> SkillExplain;
  engine::Ref<engine::RectTransform> SelectionCursor;
  std::string LockImage;
  ::FigureConfig FigureConfig;
  engine::Ref<SelectHeroSkillShow> currentItem;

  template <class V>
  void Visit(V& v) {
    v("HeroDrawing", HeroDrawing);
    v("FeatureRoot", FeatureRoot);
    v("HeroName", HeroName);
    v("HP", HP);
    v("ATK", ATK);
    v("CRT", CRT);
    v("ASPEED", ASPEED);
    v("SkeletonRoot", SkeletonRoot);
    v("SkillShowRoot", SkillShowRoot);
    v("SelectHeroSkillShowPrefab", SelectHeroSkillShowPrefab);
    v("SkillName", SkillName);
    v("SkillExplain", SkillExplain);
    v("SelectionCursor", SelectionCursor);
    v("LockImage", LockImage);
  }

  void Init(const ::FigureConfig& config);
  // None shows the hero's background; a slot shows its skill.
  void CurrentItem(SelectHeroSkillShow* item);
  void SelectItem(SelectHeroSkillShow* item);

  // The slots in order (tests and scripts read them).
  std::vector<SelectHeroSkillShow*> Slots() const;

 private:
  SelectHeroSkillShow* NewSlot();
};
