/*
 * Names the numbers that content records, run state and asset tables share. Several of these enums
 * key GameRoot's maps of icons, texts and colours (RANK, REWARD, ATTRIBUTE, DAMAGE_TYPE and
 * others), so a new member there may need a content entry too. The same word can carry different
 * numbers in two enums, so convert by name and not by cast. Zero is not a neutral value
 * everywhere: it is NOONE in TEAM but UNIT in ACTIVE_TARGET_TYPE.
 */
#pragma once

// The game's shared enumerations. Values are stored as integers in content and save files, so every
// member carries its number explicitly and none may be renumbered.
//
// Members that the game calls NULL are spelled NULL_: NULL is a macro in C++.

enum class TEAM { NOONE = 0, FRIEND = 1, ENEMY = 2, ALL = 3 };

enum class SHAPE { NORMAL = 0, BIG = 1 };

enum class GAME_MODE { CHAPTER = 0, TUTORIAL = 1, TOWER = 2 };

enum class GAME_TYPE {
  WAIT_START = 0,
  BATTLE = 1,
  WIN = 2,
  LOSE = 3,
  REWARD = 4,
  BATTLE_READY = 5,
  SELECT = 6,
  MAP = 7,
};

enum class RANK {
  NORMAL = 0,
  RARE = 1,
  EPIC = 2,
  LEGEND = 3,
  HERO_FOREST = 4,
  HERO_STONE = 5,
  SPECIAL = 6,
};

// ALL sits at 100, apart from the single attributes. Numbers 21 to 99 name nothing, so a loop
// counting up to ALL would pass through undefined values.
enum class ATTRIBUTE {
  MHP = 0,
  ATK = 1,
  CRT = 2,
  CRT_D = 3,
  ASPEED = 4,
  ARANGE = 5,
  DODGE = 6,
  DMG_ADD = 7,
  MATK = 8,
  MCOOL = 9,
  MCOOL_P = 10,
  MHP_P = 11,
  ATK_P = 12,
  ARANGE_P = 13,
  MATK_P = 14,
  MSHIELD = 15,
  MSPEED = 16,
  MSPEED_P = 17,
  P_REDUCE_INJURY = 18,
  M_REDUCE_INJURY = 19,
  VAMPIRE = 20,
  ALL = 100,
};

// A critical variant is its base plus one, but parity does not tell them apart: POISONING_CRITICAL
// is 3 and FIRE_CRI is 6. HEALING and NORMAL_BLOCK have no such partner.
enum class DAMAGE_TYPE {
  NORMAL = 0,
  NORMAL_CRITICAL = 1,
  POISONING = 2,
  POISONING_CRITICAL = 3,
  HEALING = 4,
  FIRE = 5,
  FIRE_CRI = 6,
  ICE = 7,
  ICE_CRI = 8,
  BLOOD = 9,
  BLOOD_CRI = 10,
  NORMAL_BLOCK = 11,
};

enum class DAMAGE_KIND { NORMAL = 0, MAGIC = 1, STATE = 2, SKILL = 3 };

// A unit's bond group.
enum class TRAMMELS {
  NULL_ = 0,
  士兵 = 1,
  射手 = 2,
  魔法师 = 3,
  平民 = 4,
  罪犯 = 5,
  野兽 = 6,
  龙 = 7,
  机械 = 8,
  学者 = 9,
  恶魔 = 10,
};

enum class ROOM_TYPE {
  EMPTY = 0,
  BATTLE_NORMAL = 1,
  BATTLE_ELITE = 2,
  SHOP = 3,
  ALTAR = 4,
  UNKNOWN = 5,
  BATTLE_SMALL_BOSS = 6,
  BATTLE_FINAL_BOSS = 7,
  BATTLE_IMAGE = 8,
  BATTLE_ONE = 9,
  TREASURE_CHEST = 10,
  BATTLE_CUSTOM = 11,
  BATTLE_COMBAT_POWER = 12,
  SELECT_SHOP = 13,
};

// Numbered separately from ROOM_TYPE: BATTLE_IMAGE is 1 here and 8 there, so a cast between the
// two picks a different room.
enum class UNKNOWN_ROOM_TYPE {
  NULL_ = 0,
  BATTLE_IMAGE = 1,
  BATTLE_ONE = 2,
  TREASURE_CHEST = 3,
  RECRUIT = 4,
  NEW_RECRUIT = 5,
  DISCOVERING_REMAINS = 6,
  MYSTERIOUS_MERCHANT = 7,
  SUPPLY_TOWN = 8,
};

enum class SYS_EVENT_TYPE {
  GET_RANDOM_CARD = 0,
  GET_RANDOM_SACRED = 1,
  TO_BATTLE = 2,
  ENTER_ALTAR = 3,
  SACRIFICE = 4,
  ENTER_SHOP = 5,
  SELECT_HERO = 6,
  ENTER_NEXT_ROOM = 7,
  ENTER_UNKNOWN = 8,
  ENTER_SELECTSHOP = 9,
  WORLD_SELECT = 10,
  GET_RANDOM_CONSUMABLES = 11,
  ENGRAVING_SELECT = 12,
  DIALOGUE = 13,
};

enum class REWARD {
  经验值 = 0,
  金币 = 1,
  随机卡牌 = 2,
  随机圣物 = 3,
  随机消耗品 = 4,
  复制随从 = 5,
  钻石 = 6,
  影子祝福 = 7,
  贪婪药剂 = 8,
};

enum class UI_CLOSE_EVENT {
  关闭 = 0,
  打开UI = 1,
  回到战斗结算 = 2,
  击败Boss对话结束 = 3,
  无行动 = 4,
};

enum class CHAPTER_TYPE { LOCK = 0, UNLOCK = 1, UNLOCK_START = 2, CLEAR = 3, NOT_OPEN = 4 };

// NULL_ is 10 here, not 0; a zero-initialised value means FIRST.
enum class POINT_CHECK_TYPE { FIRST = 0, NULL_ = 10 };

// BATTLE_READY_2 has a lower number than BATTLE_READY_1, so sorting by value does not follow the
// names.
enum class SACRED_EXECUTE_TYPE {
  SUSTAIN = 0,
  GET_GOLD = 1,
  PROMOTION = 2,
  BATTLE_END = 3,
  BATTLE_READY_2 = 4,
  BATTLE_READY_1 = 5,
  GET = 6,
  BATTLE_START = 7,
};

// Not interchangeable with SACRED_EXECUTE_TYPE: SUSTAIN is 0 in both, but GET is 5 here and 6
// there.
enum class SKILL_TYPE {
  SUSTAIN = 0,
  TIME = 1,
  DIE = 2,
  ATTACK = 3,
  WARCRY = 4,
  GET = 5,
  SURVIVAL = 6,
  OTHER_FIGURE_USE_MAGIC = 7,
  OTHER_FIGURE_DIE = 8,
};

enum class WARCRY_RANGE_TYPE { RANGE = 0, ALL_FRIEND = 1, SPECIAL = 2 };

enum class BUFF_EXECUTE_TYPE {
  NONE = 0,
  BUFF_TIME = 1,
  MAGIC = 2,
  SKILL = 3,
  BUFF_TRIGGER = 4,
  DIE = 5,
};

enum class BUFF_COMPOSITION_TYPE {
  NONE = 0,
  COVER = 1,
  COMPOSITION_ALL = 2,
  COMPOSITION_POWER = 3,
  COMPOSITION_TIME = 4,
  COVER_TIME = 5,
};

enum class FIGURE_TAG { SHOOTER = 0, AOE = 1, SINGLE_BURST = 2, RANGE_BURST = 3, TANK = 4 };

// SHOOTER is 1 here and 0 in FIGURE_TAG.
enum class ATTACK_TYPE { MELEE = 0, SHOOTER = 1 };

enum class DIE_EFFECT { NORMAL = 0, NORMAL_BIG = 1, ENEMY = 2, ENEMY_BIG = 3 };

enum class WARCRY_EFFECT { NORMAL = 0 };

enum class AREA_SHOW_TYPE { NORMAL = 0, HIDE = 1, LAUNCH_SKILL = 2 };

// Where a dragged unit would go if dropped now.
enum class PUT_TYPE { FALSE = 0, TILE = 1, UNIT = 2, BACK_TO_CARD = 3 };

enum class ACTIVE_TYPE { CLICK = 0, DRAG = 1 };

enum class ACTIVE_TARGET_TYPE { UNIT = 0, TILE = 1, NOONE = 2 };

enum class BULLET_MOVE_TYPE { MOVE_TO_TARGET = 0, FOWARD = 1 };

enum class UNIT_TYPE { CARD = 0, FIGURE = 1 };

enum class BATTLE_TYPE { NORMAL = 0, COUNTDOWN = 1 };
