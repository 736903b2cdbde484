/*
 * Turns the hero pool into a row of portrait buttons, keeps one of them selected and makes the
 * selected hero the run's hero and first lineup card. Init must run before Open, since Open only
 * reads the row that Init built. A tap goes from the button's Select through SelectCard, which
 * applies the tutorial gate, to SetCurrentCard, where the frame, the enter button and the info
 * pane follow the selection. EnterSelect then passes the selected configuration to the battle
 * manager and fires the close event.
 */
#include "run/SelectHeroContrl.h"

#include "battle/BattleManager.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/data/Template.h"
#include "engine/ui/Image.h"
#include "run/LineupParts.h"
#include "run/OfferSupport.h"
#include "run/SelectHeroInfo.h"

namespace {
// Buttons and tags sit this far apart when their row has no width of its own.
constexpr float kButtonStep = 150.f;
constexpr float kTagStep = 150.f;

// Scene references may be unset, so an empty one is skipped.
void Show(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}
}  // namespace

namespace select_hero {
ITutorialSelectHero* TutorialAt(int step) {
  ITutorialSelectHero* tutorial = ITutorialSelectHero::Instance.get();
  const GameRoot* root = GameRoot::Instance.get();
  if (!tutorial || !root || root->CurrentArea != 0) return nullptr;
  // Once FirstSelectHero is set the tutorial no longer applies. Without a SystemSl there is no
  // flag to read, and the area and the step alone decide.
  if (root->SystemSl && root->SystemSl->playerGlobalData.FirstSelectHero) return nullptr;
  return tutorial->GetStep() == step ? tutorial : nullptr;
}
}  // namespace select_hero

void SelectHero::init(SelectHeroContrl* belonger, const ::FigureConfig& config, const ::HeroImageConfig& image) {
  m_Belonger = belonger;
  FigureConfig = config;
  HeroImageConfig = image;
  Show(LockImage.get(), image.Lock);
  if (auto* button = gameObject()->GetComponent<engine::Button>()) {
    button->interactable = !image.Lock;
    button->onClick.Subscribe(this, [this] { Select(); });
  }
}

void SelectHero::Select() {
  // A locked hero takes no taps, whatever reaches its button.
  if (HeroImageConfig.Lock) return;
  if (SelectHeroContrl* contrl = m_Belonger.get()) contrl->SelectCard(this);
}

void SelectHeroContrl::Awake() {
  if (engine::Button* b = EnterBtn.get()) b->onClick.Subscribe(this, [this] { EnterSelect(); });
}

void SelectHeroContrl::Init() {
  const BattleManager* manager = BattleManager::Instance.get();
  const GameRoot* root = GameRoot::Instance.get();
  // Without a manager the pool is empty, the loop below builds nothing and Open closes the screen
  // at once.
  ConfigsList = manager ? manager->heroPool : std::vector<FigureConfig>{};
  HeroImageDic = root ? root->HeroImageLibConfig.Dic : engine::OrderedMap<int, ::HeroImageConfig>{};
  if (engine::Button* b = EnterBtn.get()) b->interactable = false;
  Show(EnterBtnEffect.get(), false);
  // Clears the selection before the old row goes, so that neither currentCard nor the frame stays
  // on an old button.
  SetCurrentCard(nullptr);
  offer_support::ClearRow(CardListRoot.get());
  ItemList.clear();
  for (const FigureConfig& config : ConfigsList) {
    engine::GameObject* go =
        SelectHeroPrefab.empty() ? nullptr
                                 : engine::Instantiate(SelectHeroPrefab, CardListRoot ? CardListRoot->transform() : transform());
    auto* button = go ? go->GetComponent<SelectHero>() : nullptr;
    // The same template serves every hero, so a failure would repeat and the loop stops. An
    // instance without a SelectHero component is destroyed so that it does not stay in the row.
    if (!button) {
      GameLog("英雄按钮模板 " + SelectHeroPrefab + " 缺失");
      if (go) engine::Destroy(go);
      break;
    }
    go->SetName("Hero" + std::to_string(config.ID));
    // A hero without an image record is shown unlocked and without a sprite.
    const ::HeroImageConfig* found = HeroImageDic.Get(config.ID);
    if (!found) GameLog("英雄 " + std::to_string(config.ID) + " 没有形象配置");
    const ::HeroImageConfig image = found ? *found : ::HeroImageConfig{};
    button->init(this, config, image);
    if (auto* sprite = go->GetComponent<engine::Image>()) sprite->sprite = image.Icon;
    // Pool order is kept here: StartSelectHero takes the front entry and Buttons returns the same
    // order.
    ItemList.emplace_back(go->transform());
  }
  offer_support::ArrangeRow(ItemList, CardListRoot.get(), static_cast<int>(ItemList.size()), kButtonStep);
}

void SelectHeroContrl::Open(UI_CLOSE_EVENT closeEvent) {
  gameObject()->SetActive(true);
  // The close data has to be in place before the empty-pool branch fires UICloseEvent.
  SetCloseData(closeEvent);
  GameLog("英雄选择: " + std::to_string(ItemList.size()) + " 位英雄");
  if (ItemList.empty()) {
    // Nothing to choose from: the run goes on without a hero rather than stopping here.
    GameLog("英雄池为空，没有可选的英雄");
    UICloseEvent();
    return;
  }
  StartSelectHero();
}

// The delayed callback checks ItemList again, because the row may have changed since the call. It
// goes straight to SetCurrentCard and so bypasses both the lock test in Select and the tutorial
// gate in SelectCard.
void SelectHeroContrl::StartSelectHero() {
  Invoke(kStartDelay, [this] {
    // The first button is taken even when its hero is locked.
    if (!ItemList.empty() && ItemList.front())
      SetCurrentCard(ItemList.front()->gameObject()->GetComponent<SelectHero>());
    if (ITutorialSelectHero* tutorial = select_hero::TutorialAt(0)) tutorial->StepAction();
  });
}

void SelectHeroContrl::SelectCard(SelectHero* card) {
  if (!card) return;
  // At tutorial step 1 a tap on another hero is dropped: for hero 1003 the method returns before
  // SetCurrentCard and the earlier selection stays.
  if (ITutorialSelectHero* tutorial = select_hero::TutorialAt(1)) {
    if (card->FigureConfig.ID != select_hero::kTutorialHero) return;
    tutorial->StepAction();
  }
  SetCurrentCard(card);
}

void SelectHeroContrl::SetCurrentCard(SelectHero* card) {
  currentCard = card;
  engine::Button* enter = EnterBtn.get();
  // Without a card there is nothing to enter with, so button, effect and frame go off together.
  // The pane keeps the last hero's details, as they are refilled only further down.
  if (!card) {
    if (enter) enter->interactable = false;
    Show(EnterBtnEffect.get(), false);
    offer_support::ShowFrame(SelectCardBack.get(), nullptr);
    return;
  }
  if (enter) enter->interactable = true;
  Show(EnterBtnEffect.get(), true);
  offer_support::ShowFrame(SelectCardBack.get(), card);
  ::SelectHeroInfo* info = SelectHeroInfo.get();
  // The card stays selected and can still be entered; only its details are left out.
  if (!info) {
    GameLog("英雄选择界面没有英雄信息面板");
    return;
  }
  // Init fills the pane from the unit configuration alone. The portrait and the feature tags
  // belong to the image record, so they are set here.
  info->Init(card->FigureConfig);
  if (engine::Image* portrait = info->HeroDrawing.get()) portrait->sprite = card->HeroImageConfig.Image;
  ShowFeatures(card->HeroImageConfig);
}

void SelectHeroContrl::ShowFeatures(const ::HeroImageConfig& image) {
  ::SelectHeroInfo* info = SelectHeroInfo.get();
  engine::Transform* root = info ? info->FeatureRoot.get() : nullptr;
  if (!root) return;
  lineup_parts::EmptyChildren(root);
  const GameRoot* game = GameRoot::Instance.get();
  std::vector<engine::Ref<engine::Transform>> tags;
  // A tag without an icon is logged and skipped, and the row is spaced by the icons actually made:
  // three tags with one icon missing give a row of two.
  for (FIGURE_TAG tag : image.Tags) {
    const std::string* name = game ? game->FeatureIcon.Get(tag) : nullptr;
    engine::GameObject* icon = name && !name->empty() ? engine::Instantiate(*name, root) : nullptr;
    if (!icon) {
      GameLog("特性图标 " + std::to_string(static_cast<int>(tag)) + " 缺失");
      continue;
    }
    tags.emplace_back(icon->transform());
  }
  offer_support::ArrangeRow(tags, root->gameObject()->GetComponent<engine::RectTransform>(),
                            static_cast<int>(tags.size()), kTagStep);
}

void SelectHeroContrl::EnterSelect() {
  SelectHero* card = currentCard.get();
  if (!card) return;
  if (BattleManager* manager = BattleManager::Instance.get()) {
    manager->PlayerHeroID = card->FigureConfig.ID;
    if (ILineupCards* cards = manager->LineupCards.get()) cards->AddItem(card->FigureConfig);
    else GameLog("场景没有阵容卡牌，英雄未加入");
  }
  // The card must be read before this call, which clears currentCard. It also disables the enter
  // button, and a second EnterSelect finds no card and adds nothing.
  SetCurrentCard(nullptr);
  UICloseEvent();
}

// Entries whose button is gone are skipped, so the result can be shorter than ItemList and its
// indexes need not match.
std::vector<SelectHero*> SelectHeroContrl::Buttons() const {
  std::vector<SelectHero*> out;
  for (const auto& t : ItemList)
    if (t)
      if (auto* b = t->gameObject()->GetComponent<SelectHero>()) out.push_back(b);
  return out;
}
