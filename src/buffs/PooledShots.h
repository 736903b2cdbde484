#pragma once
#include "buffs/BuffLauncher.h"

// Buffs whose volleys fire pooled bullets, each carrying a whole hit built here; the bullet
// delivers it on arrival. A template that makes no bullet ends the volley.

// (int)a2 bullets at distinct foes, each a3 / 100 x ATK x F; the sound once after.
class BuffSmallMissile : public BuffLauncher {
 public:
  void BuffEffect() override;
};

// Up to a2 poisonous stings at distinct foes, (a3 + MATK) x F as a spell; the sound at each shot.
class BuffPoisonousSting : public BuffLauncher {
 public:
  void BuffEffect() override;
};

// Up to a2 shots of a3 at distinct foes of the far column: for a friend the foes at the largest x,
// for an enemy the friends at the smallest (exact equality).
class BuffFacePuppet : public BuffLauncher {
 public:
  void BuffEffect() override;
};

// One shot of a2 at the foe nearest the buff, carrying a stun of a3 seconds; the sound before it.
class BuffPowerStatue : public BuffLauncher {
 public:
  void BuffEffect() override;
};

// A shot at the holder's target of (power + MATK) x F as a spell.
class BuffMagicBullet : public BuffLauncher {
 public:
  void BuffEffect() override;
};
