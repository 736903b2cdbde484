#pragma once

// The slots of a unit's sustained-effect table (Figure::m_BuffList) that code reads. A passive effect
// of id N adds its five arguments into slot N; a1..a5 are the slot's arg1..arg5. A slot is active when
// the argument its reader tests is above 0 (as a rule a1). Slots 64 and 169 are written by relics and
// read by nothing; slots not listed are read by no code.
namespace Slot {
constexpr int FlatBlock = 0;             // a1 flat block of NORMAL-kind damage
constexpr int ChanceAttackBonus = 2;     // a1 chance, a2 flat attack bonus
constexpr int MultiShot = 4;             // a1 bullets, a2 % power
constexpr int EdgeTileBonus = 5;         // a1 % attack bonus on a battlefield-edge tile
constexpr int ChargeBullet = 6;          // a1 chance of a charge bullet
constexpr int AreaStrike = 7;            // a1 %, a2 armed: one melee area strike (hero skill)
constexpr int Cleave = 8;                // a1 % cleave to adjacent enemies
constexpr int CounterMhp = 25;           // a1 % of MHP: counterattack
constexpr int SurvivalGold = 29;         // a1 gold if the unit survives the settlement
constexpr int OnHit33 = 33;              // a1 chance, a2 a3: on-hit entry 33
constexpr int OnHit37 = 37;              // a1 chance, a2: on-hit entry 37
constexpr int ChanceBonusEffect32 = 38;  // a1 chance, a2 attack bonus and effect 32 on the target
constexpr int BonusVsBuff5 = 39;         // a1 % bonus against targets with buff 5
constexpr int HealPerStrike = 40;        // a1 heal per strike
constexpr int LowHpEffect50 = 48;        // a1 % HP threshold, a2 a3: effect 50 once
constexpr int ExtraStrikes = 56;         // a1 chance, a2 extra strikes per volley
constexpr int OnHit57 = 57;              // a2 duration: on-hit entry 57
constexpr int CannotMove = 59;           // a1: cannot move
constexpr int AtkPerOddHit = 60;         // a1 ATK per hit dealt of an odd damage type
constexpr int HealOnDodge = 61;          // a1 % of MHP healed on a dodge
constexpr int BonusPerAbnormal = 62;     // a1 % per abnormal state on the target
constexpr int CounterRepeats = 63;       // a1 extra counterattack repeats
constexpr int KillReward = 65;           // a1 ASPEED_P and a2 % heal on a kill
constexpr int Luck = 66;                 // a1 luck, added to every chance test on the table
constexpr int Revives = 69;              // a1 revives left
constexpr int OnAllySpell = 70;          // a1 ATK, a2 MHP when an ally casts
constexpr int StrikeCost = 71;           // a1 ATK, a2 ASPEED_P, a3 HP cost per strike
constexpr int OnAllyDeathMhp = 73;       // a1 MHP and heal on an ally's death
constexpr int LowHpCritA = 76;           // a1 % HP threshold, a2 crit damage bonus
constexpr int CountedLifeSteal = 78;     // a1 strikes left, a2 %
constexpr int ArmLifeSteal = 79;         // a1 chance, a2 extra strikes, a3 %: arms CountedLifeSteal
constexpr int Stunned = 80;              // a1: stunned
constexpr int ControlResistance = 81;    // a1 control resistance %
constexpr int StunAttacker = 82;         // a1 chance, a2 duration
constexpr int AspeedPerOddHit = 85;      // a1 ASPEED_P per hit dealt of an odd damage type
constexpr int OnHit86 = 86;              // a2: on-hit entry 86
constexpr int Vulnerable = 87;           // a1: takes 1.2 times damage
constexpr int FlatAttackBonus = 90;      // a1 flat attack bonus
constexpr int OnAllyDeathAtk = 92;       // a1 ATK on an ally's death
constexpr int StrikeCostAtk = 95;        // a1 ATK, a2 HP cost per strike
constexpr int AtkPerHpRise = 96;         // a1 ATK per HP rise
constexpr int LowHpCritB = 97;           // a1 % HP threshold, a2 crit damage bonus
constexpr int AspeedPerStrike = 98;      // a1 ASPEED_P per strike
constexpr int Spread = 99;               // a1: stuns and converted effects reach neighbours; wider spells
constexpr int PotionExtraA = 100;        // potion extras
constexpr int PotionExtraB = 101;
constexpr int BlockToMhp = 103;          // a1 % of blocked damage added to MHP
constexpr int CounterFlat = 105;         // a1 flat counterattack
constexpr int LowHpFrenzy = 107;         // a1 % threshold, a2 ATK, a3 ASPEED_P, a4 state
constexpr int OnHit108 = 108;            // a1 chance: on-hit entry 108
constexpr int BonusVsBuff114 = 109;      // a1 % bonus against targets with buff 114
constexpr int HealWhenHit = 110;         // a1 chance, a2 % of MHP healed when hit
constexpr int ChanceBonusOnHit57 = 112;  // a1 chance, a2 attack bonus, a3: on-hit entry 57
constexpr int LowHpRecharge = 117;       // a1 % threshold, a2 a3 a4 a5: effects 102 and 174 once
constexpr int LastHeir = 119;            // a1 ATK, a2 MHP, a3 ASPEED_P when the last "巴德的子嗣" dies
constexpr int SummonOnEnemyDeath = 122;  // a4 argument of effect 174, a5 armed
constexpr int ExtraMagicWaves = 127;     // a1 chance, a2 extra waves of MAGIC buffs
constexpr int HitMarker = 129;           // a1: charging of MAGIC and SKILL buffs paused
constexpr int StunAdjacent = 131;        // a1 chance, a2 duration: stun adjacent enemies
constexpr int AtkPerHit = 133;           // a1 ATK per hit dealt
constexpr int Iced = 137;                // a1: iced
constexpr int Frozen = 138;              // a1: frozen
constexpr int CritVsAbnormal = 139;      // a1 % crit bonus against abnormal states
constexpr int OnHit140 = 140;            // a1 exactly 1: on-hit entry 140
constexpr int BladeStorm = 146;          // a1 strikes, a2 %, a3 counter
constexpr int OnHit152 = 152;            // a1: on-hit entry 152
constexpr int Invulnerable = 161;        // a1: invulnerable
constexpr int CopyCardAtSettlement = 164;  // a1: a surviving unit adds a copy of its card
constexpr int OnHit165 = 165;            // a1 chance, a2: on-hit entry 165
constexpr int CounterAtk = 173;          // a1 % of ATK: counterattack
constexpr int OnHit175 = 175;            // a2: on-hit entry 175
constexpr int CannotAttack = 180;        // a1: cannot attack
constexpr int AspeedOnDodge = 181;       // a1 ASPEED_P on a dodge
constexpr int GoldPerEnemyDeath = 182;   // a1 gold per enemy death
}  // namespace Slot
