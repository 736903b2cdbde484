#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/GameColor.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace tilemap {
class MapEntity;
class TileEntity;
}
class Figure;
class BuffBase;
class FlyStringBase;

// What a unit needs of the parts that live beside it. Each part is a component that implements
// one of these; the unit finds it on its objects and skips the calls while it is missing.

// The mover: walking, facing and tile occupation.
class IUnitMover {
 public:
  virtual ~IUnitMover() = default;
  // Binds the unit and the map, snaps the unit onto the map plane and occupies its tiles.
  virtual void Init(Figure& figure, tilemap::MapEntity* map) = 0;
  // The node that carries the skeleton; its x scale is the facing.
  virtual engine::Transform* RotationNode() const = 0;
  virtual void SetSpeed(float speed) = 0;
  virtual void setOccupation(engine::Vector3 position) = 0;
  virtual void freeOccupation() = 0;
  // A walk or hop is in progress.
  virtual bool IsMoving() const { return false; }
  // The facing, +1 or -1, written into the rotation node's x scale.
  virtual void setFace(float face) { (void)face; }
  // Faces the point when it differs from the unit's position.
  virtual void setFaceOrientation(engine::Vector3 point) { (void)point; }
  // Ends any walk at once: idle, time scale 1, path hidden.
  virtual void StopMove() {}
  // Units of the team within range tiles of the unit; none when the unit's own tile is missing.
  virtual std::optional<std::vector<Figure*>> GetNearFigure(int range, TEAM team, bool containMe) {
    (void)range, (void)team, (void)containMe;
    return std::nullopt;
  }
  // What the states need of the mover. The defaults stand for a unit that cannot walk.
  // The map the unit stands on; none before Init.
  virtual tilemap::MapEntity* GetMap() const { return nullptr; }
  // The tile near the target that the chase chose to walk to; none until one is chosen.
  virtual tilemap::TileEntity* GetTargetMoveTile() const { return nullptr; }
  virtual void SetTargetMoveTile(tilemap::TileEntity* tile) { (void)tile; }
  // Every footprint tile at the position exists and is free or already the unit's own.
  virtual bool CheckTileWalkable(engine::Vector3 position) {
    (void)position;
    return false;
  }
  virtual void MoveToTile(tilemap::TileEntity* tile) { (void)tile; }
  virtual void BigFigureMove(engine::Vector3 point) { (void)point; }
  virtual void ApproachingTarget(Figure& target) { (void)target; }
  // The chase starts over after the given seconds.
  virtual void RestartChase(float seconds) { (void)seconds; }
  // Back to the chase at once after a stun or freeze, for units that attack at all.
  virtual void restart() {}
  // Map distance from the unit's position to the point.
  virtual float GetTargetPosDis(engine::Vector3 position) const {
    (void)position;
    return 0.f;
  }
  // Map distance to another unit, over the tiles of a big unit.
  virtual float GetTargetDis(const Figure& other) const {
    (void)other;
    return 0.f;
  }
  // The free tiles within range of the unit's tiles.
  virtual std::vector<tilemap::TileEntity*> GetNearEmptyTiles(int range) const {
    (void)range;
    return {};
  }
  // GetNearFigure kept to the units that carry the bond.
  virtual std::optional<std::vector<Figure*>> GetNearSameTrammelFigure(int range, TEAM team, TRAMMELS bond,
                                                                        bool containMe) {
    (void)range, (void)team, (void)bond, (void)containMe;
    return std::nullopt;
  }
  // The unit and every unit of its side joined to it through neighbours that carry the bond.
  virtual std::vector<Figure*> getConnectedSameTrammelFigures(TRAMMELS bond) {
    (void)bond;
    return {};
  }
};

// The HP bar with its skill charge bar.
class IHpbar {
 public:
  virtual ~IHpbar() = default;
  virtual void Init(Figure& figure) = 0;
  virtual void SkillBarShow(bool show) = 0;
  // The buff whose charge the skill bar shows, or null.
  virtual BuffBase* CurrentShowSkill() const = 0;
  // Binds the skill bar to the buff and makes it the shown skill.
  virtual void ShowSkill(BuffBase& buff) = 0;
  // The side's colours of the front, back and shield bars; the unit's creator sets them.
  virtual void SetColors(GameColor front, GameColor back, GameColor shield) { (void)front, (void)back, (void)shield; }
};

// The unit's skeletal animation object.
class IFigureSkeleton {
 public:
  virtual ~IFigureSkeleton() = default;
  virtual void SetAnimation(int track, const std::string& name, bool loop) = 0;
  virtual bool HasEvent(const std::string& name) const = 0;
  // Raised with the event's name when an animation event fires.
  virtual engine::Event<const std::string&>& AnimationEvent() = 0;
  // Queues an animation on the track behind the current one (delay as skeletal runtimes have it).
  virtual void AddAnimation(int track, const std::string& name, bool loop, float delay) {
    (void)track, (void)name, (void)loop, (void)delay;
  }
  virtual void SetTimeScale(float scale) { (void)scale; }
  virtual float TimeScale() const { return 1.f; }
  // The name of the track's current animation, or "" when the track is empty.
  virtual std::string CurrentAnimation(int track) const {
    (void)track;
    return {};
  }
};

// The unit's tint, on the skeleton's object.
class IFigureColor {
 public:
  virtual ~IFigureColor() = default;
  virtual void Init(Figure& figure) = 0;
  // The hit flash of a hit that leaves the unit alive.
  virtual void Flash() {}
};

// The battle's floating combat texts.
class IFlyStrings {
 public:
  virtual ~IFlyStrings() = default;
  // Each returns the label it shows; none when it could show none.
  virtual FlyStringBase* CreateItem(const std::string& text, float size, GameColor color, engine::Vector3 position) = 0;
  virtual FlyStringBase* DamageString(const std::string& text, float size, DAMAGE_TYPE type,
                                      engine::Vector3 position) = 0;
  // An attribute change: the attribute's icon before the text, placed with a screen offset.
  virtual FlyStringBase* AttributeChangeString(const std::string& text, float size, ATTRIBUTE attribute,
                                               engine::Vector3 position, engine::Vector2 offset) = 0;
};

// One attribute buff icon under the unit's icon root.
class IFigureBuffIcon {
 public:
  virtual ~IFigureBuffIcon() = default;
  virtual void SetSprite(const std::string& sprite) = 0;
};

// What the buff container and the animation need of the attack state.
class IAttackState {
 public:
  virtual ~IAttackState() = default;
  // Current strike cancelled, target cleared.
  virtual void StopAttack() = 0;
  virtual void HandleAnimationStateEvent(const std::string& eventName) = 0;
};

// What a unit needs of the chase state.
class IChaseState {
 public:
  virtual ~IChaseState() = default;
  // Seconds until the next target search.
  virtual void SetChaseTimer(float seconds) = 0;
};

// The battle's shared drag image: the skeleton that follows the pointer while a unit or a card is
// dragged, tinted by whether it may be dropped where it is. A component of the image's object.
class IMoveImage {
 public:
  virtual ~IMoveImage() = default;
  // Replaces the skeleton by the named one, facing the team's way.
  virtual void CreateSkeleton(TEAM team, const std::string& skeletonName) = 0;
  virtual void ChangeColor(GameColor color) = 0;
};
