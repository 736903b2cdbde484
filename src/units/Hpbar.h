#pragma once
#include <cstdint>
#include <vector>

#include "core/GameColor.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "units/FigureParts.h"
#include "units/FigureSkillBar.h"

class Figure;
class BuffBase;
class HpbarSideMark;
namespace engine {
class Camera;
}

// A unit's HP bar: the front bar shows the HP at once, the back bar follows it after a pause in
// real time (so also while the game is paused or slowed), and the shield bar extends past the HP.
// The boss layout adds the boss's name and an "HP/MHP" text. A skill bar under it can follow
// one buff's charge.
class Hpbar : public engine::Component, public IHpbar {
 public:
  engine::Ref<Figure> m_Figure;
  engine::Ref<engine::Image> hpBarFront;
  engine::Ref<engine::Image> hpBarBack;
  engine::Ref<engine::Image> shieldBar;
  float newHPval = 0.f;
  float oldHpVal = 0.f;
  float Shieldval = 0.f;
  bool IsBoss = false;
  engine::Ref<engine::RectTransform> hpBarFrontRect;
  engine::Ref<engine::RectTransform> hpBarBackRect;
  engine::Ref<engine::RectTransform> shieldBarRect;
  float ChangeTimeMax = 0.4f;  // real seconds before the back bar starts to follow
  float ChangeTimer = 0.f;     // real time of the last HP change
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> HpVal;
  engine::Ref<FigureSkillBar> SkillBar;
  engine::Ref<BuffBase> currentShowSkill;

  // The share of the gap the back bar closes each frame.
  static constexpr float kBackBarStep = 0.05f;

  template <class V>
  void Visit(V& v) {
    v("hpBarFront", hpBarFront);
    v("hpBarBack", hpBarBack);
    v("shieldBar", shieldBar);
    v("IsBoss", IsBoss);
    v("ChangeTimeMax", ChangeTimeMax);
    v("Name", Name);
    v("HpVal", HpVal);
    v("SkillBar", SkillBar);
  }

  // IHpbar.
  void Init(Figure& figure) override;
  void SkillBarShow(bool show) override;
  BuffBase* CurrentShowSkill() const override { return currentShowSkill.get(); }
  void ShowSkill(BuffBase& buff) override;
  void SetColors(GameColor front, GameColor back, GameColor shield) override;

  // Whether the bar hangs over its unit in the world (not the screen's boss bar).
  bool HangsInWorld() const { return hangsInWorld_; }
  // A mark to keep at one of the bar's ends, after the bar is placed; it leaves the bar it
  // followed before.
  void AddSideMark(HpbarSideMark& mark);

  void SetHpBar();
  void SetHpVal(float v);
  void SetShieldVal(float v);

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  float Mhp() const;
  void Unbind();
  // A bar hung in the world goes where its unit is drawn, when that moved.
  void KeepOverUnit(const Figure& f, const engine::Camera& cam);
  void PlaceOverUnit(engine::Transform& self, const engine::Transform* parent, const engine::Transform& feetAt,
                     const engine::Camera& cam);
  // Places the marks that are shown and have not followed the bar's latest move.
  void PlaceSideMarks();
  // Whether the unit, the bar (with its parent) or the camera moved since the bar was last placed.
  bool PlacementInputsChanged(const engine::Transform& self, const engine::Transform* feet,
                              const engine::Camera& cam) const;

  bool bound_ = false;
  bool hangsInWorld_ = false;
  engine::Vector3 hangLocal_;  // its place under its parent, as made
  // What the last placement was made from and left (the transforms with their change stamps, the
  // camera's plain settings); a new hanging place (Init) places it anew. The stamps are compared
  // first: they are what changes from frame to frame.
  struct PlacementInputs {
    std::uint64_t selfStamp = 0, feetStamp = 0, cameraStamp = 0;
    const engine::Transform* feet = nullptr;
    const engine::Transform* camera = nullptr;
    bool orthographic = false;
    float fieldOfView = 0.f, orthographicSize = 0.f, nearClipPlane = 0.f;
  };
  PlacementInputs placementInputs_;
  const engine::Camera* placedBy_ = nullptr;
  engine::Ref<engine::RectTransform> ownRect_;  // its width places the marks
  std::vector<engine::Ref<HpbarSideMark>> sideMarks_;  // those gone or moved on are dropped as met
  // The bar's change stamp when its marks were last placed; a mark that joins or shows again
  // waits for the next placing even if the bar stays.
  std::uint64_t marksPlacedAt_ = 0;
  bool markWaits_ = false;
  friend class HpbarSideMark;
};
