#pragma once
#include "units/HurtData.h"

class Figure;

// The attacker's half of an ordinary attack, run on the attack animation's hit event.
namespace FigureStrike {

// One hit of the attacker against its current m_Target; without one the bonuses that read the
// target are skipped.
HurtData CalculateHurtData(Figure& attacker);

// Rolls the hit, runs the on-strike rewards and delivers it (bullet, direct hit, multi-shot, area
// strike or cleave), then the attack procs. Nothing without a target.
void Strike(Figure& attacker);

}  // namespace FigureStrike
