#pragma once
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "tilemap/Randomizer.h"

namespace tilemap {

namespace ListExtensions {

// An element at a uniform index; none without a list, a generator, or elements.
template <class T>
const T* Random(const std::vector<T>* list, IRandomizer* randomizer) {
  if (!list || !randomizer || list->empty()) return nullptr;
  const int count = static_cast<int>(list->size());
  const int i = randomizer->Next(0, count);
  if (i < 0 || i >= count) return nullptr;  // a generator out of its range picks nothing
  return &(*list)[static_cast<std::size_t>(i)];
}

// Each step moves an element drawn from the not yet moved ones to the front.
template <class T>
void Shuffle(std::vector<T>* list, IRandomizer* randomizer) {
  if (!list || !randomizer) return;
  const int count = static_cast<int>(list->size());
  for (int i = 0; i < count; ++i) {
    int at = randomizer->Next(i, count);
    if (at < i || at >= count) at = i;
    T value = std::move((*list)[static_cast<std::size_t>(at)]);
    list->erase(list->begin() + at);
    list->insert(list->begin(), std::move(value));
  }
}

}  // namespace ListExtensions

namespace EnumerableExtensions {

// One element a line, without a newline after the last.
template <class Sequence>
std::string ToColumn(const Sequence& sequence) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  for (const auto& e : sequence) out << e << '\n';
  std::string text = out.str();
  if (!text.empty()) text.pop_back();
  return text;
}

}  // namespace EnumerableExtensions
}  // namespace tilemap
