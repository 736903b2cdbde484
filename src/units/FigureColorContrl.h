#pragma once
#include "core/GameColor.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "units/FigureParts.h"

class Figure;

// A unit's tint, on its skeleton's object: the "_Black" colour of the skeleton shows the
// selection colour while selected and flashes on hits. Without a skeleton the colour is only
// remembered (headless tests read it).
class FigureColorContrl : public engine::Component, public IFigureColor {
 public:
  engine::Ref<Figure> m_Belonger;
  GameColor BaseColor = GameColor::Black();     // the skeleton's colour at start
  GameColor CurrentColor = GameColor::Black();  // the resting colour

  // IFigureColor.
  void Init(Figure& figure) override;
  // Applies the flash colour, and the resting colour again after GameRoot::interval seconds of
  // game time. Overlapping flashes each restore the resting colour when their wait ends.
  void Flash() override;

  void SelectChange(bool selected);
  void ChangeColor(GameColor c);
  void ResetCurrentColor() { CurrentColor = BaseColor; }
  void SetCurrentColor(GameColor c) { CurrentColor = c; }

  // The colour last applied.
  GameColor AppliedColor() const { return applied_; }

  void OnDestroy() override;

 private:
  engine::Routine FlashRoutine(GameColor flash, float seconds);

  engine::Ref<engine::SkeletonAnimation> skeleton_;
  GameColor applied_ = GameColor::Black();
};
