#pragma once
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "battle/BattleManager.h"
#include "buffs/BuffsRegistration.h"
#include "units/BuffBase.h"
#include "units/BuffManager.h"

// A relic or engraving row with its first three arguments.
inline SacredData Row(int id, float a0 = 0.f, float a1 = 0.f, float a2 = 0.f) { return SacredData{id, {a0, a1, a2}}; }

// Two columns of units on each side, one unit of each bond, a connected 罪犯 group of four and a
// lone 罪犯; the buff library turns every effect id used by the catalogues into a plain buff, so a
// unit's buff list records what AddBuff gave it.
class CatalogueFixture : public FlowFixture {
 protected:
  static constexpr int kBondBase = 600;  // unit id kBondBase + bond
  void SetUp() override {
    RegisterBuffs();
    FlowFixture::SetUp();
    for (int bond = 1; bond <= 10; ++bond) {
      FigureConfig c = Unit(kBondBase + bond, RANK::NORMAL);
      c.Name = "羁绊" + std::to_string(bond);
      c.Trammels = {static_cast<TRAMMELS>(bond)};
      root->FigureLibConfig.dic[c.ID] = c;
    }
    for (int id : {104, 154, 160, 161, 162, 163, 166, 167}) {
      BuffConfig b;
      b.Name = "测试" + std::to_string(id);
      b.ExecuteType = BUFF_EXECUTE_TYPE::NONE;
      b.m_Buffprefab = "buffs/BuffTemporaryShield";
      root->BuffLibConfig.Dic.insert_or_assign(id, b);
      PassiveSkillConfig p;
      p.type = SKILL_TYPE::TIME;
      p.BuffID = id;
      root->PassiveSkillLibConfig.Dic.insert_or_assign(id, p);
    }
  }
  // The side's tile columns by world x, front first.
  std::vector<std::vector<tilemap::TileEntity*>> Columns(TEAM team) const {
    std::map<float, std::vector<tilemap::TileEntity*>> byX;
    for (tilemap::TileEntity* t : team == TEAM::FRIEND ? manager->FriendTileList : manager->EnemyTileList)
      byX[t->WorldPos.x].push_back(t);
    std::vector<std::vector<tilemap::TileEntity*>> out;
    for (auto& [x, col] : byX) {
      std::sort(col.begin(), col.end(), [](auto* a, auto* b) { return a->WorldPos.z < b->WorldPos.z; });
      out.push_back(col);
    }
    if (team == TEAM::FRIEND) std::reverse(out.begin(), out.end());
    return out;
  }
  Figure* Put(TEAM team, tilemap::TileEntity* tile, int configId) {
    return manager->CreateFigure(team, tile->WorldPos, *root->GetFigureConfig(configId));
  }
  Figure* Bond(TEAM team, tilemap::TileEntity* tile, TRAMMELS bond) {
    return Put(team, tile, kBondBase + static_cast<int>(bond));
  }
  static int Buffs(const Figure& f, int effectId) {
    int n = 0;
    for (const auto& ref : f.m_BuffManager->buffList)
      if (const BuffBase* b = ref.get()) n += b->SkillData.ID == effectId;
    return n;
  }
  static const BuffBase* FirstBuff(const Figure& f, int effectId) {
    for (const auto& ref : f.m_BuffManager->buffList)
      if (const BuffBase* b = ref.get(); b && b->SkillData.ID == effectId) return b;
    return nullptr;
  }
  static AttributeAddValue& Add(Figure* f) { return f->PlayerAttribute.attributeAddValue; }
  void ResetAll() {
    for (TEAM team : {TEAM::FRIEND, TEAM::ENEMY})
      for (Figure* f : Side(team)) f->Attributes().ResetAttributeData();
  }
};
