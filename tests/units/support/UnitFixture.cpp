/*
 * Gives each test a world whose content comes in two stages. The asset root first points at the
 * repository's content while the game root is made and reads its libraries, then at a temporary
 * copy that also holds the test templates. After that, the helpers change those libraries in
 * memory, make units from templates and step the world. Records and units therefore need a
 * finished SetUp, and TearDown leaves the asset root on the repository's content before it deletes
 * the copy.
 */
#include "UnitFixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "core/GameModel.h"
#include "core/SystemSL.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "tilemap/PathPreviewRegistration.h"
#include "units/UnitMoveContrl.h"
#include "units/UnitsRegistration.h"
#include "buffs/BuffsRegistration.h"

namespace fs = std::filesystem;

namespace {

// Each row is a file name and its JSON. SetUp writes it to templates/test, so the first row is
// loaded as "test/TestBuff". A test component named here must also be registered in SetUp.
const char* kTestTemplates[][2] = {
    {"TestBuff", R"({"name": "TestBuff", "components": [{"type": "TestBuff"}]})"},
    {"HpbarNormal", R"({"name": "HpbarNormal", "components": [{"type": "TestHpbar"}]})"},
    {"HpbarBoss", R"({"name": "HpbarBoss", "components": [{"type": "TestHpbar"}]})"},
    {"NoBuff", R"({"name": "NoBuff"})"},
    {"Buff_Timer", R"({"name": "Buff_Timer", "components": [{"type": "BuffBase"}]})"},
    {"Buff_Volley", R"({"name": "Buff_Volley", "components": [{"type": "BuffBase", "fields": {"WaveOfOneShot": 2}}]})"},
    {"BuffIcon", R"({"name": "BuffIcon", "components": [{"type": "TestBuffIcon"}]})"},
};

}  // namespace

void UnitFixture::SetUp() {
  RegisterUnits();
  RegisterBuffs();
  tilemap::RegisterPathPreview();
  engine::ComponentRegistry::Register<TestBuff>("TestBuff");
  engine::ComponentRegistry::Register<TestHpbar>("TestHpbar");
  engine::ComponentRegistry::Register<TestBuffIcon>("TestBuffIcon");
  GameModel::isPause = false;
  TestBuff::onEveryEnd = nullptr;

  // The game's libraries, read by the root as at start-up; the root never starts (no save files).
  engine::Assets::SetRoot(std::string(FERNGATE_SOURCE_DIR) + "/content");
  // The new root has to become the instance, as the assertion below checks, so one left by an
  // earlier test is dropped first.
  GameRoot::Instance.reset();
  engine::GameObject* go = engine::NewObject("GameRoot");
  go->SetActive(false);
  go->AddComponent<SystemSL>();
  root = go->AddComponent<GameRoot>();
  ASSERT_EQ(GameRoot::Instance.get(), root);
  // These names resolve only after the asset root moves to the temporary folder further down.
  root->HpbarPrefabNormal = "test/HpbarNormal";
  root->HpbarPrefabBoss = "test/HpbarBoss";
  root->FigureBuffIconPrefab = "test/BuffIcon";

  // mkdtemp replaces the six X in place, so tmpl then holds the real path, and test processes
  // running side by side get separate folders.
  std::string tmpl = (fs::temp_directory_path() / "ferngate_units_XXXXXX").string();
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  contentDir = tmpl;
  fs::copy(std::string(FERNGATE_SOURCE_DIR) + "/content/templates", contentDir + "/templates",
           fs::copy_options::recursive);
  fs::copy(std::string(FERNGATE_SOURCE_DIR) + "/content/skeletons", contentDir + "/skeletons",
           fs::copy_options::recursive);
  fs::create_directories(contentDir + "/templates/test");
  // The stream is a temporary that closes at the end of the statement, so each file is complete
  // before the asset root moves to this folder.
  for (const auto& t : kTestTemplates) std::ofstream(contentDir + "/templates/test/" + t[0] + ".json") << t[1];
  engine::Assets::SetRoot(contentDir);
  if (frameworkBuffs_) AddFrameworkBuffs();
}

void UnitFixture::AddFrameworkBuffs() {
  using T = BUFF_EXECUTE_TYPE;
  using C = BUFF_COMPOSITION_TYPE;
  const std::string timer = "test/Buff_Timer";
  AddBuff(1, T::BUFF_TIME, C::NONE, timer);
  AddBuff(2, T::MAGIC, C::NONE, timer, false, true);
  AddBuff(3, T::SKILL, C::NONE, timer, false, true);
  AddBuff(4, T::BUFF_TRIGGER, C::NONE, timer);
  AddBuff(6, T::DIE, C::NONE, timer);
  // AddBuff has just stored passive 6 with type TIME. This call overwrites it with type DIE and so
  // must come second.
  AddPassive(6, SKILL_TYPE::DIE, 6);
  AddBuff(7, T::NONE, C::NONE, timer);
  AddBuff(8, T::BUFF_TIME, C::COVER, timer);
  AddBuff(9, T::BUFF_TIME, C::COMPOSITION_ALL, timer);
  AddBuff(10, T::BUFF_TIME, C::COMPOSITION_POWER, timer);
  AddBuff(11, T::BUFF_TIME, C::COMPOSITION_TIME, timer);
  // Above the content's ids, so these never shadow a warcry record (12, 13, 15 are warcries).
  AddBuff(192, T::BUFF_TIME, C::COVER_TIME, timer);
  AddBuff(193, T::BUFF_TIME, C::COVER_TIME, timer, true);
  AddBuff(195, T::MAGIC, C::NONE, "test/Buff_Volley", false, true);
}

void UnitFixture::TearDown() {
  // The callback may hold references to locals of the finished test, while the world is destroyed
  // only after TearDown, with the fixture's members.
  TestBuff::onEveryEnd = nullptr;
  GameModel::isPause = false;
  engine::Assets::SetRoot(std::string(FERNGATE_SOURCE_DIR) + "/content");
  fs::remove_all(contentDir);
}

// Returns null when the template gives no Figure. The config and battle are in place before Init,
// which gets no map. A unit made with init false is still listed in the battle, and every team
// other than FRIEND goes to the enemies.
Figure* UnitFixture::MakeUnit(const FigureConfig& config, TEAM team, bool init) {
  Figure* f = engine::InstantiateAs<Figure>("units/BattleFigure");
  if (!f) return nullptr;
  f->m_Team = team;
  f->FigureConfig = config;
  f->SetAttribute(f->FigureConfig);
  f->Battle(context);
  if (init) f->Init(nullptr);
  (team == TEAM::FRIEND ? battle.friends : battle.enemies).push_back(f);
  return f;
}

TestMover* UnitFixture::UseTestMover(Figure& unit) { return UseMover<TestMover>(unit); }

void UnitFixture::DropTemplateMover(Figure& unit) {
  for (UnitMoveContrl* m : unit.GetComponents<UnitMoveContrl>()) engine::Destroy(m);
}

FigureConfig UnitFixture::PlainConfig(int id) {
  FigureConfig c;
  c.ID = id;
  c.Name = "测试单位";
  c.attributeBase.MHP = 200.f;
  c.attributeBase.ATK = 20.f;
  c.Trammels = {TRAMMELS::士兵};
  return c;
}

// Stores two records under one id, the buff and a TIME passive pointing at it, and replaces any
// already there.
void UnitFixture::AddBuff(int id, BUFF_EXECUTE_TYPE type, BUFF_COMPOSITION_TYPE composition, const std::string& prefab,
                          bool control, bool skillBar) {
  BuffConfig b;
  b.Name = "测试" + std::to_string(id);
  b.ExecuteType = type;
  b.m_canComposition = composition;
  b.m_Buffprefab = prefab;
  b.IsControl = control;
  b.ShowSkillBar = skillBar;
  root->BuffLibConfig.Dic.insert_or_assign(id, b);
  AddPassive(id, SKILL_TYPE::TIME, id);
}

void UnitFixture::AddPassive(int id, SKILL_TYPE type, int buffId) {
  PassiveSkillConfig p;
  p.Name = "测试" + std::to_string(id);
  p.type = type;
  p.BuffID = buffId;
  root->PassiveSkillLibConfig.Dic.insert_or_assign(id, p);
}

void UnitFixture::Frames(int n) {
  for (int i = 0; i < n; ++i) world.Step();
}

// Takes an absolute game time, so callers add a delay to Time::time(). It can overshoot by part of
// a frame, and it needs a running game clock: at time scale 0 the loop would not end.
void UnitFixture::RunUntil(float seconds) {
  while (engine::Time::time() < seconds) world.Step();
}
