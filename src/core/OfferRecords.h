#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/data/OrderedMap.h"

// One offer slot's rank weights: RANK -> percent weight, NORMAL..LEGEND, for the rank draw.
struct optionProbabilityData {
  engine::OrderedMap<RANK, int> probability;

  template <class V>
  void Visit(V& v) {
    v("probability", probability);
  }
};

// The weights of every offer slot for one visit count.
struct EnterTimeProbabilityData {
  static constexpr int kSlots = 4;
  std::vector<optionProbabilityData> OptionProbabilityDatas = std::vector<optionProbabilityData>(kSlots);

  template <class V>
  void Visit(V& v) {
    v("OptionProbabilityDatas", OptionProbabilityDatas);
  }
};

// What is wrong with one rank weight table: errors (keys other than NORMAL..LEGEND in that order,
// negative weights) and warnings (weights summing to more than 100, which starves the last rank).
struct RankTableReport {
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
};
RankTableReport RankTableProblems(const engine::OrderedMap<RANK, int>& table);

// An offer's weight tables: at least one visit table, each visit table and the boss table with
// one table of four weights per offer slot. Lines are prefixed with where they were found.
RankTableReport OfferTableProblems(const std::vector<EnterTimeProbabilityData>& visits,
                                   const EnterTimeProbabilityData& boss,
                                   std::size_t slots = EnterTimeProbabilityData::kSlots);
