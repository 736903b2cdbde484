#pragma once
#include <string>

#include "units/BuffBase.h"

// Strikes that land at once on the opposing side, each volley.

// Up to a2 foes: stunned a4 seconds and struck for a3; the effect where each stood.
class BuffThrowBoulder : public BuffBase {
 public:
  std::string AttackSE;
  std::string LaunchEffect;  // not shown
  std::string AttackEffect;

  template <class V>
  void Visit(V& v) {
    BuffBase::Visit(v);
    v("AttackSE", AttackSE);
    v("LaunchEffect", LaunchEffect);
    v("AttackEffect", AttackEffect);
  }

  void BuffEffect() override;
};

// While the owner has a target: a random tile of the whole map, foes within 1 stunned a3 seconds
// and struck for a2 + MATK; the ring beyond stunned too under slot 99.
class BuffThrowBoulder2 : public BuffBase {
 public:
  std::string LaunchEffect;  // not shown
  std::string AttackEffect;

  template <class V>
  void Visit(V& v) {
    BuffBase::Visit(v);
    v("LaunchEffect", LaunchEffect);
    v("AttackEffect", AttackEffect);
  }

  void BuffEffect() override;
};

// Up to a2 random foes, the same one possibly again: a3 + MATK and slowed.
class BuffBeat : public BuffBase {
 public:
  std::string AttackEffect;

  template <class V>
  void Visit(V& v) {
    BuffBase::Visit(v);
    v("AttackEffect", AttackEffect);
  }

  void BuffStart(BuffManager& manager, const ::SkillData& data) override;
  void BuffEffect() override;
};

// Every foe: a2 and attack lowered by a3 for a4 seconds.
class BuffTerrorStatues : public BuffBase {
 public:
  std::string AttackSE;
  std::string AttackEffect;

  template <class V>
  void Visit(V& v) {
    BuffBase::Visit(v);
    v("AttackSE", AttackSE);
    v("AttackEffect", AttackEffect);
  }

  void BuffEffect() override;
};
