/*
 * Runs one battle unit from set-up to removal: it builds the unit's parts, applies HP and shield
 * changes, and reacts to low HP and to the spells and deaths of other units. SetAttribute has to
 * come before Init, which computes the attributes, fills the effect table and subscribes to battle
 * events. Later changes follow one pattern: write attributeAddValue, call AttributeUpdate for that
 * code, and let the formulas call back through AttributeHost into the setters here. The table
 * m_BuffList is the shared state: passives add to it, and the reactions read and disarm its slots.
 */
#include "units/Figure.h"

#include <algorithm>

#include "core/GameLog.h"
#include "core/GameModel.h"
#include "core/GameRoot.h"
#include "engine/core/World.h"
#include "engine/data/Format.h"
#include "engine/data/Template.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "units/BuffBase.h"
#include "units/BuffManager.h"
#include "units/FigureColorContrl.h"
#include "units/FigureSkeleton.h"
#include "units/BattleContext.h"
#include "units/SustainSlots.h"

using engine::Mathf;

namespace {

// Without a battle the phase reads as WAIT_START, so Update and FixedUpdate do nothing, a drag is
// not cancelled, and attribute updates still refill HP and shield.
GAME_TYPE GameTypeOf(const BattleContext* battle) { return battle ? battle->GameType() : GAME_TYPE::WAIT_START; }

IFlyStrings* FlyStringsOf(BattleContext* battle) { return battle ? battle->FlyStringPool() : nullptr; }

// Compared with FigureConfig.Name in FigureDieAction, so the text must match the configured name
// exactly; renaming the unit in the configuration alone would silence the reaction.
constexpr const char* kBardName = "巴德的子嗣";
constexpr const char* kGolemName = "巨型傀儡";
constexpr int kSummonConfigId = 55;

}  // namespace

// The unit as its attribute formulas see it. A separate object because the unit's own field
// Trammels would clash with the host's accessor of the same name.
class Figure::AttributeHost : public FigureAttributeHost {
 public:
  // Keeps a plain reference, which holds because the unit owns its host through host_.
  explicit AttributeHost(Figure& f) : f_(f) {}

  GAME_TYPE GameType() const override { return GameTypeOf(f_.Battle()); }
  // Goes through the unit's setter, not the field, so the cap, the low-HP reactions and the
  // onChangeHP event apply to changes made by the formulas too.
  void SetCurrentHealth(float value) override { f_.CurrentHealth(value); }
  void SetCurrentShield(float value) override { f_.CurrentShield(value); }
  void UpdateMagicIntervalTime() override { f_.UpdateMagicIntervalTime(); }
  void SetMoverSpeed(float speed) override {
    if (f_.m_MoveContrl) f_.m_MoveContrl->SetSpeed(speed);
  }
  void ClearSkill() override { f_.ClearSkill(); }
  std::vector<TRAMMELS>& Trammels() override { return f_.Trammels; }
  const std::vector<TRAMMELS>& ConfigTrammels() const override { return f_.FigureConfig.Trammels; }
  bool ShowGainEffect() const override { return f_.ShowGainEffect; }
  void SetShowGainEffect(bool on) override { f_.ShowGainEffect = on; }
  void PlayWarcryEffect() override {
    if (!GameRoot::Instance) return;
    if (const std::string* e = GameRoot::Instance->WarcryEffect.Get(WARCRY_EFFECT::NORMAL))
      f_.PlayEffect(*e, f_.Position());
  }

 private:
  Figure& f_;
};

// The header declares PlayerAttribute, host_ and attributes_ in that order, and members are built
// in declaration order. attributes_ binds to the other two, so moving it above them would bind it
// to objects that do not exist yet.
Figure::Figure() : host_(std::make_unique<AttributeHost>(*this)), attributes_(PlayerAttribute, *host_) {}

// Defined here because host_ is a unique_ptr to AttributeHost, whose full definition exists just
// in this source file; deleting it needs the complete type.
Figure::~Figure() = default;

void Figure::Awake() {
  // A manager already set, for example through Visit, is kept; the search among the children is
  // the fallback.
  if (!m_BuffManager) m_BuffManager = GetComponentInChildren<BuffManager>(true);
  if (m_BuffManager && !m_BuffManager->m_belonger) m_BuffManager->m_belonger = this;
}

void Figure::setOccupation() {
  if (m_MoveContrl) m_MoveContrl->setOccupation(Position());
}

// Call it before Init: Init picks AttackObj by PlayerAttribute.AttackType and computes the first
// current values from attributeBase.
void Figure::SetAttribute(const ::FigureConfig& config) {
  PlayerAttribute.AttackType = config.AttackType;
  // The block keeps its own base: writers of a unit's base values write PlayerAttribute.
  PlayerAttribute.attributeBase = config.attributeBase;
}

// Expects the configuration, team, base attributes and battle to be in place, since it reads them
// all. The order of the steps matters: mover, then attributes, then HP, then skeleton, and the
// passives near the end, once the buff manager is ready.
void Figure::Init(tilemap::MapEntity* map) {
  GameRoot* root = GameRoot::Instance.get();
  // The battle decides how its units behave, so the states wait until it is known.
  FigureStates states = FigureStates::Make(*this, StateMachine, Battle());
  IdleState = std::move(states.Idle);
  ChaseState = std::move(states.Chase);
  AttackState = std::move(states.Attack);
  // The mover is needed by the first attribute update (its speed), so it is taken first.
  m_MoveContrl = engine::InterfaceRef<IUnitMover>(gameObject()->GetComponent<IUnitMover>());
  m_Map = map;
  // The weak reference lets FreeTiles find out later that the map is gone without touching m_Map
  // itself.
  mapLifetime_ = map ? map->Lifetime() : std::weak_ptr<const void>();

  // Enemy bosses (id 2000 and up) use the battle screen's boss bar; everyone else their own.
  if (root) {
    bool normal = FigureConfig.ID < 2000 || m_Team == TEAM::FRIEND;
    engine::Transform* parent = normal ? CavasObj.get()
                                       : (Battle() ? Battle()->BossHpBarRoot() : nullptr);
    const std::string& templ = normal ? root->HpbarPrefabNormal : root->HpbarPrefabBoss;
    if (!templ.empty()) {
      if (engine::GameObject* bar = engine::Instantiate(templ, parent)) {
        Hpbar = engine::InterfaceRef<IHpbar>(bar->GetComponent<IHpbar>());
        // At this point Init has not yet computed the maximum HP or set the current HP; both
        // follow below, and the setter announces the HP through onChangeHP.
        if (Hpbar) Hpbar->Init(*this);
      }
    }
  }
  // Has to precede ResetPassive, which adds the passives' arguments into this table.
  m_BuffList.fill(BuffData{});
  for (TRAMMELS t : FigureConfig.Trammels) Trammels.push_back(t);
  // From here on AttackObj holds the projectile template for a SHOOTER and the attack effect for
  // the other attack types.
  AttackObj = PlayerAttribute.AttackType == ATTACK_TYPE::SHOOTER ? FigureConfig.AttackObj : FigureConfig.AttackEffect;
  AttributeUpdate(ATTRIBUTE::ALL);
  // The MHP update sets the HP just in WAIT_START and BATTLE_READY. This call gives a unit created
  // during a battle, such as the summon in FigureDieAction, its full HP as well.
  CurrentHealth(PlayerAttribute.attributeCurrent.MHP);
  // The skeleton rides on the mover's rotation node, or on the unit itself without a mover.
  engine::Transform* node = m_MoveContrl ? m_MoveContrl->RotationNode() : nullptr;
  if (!node) node = transform();
  engine::GameObject* body = engine::NewObject("Skeleton", node);
  body->transform()->SetPosition(node->position());
  body->transform()->SetRotation(engine::Quaternion::Euler({80.f, 0.f, 0.f}));
  body->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
  skeletonAnimation = body;
  AnimationState = engine::InterfaceRef<IFigureSkeleton>(FigureSkeleton::Make(*body, FigureConfig.skeletonDataAsset));
  if (AnimationState) AnimationState->SetAnimation(0, "idle", true);
  StateMachine.Initialize(IdleState.get());
  // Four empty tile entries are in place before the mover's Init runs, as the mover is what writes
  // CurrentTiles.
  CurrentTiles.insert(CurrentTiles.end(), 4, nullptr);
  if (m_MoveContrl) m_MoveContrl->Init(*this, map);
  // The tint lives on the skeleton's object.
  IFigureColor* color = body->GetComponent<IFigureColor>();
  if (!color) color = body->AddComponent<FigureColorContrl>();
  ColorContrl = engine::InterfaceRef<IFigureColor>(color);
  if (ColorContrl) ColorContrl->Init(*this);
  if (Battle()) MoveImage = Battle()->MoveImage();
  // Comes before ResetPassive, which hands TIME and DIE effects to this manager.
  if (m_BuffManager) m_BuffManager->init();
  ResetActiveSkill();
  ResetPassive();
  // Strikes land on the attack animation's event.
  if (AnimationState) {
    if (AnimationState->HasEvent(AttackeventName)) eventData = AttackeventName;
    // The callback captures a bare pointer into AttackState, so that state must not be replaced
    // while the subscription lives; OnDestroy ends it by its id.
    if (auto* attack = dynamic_cast<IAttackState*>(AttackState.get())) {
      animationSubscription_ = AnimationState->AnimationEvent().Subscribe(
          this, [attack](const std::string& name) { attack->HandleAnimationStateEvent(name); });
    }
  }
  if (FigureConfig.IsHero && m_Team == TEAM::FRIEND && Battle())
    Battle()->AddHeroSkillPlane(*this);
}

// Builds the run-time skill list from the configured ids. It appends, so it counts on an empty
// list, as a new unit has.
void Figure::ResetActiveSkill() {
  const GameRoot* root = GameRoot::Instance.get();
  for (const SkillData& entry : FigureConfig.ActiveSkill) {
    const ActiveSkillConfig* config = root ? root->AcitveSkillLibConfig.Get(entry.ID) : nullptr;
    if (!config) continue;  // the library lookup logged it
    ActiveSkillData skill;
    skill.ID = entry.ID;
    skill.SkillConfig = *config;
    // Zero means no wait: Update counts the timer down and stops it at 0, so a skill starts the
    // battle off cooldown.
    skill.Timer = 0.f;
    skill.Power = entry.arg1;
    skill.CoolingTime = static_cast<float>(config->Cooling);
    m_ActiveSkillList.push_back(std::move(skill));
  }
}

// Sorts the configured passives by type. TIME and DIE go to the buff manager as running buffs,
// WARCRY and GET are passed over here, and the rest are summed into the sustained-effect table.
// The two OTHER_FIGURE types also need a battle-wide event, which is subscribed to once however
// many such passives the unit has. ClearSkill undoes the table and the subscriptions, so they come
// back only if this runs again.
void Figure::ResetPassive() {
  const GameRoot* root = GameRoot::Instance.get();
  for (const SkillData& entry : FigureConfig.PassiveSkill) {
    const PassiveSkillConfig* config = root ? root->PassiveSkillLibConfig.Get(entry.ID) : nullptr;
    if (!config) continue;
    // A copy: control resistance may rescale its arg2, and the configuration must not drift.
    SkillData effect = entry;
    switch (config->type) {
      case SKILL_TYPE::TIME:
      case SKILL_TYPE::DIE:
        if (m_BuffManager) m_BuffManager->AddBuffExecute(effect);
        break;
      case SKILL_TYPE::WARCRY:
      case SKILL_TYPE::GET:
        break;
      case SKILL_TYPE::OTHER_FIGURE_USE_MAGIC:
        // The flag prevents a second subscription, which would apply the reaction twice per spell.
        // It stays false without a battle, so ClearAction has nothing to undo then.
        if (!addOtherFigureReleaseSpellAction && Battle()) {
          Battle()->onfigureReleaseSpell().Subscribe(
              this, [this](IFigure* caster) { figureReleaseSpellAction(dynamic_cast<Figure*>(caster)); });
          addOtherFigureReleaseSpellAction = true;
        }
        AddBuffSustain(effect);
        break;
      case SKILL_TYPE::OTHER_FIGURE_DIE:
        if (!addOtherFigureDieAction && Battle()) {
          Battle()->onFigureDie().Subscribe(
              this, [this](IFigure* dead) { FigureDieAction(dynamic_cast<Figure*>(dead)); });
          addOtherFigureDieAction = true;
        }
        AddBuffSustain(effect);
        break;
      default:
        AddBuffSustain(effect);
        break;
    }
  }
}

// Arguments of the same effect add up: sources with arg1 of 3 and 5 leave 8 in the slot. The id is
// the array index, hence the check for 0 to 199 before the cast to an unsigned type.
void Figure::AddBuffSustain(const SkillData& data) {
  if (data.ID < 0 || data.ID >= kBuffListSize) {
    GameLog("持续效果编号越界 " + std::to_string(data.ID));
    return;
  }
  BuffData& slot = m_BuffList[static_cast<std::size_t>(data.ID)];
  slot.arg1 += data.arg1;
  slot.arg2 += data.arg2;
  slot.arg3 += data.arg3;
  slot.arg4 += data.arg4;
  slot.arg5 += data.arg5;
}

void Figure::AddBuffSustain(int id, int arg1, int arg2, int arg3) {
  // arg4 and arg5 are passed as 0, so this form leaves those two fields of the slot unchanged. It
  // therefore cannot arm a slot that uses arg5 as its ready flag.
  AddBuffSustain(SkillData{id, static_cast<float>(arg1), static_cast<float>(arg2), static_cast<float>(arg3), 0.f, 0.f});
}

void Figure::ClearSkill() {
  if (Hpbar) Hpbar->SkillBarShow(false);
  // Buffs end first, so what an ending buff writes into the table is zeroed with it.
  if (m_BuffManager) m_BuffManager->ClearBuffList();
  m_BuffList.fill(BuffData{});
  ClearAction();
}

// Can be called repeatedly: the flags make a second call do nothing. That matters because
// ClearSkill, the removal methods and OnDestroy all come through here.
void Figure::ClearAction() {
  BattleContext* battle = Battle();
  if (addOtherFigureReleaseSpellAction) {
    if (battle) battle->onfigureReleaseSpell().UnsubscribeOwner(this);
    addOtherFigureReleaseSpellAction = false;
  }
  if (addOtherFigureDieAction) {
    if (battle) battle->onFigureDie().UnsubscribeOwner(this);
    addOtherFigureDieAction = false;
  }
}

void Figure::Update() {
  // The phase changed under a drag: it ends where it is and the unit stays.
  if (InDrag && GameTypeOf(Battle()) != GAME_TYPE::WAIT_START) CancelDrag();
  // Stands after the drag check, so a drag is cancelled on a phase change even while the game is
  // paused.
  if (GameModel::isPause || GameTypeOf(Battle()) != GAME_TYPE::BATTLE) return;
  float dt = engine::Time::deltaTime();
  for (ActiveSkillData& skill : m_ActiveSkillList) skill.Timer = Mathf::Max(skill.Timer - dt, 0.f);
  if (StateMachine.CurrentFigureState) StateMachine.CurrentFigureState->FrameUpdata();
}

void Figure::FixedUpdate() {
  if (GameModel::isPause || GameTypeOf(Battle()) != GAME_TYPE::BATTLE) return;
  if (StateMachine.CurrentFigureState) StateMachine.CurrentFigureState->PhysicsUpdate();
}

void Figure::UpdataBuffIcon() {
  if (!m_buffIconRoot) return;
  m_buffIconRoot->gameObject()->SetActive(true);
  for (engine::Transform* child : m_buffIconRoot->children()) engine::Destroy(child->gameObject());
  const GameRoot* root = GameRoot::Instance.get();
  // The old icons are already removed by now, so a missing prefab leaves an empty row instead of
  // outdated icons.
  if (!root || root->FigureBuffIconPrefab.empty()) return;
  for (const BuffIcon& icon : attributes_.UpdataBuffIcon(root->FigureBuffIcon)) {
    engine::GameObject* go = engine::Instantiate(root->FigureBuffIconPrefab, m_buffIconRoot.get());
    if (IFigureBuffIcon* view = go ? go->GetComponent<IFigureBuffIcon>() : nullptr) view->SetSprite(icon.sprite);
  }
}

void Figure::CreateGainEf() {
  const GameRoot* root = GameRoot::Instance.get();
  if (!root) return;
  IFlyStrings* texts = FlyStringsOf(Battle());
  // The text pool is tested inside the loop on purpose of order: the call in the loop head also
  // plays the warcry effect and clears ShowGainEffect, and that happens with or without a pool.
  for (const GainText& t : attributes_.CreateGainEf(root->attributeIconString))
    if (texts) texts->AttributeChangeString(t.text, t.size, t.attribute, Position(), t.offset);
}

TEAM Figure::GetEnemyTeam() const { return m_Team == TEAM::FRIEND ? TEAM::ENEMY : TEAM::FRIEND; }

std::vector<Figure*> Figure::GetFriendList() const {
  if (!Battle()) return {};
  return Battle()->TeamList(m_Team == TEAM::FRIEND ? TEAM::FRIEND : TEAM::ENEMY);
}

std::vector<Figure*> Figure::GetEnemyList() const {
  std::vector<Figure*> out;
  GetEnemyList(out);
  return out;
}

void Figure::GetEnemyList(std::vector<Figure*>& out) const {
  out.clear();
  if (Battle()) Battle()->TeamList(m_Team == TEAM::FRIEND ? TEAM::ENEMY : TEAM::FRIEND, out);
}

// Every HP change passes here. A falling value is stored as given, while a rising or equal one is
// capped at MHP. MHP must therefore be up to date before the call, as it is when the MHP formula
// calls it.
void Figure::CurrentHealth(float value) {
  AttributeCurrent& current = PlayerAttribute.attributeCurrent;
  if (value >= currentHealth) {
    // Compares the requested value, before the cap, with the old HP. AttributeUpdate(ATK) does not
    // touch HP, so this cannot recurse.
    if (value > currentHealth && m_BuffList[Slot::AtkPerHpRise].arg1 > 0.f) {
      PlayerAttribute.attributeAddValue.ATK += m_BuffList[Slot::AtkPerHpRise].arg1;
      AttributeUpdate(ATTRIBUTE::ATK);
    }
    value = Mathf::Min(value, current.MHP);
  }
  currentHealth = value;
  OnChangeHP();
}

void Figure::CurrentShield(float value) {
  currentShield = Mathf::Min(value, PlayerAttribute.attributeCurrent.MSHIELD);
  OnChangeShield();
}

// Checks three threshold effects in turn, then tells the listeners. Thresholds are percentages of
// the current maximum: with MHP 200 and arg1 30, an effect starts at 60 HP or less.
void Figure::OnChangeHP() {
  const float mhp = PlayerAttribute.attributeCurrent.MHP;
  const float hp = currentHealth;
  AttributeAddValue& add = PlayerAttribute.attributeAddValue;
  BuffData& s48 = m_BuffList[Slot::LowHpEffect50];
  if (s48.arg1 > 0.f && hp <= mhp * s48.arg1 / 100.f) {
    SkillData effect{50, s48.arg2, s48.arg3, 0.f, 0.f, 0.f};
    // Disarmed before the buff is executed, so that an HP change caused by the buff, which would
    // re-enter this method, cannot fire it a second time.
    s48.arg1 = 0.f;
    if (m_BuffManager) m_BuffManager->AddBuffExecute(effect);
  }
  BuffData& s107 = m_BuffList[Slot::LowHpFrenzy];
  if (s107.arg2 > 0.f) {
    float threshold = mhp * s107.arg1 / 100.f;
    // arg4 records whether the bonus is applied. Without it each further hit below the threshold
    // would add the bonus again. Rising above the threshold subtracts the same amounts: with a
    // threshold of 60, HP 60 turns it on and HP 61 turns it off.
    if (s107.arg4 != 1.f) {
      if (hp <= threshold) {
        add.ATK += s107.arg2;
        AttributeUpdate(ATTRIBUTE::ATK);
        add.ASPEED_P += s107.arg3;
        AttributeUpdate(ATTRIBUTE::ASPEED);
        s107.arg4 = 1.f;
      }
    } else if (hp > threshold) {
      add.ATK -= s107.arg2;
      AttributeUpdate(ATTRIBUTE::ATK);
      add.ASPEED_P -= s107.arg3;
      AttributeUpdate(ATTRIBUTE::ASPEED);
      s107.arg4 = 0.f;
    }
  }
  BuffData& s117 = m_BuffList[Slot::LowHpRecharge];
  if (s117.arg5 > 0.f && hp <= mhp * s117.arg1 / 100.f) {
    SkillData first{102, s117.arg2, s117.arg3, 0.f, 0.f, 0.f};
    SkillData rearm{174, s117.arg4, static_cast<float>(Slot::LowHpRecharge), 1.f, 0.f, 0.f};
    // arg5 is the ready flag of this slot. It is cleared before either buff runs, for the same
    // re-entry reason as above, and the effect stays silent until arg5 is positive again. The
    // second buff carries the slot's index in its arg2.
    s117.arg5 = 0.f;
    if (m_BuffManager) {
      m_BuffManager->AddBuffExecute(first);
      m_BuffManager->AddBuffExecute(rearm);
    }
  }
  // Sends the field rather than the local copy, so listeners get the latest HP even if a reaction
  // above changed it.
  onChangeHP.Invoke(currentHealth);
}

void Figure::OnChangeShield() { onChangeShield.Invoke(currentShield); }

// The floating text shows the requested amount, not what the cap let through: healing 20 at 95 of
// 100 HP shows +20 and leaves 100.
void Figure::Healing(float amount) {
  CurrentHealth(currentHealth + amount);
  if (IFlyStrings* texts = FlyStringsOf(Battle()))
    texts->DamageString("+" + engine::Format::General(amount), 1.f, DAMAGE_TYPE::HEALING, Position());
}

void Figure::figureReleaseSpellAction(Figure* caster) {
  // The caster is null when the event's figure is not a Figure, as the subscription casts it
  // dynamically.
  if (Dead || !caster || caster == this || caster->m_Team != m_Team) return;
  const BuffData& s70 = m_BuffList[Slot::OnAllySpell];
  if (s70.arg1 > 0.f) {
    PlayerAttribute.attributeAddValue.ATK += s70.arg1;
    AttributeUpdate(ATTRIBUTE::ATK);
    // The maximum is raised before healing, because the HP setter caps at MHP. At 100 of 100 HP
    // with arg2 10 the maximum becomes 110 and the heal reaches it; healing first would be cut
    // back to 100. During a battle the MHP update leaves the current HP alone, so the heal is
    // needed.
    PlayerAttribute.attributeAddValue.MHP += s70.arg2;
    AttributeUpdate(ATTRIBUTE::MHP);
    Healing(s70.arg2);
  }
}

// Each block below tests its own slot, so one death can set off several of them. The first three
// answer deaths on the unit's own side, the last two deaths on the other side.
void Figure::FigureDieAction(Figure* dead) {
  if (Dead || !dead || dead == this) return;
  AttributeAddValue& add = PlayerAttribute.attributeAddValue;
  const bool sameTeam = dead->m_Team == m_Team;
  if (const BuffData& s = m_BuffList[Slot::OnAllyDeathMhp]; s.arg1 > 0.f && sameTeam) {
    add.MHP += s.arg1;
    AttributeUpdate(ATTRIBUTE::MHP);
    Healing(s.arg1);
  }
  if (const BuffData& s = m_BuffList[Slot::OnAllyDeathAtk]; s.arg1 > 0.f && sameTeam) {
    add.ATK += s.arg1;
    AttributeUpdate(ATTRIBUTE::ATK);
  }
  if (const BuffData& s = m_BuffList[Slot::LastHeir]; s.arg1 > 0.f && sameTeam && dead->FigureConfig.Name == kBardName) {
    int left = 0;
    for (Figure* f : GetFriendList())
      if (f && f->FigureConfig.Name == kBardName) ++left;
    // Relies on the dead unit being off the team list already; OnDie removes it before it calls
    // figureDie. Otherwise the count could not reach 0 through this death.
    if (left == 0) {
      add.ATK += s.arg1;
      AttributeUpdate(ATTRIBUTE::ATK);
      add.MHP += s.arg2;
      AttributeUpdate(ATTRIBUTE::MHP);
      Healing(s.arg2);
      add.ASPEED_P += s.arg3;
      AttributeUpdate(ATTRIBUTE::ASPEED);
      if (IFlyStrings* texts = FlyStringsOf(Battle()))
        texts->CreateItem("超级强化", 1.f, GameColor{1, 1, 1, 1}, Position() + engine::Vector3{0.f, 3.f, 0.f});
    }
  }
  if (BuffData& s = m_BuffList[Slot::SummonOnEnemyDeath]; s.arg5 > 0.f && !sameTeam && dead->FigureConfig.Name != kGolemName) {
    const GameRoot* root = GameRoot::Instance.get();
    const ::FigureConfig* config = root ? root->FigureLibConfig.Get(kSummonConfigId) : nullptr;
    if (config && Battle()) {
      if (Figure* summon = Battle()->CreateFigure(*config, m_Team, dead->Position())) {
        if (const std::string* e = root->WarcryEffect.Get(WARCRY_EFFECT::NORMAL))
          summon->PlayEffect(*e, summon->Position());
        // A summon with a base range above 0 starts chasing at once with a zero search timer; one
        // without range stays in the idle state that Init gave it.
        if (summon->PlayerAttribute.attributeBase.ARANGE > 0) summon->EnterChase(0.f);
      }
    }
    // The charge is spent even if no unit could be created. As in OnChangeHP, a positive arg5 is
    // what makes the slot ready, and the buff below carries the slot's index in arg2.
    s.arg5 = 0.f;
    SkillData rearm{174, s.arg4, static_cast<float>(Slot::SummonOnEnemyDeath), 1.f, 0.f, 0.f};
    if (m_BuffManager) m_BuffManager->AddBuffExecute(rearm);
  }
  if (const BuffData& s = m_BuffList[Slot::GoldPerEnemyDeath]; s.arg1 > 0.f && !sameTeam && Battle()) {
    // Fractions are dropped: an arg1 of 2.9 pays 2 gold.
    Battle()->GetGold(Mathf::TruncToInt(s.arg1));
    Battle()->PlaySound("ShopBuy");
  }
}

void Figure::FreeTiles() {
  // A scene unload may have taken the map first: its tiles are gone with it.
  if (m_Map && mapLifetime_.expired()) return;
  if (m_MoveContrl) m_MoveContrl->freeOccupation();
  else freeOccupation();
}

// Takes the unit off the field without a death: no death effect, no OnDieAciton, no figureDie and
// no Judgment. Leaving the team comes before StartUpdataFriendAddition, so the update starts from
// a list without this unit.
void Figure::Delect() {
  if (Battle()) Battle()->RemoveFromTeam(*this);
  ClearAction();
  if (Battle()) Battle()->StartUpdataFriendAddition();
  FreeTiles();
  OnDelect.Invoke();
  engine::Destroy(gameObject());
}

// Unlike Delect, it neither edits the team list nor starts a bonus update, so the caller has to
// deal with the list.
void Figure::ClearSelf() {
  ClearAction();
  FreeTiles();
  OnDelect.Invoke();
  engine::Destroy(gameObject());
}

// The order carries meaning. The unit first leaves its team, drops its subscriptions and frees its
// tiles, and only then is its death announced, so reactions can count the survivors and place a
// summon where it stood. Judgment comes last, after those reactions have had their chance to add
// units.
void Figure::OnDie() {
  BattleContext* battle = Battle();
  if (const GameRoot* root = GameRoot::Instance.get()) {
    // Yields 0 or 1 for a friendly unit and 2 or 3 for an enemy, the odd value being the BIG
    // shape: a big enemy gives 1 + 2 = 3. The values of DIE_EFFECT have to keep this order.
    int kind = (FigureConfig.Shape == SHAPE::BIG ? 1 : 0) + (m_Team == TEAM::ENEMY ? 2 : 0);
    if (const std::string* e = root->DieEffect.Get(static_cast<DIE_EFFECT>(kind))) PlayEffect(*e, Position());
  }
  if (battle) battle->RemoveFromTeam(*this);
  ClearAction();
  if (battle && battle->GameType() == GAME_TYPE::WAIT_START) battle->StartUpdataFriendAddition();
  FreeTiles();
  OnDieAciton.Invoke();
  if (battle) battle->figureDie(*this);
  OnDelect.Invoke();
  engine::Destroy(gameObject());
  if (battle) battle->Judgment();
}

void Figure::IsSelect(bool on) {
  isSelect = on;
  OnSelect.Invoke(on);
}

void Figure::UnSelect(bool on) {
  unSelect = on;
  if (UnSelectIcon) UnSelectIcon->SetActive(on);
}

// Truncated toward zero, so a summed slot value of 4.8 counts as 4.
int Figure::Luck() const { return Mathf::TruncToInt(m_BuffList[Slot::Luck].arg1); }

bool Figure::ChanceTest(float chance) const {
  return chance + static_cast<float>(Luck()) >= static_cast<float>(engine::Random::Range(0, 100));
}

void Figure::StopAttack() {
  if (auto* attack = dynamic_cast<IAttackState*>(AttackState.get())) attack->StopAttack();
}

void Figure::EnterChase(float timer) {
  // The timer is set before the state change, so the chase state already has it when it is
  // entered.
  if (auto* chase = dynamic_cast<IChaseState*>(ChaseState.get())) chase->SetChaseTimer(timer);
  StateMachine.ChangeState(ChaseState.get());
}

engine::Vector3 Figure::Position() const { return transform()->position(); }

// Packs the power into a magic hit that may be dodged and sends it through Damage, the common
// entry, so the usual damage handling applies instead of a direct change of HP.
void Figure::TakeMagicHit(float power) {
  ::HurtData hurt;
  hurt.m_AttackPower = power;
  hurt.m_DamageType = DAMAGE_TYPE::NORMAL;
  hurt.m_Victim = this;
  hurt.CanNotDodge = false;
  hurt.DamageKind = DAMAGE_KIND::MAGIC;
  Damage(std::move(hurt));
}

// Reached from the MCOOL_P formula during a battle, so that buffs already running take on a
// changed cooldown. Ended buffs can still be in the list and are skipped.
void Figure::UpdateMagicIntervalTime() {
  if (!m_BuffManager) return;
  for (const engine::Ref<BuffBase>& buff : m_BuffManager->buffList)
    if (buff && !buff->Ended() && buff->ExecuteType == BUFF_EXECUTE_TYPE::MAGIC) buff->UpdateIntervalTime();
}

void Figure::PlayEffect(const std::string& templ, engine::Vector3 position) {
  if (templ.empty() || !Battle()) return;
  Battle()->CreateEffect(templ, position);
}

void Figure::OnDestroy() {
  // Repeats the clean-up of Delect, ClearSelf and OnDie for units destroyed by another route.
  // After those methods it runs a second time, so freeing tiles has to tolerate a repeat.
  ClearAction();
  // However the unit goes, its tiles do not keep it.
  FreeTiles();
  if (AnimationState) AnimationState->AnimationEvent().Unsubscribe(animationSubscription_);
}
