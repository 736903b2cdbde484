/*
 * Draws one chapter button from its Type and Schedule and handles its clicks. The owning screen
 * fills those two fields and then calls Init, which also stores the owner that Select and
 * OpenReward depend on. Selection is shared through the owner's CurrentSelect, so picking one
 * button undoes the marks of the one before. Reward marks are read from the global save instead of
 * the button's own fields.
 */
#include "run/WorldIcon.h"

#include <string>

#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "core/SystemSL.h"
#include "engine/core/World.h"
#include "engine/data/Format.h"
#include "run/ChapterGetReward.h"
#include "run/TutorialChapterSelect.h"
#include "run/UIWorldSelect.h"

namespace {

void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

// Points into the save itself, not a copy; null while the root or its save system is absent.
const PlayerGlobalData* Global() {
  GameRoot* root = GameRoot::Instance.get();
  SystemSL* save = root ? root->SystemSl.get() : nullptr;
  return save ? &save->playerGlobalData : nullptr;
}

// The sprite of ScheduleIcon at `index`, empty when the screen has fewer.
std::string IconAt(const UIWorldSelect* owner, std::size_t index) {
  return owner && index < owner->ScheduleIcon.size() ? owner->ScheduleIcon[index] : std::string();
}

}  // namespace

bool WorldIcon::HasScene(int sceneID) {
  GameRoot* root = GameRoot::Instance.get();
  const std::string* scene = root ? root->AreaSceanName.Get(sceneID) : nullptr;
  return scene && engine::World::HasCurrent() && engine::World::Current().scenes().Has(*scene);
}

void WorldIcon::Awake() {
  // The screen runs Init again on each refresh, so the click handlers are hooked up here, apart
  // from it.
  if (engine::Button* own = GetComponent<engine::Button>()) own->onClick.Subscribe(this, [this] { Select(); });
  if (engine::Button* reward = RewardBtn.get()) reward->onClick.Subscribe(this, [this] { OpenReward(); });
}

void WorldIcon::Init(UIWorldSelect* owner) {
  Show(Information.get(), false);
  belonger = owner;
  Button = GetComponent<engine::Button>();
  // The reward button waits for the owner that holds the panel.
  if (engine::Button* reward = RewardBtn.get()) reward->interactable = owner != nullptr;
  // A local copy: locking a chapter without a scene changes what is drawn, while Type keeps the
  // saved state.
  CHAPTER_TYPE shown = Type;
  if (!HasScene(sceneID) && shown != CHAPTER_TYPE::LOCK && shown != CHAPTER_TYPE::NOT_OPEN) {
    // A button whose chapter cannot be loaded would start nothing: it stays shut.
    GameLog("章节选择: 第" + std::to_string(sceneID + 1) + "章没有场景，按钮锁定");
    shown = CHAPTER_TYPE::LOCK;
  }
  engine::Image* progress = ScheduleImage.get();
  engine::Text* text = ScheduleText.get();
  if (shown == CHAPTER_TYPE::LOCK || shown == CHAPTER_TYPE::NOT_OPEN) {
    Show(LockImage.get(), true);
    if (progress) progress->sprite = IconAt(owner, 0);
    if (text) text->gameObject()->SetActive(false);
    if (Button) Button->interactable = false;
  } else {
    if (Button) Button->interactable = true;
    Show(LockImage.get(), false);
    // Picks the ScheduleIcon entry: UNLOCK takes 1, UNLOCK_START takes 2, and whatever remains,
    // such as CLEAR, takes 3. Entry 0 belongs to the locked branch.
    const std::size_t icon = shown == CHAPTER_TYPE::UNLOCK ? 1 : shown == CHAPTER_TYPE::UNLOCK_START ? 2 : 3;
    if (progress) progress->sprite = IconAt(owner, icon);
    if (text) {
      // A chapter that is unlocked but not started has no progress to show, so its text is filled
      // in but stays hidden.
      text->gameObject()->SetActive(shown != CHAPTER_TYPE::UNLOCK);
      text->text = engine::Format::General(Schedule.x) + "/" + engine::Format::General(Schedule.y);
    }
  }
  // Runs for locked buttons too: the marks follow the saved chapter state, so a cleared chapter
  // whose scene is missing can still show its reward.
  UpdateRewardType();
}

void WorldIcon::UpdateRewardType() {
  Show(GetRewardComplete.get(), false);
  Show(GetRewardPrompt.get(), false);
  const PlayerGlobalData* g = Global();
  if (!g || sceneID < 0) return;
  const auto id = static_cast<std::size_t>(sceneID);
  // A taken reward wins over a cleared chapter, so at most one mark shows. Each list is checked
  // for length on its own: sceneID 2 needs at least three entries, and a shorter list counts as
  // not taken or not cleared.
  if (id < g->ChapterReward.size() && g->ChapterReward[id]) Show(GetRewardComplete.get(), true);
  else if (id < g->ChapterTypes.size() && g->ChapterTypes[id] == CHAPTER_TYPE::CLEAR) Show(GetRewardPrompt.get(), true);
}

void WorldIcon::Select() {
  const PlayerGlobalData* g = Global();
  TutorialChapterSelect* tutorial = TutorialChapterSelect::Instance.get();
  if (g && tutorial && !g->FirstEnterChapter) {
    // Pressed before the guide pointed at the chapters: its pointing step comes first.
    if (tutorial->Step == 0) tutorial->StepAction();
    // A separate test, not an else: when the step above moves Step on to 1, this one runs in the
    // same click.
    if (tutorial->Step == 1) tutorial->StepAction();
  }
  UIWorldSelect* owner = belonger.get();
  if (!owner) {
    GameLog("章节选择: 章节按钮没有所属界面");
    return;
  }
  // Pressing the selected button again skips this, so its information and picture material are
  // left alone.
  if (WorldIcon* previous = owner->CurrentSelect.get(); previous && previous != this) {
    Show(previous->Information.get(), false);
    if (engine::Image* picture = previous->Image.get()) picture->material = engine::Image::Material::Default;
  }
  owner->CurrentSelect = this;
  Show(Information.get(), true);
  if (engine::Transform* arrow = owner->SelectArrow.get()) {
    arrow->gameObject()->SetActive(true);
    if (engine::Transform* anchor = FrontImagePos.get()) {
      arrow->SetParent(anchor);
      arrow->SetAsFirstSibling();
    }
    // Set after the change of parent, so the arrow ends at this button's position whether or not
    // it has an anchor.
    arrow->SetPosition(transform()->position());
  }
  if (engine::Button* enter = owner->EnterBtn.get()) enter->interactable = true;
  Show(owner->EnterBtnEffect.get(), true);
}

void WorldIcon::OpenReward() {
  UIWorldSelect* owner = belonger.get();
  ChapterGetReward* panel = owner ? owner->GetReward.get() : nullptr;
  if (!panel) {
    GameLog("章节选择: 没有章节奖励面板");
    return;
  }
  panel->GetData(this);
}
