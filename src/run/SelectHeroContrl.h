#pragma once
#include <string>
#include <vector>

#include "battle/RunScreens.h"
#include "battle/UIBase.h"
#include "core/FigureConfig.h"
#include "core/ItemConfigs.h"
#include "engine/core/GameObject.h"
#include "engine/data/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

class SelectHeroContrl;
class SelectHeroInfo;

namespace select_hero {
// The unit id of the hero the tutorial asks for.
inline constexpr int kTutorialHero = 1000;
// The hero-selection tutorial when it is at `step`: in the first chapter before the first hero
// choice; none otherwise, or when the scene has no such tutorial.
ITutorialSelectHero* TutorialAt(int step);
}  // namespace select_hero

// One hero button: its portrait sprite, and the lock overlay of a locked hero, which takes no taps.
class SelectHero : public engine::Component {
 public:
  engine::Ref<SelectHeroContrl> m_Belonger;
  ::FigureConfig FigureConfig;
  ::HeroImageConfig HeroImageConfig;
  engine::Ref<engine::GameObject> LockImage;

  template <class V>
  void Visit(V& v) {
    v("LockImage", LockImage);
  }

  void init(SelectHeroContrl* belonger, const ::FigureConfig& config, const ::HeroImageConfig& image);
  void Select();
};

// The hero selection at the start of a run: the hero pool as portrait buttons, the selected
// hero's pane, and Enter, which makes the hero the run's hero and its first card.
class SelectHeroContrl : public UIBase, public IRunScreen {
 public:
  static constexpr float kStartDelay = 0.01f;

  engine::Ref<engine::RectTransform> CardListRoot;
  std::vector<engine::Ref<engine::Transform>> ItemList;
  engine::Ref<engine::RectTransform> SelectCardBack;
  engine::Ref<engine::Button> EnterBtn;
  engine::Ref<engine::GameObject> EnterBtnEffect;
  // Set in the scene; it does nothing.
  engine::Ref<engine::Button> BackBtn;
  engine::Ref<::SelectHeroInfo> SelectHeroInfo;
  std::string SelectHeroPrefab;
  engine::Ref<SelectHero> currentCard;
  std::vector<FigureConfig> ConfigsList;
  engine::OrderedMap<int, ::HeroImageConfig> HeroImageDic;

  template <class V>
  void Visit(V& v) {
    UIBase::Visit(v);
    v("CardListRoot", CardListRoot);
    v("SelectCardBack", SelectCardBack);
    v("EnterBtn", EnterBtn);
    v("EnterBtnEffect", EnterBtnEffect);
    v("BackBtn", BackBtn);
    v("SelectHeroInfo", SelectHeroInfo);
    v("SelectHeroPrefab", SelectHeroPrefab);
  }

  void Awake() override;
  void Init() override;
  void Open(UI_CLOSE_EVENT closeEvent) override;
  void StartSelectHero();
  void SelectCard(SelectHero* card);
  void EnterSelect();

  SelectHero* GetCurrentCard() const { return currentCard.get(); }
  void SetCurrentCard(SelectHero* card);
  // The hero buttons in pool order.
  std::vector<SelectHero*> Buttons() const;

 private:
  void ShowFeatures(const ::HeroImageConfig& image);
};
