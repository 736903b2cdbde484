#pragma once
#include <string>
#include <vector>

#include "core/FigureConfig.h"

// One skill of a hero as its panels show it; a passive skill has no level (-1).
struct HeroSkillEntry {
  std::string name;
  std::string introduction;
  std::string icon;
  int level = -1;
  bool active = false;
};

// The hero's active skills in order, then its passive skills; an id the skill libraries lack is
// logged and left out, so it gets no slot.
std::vector<HeroSkillEntry> HeroSkillEntries(const FigureConfig& config);
