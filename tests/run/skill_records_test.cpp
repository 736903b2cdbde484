/*
 * Feeds hand-made skill records to SkillRecordProblems and compares the problem lines it returns
 * with the expected ones. SetUp writes small JSON templates into a temporary folder and points the
 * asset root there, so the names in the records resolve to those files. Record and Heroes fill the
 * libraries of a GameRoot, and Check builds one such root per case, runs the case on it and reads
 * the report. The template folder is shared by the cases of a test, the root is not. A case
 * without an expected line demands an empty report.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "buffs/BuffsRegistration.h"
#include "core/GameRoot.h"
#include "engine/data/Assets.h"
#include "run/SkillRecordChecks.h"

namespace fs = std::filesystem;

namespace {

// Each pair is a file stem and its body. OddShooter and Shot start with a component whose type is
// a number, so a reader of types has to get past it to the real one. No entry writes
// "test/NoSuch", which LostShooter launches.
const char* kTemplates[][2] = {
    {"Call", R"({"name": "Call", "components": [{"type": "BuffCall"}]})"},
    {"Merge", R"({"name": "Merge", "components": [{"type": "BuffUnitIntegration"}]})"},
    {"Transform", R"({"name": "Transform", "components": [{"type": "BuffTransformation"}]})"},
    {"Shooter", R"({"name": "Shooter", "components": [{"type": "BuffSmallMissile", "fields": {"AttackObj": "test/Bullet"}}]})"},
    {"BadShooter", R"({"name": "BadShooter", "components": [{"type": "BuffPowerStatue", "fields": {"AttackObj": "test/NotBullet"}}]})"},
    {"LostShooter", R"({"name": "LostShooter", "components": [{"type": "BuffMagicBullet", "fields": {"AttackObj": "test/NoSuch"}}]})"},
    {"OddShooter", R"({"name": "OddShooter", "components": [{"type": 7}, {"type": "BuffSmallMissile", "fields": {"AttackObj": "test/Bullet"}}]})"},
    {"Bullet", R"({"name": "Bullet", "components": [{"type": "BulletBase"}]})"},
    {"NotBullet", R"({"name": "NotBullet", "components": [{"type": "BuffMarker"}]})"},
    {"Blast", R"({"name": "Blast", "components": [{"type": "ActiveSkill_1"}]})"},
    {"Shot", R"({"name": "Shot", "components": [{"type": 7}, {"type": "ActiveSkillBullet_2"}]})"},
};

// Records of the skills on a root of their own, their templates in a folder of the test's.
class SkillRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterBuffs();  // the skill-object check asks the registry what a type makes
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and dir is
    // taken from it only after the call succeeded.
    std::string tmpl = (fs::temp_directory_path() / "ferngate_skills_XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    fs::create_directories(dir + "/templates/test");
    // The unnamed stream is closed at the end of the statement, so each file is complete before a
    // check reads it.
    for (const auto& t : kTemplates) std::ofstream(dir + "/templates/test/" + t[0] + ".json") << t[1];
    // From here "test/Bullet" in a record means templates/test/Bullet.json in the temporary
    // folder.
    engine::Assets::SetRoot(dir);
  }
  void TearDown() override {
    // The asset root is static and outlives the fixture, so it goes back to the packaged content
    // before the folder it named is deleted.
    engine::Assets::SetRoot(std::string(FERNGATE_SOURCE_DIR) + "/content");
    fs::remove_all(dir);
  }
  std::string dir;
  std::deque<std::string> problems;  // the cases point into them; a deque keeps them in place
};

// Effect id = buff id, on a template; a unit 1 and a boss 2001 exist; unit 5 carries the entry.
void Record(GameRoot& r, int id, const std::string& templ, float a2, float a3,
            BUFF_COMPOSITION_TYPE stacking = BUFF_COMPOSITION_TYPE::NONE) {
  BuffConfig b;
  b.m_Buffprefab = "test/" + templ;
  b.m_canComposition = stacking;
  // A second call with the same id replaces the buff and the passive skill instead of keeping the
  // first.
  r.BuffLibConfig.Dic.insert_or_assign(id, b);
  PassiveSkillConfig p;
  p.BuffID = id;
  r.PassiveSkillLibConfig.Dic.insert_or_assign(id, p);
  // Unit 1 and boss 2001 are rewritten on each call with the same values, so calling Record
  // several times on one root is harmless to them.
  FigureConfig unit;
  unit.ID = 1;
  r.FigureLibConfig.dic[1] = unit;
  FigureConfig boss;
  boss.ID = 2001;
  r.BossLibConfig.dic[2001] = boss;
  // Taken by reference and not replaced: skills add up over calls. The four calls of the "sound"
  // case leave unit 5 with four entries.
  FigureConfig& carrier = r.FigureLibConfig.dic[5];
  carrier.ID = 5;
  // What a2 and a3 mean depends on the template. For Call a3 is the summoned unit, for Merge a2 is
  // the partner and a3 the result, for Transform a2 is the new unit.
  carrier.PassiveSkill.push_back(SkillData{id, 1.f, a2, a3, 0.f, 0.f});
}

// An empty list gives an empty string, which Check relies on for its clean cases.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

// Each case on a root of its own: the problem line it makes, or none.
struct Case {
  const char* name;
  std::function<void(GameRoot&)> make;
  const char* problem;  // null: none
};
void Check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // A new root for each case keeps the records of one from causing or hiding problems in the
    // next.
    GameRoot root;
    c.make(root);
    const std::string problems = Joined(SkillRecordProblems(root));
    // A failing record only has to produce the expected text somewhere in the report, so further
    // lines do not fail the case. A sound one is held to no lines at all.
    if (c.problem) EXPECT_NE(problems.find(c.problem), std::string::npos) << c.name << "\n" << problems;
    else EXPECT_EQ(problems, "") << c.name;
  }
}

// The cases differ from the sound one in a unit id, the stacking type or the launched template, so
// the reported line can be traced to that value.
TEST_F(SkillRecords, TheValidatorNamesSummonsAndShootersThatCouldNotAct) {
  using C = BUFF_COMPOSITION_TYPE;
  const std::vector<Case> cases = {
      {"sound",
       [](GameRoot& r) {
         Record(r, 46, "Call", 2.f, 1.f, C::COVER);
         // Boss 2001 is accepted as the result of a merge or a transformation, while the summon of
         // the same id is reported below, because a summon is looked up in the unit library alone.
         Record(r, 47, "Merge", 1.f, 2001.f);
         Record(r, 51, "Transform", 2001.f, 0.f);
         Record(r, 20, "Shooter", 2.f, 50.f);
       },
       nullptr},
      {"summon of a boss", [](GameRoot& r) { Record(r, 46, "Call", 2.f, 2001.f); },
       "unit 5, effect 46: the summoned unit 2001 is no key of the unit library"},
      {"summon that stacks power", [](GameRoot& r) { Record(r, 46, "Call", 2.f, 1.f, C::COMPOSITION_POWER); },
       "BuffLibConfig[46]: a summon keeps its unit id in power"},
      {"summon that stacks all", [](GameRoot& r) { Record(r, 46, "Call", 2.f, 1.f, C::COMPOSITION_ALL); },
       "BuffLibConfig[46]: a summon keeps its unit id in power"},
      {"merge partner missing", [](GameRoot& r) { Record(r, 47, "Merge", 9.f, 1.f); },
       "unit 5, effect 47: the merge partner 9 is no unit"},
      {"merged unit missing", [](GameRoot& r) { Record(r, 47, "Merge", 1.f, 9999.f); },
       "unit 5, effect 47: the merged unit 9999 is no unit"},
      {"transformed unit missing", [](GameRoot& r) { Record(r, 51, "Transform", 2002.f, 0.f); },
       "unit 5, effect 51: the transformed unit 2002 is no unit"},
      {"shooter of no bullet", [](GameRoot& r) { Record(r, 41, "BadShooter", 30.f, 1.f); },
       "BuffLibConfig[41]: BuffPowerStatue launches \"test/NotBullet\", which carries no BulletBase"},
      {"shooter beside a component whose type is no text", [](GameRoot& r) { Record(r, 20, "OddShooter", 2.f, 50.f); },
       nullptr},
      {"shooter of a missing template", [](GameRoot& r) { Record(r, 94, "LostShooter", 0.f, 0.f); },
       "BuffLibConfig[94]: BuffMagicBullet launches \"test/NoSuch\", which carries no BulletBase"},
  };
  Check(cases);
}

TEST_F(SkillRecords, TheValidatorNamesSpellLaunchersWhoseTemplateLacksItsObject) {
  // Adds templates to the folder SetUp made, so TearDown removes them with the rest.
  auto write = [&](const std::string& name, const std::string& body) {
    std::ofstream(dir + "/templates/test/" + name + ".json") << body;
  };
  // Writes a template with one launching component. For example ("GoodBuffIceGun", "BuffIceGun",
  // "IceGun") gives a BuffIceGun whose AttackObj is "test/IceGun".
  auto launcher = [&](const std::string& name, const std::string& type, const std::string& launched) {
    write(name, R"({"name": ")" + name + R"(", "components": [{"type": ")" + type +
                    R"(", "fields": {"AttackObj": "test/)" + launched + R"("}}]})");
  };
  struct Spell {
    const char* launcher;
    const char* object;
  };
  // Each launcher is paired with the component its launched template must carry.
  const Spell spells[] = {{"BuffFireBall", "FireBall"},   {"BuffIceGun", "IceGun"},
                          {"BuffMeteorite", "Meteorite"}, {"BuffSnowStorm", "SnowStorm"},
                          {"BuffDeathRay", "BulletDeathRay"}};
  // The ray needs two things: BulletDeathRay on the root and a SkillAttackArea, here on a child.
  // BlindRay has the first without the second.
  write("Ray", R"({"name": "Ray", "components": [{"type": "BulletDeathRay"}],
                   "children": [{"name": "Column", "components": [{"type": "SkillAttackArea"}]}]})");
  write("BlindRay", R"({"name": "BlindRay", "components": [{"type": "BulletDeathRay"}]})");
  std::vector<Case> cases;
  // Ids run from 55 to 59, one per spell. The good and the bad case of a spell can share an id
  // because they run on separate roots.
  int id = 55;
  for (const Spell& spell : spells) {
    const std::string type = spell.launcher, object = spell.object;
    const std::string good = "Good" + type, bad = "Bad" + type;
    // The ray gets no plain template of its own name, as the good launcher uses Ray with its child
    // instead.
    if (object != "BulletDeathRay") write(object, R"({"name": ")" + object + R"(", "components": [{"type": ")" + object + R"("}]})");
    launcher(good, type, object == "BulletDeathRay" ? "Ray" : object);
    launcher(bad, type, "Bullet");  // a pooled bullet is no spell object
    // Captured by value: the lambda runs in Check, after this loop has changed id and destroyed
    // the names.
    cases.push_back({spell.launcher, [=](GameRoot& r) { Record(r, id, good, 0.f, 0.f); }, nullptr});
    // For the first spell this reads: BuffLibConfig[55]: BuffFireBall launches "test/Bullet",
    // which carries no FireBall.
    const std::string problem =
        "BuffLibConfig[" + std::to_string(id) + "]: " + type + " launches \"test/Bullet\", which carries no " + object;
    problems.push_back(problem);
    cases.push_back({spell.launcher, [=](GameRoot& r) { Record(r, id, bad, 0.f, 0.f); }, problems.back().c_str()});
    ++id;
  }
  launcher("BlindRayLauncher", "BuffDeathRay", "BlindRay");
  cases.push_back({"ray without its trigger relay", [](GameRoot& r) { Record(r, 84, "BlindRayLauncher", 0.f, 0.f); },
                   "BuffLibConfig[84]: the ray \"test/BlindRay\" has no SkillAttackArea to find what it touches"});
  Check(cases);
}

// A hero 1001 with the skills; each skill's record is a dragged tile skill on "test/Blast" unless
// the case changes it.
void Heroes(GameRoot& r, std::vector<int> skills) {
  // Indexing creates hero 1001 on the first call; a later call would add to its skills.
  FigureConfig& hero = r.HeroLibConfig.dic[1001];
  hero.ID = 1001;
  for (int id : skills) {
    // Each id goes both into the hero's list and into the skill library, so the two agree until a
    // case breaks one of them.
    hero.ActiveSkill.push_back(SkillData{id, 1.f, 0.f, 0.f, 0.f, 0.f});
    ActiveSkillConfig s;
    s.ActiveType = ACTIVE_TYPE::DRAG;
    s.TargetType = ACTIVE_TARGET_TYPE::TILE;
    s.ActivePrefab = "test/Blast";
    r.AcitveSkillLibConfig.Dic.insert_or_assign(id, s);
  }
}

TEST_F(SkillRecords, TheValidatorNamesHeroSkillsTheBarCouldNotUse) {
  // Indexing creates a record for an id that is not there yet. The case of the skill no hero has
  // uses this to add skill 5 to the library alone.
  auto skill = [](GameRoot& r, int id) -> ActiveSkillConfig& { return r.AcitveSkillLibConfig.Dic[id]; };
  const std::vector<Case> cases = {
      {"sound",
       [&](GameRoot& r) {
         // Skill 1 passes as a tap without a template, while skill 2 turned into a tap is reported
         // below. Skill 3 aims at a unit, and its template has the component with a numeric type
         // first.
         Heroes(r, {1, 2, 3});
         skill(r, 1).ActiveType = ACTIVE_TYPE::CLICK;
         skill(r, 1).ActivePrefab = "";
         skill(r, 3).TargetType = ACTIVE_TARGET_TYPE::UNIT;
         skill(r, 3).ActivePrefab = "test/Shot";
       },
       nullptr},
      {"a hero without a skill",
       [](GameRoot& r) {
         Heroes(r, {2});
         // Only the id is set, so hero 1002 has an empty skill list while hero 1001 stays sound.
         r.HeroLibConfig.dic[1002].ID = 1002;
       },
       "hero 1002: has no active skill"},
      {"a skill no hero has",
       [&](GameRoot& r) {
         Heroes(r, {2});
         // All three fields are set to sound values, which leaves the missing owner as the one
         // thing wrong.
         skill(r, 5).ActivePrefab = "test/Blast";
         skill(r, 5).ActiveType = ACTIVE_TYPE::DRAG;
         skill(r, 5).TargetType = ACTIVE_TARGET_TYPE::TILE;
       },
       "ActiveSkillLibConfig[5]: no hero has this skill"},
      {"a tap skill the bar does nothing for", [&](GameRoot& r) {
         Heroes(r, {2});
         skill(r, 2).ActiveType = ACTIVE_TYPE::CLICK;
       },
       "ActiveSkillLibConfig[2]: a tap on this skill would spend its cool-down on nothing"},
      {"a dragged skill aimed at nothing", [&](GameRoot& r) {
         Heroes(r, {2});
         skill(r, 2).TargetType = ACTIVE_TARGET_TYPE::NOONE;
       },
       "ActiveSkillLibConfig[2]: a dragged skill aims at neither a tile nor a unit"},
      {"a dragged skill of no template", [&](GameRoot& r) {
         Heroes(r, {2});
         skill(r, 2).ActivePrefab = "";
       },
       "ActiveSkillLibConfig[2]: \"\" makes no skill object"},
      {"a dragged skill of a template that is no skill object", [&](GameRoot& r) {
         Heroes(r, {2});
         skill(r, 2).ActivePrefab = "test/NotBullet";
       },
       "ActiveSkillLibConfig[2]: \"test/NotBullet\" makes no skill object"},
      {"a dragged skill of a missing template", [&](GameRoot& r) {
         Heroes(r, {2});
         skill(r, 2).ActivePrefab = "test/NoSuch";
       },
       "ActiveSkillLibConfig[2]: \"test/NoSuch\" makes no skill object"},
  };
  Check(cases);
}

}  // namespace
