#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/ComponentCast.h"

namespace {

using engine::Component;
using engine::ComponentCast;

struct Marker {
  virtual ~Marker() = default;
  int mark = 7;
};
struct Shared : virtual Marker {};

template <int N>
struct Plain : Component {
  int n = N;
};
template <int N>
struct MarkedAfter : Component, Marker {};  // the other part lies after the component
template <int N>
struct MarkedBefore : Marker, Component {};  // and before it
template <int N>
struct Diamond : Component, Shared, virtual Marker {};  // one Marker, reached two ways, virtually
template <int N>
struct Deeper : Plain<N % 4> {};

template <int... N>
std::vector<std::unique_ptr<Component>> Make(std::integer_sequence<int, N...>) {
  std::vector<std::unique_ptr<Component>> all;
  (all.push_back(std::make_unique<Plain<N>>()), ...);
  (all.push_back(std::make_unique<MarkedAfter<N>>()), ...);
  (all.push_back(std::make_unique<MarkedBefore<N>>()), ...);
  (all.push_back(std::make_unique<Diamond<N>>()), ...);
  (all.push_back(std::make_unique<Deeper<N>>()), ...);
  return all;
}

template <class T>
void ExpectAsDynamicCast(Component* c) {
  EXPECT_TRUE(ComponentCast<T>(c) == dynamic_cast<T*>(c)) << typeid(*c).name() << " as " << typeid(T).name();
}

template <class... T>
void ExpectAllAsDynamicCast(const std::vector<std::unique_ptr<Component>>& all) {
  for (const auto& owned : all) (ExpectAsDynamicCast<T>(owned.get()), ...);
}

}  // namespace

// 200 classes, more than a table holds, asked in turn about targets they have and lack, again and in
// other orders: the kept answers, those of classes whose home another took, and the casts of classes
// that found no room are all dynamic_cast's.
TEST(ComponentCast, AnswersAsDynamicCastForManyClasses) {
  std::vector<std::unique_ptr<Component>> all = Make(std::make_integer_sequence<int, 40>{});
  std::mt19937 shuffle(5);
  for (int round = 0; round < 4; ++round) {
    ExpectAllAsDynamicCast<Plain<0>, const Plain<1>, Deeper<6>, MarkedAfter<3>, const MarkedBefore<2>, Marker,
                           const volatile Marker, Shared, const Diamond<9>, Component, const Component>(all);
    if (round == 0) std::reverse(all.begin(), all.end());
    else std::shuffle(all.begin(), all.end(), shuffle);
  }
  // The cast reaches the part itself, wherever it lies; classes without it get none, however often asked.
  int marked = 0;
  for (int round = 0; round < 3; ++round)
    for (const auto& owned : all)
      if (Marker* m = ComponentCast<Marker>(owned.get())) {
        EXPECT_EQ(m->mark, 7);
        ++marked;
      } else {
        EXPECT_EQ(dynamic_cast<Marker*>(owned.get()), nullptr);
      }
  EXPECT_EQ(marked, 3 * 120);
}
