#pragma once
#include <string>

// Starting and continuing runs, shared by the hall and chapter selection.
namespace run_entry {

// <data folder>/TowerLevelGameSave/TowerLevel_Save.json, the folder made when missing.
std::string TowerPath();
// Whether a path names a file directly in the chapter run folder.
bool IsStoryPath(const std::string& path);

// Reads the run save at the current path (the test mode ends either way); false when there is none
// or it cannot be read.
bool LoadRun();
// Loads the run save and opens its chapter. False with the player's message when it cannot.
bool ContinueChapter(std::string& problem);
// A new tower run: counted, then its scene.
void NewTowerGame();
// Loads the tower save and opens the tower; false when it cannot be read.
bool ContinueTowerGame();

}  // namespace run_entry
