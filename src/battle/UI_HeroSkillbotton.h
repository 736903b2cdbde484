#pragma once
#include "core/SkillConfigs.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class BattleManager;
class Figure;
class UI_HeroSkillContrl;
class UI_HeroSkillPlane;
namespace tilemap {
class TileEntity;
}

// One active skill of a hero: its cool-down dial and seconds; a tap uses a CLICK skill, a drag aims
// a DRAG skill at a tile or a unit at a tenth of the game's speed and the release makes the skill's
// object there. The skill's entry is the hero's own, reached through the hero each time, so the
// hero's count-down and the button never drift apart.
class UI_HeroSkillbotton : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
 public:
  engine::Ref<UI_HeroSkillPlane> m_Belonger;
  engine::Ref<engine::Image> m_IconImage;
  engine::Ref<engine::Image> m_Cooling;
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> coolingText;
  ActiveSkillConfig SkillConfig;
  bool ShowInfo = false;
  float m_CurrDonwTime = 0.f;  // unscaled time of the press
  bool m_IsPointDown = false;
  bool m_IsPress = false;  // the press became a long press
  bool m_IsDrag = false;
  tilemap::TileEntity* tile = nullptr;       // the aimed tile; the battlefield owns it
  tilemap::TileEntity* beforTile = nullptr;  // read nowhere
  engine::RaycastHit hit;
  engine::LayerMask RayMask;
  engine::Ref<Figure> SelectFigure;

  template <class V>
  void Visit(V& v) {
    v("m_IconImage", m_IconImage);
    v("m_Cooling", m_Cooling);
    v("Name", Name);
    v("coolingText", coolingText);
  }

  // The skill at index of the hero's active skills.
  void Init(UI_HeroSkillPlane& belonger, Figure& hero, int index);
  // The hero's entry; null once the hero is gone or no longer has it.
  ActiveSkillData* m_skillData() const;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void Update() override;
  void OnDestroy() override;

  void SkillLaunch(int id);

  // A long press: this much unscaled time held.
  static constexpr float kLongPress = 0.5f;
  static constexpr float kAimSpeed = 0.1f;

 private:
  UI_HeroSkillContrl* Controller() const;
  BattleManager* Manager() const;
  // A DRAG skill whose cool-down is over.
  bool ReadyToAim() const;
  void AimTile();
  void AimUnit();
  void ForgetAim();
  // The end of an aim: displays cleared, arrow hidden, normal speed.
  void EndAim();
  // The skill's object at the aim; false (logged) when its template makes none.
  bool Launch(ActiveSkillData& skill);

  engine::Ref<Figure> hero_;
  int index_ = -1;
  bool aiming_ = false;
};

// One passive skill of a hero: a tap shows its name and text, a second hides them.
class UI_HeroPassiveSkillbotton : public engine::Component {
 public:
  engine::Ref<UI_HeroSkillPlane> m_Belonger;
  engine::Ref<engine::Image> m_IconImage;
  engine::Ref<engine::Text> Name;
  PassiveSkillConfig SkillConfig;
  bool ShowInfo = false;
  float m_CurrDonwTime = 0.f;
  bool m_IsPointDown = false;
  bool m_IsPress = false;
  bool m_IsDrag = false;

  template <class V>
  void Visit(V& v) {
    v("m_IconImage", m_IconImage);
    v("Name", Name);
  }

  void Awake() override;
  void Init(UI_HeroSkillPlane& belonger, const PassiveSkillConfig& config);
  void Select();
};
