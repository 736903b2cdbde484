/*
 * Times turning a save-sized struct into JSON text and back, and two number formatters. Each type
 * lists its fields once in Visit, which passes every name with a reference to its field, so one
 * list serves both writing and reading.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "engine/data/Format.h"
#include "engine/data/Json.h"

using namespace engine;

namespace {

struct BuffData {
  int arg1 = 1, arg2 = 2, arg3 = 3, arg4 = 4, arg5 = 5;
  template <class V>
  void Visit(V& v) {
    v("arg1", arg1);
    v("arg2", arg2);
    v("arg3", arg3);
    v("arg4", arg4);
    v("arg5", arg5);
  }
};

// About the size of a run save.
struct Save {
  int GoldSet = 120;
  std::vector<int> PlayerCardList = std::vector<int>(30, 1001);
  std::vector<Vector2> PlayerSacredList = std::vector<Vector2>(20, Vector2{3.f, 1.f});
  // The two arrays hold 2 x 20 x 5 = 200 integers, more than the card and sacred lists together.
  std::array<BuffData, 20> PlayerBuff{};
  std::array<BuffData, 20> EnemyBuff{};
  std::string currentRoomConfig = "Area1_Map";
  Vector2 currentRoomPos{2.f, 3.f};
  template <class V>
  void Visit(V& v) {
    v("GoldSet", GoldSet);
    v("PlayerCardList", PlayerCardList);
    v("PlayerSacredList", PlayerSacredList);
    v("PlayerBuff", PlayerBuff);
    v("EnemyBuff", EnemyBuff);
    v("currentRoomConfig", currentRoomConfig);
    v("currentRoomPos", currentRoomPos);
  }
};

void BM_SaveToText(benchmark::State& state) {
  Save s;
  for (auto _ : state) benchmark::DoNotOptimize(ToJsonText(s, false));
}
BENCHMARK(BM_SaveToText);

void BM_SaveFromText(benchmark::State& state) {
  std::string text = ToJsonText(Save{}, false);
  for (auto _ : state) {
    // A fresh target for each pass, so building its default lists is timed along with the parsing.
    Save s;
    benchmark::DoNotOptimize(FromJsonText(text, s));
  }
}
BENCHMARK(BM_SaveFromText);

void BM_FormatGeneral(benchmark::State& state) {
  float v = 1234.5678f;
  for (auto _ : state) benchmark::DoNotOptimize(Format::General(v));
}
BENCHMARK(BM_FormatGeneral);

void BM_FormatFixed(benchmark::State& state) {
  // 0.125 is 1/8, exact in binary, and lies halfway between 0.12 and 0.13.
  double v = 0.125;  // an exact tie: the slow path
  for (auto _ : state) benchmark::DoNotOptimize(Format::Fixed(v, 2));
}
BENCHMARK(BM_FormatFixed);

}  // namespace
