/*
 * Default bodies of the battle interface: spell and death calls raise the context's own events,
 * and a hit goes straight to the victim's Damage.
 */
#include "units/BattleContext.h"

#include <utility>

#include "units/Figure.h"
#include "units/FigureStates.h"

FigureStates BattleContext::MakeStates(Figure& figure, FigureStateMachine& machine) {
  return MakeFigureStates(figure, machine);
}

void BattleContext::friendlyReleaseSpell(Figure& figure) { spell_.Invoke(&figure); }

void BattleContext::figureDie(Figure& figure) { death_.Invoke(&figure); }

void BattleContext::Hit(Figure& victim, HurtData hurt) { victim.Damage(std::move(hurt)); }
