#include "units/Figure.h"

// The defender's half of a hit. To be filled by the damage pipeline.
void Figure::AttackAction() {}
void Figure::Damage(::HurtData) {}
void Figure::BeforeUattackedAction(const ::HurtData&) {}
void Figure::DodgeAction() {}
float Figure::CalculateDamage(::HurtData) { return 0.f; }
void Figure::UnattackBuff(const ::HurtData&, float) {}
void Figure::MurdererActive(const ::HurtData&) {}
