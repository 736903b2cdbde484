/*
 * Builds a hero's skill panel from named templates and fills it with buttons, a portrait and a
 * name. AddSkillPlane makes the panel, and its Init adds the active skills first, then the
 * passives found in the library. The panel listens to the hero's OnDelect event and destroys
 * itself with it.
 */
#include "battle/UI_HeroSkillContrl.h"

#include <vector>

#include "battle/UI_HeroSkillbotton.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "units/Figure.h"
#include "widgets/CardBase.h"
#include "widgets/EmptyChildren.h"

namespace {

// A part of the template under the parent; null (logged) when the template makes none.
template <class T>
T* Create(const std::string& templ, engine::Transform* parent, const char* what) {
  engine::GameObject* go = templ.empty() ? nullptr : engine::Instantiate(templ, parent);
  T* part = go ? go->GetComponent<T>() : nullptr;
  if (!part) {
    GameLog(std::string("英雄技能栏: ") + what + " 模板不可用：" + templ);
    // An object without the wanted component is removed again, so no stray stays under the parent.
    if (go) engine::Destroy(go);
  }
  return part;
}

}  // namespace

UI_HeroSkillPlane* UI_HeroSkillContrl::AddSkillPlane(Figure& hero) {
  if (!SkillPlaneRoot) {
    GameLog("英雄技能栏: 没有 SkillPlaneRoot");
    return nullptr;
  }
  auto* plane = Create<UI_HeroSkillPlane>(SkillPlanePrefab, SkillPlaneRoot.get(), "SkillPlanePrefab");
  if (plane) plane->Init(hero, *this);
  return plane;
}

// A toggle that ignores which text is showing: with one passive's text open, a tap on another only
// hides the panel, and the next tap shows the new text.
void UI_HeroSkillContrl::ShowSkillInfo(const std::string& text) {
  engine::GameObject* panel = skillInfo.get();
  if (!panel) return;
  if (panel->activeSelf()) {
    panel->SetActive(false);
    return;
  }
  if (engine::Text* label = skillInfoText.get()) label->text = text;
  panel->SetActive(true);
}

void UI_HeroSkillContrl::HideSkillInfo() {
  if (engine::GameObject* panel = skillInfo.get()) panel->SetActive(false);
}

void UI_HeroSkillPlane::Init(Figure& hero, UI_HeroSkillContrl& belonger) {
  m_Belonger = &belonger;
  m_Figure = &hero;
  engine::Transform* ground = SkillGround.get();
  if (!ground) {
    GameLog("英雄技能栏: 面板没有 SkillGround");
  } else {
    // Clears what already stands under the ground, so only this hero's buttons remain.
    EmptyChildren(ground);
    // The button gets the index, not the entry, and looks the entry up in the hero's list itself.
    for (int i = 0; i < static_cast<int>(hero.m_ActiveSkillList.size()); ++i)
      if (auto* button = Create<UI_HeroSkillbotton>(SkillbottonPrefab, ground, "SkillbottonPrefab"))
        button->Init(*this, hero, i);
    const GameRoot* root = GameRoot::Instance.get();
    for (const SkillData& passive : hero.FigureConfig.PassiveSkill) {
      const PassiveSkillConfig* config = root ? root->PassiveSkillLibConfig.Get(passive.ID) : nullptr;
      if (!config) continue;  // the library lookup logged it
      if (auto* button = Create<UI_HeroPassiveSkillbotton>(PassiveSkillbotton, ground, "PassiveSkillbotton"))
        button->Init(*this, *config);
    }
  }
  hero.OnDelect.Subscribe(this, [this] { Destroy(); });
  CreatePortrait(hero);
  if (engine::Text* label = Name.get()) label->text = hero.FigureConfig.Name;
}

void UI_HeroSkillPlane::CreatePortrait(const Figure& hero) {
  if (engine::GameObject* portrait = CreateSkeletonPortrait(PortraitRoot.get(), hero.FigureConfig.skeletonDataAsset))
    portrait->transform()->SetLocalScale(engine::Vector3{0.5f, 0.5f, 1.f});
}

void UI_HeroSkillPlane::Destroy() {
  // Drops the subscription made in Init, so the hero keeps no handler pointing at a destroyed
  // panel. The hero may already be gone, hence the check.
  if (Figure* hero = m_Figure.get()) hero->OnDelect.UnsubscribeOwner(this);
  // The engine:: prefix is needed: the plain name would find this member function.
  engine::Destroy(gameObject());
}
