#pragma once
#include <string>
#include <vector>

#include "core/Attributes.h"
#include "core/Enums.h"
#include "engine/data/OrderedMap.h"
#include "engine/math/Vector2.h"
#include "units/FigureAttributeHost.h"

// One floating attribute-change text: the pool prefixes the attribute's icon and places it at the
// unit's screen point plus offset.
struct GainText {
  std::string text;
  float size = 1.f;
  ATTRIBUTE attribute = ATTRIBUTE::MHP;
  engine::Vector2 offset;

  bool operator==(const GainText&) const = default;
};

// One attribute buff icon to show under the unit's icon root.
struct BuffIcon {
  ATTRIBUTE attribute = ATTRIBUTE::MHP;
  std::string sprite;

  bool operator==(const BuffIcon&) const = default;
};

// The attribute formulas of one unit. Writers change an added value or a stacking list of the block
// and then recompute that one attribute; everything else reads the current values. All arithmetic is
// single precision in the formulas' own order, so results match to the last bit.
//
// The block and the host belong to the unit and must outlive this object.
class FigureAttributes {
 public:
  FigureAttributes(PlayerAttribute& block, FigureAttributeHost& host) : attr_(block), host_(host) {}
  FigureAttributes(const FigureAttributes&) = delete;
  FigureAttributes& operator=(const FigureAttributes&) = delete;

  PlayerAttribute& Block() { return attr_; }
  const PlayerAttribute& Block() const { return attr_; }

  // Recomputes one attribute, or every one in a fixed order for ALL. Percent-only codes and VAMPIRE
  // on its own do nothing.
  void AttributeUpdate(ATTRIBUTE code);

  void AttributeUpdateUpdate_MHP();
  void AttributeUpdateUpdate_ATK();
  void AttributeUpdateUpdate_CRT();
  void AttributeUpdateUpdate_CRT_D();
  void AttributeUpdateUpdate_ASPEED();
  void AttributeUpdateUpdate_ARANGE();
  void AttributeUpdateUpdate_DODGE();
  void AttributeUpdateUpdate_DMG_ADD();
  void AttributeUpdateUpdate_MATK();
  void AttributeUpdateUpdate_MCOOL();
  void AttributeUpdateUpdate_MCOOL_P();
  void AttributeUpdateUpdate_MSHIELD();
  void AttributeUpdateUpdate_MSPEED();
  void AttributeUpdateUpdate_P_REDUCE_INJURY();
  void AttributeUpdateUpdate_M_REDUCE_INJURY();
  void AttributeUpdateUpdate_VAMPIRE();
  void AttributeUpdateUpdate_Stun();

  // The start of a bonus pass: remembers the current values, clears skills, the stacking lists and
  // the added values, and restores the configuration's bonds. Current values are left as they are.
  void ResetAttributeData();

  // The dodge and reduction lists restart from their base value (key 0); the stun list empties.
  void ResetNoLimitAttributeList();
  // Adds a source to the DODGE, P_REDUCE_INJURY or M_REDUCE_INJURY list and returns its key, or -1
  // (nothing stored) for any other code. The caller recomputes the attribute.
  int NoLimitAttributeListAdd(ATTRIBUTE code, float value);
  void NoLimitAttributeListRemove(ATTRIBUTE code, int key);

  // By code; 0 for codes the block has no such field for.
  float GetAttributeCurrent(ATTRIBUTE code) const;
  float GetAttributeBase(ATTRIBUTE code) const;
  float GetAttributeBefore(ATTRIBUTE code) const;
  float GetAttributeAdd(ATTRIBUTE code) const;

  // The icons to show after a friendly bonus pass: every attribute of FigureBuffIcon, in its order,
  // whose current value exceeds the base.
  std::vector<BuffIcon> UpdataBuffIcon(const engine::OrderedMap<ATTRIBUTE, std::string>& FigureBuffIcon) const;

  // When the unit's ShowGainEffect is set: plays the warcry effect, clears the flag and returns the
  // texts of every attribute of attributeIconString, in its order, that changed since the last reset,
  // stacked upwards. Otherwise nothing.
  std::vector<GainText> CreateGainEf(const engine::OrderedMap<ATTRIBUTE, std::string>& attributeIconString);

  // (1 - product of (1 - v / 100)) x 100 over the list in its order; 0 when empty.
  static float CombinedValue(const engine::OrderedMap<int, float>& list);
  // The divisor 1 + percent / 100 of a percentage that divides a time, kept at 0.01 or more so that a
  // percentage of -100 or below means much slower, never a division by zero or a negative time.
  static float PercentFactor(float percent);

  static constexpr float kMinAspeed = 0.1f;
  static constexpr float kMinMspeed = 0.1f;
  static constexpr float kGainTextStep = 26.f;

 private:
  // The list and next key of a stacking attribute, or nulls for other codes.
  struct ListRef {
    engine::OrderedMap<int, float>* list = nullptr;
    int* index = nullptr;
  };
  ListRef NoLimitList(ATTRIBUTE code);

  static float Field(const AttributeValues& v, ATTRIBUTE code);

  PlayerAttribute& attr_;
  FigureAttributeHost& host_;
};
