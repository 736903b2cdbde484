/*
 * Runs units against a real BattleManager and checks that their lists, the battle phase and the
 * spell and death events reach them through the link. The fixture makes the manager the shared
 * Instance and hands its Context to the units. Instance and GameType are static, so they are put
 * back after a test.
 */
#include <gtest/gtest.h>

#include "battle/BattleManager.h"
#include "support/UnitFixture.h"
#include "battle/BattleManagerLink.h"

namespace {

// Units with the real manager's lists and events behind the link.
class ManagerLinkTest : public UnitFixture {
 protected:
  void SetUp() override {
    UnitFixture::SetUp();
    engine::GameObject* go = engine::NewObject("BattleManager");
    go->SetActive(false);  // never starts: only its lists and events are used
    manager = go->AddComponent<BattleManager>();
    BattleManager::Instance = manager;
    savedType = BattleManager::GameType;
    // Replaces the fixture's context before a test makes its units, so that they see this manager.
    context = manager->Context();
  }
  void TearDown() override {
    BattleManager::GameType = savedType;
    BattleManager::Instance.reset();
    UnitFixture::TearDown();
  }

  // The unit is entered in the manager's list by hand, in order of creation; the list comparisons
  // below rely on that order.
  Figure* Unit(int id, TEAM team, const std::vector<SkillData>& passives = {}) {
    FigureConfig c = PlainConfig(id);
    c.PassiveSkill = passives;
    Figure* f = MakeUnit(c, team);
    (team == TEAM::FRIEND ? manager->FriendList : manager->EnemyList).emplace_back(static_cast<IFigure*>(f));
    return f;
  }

  BattleManager* manager = nullptr;
  GAME_TYPE savedType = GAME_TYPE::WAIT_START;
};

// The listener's first passive adds 3 ATK and 10 MHP per friendly spell, the second 7 MHP per
// death. ATK goes 20, 23, 26, and MHP ends at 200 + 10 + 10 + 7 = 227.
TEST_F(ManagerLinkTest, SidesPhaseAndEventsAreTheManagers) {
  BattleManager::GameType = GAME_TYPE::BATTLE;
  Figure* listener = Unit(1, TEAM::FRIEND, {{70, 3, 10, 0, 0, 0}, {73, 7, 0, 0, 0, 0}});
  Figure* caster = Unit(2, TEAM::FRIEND);
  Figure* enemy = Unit(3, TEAM::ENEMY);
  EXPECT_EQ(listener->GetFriendList(), (std::vector<Figure*>{listener, caster}));
  EXPECT_EQ(listener->GetEnemyList(), std::vector<Figure*>{enemy});
  EXPECT_EQ(manager->onfigureReleaseSpell.size(), 1u);

  manager->friendlyReleaseSpell(caster);
  EXPECT_EQ(listener->PlayerAttribute.attributeCurrent.ATK, 23.f);

  // A MAGIC buff's firing goes through the manager's event too.
  ASSERT_NE(caster->m_BuffManager->AddBuff(2, 0.2f, 0.f, 0.f), nullptr);
  // Enough frames for one firing of the buff; a second would make ATK 29.
  Frames(14);
  EXPECT_EQ(listener->PlayerAttribute.attributeCurrent.ATK, 26.f);

  caster->Dead = true;
  caster->OnDie();
  EXPECT_EQ(listener->GetFriendList(), std::vector<Figure*>{listener});
  EXPECT_EQ(listener->PlayerAttribute.attributeCurrent.MHP, 227.f);  // two spells and a death

  listener->Delect();
  // The list is empty only because the caster left it too when it died.
  EXPECT_TRUE(manager->FriendList.empty());
  EXPECT_TRUE(manager->onfigureReleaseSpell.empty());
  EXPECT_TRUE(manager->onFigureDie.empty());
}

// The context set in SetUp stays in use, so it has to answer with no manager behind it.
TEST_F(ManagerLinkTest, WithoutAManagerAUnitIsOutsideAnyBattle) {
  BattleManager::Instance.reset();
  engine::Destroy(manager->gameObject());
  Frames(1);
  BattleManager::GameType = GAME_TYPE::WAIT_START;
  Figure* f = MakeUnit(PlainConfig(), TEAM::FRIEND);
  EXPECT_TRUE(f->GetFriendList().empty());
  f->Delect();  // nothing to leave, nothing to raise
  Frames(1);
}

}  // namespace
