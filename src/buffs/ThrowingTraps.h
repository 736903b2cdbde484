#pragma once
#include "buffs/BuffLauncher.h"
#include "buffs/SkillLaunchBase.h"

// (int)a2 trap shells, each at the tile a distinct foe stands on.
class BuffThrowingTraps : public BuffLauncher {
 public:
  void BuffEffect() override;
};

// A shell thrown in an arc at TargetTile that leaves a ground trap of AttackObj there.
class BulletThrowingTraps : public SkillLaunchBase {
 public:
  float gravity = 9.8f;
  float timeToTarget = 2.f;
  float XSpeed = 0.f;
  float YSpeed = 0.f;
  std::string AttackObj;  // the ground trap's template

  template <class V>
  void Visit(V& v) {
    v("gravity", gravity);
    v("timeToTarget", timeToTarget);
    v("AttackObj", AttackObj);
  }

  using SkillLaunchBase::Init;
  void Init(Figure& owner, const ::SkillData& data) override;
  void Update() override;

 private:
  void Land();
  bool thrown_ = false;
  TEAM ownerTeam_ = TEAM::FRIEND;  // the trap's side, even once the owner is gone
};

// A trap on the ground: the first unit of another side to stay in its trigger is stunned a3
// seconds, and the trap goes.
class Trap : public engine::Component {
 public:
  ::SkillData SkillData;
  TEAM Team = TEAM::FRIEND;

  void Init(TEAM team, const ::SkillData& data);
  void OnTriggerStay(engine::Collider* other) override;
  bool Spent() const { return spent_; }

 private:
  // Set at the first strike: the trap is gone at the end of the frame, and a second unit in the
  // same physics step must not be stunned meanwhile.
  bool spent_ = false;
};
