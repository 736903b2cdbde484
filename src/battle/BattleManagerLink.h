#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "units/BattleContext.h"

class BattleManager;

// The battle context of a battle manager's units: the phase, the side lists and the battle-wide
// events are the manager's own, and so are its services. Once the manager is gone the services do
// nothing, so units torn down after it stay safe.
class BattleManagerLink : public BattleContext {
 public:
  explicit BattleManagerLink(BattleManager& manager);

  GAME_TYPE GameType() const override;
  std::vector<Figure*> TeamList(TEAM team) const override;
  void TeamList(TEAM team, std::vector<Figure*>& out) const override;
  void RemoveFromTeam(Figure& figure) override;
  void MoveToTeam(Figure& figure, TEAM team) override;
  engine::Event<IFigure*>& onfigureReleaseSpell() override;
  engine::Event<IFigure*>& onFigureDie() override;
  void friendlyReleaseSpell(Figure& figure) override;
  void figureDie(Figure& figure) override;
  void Judgment() override;
  void StartUpdataFriendAddition() override;
  void GetGold(int amount) override;
  int Gold() const override;
  Figure* CreateFigure(const FigureConfig& config, TEAM team, engine::Vector3 position) override;
  void AreaAttributeBuffs(Figure& figure) override;
  tilemap::MapEntity* Map() const override;
  std::vector<BuffData>* TeamEffects(TEAM team) override;
  PSEffectBase* CreateEffect(const std::string& templ, engine::Vector3 position) override;
  BulletBase* CreateBullet(const std::string& templ) override;
  float TeamSlot(TEAM team, int slot) const override;
  engine::Vector3 BulletOffset() const override;
  engine::Transform* AttackEffectRoot() override;
  IFlyStrings* FlyStringPool() override;
  engine::GameObject* MoveImage() override;
  bool DialogueShown() const override;
  void ShowFigureInfo(Figure& figure) override;
  tilemap::TileEntity* GetTileForMousePos() const override;
  std::optional<engine::Vector3> GroundPosition() const override;
  engine::Vector3 GetFigureSetPos(engine::Vector3 pos, SHAPE shape) const override;
  void AreaShowType(AREA_SHOW_TYPE type) override;
  void BoxShape(SHAPE shape) override;
  void HideWarcryInfoObj() override;
  void ShowWarcryRange(const tilemap::TileEntity& tile, const PassiveSkillConfig& warcry) override;
  void ShowSkillRange(const tilemap::TileEntity& tile, const ActiveSkillConfig& skill) override;
  void HideInfoObj() override;
  std::vector<Figure*> GetWarcryActiveFigures(Figure& caster, const SkillData& skill) override;
  bool CreateCard(const FigureConfig& config, GlobalCard& card) override;
  engine::Transform* BossHpBarRoot() override;
  void AddHeroSkillPlane(Figure& hero) override;
  // A sound key as a one-shot, a clip file on its own voice, through the game's effect player.
  void PlaySound(const std::string& clip) override;

 private:
  engine::Ref<BattleManager> manager_;
};
