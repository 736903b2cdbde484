/*
 * Stands in for the battle around units under test: it answers their questions from public fields
 * and records what they ask of it. A test sets the fields and hooks first, lets the units act,
 * then reads the lists and counters. An empty hook falls back to a plain answer, such as null, an
 * empty result or the base class's own handling. The lists of units hold bare pointers and own
 * nothing, while the effects and bullets it makes are kept by reference.
 */
#pragma once
#include <algorithm>
#include <map>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/GlobalCard.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "units/BulletBase.h"
#include "units/Figure.h"
#include "units/BattleContext.h"
#include "units/FigureParts.h"
#include "units/PSEffectBase.h"

// Records the floating texts a unit shows.
class FakeFlyStrings : public IFlyStrings {
 public:
  // Texts without an attribute keep ALL and a zero offset, and those without a damage type are
  // stored as NORMAL.
  struct Text {
    std::string text;
    float size;
    DAMAGE_TYPE type;
    engine::Vector3 position;
    ATTRIBUTE attribute = ATTRIBUTE::ALL;
    engine::Vector2 offset;
  };
  std::vector<Text> texts;

  // The colour is not recorded. Null is returned because no text object is made, so a caller has
  // to cope with getting none.
  FlyStringBase* CreateItem(const std::string& text, float size, GameColor, engine::Vector3 position) override {
    texts.push_back({text, size, DAMAGE_TYPE::NORMAL, position, ATTRIBUTE::ALL, {}});
    return nullptr;
  }
  FlyStringBase* DamageString(const std::string& text, float size, DAMAGE_TYPE type,
                              engine::Vector3 position) override {
    texts.push_back({text, size, type, position, ATTRIBUTE::ALL, {}});
    return nullptr;
  }
  FlyStringBase* AttributeChangeString(const std::string& text, float size, ATTRIBUTE attribute,
                                       engine::Vector3 position, engine::Vector2 offset) override {
    texts.push_back({text, size, DAMAGE_TYPE::NORMAL, position, attribute, offset});
    return nullptr;
  }
};

// A battle with plain lists and events that counts the services asked of it. Its units get plain
// states unless `states` makes them; bullet hits reach the victim unless `hit` takes them.
class FakeBattle : public BattleContext {
 public:
  // Starts before the fight; a fixture that needs a running battle has to set BATTLE itself.
  GAME_TYPE type = GAME_TYPE::WAIT_START;
  std::vector<Figure*> friends, enemies;
  engine::Event<IFigure*> spell, die;
  std::vector<Figure*> casters;      // friendlyReleaseSpell, in order
  // Filled together with casters, so the same index in both belongs to one cast.
  std::vector<float> spellTimes;     // game time of each
  std::vector<Figure*> deaths;       // figureDie
  int judgments = 0;
  int friendAdditions = 0;
  int gold = 0;
  std::vector<std::string> sounds;
  std::vector<std::string> effects;  // CreateEffect templates
  std::vector<engine::Vector3> effectPositions;
  // Holds only the effects really made, so its indexes drift from those of effects once a request
  // is refused.
  std::vector<engine::Ref<PSEffectBase>> effectObjects;
  std::vector<std::string> bulletTemplates;  // CreateBullet templates
  std::vector<engine::Ref<BulletBase>> bullets;
  // Template names for which effect and bullet requests return null.
  std::set<std::string> missing;
  std::vector<Figure*> heroPlanes;
  std::vector<Figure*> areaBuffed;  // AreaAttributeBuffs
  FakeFlyStrings flyStrings;
  engine::Transform* bossRoot = nullptr;
  std::function<Figure*(const FigureConfig&, TEAM, engine::Vector3)> create;
  std::map<int, float> playerTable, enemyTable;  // team slots set by a test
  std::function<FigureStates(Figure&, FigureStateMachine&)> states;
  std::function<void(Figure&, HurtData)> hit;
  // Preparation: the pointer over a tile and a ground point, and what pressed and dragged units
  // asked for.
  tilemap::TileEntity* pointerTile = nullptr;
  std::optional<engine::Vector3> ground;
  bool dialogue = false;
  bool hand = true;
  engine::GameObject* moveImage = nullptr;
  std::vector<Figure*> infoShown;
  std::vector<AREA_SHOW_TYPE> areaShows;
  std::vector<SHAPE> boxShapes;
  int warcryHides = 0;
  int infoHides = 0;  // HideInfoObj, which also clears every unit's highlight here
  struct RangeShown {
    const tilemap::TileEntity* tile;
    // Points at the caller's configuration, so a test can compare identity but must keep that
    // object alive.
    const PassiveSkillConfig* warcry;
  };
  std::vector<RangeShown> warcryRanges;
  // Picks the units a warcry reaches; left empty, it reaches nobody.
  std::function<std::vector<Figure*>(Figure&, const SkillData&)> warcryReach;
  struct HandCard {
    int id;
    GlobalCard* card;
  };
  std::vector<HandCard> cards;

  GAME_TYPE GameType() const override { return type; }
  // Returns a copy, so a caller may remove or move units while walking it. Any team other than
  // FRIEND gets the enemies.
  std::vector<Figure*> TeamList(TEAM team) const override { return team == TEAM::FRIEND ? friends : enemies; }
  // Erases from both lists, so the unit's current team does not matter and an unlisted unit is no
  // error.
  void RemoveFromTeam(Figure& f) override {
    std::erase(friends, &f);
    std::erase(enemies, &f);
  }
  void MoveToTeam(Figure& f, TEAM t) override {
    auto& to = t == TEAM::FRIEND ? friends : enemies;
    // Only a unit found on the opposite list is moved. One on neither list is not added, and one
    // already on the target list is neither moved nor doubled.
    const bool listed = std::erase(t == TEAM::FRIEND ? enemies : friends, &f) > 0;
    if (listed && std::find(to.begin(), to.end(), &f) == to.end()) to.push_back(&f);
  }
  engine::Event<IFigure*>& onfigureReleaseSpell() override { return spell; }
  engine::Event<IFigure*>& onFigureDie() override { return die; }
  void friendlyReleaseSpell(Figure& f) override {
    // Recorded before the event fires, so a listener already finds this cast in the lists.
    casters.push_back(&f);
    spellTimes.push_back(engine::Time::time());
    spell.Invoke(&f);
  }
  void figureDie(Figure& f) override {
    // As with spells, the death is on record before the listeners hear of it.
    deaths.push_back(&f);
    die.Invoke(&f);
  }
  void Judgment() override { ++judgments; }
  void StartUpdataFriendAddition() override { ++friendAdditions; }
  void GetGold(int amount) override { gold += amount; }
  int Gold() const override { return gold; }
  Figure* CreateFigure(const FigureConfig& c, TEAM t, engine::Vector3 p) override {
    // The hook alone decides whether the new unit joins a team list; nothing is added here.
    return create ? create(c, t, p) : nullptr;
  }
  void AreaAttributeBuffs(Figure& f) override { areaBuffed.push_back(&f); }
  FigureStates MakeStates(Figure& f, FigureStateMachine& m) override { return states ? states(f, m) : FigureStates{}; }
  void Hit(Figure& victim, HurtData hurt) override {
    // The hook replaces the normal hit instead of watching it, so the victim is untouched unless
    // the hook passes the damage on.
    if (hit) hit(victim, std::move(hurt));
    else BattleContext::Hit(victim, std::move(hurt));
  }
  void PlaySound(const std::string& key) override { sounds.push_back(key); }
  // Plain objects stand in for the pools; a template listed in missing has no part to make.
  PSEffectBase* CreateEffect(const std::string& templ, engine::Vector3 position) override {
    // The request is noted before it can be refused. Asking for two templates of which one is
    // missing leaves two names here but one object.
    effects.push_back(templ);
    effectPositions.push_back(position);
    if (templ.empty() || missing.contains(templ)) return nullptr;
    engine::GameObject* go = engine::NewObject("Effect " + templ);
    go->transform()->SetPosition(position);
    auto* effect = go->AddComponent<PSEffectBase>();
    effectObjects.emplace_back(effect);
    return effect;
  }
  BulletBase* CreateBullet(const std::string& templ) override {
    bulletTemplates.push_back(templ);
    if (templ.empty() || missing.contains(templ)) return nullptr;
    auto* bullet = engine::NewObject("Bullet " + templ)->AddComponent<BulletBase>();
    // No pool hands the bullet out, so the call that readies it is made by hand.
    bullet->OnAllocate();
    bullets.emplace_back(bullet);
    return bullet;
  }
  float TeamSlot(TEAM team, int slot) const override {
    const auto& table = team == TEAM::FRIEND ? playerTable : enemyTable;
    // Looked up with find because the method is const and must not add entries; a slot that was
    // never set reads as 0.
    auto it = table.find(slot);
    return it == table.end() ? 0.f : it->second;
  }
  IFlyStrings* FlyStringPool() override { return &flyStrings; }
  engine::GameObject* MoveImage() override { return moveImage; }
  bool DialogueShown() const override { return dialogue; }
  void ShowFigureInfo(Figure& f) override { infoShown.push_back(&f); }
  tilemap::TileEntity* GetTileForMousePos() const override { return pointerTile; }
  std::optional<engine::Vector3> GroundPosition() const override { return ground; }
  // A big unit on the corner above the pointer's tile.
  engine::Vector3 GetFigureSetPos(engine::Vector3 pos, SHAPE shape) const override {
    // With no tile under the pointer the given position comes back unchanged, whatever the shape.
    if (!pointerTile) return pos;
    // A big unit is shifted along z only: over a tile at z = 2 it is set at z = 2.875.
    return pointerTile->WorldPos + (shape == SHAPE::BIG ? engine::Vector3{0.f, 0.f, 0.875f} : engine::Vector3{});
  }
  void AreaShowType(AREA_SHOW_TYPE type) override { areaShows.push_back(type); }
  void BoxShape(SHAPE shape) override { boxShapes.push_back(shape); }
  void HideWarcryInfoObj() override { ++warcryHides; }
  void ShowWarcryRange(const tilemap::TileEntity& t, const PassiveSkillConfig& w) override {
    warcryRanges.push_back({&t, &w});
  }
  void HideInfoObj() override {
    ++infoHides;
    // Walks the real lists through pointers, so clearing a highlight must not add or remove units.
    for (auto* list : {&friends, &enemies})
      for (Figure* f : *list) f->IsSelect(false);
  }
  std::vector<Figure*> GetWarcryActiveFigures(Figure& caster, const SkillData& skill) override {
    return warcryReach ? warcryReach(caster, skill) : std::vector<Figure*>{};
  }
  bool CreateCard(const FigureConfig& config, GlobalCard& card) override {
    // With the hand turned off the request fails and leaves no record, unlike a refused effect or
    // bullet.
    if (!hand) return false;
    // The id is copied but the card is kept by address, so it must outlive any later look at it.
    cards.push_back({config.ID, &card});
    return true;
  }
  engine::Transform* BossHpBarRoot() override { return bossRoot; }
  void AddHeroSkillPlane(Figure& hero) override { heroPlanes.push_back(&hero); }
};
