#pragma once
// A chapter 1 run on seed 7 continued with a hand of the test's choosing, and its first battle room,
// for the end-to-end tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "GameProcess.h"
#include "ScriptSteps.h"
#include "core/PlayerRecords.h"
#include "engine/data/Files.h"

namespace e2e {

inline std::string ChapterOneSave(const std::string& data) { return data + "/storyLevelGameSave/Chapter1_Save.json"; }

// A first session takes the hero and leaves on the map (seed 7 draws the six-layer map); the run save
// then holds the hero, the young dragon and the heavy guard, and whatever `edit` gives it. Call it
// through ASSERT_NO_FATAL_FAILURE.
inline void StartChapterOneRun(const std::string& data, const std::string& script,
                               const std::function<void(PlayerLevelData&)>& edit = {}) {
  std::filesystem::remove_all(data);
  Steps start;
  start.Chapter(1).PickHero().Do("wait Room0_0").Do("quit");
  std::ofstream(script) << start.text();
  const GameRun first = RunGame("--headless --scene ChapterSelect --frames 3000 --seed 7 --script " + script + " --data-dir " + data, "", true);
  ASSERT_EQ(first.code, 0) << first.out;
  PlayerLevelData run;
  ASSERT_EQ(engine::Files::LoadJsonFile(ChapterOneSave(data), run), engine::LoadResult::Ok) << first.out;
  run.PlayerCardList = {run.PlayerHeroID, 14, 6};
  if (edit) edit(run);
  ASSERT_TRUE(engine::Files::SaveJsonFile(ChapterOneSave(data), run));
}

// A placed unit dragged with the mouse; then a tap on an empty spot closes the unit info panel that
// the press opened.
inline void DragUnit(Steps& s, int x0, int y0, int x1, int y1) {
  s.Drag(x0, y0, x1, y1).Do("down 700 660", 10).Do("up 700 660");
}

// Into the first battle room; the three cards go onto the field, the rightmost first (the hand closes
// up after each): the guard in front, the hero and the dragon behind.
inline Steps IntoTheFirstRoom() {
  Steps s;
  s.Chapter(1).ContinueRun().Press("Room0_0");
  s.PlaceCard(675, 431, 346, 300);
  s.PlaceCard(595, 446, 287);
  s.PlaceCard(515, 372, 316);
  return s;
}

// The guard moves to a free tile, the hero and the dragon trade places, the guard goes back into the
// hand and from there onto the field again.
inline void MoveSwapAndBackToTheHand(Steps& s) {
  DragUnit(s, 431, 346, 480, 410);
  DragUnit(s, 446, 287, 372, 316);
  DragUnit(s, 495, 352, 495, 660);  // the guard where it now stands, down into the hand
  s.PlaceCard(515, 560, 350);
}

}  // namespace e2e
