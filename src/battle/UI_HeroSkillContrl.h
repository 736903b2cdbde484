#pragma once
#include <string>

#include "battle/BezierArrows.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

class Figure;
class UI_HeroSkillContrl;

// One friendly hero's panel on the hero skill bar: its portrait, its name, a button per active skill
// and an info button per passive. It goes with its hero.
class UI_HeroSkillPlane : public engine::Component {
 public:
  engine::Ref<UI_HeroSkillContrl> m_Belonger;
  engine::Ref<Figure> m_Figure;
  engine::Ref<engine::Transform> PortraitRoot;
  engine::Ref<engine::Transform> SkillGround;
  std::string SkillbottonPrefab;
  std::string PassiveSkillbotton;
  engine::Ref<engine::Text> Name;

  template <class V>
  void Visit(V& v) {
    v("PortraitRoot", PortraitRoot);
    v("SkillGround", SkillGround);
    v("SkillbottonPrefab", SkillbottonPrefab);
    v("PassiveSkillbotton", PassiveSkillbotton);
    v("Name", Name);
  }

  void Init(Figure& hero, UI_HeroSkillContrl& belonger);
  void Destroy();

 private:
  void CreatePortrait(const Figure& hero);
};

// The hero skill bar of the fight: a panel per friendly hero, the skill text panel and the drag
// arrow of an aimed skill.
class UI_HeroSkillContrl : public engine::Component {
 public:
  engine::Ref<engine::GameObject> skillInfo;
  engine::Ref<engine::Text> skillInfoText;
  engine::Ref<engine::Transform> SkillPlaneRoot;
  std::string SkillPlanePrefab;
  // The battle screen's one drag arrow, shared with the consumables bar.
  engine::Ref<BezierArrows> Arrow;

  template <class V>
  void Visit(V& v) {
    v("skillInfo", skillInfo);
    v("skillInfoText", skillInfoText);
    v("SkillPlaneRoot", SkillPlaneRoot);
    v("SkillPlanePrefab", SkillPlanePrefab);
    v("Arrow", Arrow);
  }

  // The hero's panel; null (logged) when the bar's template parts are missing.
  UI_HeroSkillPlane* AddSkillPlane(Figure& hero);
  // Hides the text panel when it shows, else shows it with the text.
  void ShowSkillInfo(const std::string& text);
  void HideSkillInfo();
};
