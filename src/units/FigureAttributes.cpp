/*
 * Computes a unit's current attributes from its base values and the bonuses added to them, and
 * reports the differences as icons and floating texts. Nothing recomputes by itself: after
 * changing a bonus or a source list, the caller runs AttributeUpdate for that code, which writes
 * the current value and, for some codes, passes it on to the unit through host_. A bonus pass
 * starts with ResetAttributeData, which keeps the old values for comparison, then adds bonuses,
 * updates, and may end with CreateGainEf.
 */
#include "units/FigureAttributes.h"

#include "engine/data/Format.h"
#include "engine/math/Mathf.h"

using engine::Mathf;

// Recomputes just the value asked for. A change to a percent bonus therefore needs the code of the
// plain value: after writing ATK_P, pass ATK, because ATK_P itself does nothing here.
void FigureAttributes::AttributeUpdate(ATTRIBUTE code) {
  switch (code) {
    case ATTRIBUTE::MHP: AttributeUpdateUpdate_MHP(); break;
    case ATTRIBUTE::ATK: AttributeUpdateUpdate_ATK(); break;
    case ATTRIBUTE::CRT: AttributeUpdateUpdate_CRT(); break;
    case ATTRIBUTE::CRT_D: AttributeUpdateUpdate_CRT_D(); break;
    case ATTRIBUTE::ASPEED: AttributeUpdateUpdate_ASPEED(); break;
    case ATTRIBUTE::ARANGE: AttributeUpdateUpdate_ARANGE(); break;
    case ATTRIBUTE::DODGE: AttributeUpdateUpdate_DODGE(); break;
    case ATTRIBUTE::DMG_ADD: AttributeUpdateUpdate_DMG_ADD(); break;
    case ATTRIBUTE::MATK: AttributeUpdateUpdate_MATK(); break;
    case ATTRIBUTE::MCOOL: AttributeUpdateUpdate_MCOOL(); break;
    case ATTRIBUTE::MCOOL_P: AttributeUpdateUpdate_MCOOL_P(); break;
    case ATTRIBUTE::MSHIELD: AttributeUpdateUpdate_MSHIELD(); break;
    case ATTRIBUTE::MSPEED: AttributeUpdateUpdate_MSPEED(); break;
    case ATTRIBUTE::P_REDUCE_INJURY: AttributeUpdateUpdate_P_REDUCE_INJURY(); break;
    case ATTRIBUTE::M_REDUCE_INJURY: AttributeUpdateUpdate_M_REDUCE_INJURY(); break;
    case ATTRIBUTE::ALL:
      // MHP goes first: setting HP to the new maximum may trigger reactions that add to other values,
      // which the recomputations after it then take in.
      AttributeUpdateUpdate_MHP();
      AttributeUpdateUpdate_ATK();
      AttributeUpdateUpdate_CRT();
      AttributeUpdateUpdate_CRT_D();
      AttributeUpdateUpdate_ASPEED();
      AttributeUpdateUpdate_ARANGE();
      AttributeUpdateUpdate_DODGE();
      AttributeUpdateUpdate_DMG_ADD();
      AttributeUpdateUpdate_MATK();
      AttributeUpdateUpdate_MCOOL();
      AttributeUpdateUpdate_MCOOL_P();
      AttributeUpdateUpdate_MSHIELD();
      AttributeUpdateUpdate_MSPEED();
      AttributeUpdateUpdate_P_REDUCE_INJURY();
      AttributeUpdateUpdate_M_REDUCE_INJURY();
      AttributeUpdateUpdate_VAMPIRE();
      // The stun chance has no code in this switch, so a change to its list takes effect at the
      // next ALL.
      AttributeUpdateUpdate_Stun();
      break;
    // Percent-only codes have no current value; VAMPIRE is recomputed only as part of ALL.
    case ATTRIBUTE::MHP_P:
    case ATTRIBUTE::ATK_P:
    case ATTRIBUTE::ARANGE_P:
    case ATTRIBUTE::MATK_P:
    case ATTRIBUTE::MSPEED_P:
    case ATTRIBUTE::VAMPIRE:
      break;
  }
}

void FigureAttributes::AttributeUpdateUpdate_MHP() {
  const AttributeBase& base = attr_.attributeBase;
  const AttributeAddValue& add = attr_.attributeAddValue;
  // Flat bonuses are added before the percentage, and the result is rounded up: base 100, flat 15
  // and 10 percent give 115 * 1.1 = 126.5, so 127.
  attr_.attributeCurrent.MHP = Mathf::Ceil((base.MHP + add.MHP) * (1.f + add.MHP_P / 100.f));
  GAME_TYPE type = host_.GameType();
  // Before the fight HP follows the maximum. In a BATTLE it is left alone, so raising MHP does not
  // heal; reactions that want both call Healing afterwards. The new MHP is stored first because
  // the HP setter caps against it.
  if (type == GAME_TYPE::WAIT_START || type == GAME_TYPE::BATTLE_READY) {
    host_.SetCurrentHealth(attr_.attributeCurrent.MHP);
  }
}

void FigureAttributes::AttributeUpdateUpdate_ATK() {
  const AttributeBase& base = attr_.attributeBase;
  const AttributeAddValue& add = attr_.attributeAddValue;
  float atk = (base.ATK + add.ATK) * (1.f + add.ATK_P / 100.f);
  // Penalties can push the product below zero, for example a flat bonus of -30 on a base of 20;
  // attack then stays at 0.
  if (atk <= 0.f) atk = 0.f;
  attr_.attributeCurrent.ATK = atk;
}

void FigureAttributes::AttributeUpdateUpdate_CRT() {
  attr_.attributeCurrent.CRT = attr_.attributeBase.CRT + attr_.attributeAddValue.CRT;
}

void FigureAttributes::AttributeUpdateUpdate_CRT_D() {
  attr_.attributeCurrent.CRT_D = attr_.attributeBase.CRT_D + attr_.attributeAddValue.CRT_D;
}

void FigureAttributes::AttributeUpdateUpdate_ASPEED() {
  // ASPEED is a time between attacks, so the bonus divides: base 1.5 with 50 percent gives 1.0,
  // and with -50 percent gives 3.0. PercentFactor keeps the divisor above zero.
  float aspeed = attr_.attributeBase.ASPEED / PercentFactor(attr_.attributeAddValue.ASPEED_P);
  attr_.attributeCurrent.ASPEED = Mathf::Max(aspeed, kMinAspeed);
}

void FigureAttributes::AttributeUpdateUpdate_ARANGE() {
  const AttributeAddValue& add = attr_.attributeAddValue;
  float factor = 1.f + static_cast<float>(add.ARANGE_P) / 100.f;
  // The range is a whole number and fractions are dropped: (2 + 1) * 1.5 = 4.5 becomes 4.
  attr_.attributeCurrent.ARANGE =
      Mathf::TruncToInt(factor * static_cast<float>(add.ARANGE + attr_.attributeBase.ARANGE));
}

void FigureAttributes::AttributeUpdateUpdate_DODGE() {
  // The base dodge is not added here, because ResetNoLimitAttributeList puts it into the list as
  // an entry of its own. Adding it again would count it twice.
  attr_.attributeCurrent.DODGE = Mathf::Round(CombinedValue(attr_.DodgeSourceList));
}

void FigureAttributes::AttributeUpdateUpdate_DMG_ADD() {
  attr_.attributeCurrent.DMG_ADD = attr_.attributeBase.DMG_ADD + attr_.attributeAddValue.DMG_ADD;
}

void FigureAttributes::AttributeUpdateUpdate_MATK() {
  const AttributeAddValue& add = attr_.attributeAddValue;
  attr_.attributeCurrent.MATK = (attr_.attributeBase.MATK + add.MATK) * (1.f + add.MATK_P / 100.f);
}

void FigureAttributes::AttributeUpdateUpdate_MCOOL() {
  attr_.attributeCurrent.MCOOL = attr_.attributeBase.MCOOL + attr_.attributeAddValue.MCOOL;
}

void FigureAttributes::AttributeUpdateUpdate_MCOOL_P() {
  attr_.attributeCurrent.MCOOL_P =
      static_cast<float>(Mathf::TruncToInt(attr_.attributeBase.MCOOL_P + attr_.attributeAddValue.MCOOL_P));
  // Magic buffs already running in a battle have to pick up the new cooldown percentage. The value
  // is stored before this call so that they can read it.
  if (host_.GameType() == GAME_TYPE::BATTLE) host_.UpdateMagicIntervalTime();
}

void FigureAttributes::AttributeUpdateUpdate_MSHIELD() {
  attr_.attributeCurrent.MSHIELD = attr_.attributeBase.MSHIELD + attr_.attributeAddValue.MSHIELD;
  // The shield is refilled in WAIT_START and not in BATTLE_READY, which is narrower than the rule
  // for HP.
  if (host_.GameType() == GAME_TYPE::WAIT_START) host_.SetCurrentShield(attr_.attributeCurrent.MSHIELD);
}

void FigureAttributes::AttributeUpdateUpdate_MSPEED() {
  const AttributeAddValue& add = attr_.attributeAddValue;
  float mspeed = attr_.attributeBase.MSPEED + add.MSPEED / (1.f + add.MSPEED_P / 100.f);
  attr_.attributeCurrent.MSPEED = Mathf::Max(mspeed, kMinMspeed);
  // The mover keeps its own speed, so it has to be told of each recomputed value.
  host_.SetMoverSpeed(attr_.attributeCurrent.MSPEED);
}

void FigureAttributes::AttributeUpdateUpdate_P_REDUCE_INJURY() {
  // Built from the source list like dodge, but without rounding.
  attr_.attributeCurrent.P_REDUCE_INJURY = CombinedValue(attr_.PReduceInjuryList);
}

void FigureAttributes::AttributeUpdateUpdate_M_REDUCE_INJURY() {
  attr_.attributeCurrent.M_REDUCE_INJURY = CombinedValue(attr_.MReduceInjuryList);
}

void FigureAttributes::AttributeUpdateUpdate_VAMPIRE() {
  attr_.attributeCurrent.VAMPIRE = attr_.attributeBase.VAMPIRE + attr_.attributeAddValue.VAMPIRE;
}

void FigureAttributes::AttributeUpdateUpdate_Stun() {
  // The result goes straight into the attribute block, not into attributeCurrent, so the
  // GetAttribute methods do not return it.
  attr_.StunProbability = CombinedValue(attr_.StunProbabilityList);
}

// Takes the unit back to its configured state before bonuses are applied anew. The current values
// are not recomputed here; they stay as they were until the next AttributeUpdate.
void FigureAttributes::ResetAttributeData() {
  // Saved before anything is cleared, since CreateGainEf later measures gains against these
  // values.
  attr_.attributeBefore = attr_.attributeCurrent;
  // Buffs end while the old lists and bonuses still exist. What an ending buff takes back or adds
  // is then wiped by the two resets below; if they ran first, its leftovers would survive, and a
  // key it still held could erase a new entry.
  host_.ClearSkill();
  ResetNoLimitAttributeList();
  attr_.attributeAddValue = AttributeAddValue{};
  // Assignment, not clear-and-append, so a host that hands out one list for both stays sound.
  host_.Trammels() = host_.ConfigTrammels();
}

// Empties the source lists and restarts their keys, so keys handed out earlier must not be used
// afterwards.
void FigureAttributes::ResetNoLimitAttributeList() {
  for (ATTRIBUTE code : {ATTRIBUTE::DODGE, ATTRIBUTE::P_REDUCE_INJURY, ATTRIBUTE::M_REDUCE_INJURY}) {
    ListRef ref = NoLimitList(code);
    ref.list->clear();
    *ref.index = 0;
    // The base value becomes the first entry and so gets key 0. An entry of 0 is harmless, as it
    // multiplies by 1 in CombinedValue.
    NoLimitAttributeListAdd(code, Field(attr_.attributeBase, code));
  }
  // Stun has no base value, so its list starts empty and its chance is 0 until a source is added.
  attr_.StunProbabilityList.clear();
  attr_.StunProbabilityIndex = 0;
}

// Registers one source and returns the key needed to remove exactly that source later. Keys count
// upward and are not reused until the lists are reset. A code without a list returns -1. The
// current value does not change until AttributeUpdate is called.
int FigureAttributes::NoLimitAttributeListAdd(ATTRIBUTE code, float value) {
  ListRef ref = NoLimitList(code);
  if (ref.list == nullptr) return -1;
  int key = (*ref.index)++;
  ref.list->insert_or_assign(key, value);
  return key;
}

void FigureAttributes::NoLimitAttributeListRemove(ATTRIBUTE code, int key) {
  ListRef ref = NoLimitList(code);
  if (ref.list != nullptr) ref.list->erase(key);
}

FigureAttributes::ListRef FigureAttributes::NoLimitList(ATTRIBUTE code) {
  switch (code) {
    case ATTRIBUTE::DODGE: return {&attr_.DodgeSourceList, &attr_.DodgeSourceIndex};
    case ATTRIBUTE::P_REDUCE_INJURY: return {&attr_.PReduceInjuryList, &attr_.PReduceInjuryIndex};
    case ATTRIBUTE::M_REDUCE_INJURY: return {&attr_.MReduceInjuryList, &attr_.MReduceInjuryIndex};
    // Both pointers are null for codes without a list, which the add and remove methods test. The
    // stun list is not reachable through a code either.
    default: return {};
  }
}

// Returns 0 for codes it does not serve, so a caller cannot tell such a code from a real value of
// 0.
float FigureAttributes::Field(const AttributeValues& v, ATTRIBUTE code) {
  switch (code) {
    case ATTRIBUTE::MHP: return v.MHP;
    case ATTRIBUTE::ATK: return v.ATK;
    case ATTRIBUTE::CRT: return v.CRT;
    case ATTRIBUTE::CRT_D: return v.CRT_D;
    case ATTRIBUTE::ASPEED: return v.ASPEED;
    case ATTRIBUTE::ARANGE: return static_cast<float>(v.ARANGE);
    case ATTRIBUTE::DODGE: return v.DODGE;
    case ATTRIBUTE::DMG_ADD: return v.DMG_ADD;
    case ATTRIBUTE::MATK: return v.MATK;
    case ATTRIBUTE::MCOOL: return v.MCOOL;
    case ATTRIBUTE::MSHIELD: return v.MSHIELD;
    case ATTRIBUTE::MSPEED: return v.MSPEED;
    case ATTRIBUTE::P_REDUCE_INJURY: return v.P_REDUCE_INJURY;
    case ATTRIBUTE::M_REDUCE_INJURY: return v.M_REDUCE_INJURY;
    case ATTRIBUTE::VAMPIRE: return v.VAMPIRE;
    // MCOOL_P has a field but is not served by code, like the percent-only codes.
    default: return 0.f;
  }
}

float FigureAttributes::GetAttributeCurrent(ATTRIBUTE code) const { return Field(attr_.attributeCurrent, code); }
float FigureAttributes::GetAttributeBase(ATTRIBUTE code) const { return Field(attr_.attributeBase, code); }
float FigureAttributes::GetAttributeBefore(ATTRIBUTE code) const { return Field(attr_.attributeBefore, code); }

float FigureAttributes::GetAttributeAdd(ATTRIBUTE code) const {
  const AttributeAddValue& add = attr_.attributeAddValue;
  switch (code) {
    case ATTRIBUTE::MHP: return add.MHP;
    case ATTRIBUTE::ATK: return add.ATK;
    case ATTRIBUTE::CRT: return add.CRT;
    case ATTRIBUTE::CRT_D: return add.CRT_D;
    // The bonus to ASPEED is kept as a percentage, so this is in percent while the current and
    // base values are times. Dodge and the two injury reductions live in source lists and return 0
    // here.
    case ATTRIBUTE::ASPEED: return add.ASPEED_P;
    case ATTRIBUTE::ARANGE: return static_cast<float>(add.ARANGE);
    case ATTRIBUTE::DMG_ADD: return add.DMG_ADD;
    case ATTRIBUTE::MATK: return add.MATK;
    case ATTRIBUTE::MCOOL: return add.MCOOL;
    case ATTRIBUTE::MSHIELD: return add.MSHIELD;
    case ATTRIBUTE::MSPEED: return add.MSPEED;
    case ATTRIBUTE::VAMPIRE: return add.VAMPIRE;
    default: return 0.f;
  }
}

std::vector<BuffIcon> FigureAttributes::UpdataBuffIcon(
    const engine::OrderedMap<ATTRIBUTE, std::string>& FigureBuffIcon) const {
  std::vector<BuffIcon> icons;
  // The icons come out in the order of the configured map, and a value equal to or below its base
  // gets none.
  for (const auto& [code, sprite] : FigureBuffIcon) {
    // A grown ASPEED is a slower attack, yet it shows its icon too.
    if (GetAttributeCurrent(code) - GetAttributeBase(code) > 0.f) icons.push_back({code, sprite});
  }
  return icons;
}

std::vector<GainText> FigureAttributes::CreateGainEf(
    const engine::OrderedMap<ATTRIBUTE, std::string>& attributeIconString) {
  std::vector<GainText> texts;
  // ShowGainEffect works as a one-time request: it is cleared below, so a second call without a
  // new request returns nothing and plays nothing.
  if (!host_.ShowGainEffect()) return texts;
  host_.PlayWarcryEffect();
  host_.SetShowGainEffect(false);
  float y = 0.f;
  for (const auto& entry : attributeIconString) {
    ATTRIBUTE code = entry.first;
    // Measured against the values saved at the last reset, not against the base, so just the
    // change made by this pass is shown.
    float d = GetAttributeCurrent(code) - GetAttributeBefore(code);
    if (d == 0.f) continue;
    std::string text;
    if (code == ATTRIBUTE::ASPEED) {
      // Fewer seconds per volley is the gain: green without a plus; more is red.
      std::string number = engine::Format::Fixed(d, 2);
      // Going from 1.5 to 1.2 gives a green -0.30; the minus sign comes from the number itself.
      text = d < 0.f ? "<color=#00FF03>" + number + "</color>" : "<color=#FF0000>+" + number + "</color>";
    } else {
      std::string number = engine::Format::General(d);
      // A plus has to be written by hand, while a loss brings its own minus: ATK from 20 to 25
      // shows a green +5, back to 20 a red -5.
      text = d > 0.f ? "<color=#00FF03>+" + number : "<color=#FF0000>" + number;
      bool percent = code == ATTRIBUTE::CRT || code == ATTRIBUTE::CRT_D || code == ATTRIBUTE::DODGE ||
                     code == ATTRIBUTE::VAMPIRE;
      text += percent ? "%</color>" : "</color>";
    }
    texts.push_back({std::move(text), 1.f, code, engine::Vector2{0.f, y}});
    // Moves on after a text that is really shown, so unchanged attributes leave no gaps in the
    // column.
    y += kGainTextStep;
  }
  return texts;
}

// Treats the entries as independent chances or reductions and multiplies what each leaves over: 20
// and 50 leave 0.8 * 0.5 = 0.4, so the result is 60 and not 70. An empty list gives 0, and one
// entry of 100 gives 100 whatever the others are. Working from the whole list each time makes
// removing a source exact.
float FigureAttributes::CombinedValue(const engine::OrderedMap<int, float>& list) {
  float product = 1.f;
  for (const auto& entry : list) product *= (1.f - entry.second / 100.f);
  return (1.f - product) * 100.f;
}

// The floor of 0.01 takes hold from -99 percent downward, where the plain factor would approach
// zero or turn negative and spoil the division in the ASPEED formula.
float FigureAttributes::PercentFactor(float percent) { return Mathf::Max(1.f + percent / 100.f, 0.01f); }
