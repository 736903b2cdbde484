// Draws by rank: the weighted rank roll and the per-rank draws of units, relics and consumables.
#include <array>

#include "battle/BattleManager.h"
#include "core/GameLog.h"
#include "engine/math/Random.h"

namespace {

constexpr int kRanks = 4;

// The list must not be empty, since the draw indexes it directly. The pointer returned points into
// the list itself, so it holds only until that vector changes.
template <class Config>
const Config* Pick(const std::vector<Config>& list) {
  return &list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

// Each pass draws a NORMAL entry first; it is the answer only for a rank outside 0-3.
template <class Config>
const Config* DrawByRank(int rank, const std::array<const std::vector<Config>*, kRanks>& lists, const char* kind) {
  const std::vector<Config>& normal = *lists[0];
  while (true) {
    // NORMAL is the last resort, so when it is empty the draw gives null even if the asked rank
    // has entries.
    if (normal.empty()) {
      GameLog(std::string(kind) + ": 普通列表为空，没有可抽的");
      return nullptr;
    }
    const Config* fallback = Pick(normal);
    if (rank == 0) return Pick(normal);
    if (rank < 1 || rank >= kRanks) return fallback;
    const std::vector<Config>& list = *lists[static_cast<std::size_t>(rank)];
    if (!list.empty()) return Pick(list);
    // An empty rank steps down by one: rank 3 with no legend and no epic entries ends up drawing
    // from list 1.
    --rank;
  }
}

}  // namespace

int BattleManager::GetRank(const engine::OrderedMap<RANK, int>& table) {
  return GetRank(table, engine::Random::Range(0, 100));
}

int BattleManager::GetRank(const engine::OrderedMap<RANK, int>& table, int roll) {
  // Running sums in map order; the rank keys are not read. Weights 60, 25, 10, 5 give 0, 60, 85,
  // 95, 100, so a roll of 87 falls between 85 and 95 and returns 2.
  std::array<int, kRanks + 1> bound{};
  int i = 0;
  for (const auto& [rank, weight] : table) {
    if (i >= kRanks) break;
    bound[static_cast<std::size_t>(i + 1)] = bound[static_cast<std::size_t>(i)] + weight;
    ++i;
  }
  for (; i < kRanks; ++i) bound[static_cast<std::size_t>(i + 1)] = bound[static_cast<std::size_t>(i)];
  for (std::size_t b = 0; b < kRanks - 1; ++b)
    if (bound[b] != bound[b + 1] && bound[b] <= roll && roll < bound[b + 1]) return static_cast<int>(b);
  // The last band has no upper limit: a roll past the total still gives 3 if that rank has weight,
  // and otherwise falls through to 0.
  if (bound[3] != bound[4] && roll >= bound[3]) return 3;
  return 0;
}

const FigureConfig* BattleManager::GetFigureConfig(int rank) const {
  return DrawByRank<FigureConfig>(rank, {&ListFigureNormal, &ListFigureRare, &ListFigureEpic, &ListFigureLegend}, "随从");
}

const SacredConfig* BattleManager::GetSacredConfig(int rank) const {
  return DrawByRank<SacredConfig>(rank, {&ListSacredNormal, &ListSacredRare, &ListSacredEpic, &ListSacredLegend}, "圣物");
}

const ConsumablesConfig* BattleManager::GetConsumablesConfig(int rank) const {
  return DrawByRank<ConsumablesConfig>(rank, {&ListNormal, &ListRare, &ListEpic, &ListLegend}, "消耗品");
}
