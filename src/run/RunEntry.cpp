/*
 * Starts and continues chapter and tower runs by setting the shared state in GameRoot and the
 * current save and then loading a scene. Both continue paths go through LoadRun first, and go on
 * just when the save reports itself loaded. A new tower run clears that same flag instead.
 */
#include "run/RunEntry.h"

#include <filesystem>

#include "core/GameRoot.h"
#include "core/SystemSL.h"
#include "engine/core/World.h"
#include "engine/data/Files.h"

namespace run_entry {

namespace {

constexpr const char* kTowerScene = "Battle_Tower";

// The parts are joined as plain text, so the folder constant has to bring its own separators.
std::string Folder(const char* folder) {
  const std::string path = engine::Files::DataPath() + folder;
  engine::Files::CreateDirectories(path);
  return path;
}

}  // namespace

std::string TowerPath() { return Folder(SystemSL::kTowerFolder) + "TowerLevel_Save.json"; }

bool IsStoryPath(const std::string& path) {
  namespace fs = std::filesystem;
  if (path.empty()) return false;
  fs::path folder = fs::path(engine::Files::DataPath() + SystemSL::kStoryFolder).lexically_normal();
  // A path ending in a separator has no file name: "a/runs/" becomes "a/runs" here, which equals
  // the parent of "a/runs/x.json". Without this step no file would match.
  if (!folder.has_filename()) folder = folder.parent_path();
  // Normalising resolves ".." first, so "a/runs/../x.json" does not match, and neither does a file
  // in a subfolder.
  return fs::path(path).lexically_normal().parent_path() == folder;
}

bool LoadRun() {
  GameRoot* root = GameRoot::Instance.get();
  SystemSL* save = CurrentSave();
  if (!root || !save) return false;
  save->LoadLevelData();
  root->IsTestMode = false;
  return save->IsLoad;
}

bool ContinueChapter(std::string& problem) {
  if (!LoadRun()) {
    problem = "存档无法读取，请开始新游戏";
    return false;
  }
  GameRoot* root = GameRoot::Instance.get();
  SystemSL* save = CurrentSave();
  // Area counts from 0, so the message below adds 1: area 2 is shown as chapter 3.
  const int area = save->playerLevelData.Area;
  const std::string* scene = root->AreaSceanName.Get(area);
  if (!scene) {
    // LoadRun left this true; it is cleared so that a refused run does not stay marked as loaded.
    save->IsLoad = false;
    problem = "存档的章节 " + std::to_string(area + 1) + " 不存在，请开始新游戏";
    return false;
  }
  root->CurrentArea = area;
  engine::LoadScene(*scene);
  return true;
}

void NewTowerGame() {
  GameRoot* root = GameRoot::Instance.get();
  SystemSL* save = CurrentSave();
  if (!root || !save) return;
  save->PointCheckAdd(153, "first_active_tower", POINT_CHECK_TYPE::FIRST);
  engine::LoadScene(kTowerScene);
  root->GameMode = GAME_MODE::TOWER;
  root->IsTestMode = false;
  save->IsLoad = false;
}

bool ContinueTowerGame() {
  if (!LoadRun()) return false;
  engine::LoadScene(kTowerScene);
  return true;
}

}  // namespace run_entry
