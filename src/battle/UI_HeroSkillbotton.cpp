/*
 * Turns pointer input on a hero's skill buttons into skill uses. An active button works on the
 * hero's own entry, found afresh by m_skillData. OnPointerUp launches a CLICK skill, while
 * OnBeginDrag, OnDrag and OnEndDrag aim a DRAG skill, whose object Launch creates. aiming_ marks a
 * drag that began with the skill ready; the game is slowed and the arrow shown during it, so both
 * OnEndDrag and OnDestroy finish it through EndAim. A passive button only sends its text to the
 * bar.
 */
#include "battle/UI_HeroSkillbotton.h"

#include <string>

#include "battle/BattleManager.h"
#include "battle/BattleRegistration.h"
#include "battle/RunScreens.h"
#include "battle/UI_HeroSkillContrl.h"
#include "buffs/SkillLaunchBase.h"
#include "buffs/StrikeSupport.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/core/World.h"
#include "engine/data/Format.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "tilemap/TileEntity.h"
#include "units/CombatSupport.h"
#include "units/Figure.h"
#include "units/SustainSlots.h"

namespace {

constexpr int kTapSkill = 1;  // the one tap skill with an effect of its own
constexpr int kAimAction = 2;  // the tutorial's action of an aimed skill

ITutorialContrl* Tutorial() {
  const GameRoot* root = GameRoot::Instance.get();
  return root && root->GameMode == GAME_MODE::TUTORIAL ? ITutorialContrl::Instance.get() : nullptr;
}

// Factors apply to GlobalSpeed, not to 1, so the end of an aim returns to the speed the game was
// set to. With GlobalSpeed 2, an aim at factor 0.1 runs at 0.2 and factor 1 gives 2 again.
void SetTimeScale(float factor) { engine::Time::SetTimeScale(GameRoot::GlobalSpeed * factor); }

std::string UnitText(const Figure& unit) {
  return unit.FigureConfig.Name + (unit.m_Team == TEAM::FRIEND ? "(友)" : "(敌)");
}

}  // namespace

// ---- active skills ----

void UI_HeroSkillbotton::Init(UI_HeroSkillPlane& belonger, Figure& hero, int index) {
  m_Belonger = &belonger;
  hero_ = &hero;
  index_ = index;
  // Units are on the layer "Figure" where the game names it; without the name every layer is cast.
  const int figures = engine::LayerMask::GetMask({"Figure"});
  RayMask = engine::LayerMask(figures ? figures : engine::LayerMask::Everything);
  // hero_ and index_ have to be set by now, because m_skillData reads them.
  const ActiveSkillData* skill = m_skillData();
  if (!skill) {
    GameLog("英雄技能按钮: 英雄没有第 " + std::to_string(index) + " 个主动技能");
    return;
  }
  // A copy made once: name, icon and target rules come from here, while Timer and CoolingTime are
  // read live from the hero's entry.
  SkillConfig = skill->SkillConfig;
  // A script or a test finds the button by its skill's name.
  gameObject()->SetName(SkillConfig.Name);
  if (engine::Image* icon = m_IconImage.get()) icon->sprite = SkillConfig.Icon;
  if (engine::Image* dial = m_Cooling.get()) dial->sprite = SkillConfig.Icon;
  if (engine::Text* label = Name.get()) label->text = SkillConfig.Name;
}

// The result points into the hero's list, so look it up again for each use instead of storing it.
ActiveSkillData* UI_HeroSkillbotton::m_skillData() const {
  Figure* hero = hero_.get();
  if (!hero || index_ < 0 || index_ >= static_cast<int>(hero->m_ActiveSkillList.size())) return nullptr;
  return &hero->m_ActiveSkillList[static_cast<std::size_t>(index_)];
}

UI_HeroSkillContrl* UI_HeroSkillbotton::Controller() const {
  const UI_HeroSkillPlane* plane = m_Belonger.get();
  return plane ? plane->m_Belonger.get() : nullptr;
}

BattleManager* UI_HeroSkillbotton::Manager() const { return BattleManager::Instance.get(); }

bool UI_HeroSkillbotton::ReadyToAim() const {
  const ActiveSkillData* skill = m_skillData();
  return SkillConfig.ActiveType == ACTIVE_TYPE::DRAG && skill && skill->Timer <= 0.f;
}

void UI_HeroSkillbotton::Update() {
  const ActiveSkillData* skill = m_skillData();
  if (!skill) return;
  // A skill without a cool-down shows an empty dial rather than a division by zero.
  if (engine::Image* dial = m_Cooling.get())
    dial->fillAmount = skill->CoolingTime > 0.f ? engine::Mathf::Clamp01(skill->Timer / skill->CoolingTime) : 0.f;
  // With Timer 3 and CoolingTime 12 the dial is a quarter full and the text reads 3.0s; once Timer
  // reaches 0 the text is emptied.
  if (engine::Text* label = coolingText.get())
    label->text = skill->Timer > 0.f ? engine::Format::Pattern(skill->Timer, "0.0") + "s" : std::string();
  // Measured in unscaled time, so the hold takes the same half second at any game speed. Clearing
  // m_IsPointDown makes it fire once per press, and m_IsPress keeps the release from also
  // launching the skill.
  if (m_IsPointDown && engine::Time::unscaledTime() - m_CurrDonwTime >= kLongPress) {
    m_IsPointDown = false;
    m_IsPress = true;
    m_CurrDonwTime = 0.f;
    GameLog("显示技能说明");
  }
}

void UI_HeroSkillbotton::OnPointerDown(engine::PointerEventData&) {
  m_IsPointDown = true;
  m_IsPress = false;
  m_CurrDonwTime = engine::Time::unscaledTime();
  if (UI_HeroSkillContrl* bar = Controller()) bar->HideSkillInfo();
}

void UI_HeroSkillbotton::OnPointerUp(engine::PointerEventData&) {
  m_IsPointDown = false;
  m_CurrDonwTime = 0.f;
  // A long press or a drag still in progress has used up this press, so the release is no tap.
  // m_IsPress stays set until the next OnPointerDown.
  if (m_IsPress || m_IsDrag || SkillConfig.ActiveType != ACTIVE_TYPE::CLICK) return;
  if (const ActiveSkillData* skill = m_skillData(); skill && skill->Timer <= 0.f) SkillLaunch(skill->ID);
}

void UI_HeroSkillbotton::SkillLaunch(int id) {
  ActiveSkillData* skill = m_skillData();
  Figure* hero = hero_.get();
  if (!skill || !hero) return;
  if (id == kTapSkill) {
    combat::FloatText(*hero, "巨力挥舞！", 1.5f, 0.8f, combat::kWhite);
    BuffData& strike = hero->m_BuffList[Slot::AreaStrike];
    // Adds to the hero's AreaStrike slot instead of overwriting it, so repeated uses add up. Power
    // loses its fraction first: 2.9 adds 2.
    strike.arg1 += static_cast<float>(engine::Mathf::TruncToInt(skill->Power));
    strike.arg2 += 1.f;
    strike.arg3 += 1.f;
  }
  // The cool-down starts for whatever id was launched, not just the one handled above.
  skill->Timer = skill->CoolingTime;
  GameLog("英雄技能 " + std::to_string(id) + " 目标：" + UnitText(*hero));
}

void UI_HeroSkillbotton::OnBeginDrag(engine::PointerEventData&) {
  if (ReadyToAim()) {
    aiming_ = true;
    if (UI_HeroSkillContrl* bar = Controller())
      if (BezierArrows* arrow = bar->Arrow.get()) arrow->ShowAt(*transform());
    SetTimeScale(kAimSpeed);
  }
  // Runs for a drag that aims at nothing too: the long press can no longer fire, and m_IsDrag
  // keeps a CLICK skill from launching if the release arrives during the drag.
  m_IsPointDown = false;
  m_CurrDonwTime = 0.f;
  m_IsDrag = true;
}

void UI_HeroSkillbotton::OnDrag(engine::PointerEventData&) {
  // A drag begun while the skill cooled aims at nothing, even once the cool-down ends.
  if (!aiming_ || !ReadyToAim()) return;
  if (SkillConfig.TargetType == ACTIVE_TARGET_TYPE::TILE) AimTile();
  else if (SkillConfig.TargetType == ACTIVE_TARGET_TYPE::UNIT) AimUnit();
}

void UI_HeroSkillbotton::AimTile() {
  BattleManager* manager = Manager();
  // Overwritten on each drag event, so leaving the field clears the aim and a release there spends
  // nothing.
  tile = manager ? manager->GetTileForMousePos() : nullptr;
  if (tile && manager) manager->ShowSkillRange(*tile, SkillConfig);
}

void UI_HeroSkillbotton::AimUnit() {
  BattleManager* manager = Manager();
  engine::Camera* cam = engine::Camera::main();
  if (!manager || !cam) return;
  const GameRoot* root = GameRoot::Instance.get();
  const engine::Vector3 offset = root ? root->DargOffset : engine::Vector3{};
  // The offset from the game root shifts the ray's start on the screen, so the aimed point can
  // differ from the pointer.
  const engine::Vector2 at = engine::Input::mousePosition() + engine::Vector2{offset.x, offset.y};
  hit = engine::RaycastHit{};
  Figure* unit = nullptr;
  // The nearest unit along the ray: other colliders in front of it do not hide it.
  for (const engine::RaycastHit& h : engine::Physics::RaycastAll(cam->ScreenPointToRay(at), kAimRayLength, RayMask))
    if (Figure* f = h.collider ? h.collider->gameObject()->GetComponent<Figure>() : nullptr) {
      // Taking the first hit with a Figure relies on RaycastAll returning its hits from near to
      // far.
      hit = h;
      unit = f;
      break;
    }
  if (!unit) {
    // Off every unit the earlier aim is dropped, so releasing over empty ground launches nothing.
    if (Figure* aimed = SelectFigure.get()) aimed->IsSelect(false);
    SelectFigure = nullptr;
    return;
  }
  // A unit of the wrong team does not cancel the aim: passing over an enemy while aiming at
  // friends keeps the friend selected before. The unit already aimed at needs no new marking.
  if (unit->m_Team != SkillConfig.TargetTeam || unit == SelectFigure.get()) return;
  SelectFigure = unit;
  const auto& side = SkillConfig.TargetTeam == TEAM::FRIEND ? manager->FriendList : manager->EnemyList;
  // Clears the whole side first, so only the new unit stays marked.
  for (Figure* f : BattleManager::Figures(side)) f->IsSelect(false);
  unit->IsSelect(true);
}

// Call it only after Launch, which still reads both targets.
void UI_HeroSkillbotton::ForgetAim() {
  tile = nullptr;
  SelectFigure = nullptr;
}

void UI_HeroSkillbotton::EndAim() {
  if (BattleManager* manager = Manager()) manager->HideInfoObj();
  if (UI_HeroSkillContrl* bar = Controller())
    if (BezierArrows* arrow = bar->Arrow.get()) arrow->Hide();
  SetTimeScale(1.f);
}

void UI_HeroSkillbotton::OnEndDrag(engine::PointerEventData&) {
  m_IsDrag = false;
  // aiming_ is kept in a local because it is cleared before the checks. EndAim also comes first,
  // so normal speed returns on each of the early exits below.
  const bool aimed = aiming_;
  aiming_ = false;
  EndAim();
  ActiveSkillData* skill = m_skillData();
  if (!aimed || !skill || !ReadyToAim()) return ForgetAim();
  // An aimed unit that died or left before the release is no aim.
  const Figure* unit = SelectFigure.get();
  // Only the target that fits the skill's type counts; a tile never satisfies a UNIT skill, nor a
  // unit a TILE skill.
  const bool onTile = SkillConfig.TargetType == ACTIVE_TARGET_TYPE::TILE && tile;
  const bool onUnit = SkillConfig.TargetType == ACTIVE_TARGET_TYPE::UNIT && unit && !unit->Dead;
  if (!onTile && !onUnit) return ForgetAim();
  if (!Launch(*skill)) return ForgetAim();
  ForgetAim();
  // Reached only after a successful Launch: a cancelled aim or an unusable template leaves the
  // skill ready and the tutorial uninformed.
  skill->Timer = skill->CoolingTime;
  if (ITutorialContrl* tutorial = Tutorial()) tutorial->ActionReceiver(kAimAction);
}

// Expects the checks of OnEndDrag: the tile or unit matching the target type is dereferenced below
// without another test.
bool UI_HeroSkillbotton::Launch(ActiveSkillData& skill) {
  BattleManager* manager = Manager();
  Figure* hero = hero_.get();
  if (!manager || !hero) return false;
  const std::string& templ = SkillConfig.ActivePrefab;
  engine::GameObject* go = templ.empty() ? nullptr : engine::Instantiate(templ, manager->AttackEffectRoot.get());
  auto* object = go ? go->GetComponent<SkillLaunchBase>() : nullptr;
  if (!object) {
    // Nothing happens, so nothing is spent.
    GameLog("英雄技能模板没有技能物体：" + templ + "（技能 " + std::to_string(skill.ID) + "）");
    if (go) engine::Destroy(go);
    return false;
  }
  // The target is assigned after Init, so a skill object's Init cannot read it yet.
  object->Init(*hero);
  std::string target;
  if (SkillConfig.TargetType == ACTIVE_TARGET_TYPE::TILE) {
    object->TargetTile = tile;
    target = "地块" + strike::TileText(tile->Position());
  } else {
    object->TargetFigure = SelectFigure;
    target = UnitText(*SelectFigure);
  }
  GameLog("英雄技能 " + std::to_string(skill.ID) + " 目标：" + target);
  return true;
}

// Acts only for a button that is itself aiming, so destroying another one leaves a running aim's
// arrow and slow speed alone.
void UI_HeroSkillbotton::OnDestroy() {
  // The hero left the field mid-aim: the game must not stay slowed, nor the aim shown.
  if (!aiming_) return;
  aiming_ = false;
  EndAim();
}

// ---- passive skills ----

void UI_HeroPassiveSkillbotton::Awake() {
  if (auto* button = gameObject()->GetComponent<engine::Button>()) button->onClick.Subscribe(this, [this] { Select(); });
}

void UI_HeroPassiveSkillbotton::Init(UI_HeroSkillPlane& belonger, const PassiveSkillConfig& config) {
  m_Belonger = &belonger;
  // Held by value, so Select can build its text later without another library lookup.
  SkillConfig = config;
  gameObject()->SetName(SkillConfig.Name);
  // A passive without an icon keeps the template's.
  if (engine::Image* icon = m_IconImage.get(); icon && !SkillConfig.Icon.empty()) icon->sprite = SkillConfig.Icon;
  if (engine::Text* label = Name.get()) label->text = SkillConfig.Name;
}

// Reaches the bar through the panel and does nothing when either is gone. The second tap hides the
// text through the toggle in ShowSkillInfo; no state is changed here.
void UI_HeroPassiveSkillbotton::Select() {
  const UI_HeroSkillPlane* plane = m_Belonger.get();
  if (UI_HeroSkillContrl* bar = plane ? plane->m_Belonger.get() : nullptr)
    bar->ShowSkillInfo(SkillConfig.Name + ":" + SkillConfig.Introduction);
}
