#pragma once
// Reading a run back from the game's log, for the end-to-end tests.
#include <regex>
#include <string>
#include <vector>

namespace e2e {

// The gold entries of the result panels in a log ("Victory 奖励: 金币 20 ..."), in order.
inline std::vector<int> PanelGoldEntries(const std::string& out) {
  std::vector<int> entries;
  const std::regex panel("(Victory|Lose) 奖励:([^\n]*)");
  const std::regex coins("金币 (\\d+)");
  for (auto it = std::sregex_iterator(out.begin(), out.end(), panel); it != std::sregex_iterator(); ++it) {
    const std::string items = (*it)[2];
    for (auto c = std::sregex_iterator(items.begin(), items.end(), coins); c != std::sregex_iterator(); ++c)
      entries.push_back(std::stoi((*c)[1]));
  }
  return entries;
}

// All the gold the result panels of a log showed.
inline int PanelGold(const std::string& out) {
  int gold = 0;
  for (int entry : PanelGoldEntries(out)) gold += entry;
  return gold;
}

// How often a text shows in a log.
inline int Count(const std::string& out, const std::string& part) {
  int n = 0;
  for (std::size_t at = out.find(part); at != std::string::npos; at = out.find(part, at + part.size())) ++n;
  return n;
}

// The log's lines, in order.
inline std::vector<std::string> Lines(const std::string& out) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(out.substr(start, end - start));
  if (start < out.size()) lines.push_back(out.substr(start));
  return lines;
}

}  // namespace e2e
