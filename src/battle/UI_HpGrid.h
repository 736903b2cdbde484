#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// One heart of the run's hearts row; it shakes when lost.
class UI_PlayerHpItem : public engine::Component {
 public:
  engine::Vector2 SpriteShakeOffset;
  engine::Ref<engine::Image> m_Sprite;
  engine::Ref<engine::RectTransform> SpriteRoot;
  float shakeTime = 0.f;
  float ShakeDis = 3.f;

  template <class V>
  void Visit(V& v) {
    v("SpriteShakeOffset", SpriteShakeOffset);
    v("m_Sprite", m_Sprite);
    v("SpriteRoot", SpriteRoot);
    v("shakeTime", shakeTime);
    v("ShakeDis", ShakeDis);
  }

  void SetShak();
  // The pop a regained heart plays, the same as the top bar's counters.
  void Pop();

 private:
  engine::Routine Shake();
  engine::RoutineHandle shake_;
};

// The row of hearts: as many as the run's maximum, the first CurrentHp of them filled.
class UI_HpGrid : public engine::Component {
 public:
  std::string hpItemPrefab;
  // [0] filled heart, [1] empty heart.
  std::vector<std::string> hpSpriteArray;
  std::vector<engine::Ref<UI_PlayerHpItem>> hpItemList;

  template <class V>
  void Visit(V& v) {
    v("hpItemPrefab", hpItemPrefab);
    v("hpSpriteArray", hpSpriteArray);
  }

  int CurrentHp() const { return currentHp; }
  void CurrentHp(int value);
  void LostHp(int n);
  void AddHp(int n);
  // Makes the row as long as the run's maximum and fills the first CurrentHp hearts.
  void HpSliderUpdata();

 private:
  int currentHp = 0;
  // The run's maximum; the row's length when there is no battle manager.
  int MaxHp() const;
  void SetSprite(UI_PlayerHpItem* item, bool filled) const;
};
