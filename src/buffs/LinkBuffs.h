#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "tilemap/LineDrawer.h"
#include "units/BuffBase.h"

// A drain link on its victim, tied to its BuffSource: the first tick comes at once and every tick
// drains power from the holder and heals the source by the full power, whatever the hit took off.
// While it lives a line joins the holder to the source, drawn every frame, paused or not; the
// frame after the source is gone it ends. A link made without a source ends at once, untried.
class DrainLinkBase : public BuffBase {
 public:
  engine::Ref<tilemap::LineDrawer> LinkLine;
  engine::Color LineColor = engine::Color::White();
  bool buffSetEnd = false;

  template <class V>
  void Visit(V& v) {
    BuffBase::Visit(v);
    v("LinkLine", LinkLine);
    v("LineColor", LineColor);
  }

  void BuffStart(BuffManager& manager, const ::SkillData& data) override;
  void BuffEffect() override;
  void Update() override;

 protected:
  // The drain of one tick, set at start.
  virtual float StartPower() const = 0;
  // The stunning link deals nothing once its source is gone; the plain link still hits.
  virtual bool HitsWithoutSource() const = 0;
};

// Effect 178: a2 percent of the source's ATK a tick for a1 seconds.
class BuffDizzinessLink : public DrainLinkBase {
 protected:
  float StartPower() const override;
  bool HitsWithoutSource() const override { return false; }
};

// Effect 54: a2 itself a tick for a1 seconds.
class BuffLink : public DrainLinkBase {
 protected:
  float StartPower() const override { return SkillData.arg2; }
  bool HitsWithoutSource() const override { return true; }
};

// Effect 52: ATK down by a2 for a1 seconds and a3 poison a tick, the first at once. A merge into it
// changes only power or Duration, so the end gives back exactly what the start took.
class BuffDegenerate : public BuffBase {
 public:
  void BuffStart(BuffManager& manager, const ::SkillData& data) override;
  void BuffEffect() override;

 protected:
  void OnBuffEnd() override;

 private:
  float taken_ = 0.f;
};

// Effect 124: the holder fights for the side numbered (int)a2 (1 FRIEND, else ENEMY) for a1
// seconds, with that side's HP bar colours. The end gives it back the side it had at the start, so
// a control covering one of the other side leaves the unit where it began.
class PuppetControl : public BuffBase {
 public:
  void BuffStart(BuffManager& manager, const ::SkillData& data) override;

 protected:
  void OnBuffEnd() override;

 private:
  void Turn(TEAM side);
  TEAM before_ = TEAM::ENEMY;
};
