#pragma once
#include <vector>

#include "core/Enums.h"
#include "engine/math/Vector3.h"
#include "tilemap/TileEntity.h"

class Figure;

// What the battle manager and the battlefield need of a unit. The unit component implements it;
// the manager's lists hold units through it (engine::InterfaceRef<IFigure>).
class IFigure : public tilemap::ITileOccupant {
 public:
  // The configuration id (FigureConfig::ID).
  virtual int ConfigID() const = 0;
  virtual SHAPE Shape() const = 0;
  virtual engine::Vector3 Position() const = 0;
  // The tiles the unit covers; null entries are free slots.
  virtual const std::vector<tilemap::TileEntity*>& OccupiedTiles() const = 0;
  // The current attack range (ARANGE).
  virtual float AttackRange() const = 0;
  // One hit through the unit's damage pipeline: power, type NORMAL, no attacker, dodgeable,
  // kind MAGIC, no carried skills. Like every hit it acts only in the BATTLE phase.
  virtual void TakeMagicHit(float power) = 0;
  // The unit component itself, without a cast; none for any other implementer.
  virtual Figure* AsFigure() { return nullptr; }
};
