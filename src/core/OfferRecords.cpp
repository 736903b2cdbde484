/*
 * Checks rank weight tables and gathers readable lines for the problems found instead of stopping
 * at the first. OfferTableProblems passes each visit table and then the boss table to CheckVisit,
 * which runs RankTableProblems on every slot. Append puts the place in front of each line on the
 * way up, so a finding reads like "ProbabilityDatas[1][2]: weight -5 of rank 0 is negative".
 */
#include "core/OfferRecords.h"

namespace {

constexpr RANK kOrder[] = {RANK::NORMAL, RANK::RARE, RANK::EPIC, RANK::LEGEND};

void Append(RankTableReport& into, const RankTableReport& from, const std::string& where) {
  for (const std::string& e : from.errors) into.errors.push_back(where + ": " + e);
  for (const std::string& w : from.warnings) into.warnings.push_back(where + ": " + w);
}

void CheckVisit(RankTableReport& report, const EnterTimeProbabilityData& data, const std::string& where,
                std::size_t expected) {
  // A wrong slot count is reported once, and the slots that do exist are still checked.
  const std::size_t slots = data.OptionProbabilityDatas.size();
  if (slots != expected)
    report.errors.push_back(where + ": " + std::to_string(slots) + " slot tables, expected " + std::to_string(expected));
  for (std::size_t i = 0; i < slots; ++i)
    Append(report, RankTableProblems(data.OptionProbabilityDatas[i].probability), where + "[" + std::to_string(i) + "]");
}

}  // namespace

RankTableReport RankTableProblems(const engine::OrderedMap<RANK, int>& table) {
  RankTableReport report;
  std::string keys;
  // The size test catches a short table such as 0, 1, 2, whose entries all match kOrder and would
  // pass the loop.
  bool inOrder = table.size() == std::size(kOrder);
  long sum = 0;
  std::size_t i = 0;
  for (const auto& [rank, weight] : table) {
    if (!keys.empty()) keys += ", ";
    keys += std::to_string(static_cast<int>(rank));
    // The bound comes first so that a fifth entry does not read past the end of kOrder.
    if (i >= std::size(kOrder) || rank != kOrder[i]) inOrder = false;
    // Negative weights stay out of the sum so they cannot mask an excess: 60, 50, -20, 0 counts as
    // 110 and still gives the warning.
    if (weight < 0) report.errors.push_back("weight " + std::to_string(weight) + " of rank " +
                                            std::to_string(static_cast<int>(rank)) + " is negative");
    else sum += weight;
    ++i;
  }
  if (!inOrder) report.errors.push_back("ranks [" + keys + "], expected NORMAL..LEGEND [0, 1, 2, 3] in that order");
  if (sum > 100) report.warnings.push_back("weights sum to " + std::to_string(sum) + ", more than 100");
  return report;
}

RankTableReport OfferTableProblems(const std::vector<EnterTimeProbabilityData>& visits,
                                   const EnterTimeProbabilityData& boss, std::size_t slots) {
  RankTableReport report;
  if (visits.empty()) report.errors.push_back("ProbabilityDatas: no visit table");
  for (std::size_t i = 0; i < visits.size(); ++i)
    CheckVisit(report, visits[i], "ProbabilityDatas[" + std::to_string(i) + "]", slots);
  CheckVisit(report, boss, "BossProbabilityDatas", slots);
  return report;
}
