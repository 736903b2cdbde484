#include "units/FigureStrike.h"

#include "units/Figure.h"

namespace FigureStrike {

HurtData CalculateHurtData(Figure& attacker) {
  HurtData hurt;
  hurt.m_Murderer = &attacker;
  hurt.m_Victim = attacker.m_Target;
  return hurt;
}

void Strike(Figure&) {}

}  // namespace FigureStrike
