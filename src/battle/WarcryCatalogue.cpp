/*
 * Applies the effects of consumables and warcries, chosen by skill ID. A warcry first collects the
 * figures it reaches from its passive-skill record, then adds its arguments to each of them, to
 * the caster alone, or to a buff slot. Most effects are plain sums in attributeAddValue: this code
 * asks for no attribute update after them and never takes them back, so applying the same skill
 * twice adds twice.
 */
#include <algorithm>
#include <optional>
#include <string>

#include "battle/BattleManager.h"
#include "battle/BonusCatalogue.h"
#include "battle/CatalogueSupport.h"
#include "core/GameLog.h"
#include "units/BuffManager.h"
#include "units/Figure.h"
#include "units/FigureParts.h"

// Consumable effects a unit carries and the warcries units cast on the units around them.

using catalogue::W;

void BonusCatalogue::ArticleActive(BattleManager&, Figure& figure, const SkillData& skill) {
  AttributeAddValue& add = figure.PlayerAttribute.attributeAddValue;
  switch (skill.ID) {
    case 160:
    case 161: catalogue::AddBuff(figure, skill.ID, skill.arg1, 0.f, 0.f); break;
    case 68:
      // For ID 68, arg1 selects the attribute and arg2 is the amount: arg1 = 1 with arg2 = 5 adds
      // 5 to ATK. A selector not listed changes nothing.
      switch (W(skill.arg1)) {
        case 0: add.MHP += skill.arg2; break;
        case 1: add.ATK += skill.arg2; break;
        case 2: add.CRT += skill.arg2; break;
        case 3: add.CRT_D += skill.arg2; break;
        case 4: add.ASPEED_P += skill.arg2; break;
        case 8: add.MATK += skill.arg2; break;
        case 20: add.VAMPIRE += skill.arg2; break;
        default: break;
      }
      break;
    // Any other id adds into its own slot; an id outside the table is refused by AddBuffSustain.
    default: figure.AddBuffSustain(skill); break;
  }
}

// Gives the figures a warcry reaches, by the range type in its record. The result is empty when
// the skill has no record, and callers then simply loop over nobody.
std::vector<Figure*> BattleManager::GetWarcryActiveFigures(Figure& caster, const SkillData& skill) const {
  std::vector<Figure*> reach;
  const auto it = passiveSkillData.find(skill.ID);
  if (it == passiveSkillData.end()) {
    GameLog("战吼 " + std::to_string(skill.ID) + " 没有记录");
    return reach;
  }
  const PassiveSkillConfig& config = it->second;
  switch (config.WarcryRangeType) {
    case WARCRY_RANGE_TYPE::ALL_FRIEND:
      // An empty tag means no filter; otherwise only friends with the configured bond are kept.
      for (Figure* f : caster.GetFriendList())
        if (config.WarcryTag.empty() || catalogue::HasAConfiguredBond(*f, config.WarcryTag)) reach.push_back(f);
      break;
    case WARCRY_RANGE_TYPE::RANGE: {
      IUnitMover* mover = caster.m_MoveContrl.get();
      // A caster off the tiles has no set: it reaches nobody.
      const std::optional<std::vector<Figure*>> near =
          mover ? mover->GetNearFigure(config.WarcryRange, caster.m_Team, false) : std::nullopt;
      if (near)
        for (Figure* f : *near)
          if (f && (config.WarcryTag.empty() || catalogue::HasAConfiguredBond(*f, config.WarcryTag))) reach.push_back(f);
      break;
    }
    // Lists nobody. Effects that work on the caster itself, such as case 31, do not need the list.
    case WARCRY_RANGE_TYPE::SPECIAL: break;
  }
  return reach;
}

void BonusCatalogue::WarcryActive(BattleManager& manager, Figure& caster, const SkillData& skill) {
  const std::vector<Figure*> reach = manager.GetWarcryActiveFigures(caster, skill);
  // Set before the ID is looked at, so the reached figures are marked even for an ID without a
  // case below.
  if (caster.IsMoveTarget)
    for (Figure* f : reach) f->ShowGainEffect = true;
  const float a1 = skill.arg1, a2 = skill.arg2, a3 = skill.arg3;
  // Hands each reached figure to the effect together with its own sums; effects that need only one
  // of the two leave the other unnamed.
  auto each = [&](auto&& apply) {
    for (Figure* f : reach) apply(*f, f->PlayerAttribute.attributeAddValue);
  };
  AttributeAddValue& self = caster.PlayerAttribute.attributeAddValue;
  switch (skill.ID) {
    case 12: each([&](Figure&, AttributeAddValue& add) { add.ATK += a1; }); break;
    case 13:
    case 26:
    case 36:
      each([&](Figure&, AttributeAddValue& add) {
        add.ATK += a1;
        add.MHP += a2;
      });
      break;
    case 14: each([&](Figure&, AttributeAddValue& add) { add.CRT_D += a1; }); break;
    case 15:
    case 83: each([&](Figure&, AttributeAddValue& add) { add.MHP_P += a1; }); break;
    case 16: each([&](Figure&, AttributeAddValue& add) { add.ASPEED_P += a1; }); break;
    case 17:
    case 22: each([&](Figure&, AttributeAddValue& add) { add.CRT += a1; }); break;
    case 24: each([&](Figure&, AttributeAddValue& add) { add.MHP += a1; }); break;
    case 27: each([&](Figure& f, AttributeAddValue&) { f.NoLimitAttributeListAdd(ATTRIBUTE::DODGE, a1); }); break;
    case 31: {
      if (caster.m_Team != TEAM::FRIEND) break;
      // Gold is only read, not spent, and counts up to a3. With 7 gold, a3 = 5, a1 = 2 and a2 = 3,
      // n is 5 and the caster gains 10 ATK and 15 MHP.
      const int n = std::min(BattleManager::Gold.Value(), W(a3));
      if (n >= 1) {
        self.ATK += a1 * static_cast<float>(n);
        self.MHP += a2 * static_cast<float>(n);
      }
      caster.ShowGainEffect = true;
      break;
    }
    case 34: {
      int n = 0;
      // Each match adds 1, compared by configured name. The caster is not excluded here, unlike in
      // case 91.
      for (const Figure* f : caster.GetFriendList()) n += f->FigureConfig.Name == "森林狼";
      if (n >= 1) {
        self.ATK += a1 * static_cast<float>(n);
        self.MHP += a2 * static_cast<float>(n);
      }
      caster.ShowGainEffect = true;
      break;
    }
    case 72: each([&](Figure&, AttributeAddValue& add) { add.MCOOL_P += a1; }); break;
    case 76:
      each([&](Figure& f, AttributeAddValue& add) {
        add.ASPEED_P += a1;
        // The slot's arg1 is overwritten while its arg2 piles up: two casts with a2 = 10 and a3 =
        // 5 leave 10 and 10.
        BuffData& slot = f.m_BuffList[76];
        slot.arg1 = a2;
        slot.arg2 += a3;
      });
      break;
    case 77:
      each([&](Figure& f, AttributeAddValue&) {
        // Stored in slot 146, not under the warcry's own ID; as in case 76, arg1 is replaced and
        // arg2 accumulates.
        BuffData& slot = f.m_BuffList[146];
        slot.arg1 = a1;
        slot.arg2 += a2;
      });
      break;
    case 91: {
      int n = 0;
      // The caster is left out of the count, so a caster with no other such friend gains nothing.
      // With three others and a1 = 50 it gains 150 MHP.
      for (const Figure* f : caster.GetFriendList()) n += f != &caster && catalogue::HasBond(*f, TRAMMELS::野兽);
      if (n >= 1) self.MHP += a1 * static_cast<float>(n);
      caster.ShowGainEffect = true;
      break;
    }
    case 93: each([&](Figure&, AttributeAddValue& add) { add.VAMPIRE += a1; }); break;
    case 125: each([&](Figure& f, AttributeAddValue&) { f.NoLimitAttributeListAdd(ATTRIBUTE::M_REDUCE_INJURY, a1); }); break;
    // Registered under 127, not under the warcry's own ID.
    case 126: each([&](Figure& f, AttributeAddValue&) { f.AddBuffSustain(127, W(a1), W(a2), 0); }); break;
    case 132: each([&](Figure& f, AttributeAddValue&) { f.AddBuffSustain(0, W(a1), 0, 0); }); break;
    case 135: {
      // The caster's maximum HP as its last attribute update left it.
      const float gain = caster.PlayerAttribute.attributeCurrent.MHP * a1 * 0.01f;
      // a1 is a percentage: 2000 maximum HP and a1 = 10 give 200 to each reached figure except the
      // caster. The gain is worked out once, so it is the same for all of them.
      each([&](Figure& f, AttributeAddValue& add) {
        if (&f != &caster) add.MHP += gain;
      });
      break;
    }
    default: break;
  }
}
