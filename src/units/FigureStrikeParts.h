#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "units/HurtData.h"

class Figure;
class BulletBase;
class PSEffectBase;

// The pieces of a strike that the delivery and the procs share.
namespace FigureStrike::detail {

// A pooled bullet of the template, placed at the attacker plus the battle's bullet offset; null
// when the battle makes none.
BulletBase* TakeBullet(const Figure& attacker, const std::string& templ);
// An effect of the template at the point, from the unit's battle; null when the battle makes none.
PSEffectBase* PlayEffect(const Figure& unit, const std::string& templ, engine::Vector3 position);
// The active template of a passive-skill configuration, or null when it has none.
const std::string* ActiveTemplate(int passiveId);

// The charge, blade storm and stun aura of a strike that reached them.
void RunProcs(Figure& attacker, const HurtData& hurt, const engine::Ref<Figure>& target);

}  // namespace FigureStrike::detail
