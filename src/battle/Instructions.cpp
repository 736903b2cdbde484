/*
 * Runs the instructions that append units and relics to the game root's base pools, and builds
 * them from stored JSON by type name. Each pool instruction needs a live GameRoot and pushes
 * copies without looking for duplicates, so running one twice adds its entries twice.
 */
#include "battle/Instructions.h"

#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "core/TypedJson.h"
#include "engine/data/Assets.h"

namespace {
GameRoot* Root() {
  GameRoot* root = GameRoot::Instance.get();
  if (!root) GameLog("没有 GameRoot，奖池指令跳过");
  return root;
}
}  // namespace

void AddFigureConfigItemToPool::execute() {
  GameRoot* root = Root();
  if (!root) return;
  // The leading :: picks the library type, because the string member of the same name hides it
  // inside this class.
  auto library = engine::Assets::Load<::FigureLibConfig>(FigureLibConfig);
  if (!library) {
    GameLog("未知的随从库 " + FigureLibConfig);
    return;
  }
  for (const auto& [id, config] : library->dic)
    if (config.IsEnemy == IsEnemy) root->figurePoolBase.push_back(config);
}

void AddFigureToPool::execute() {
  GameRoot* root = Root();
  if (!root) return;
  // An id that the library does not hold is skipped without a log line, and the rest of the list
  // still goes in.
  for (int id : AddCardList)
    if (const FigureConfig* config = root->FigureLibConfig.Get(id)) root->figurePoolBase.push_back(*config);
}

void AddSacredConfigToPool::execute() {
  GameRoot* root = Root();
  if (!root) return;
  auto library = engine::Assets::Load<::SacredLibConfig>(LibConfig);
  if (!library) {
    GameLog("未知的圣物库 " + LibConfig);
    return;
  }
  for (const auto& [id, config] : library->dic) root->SacredPoolBase.push_back(config);
}

void AddSacredToPool::execute() {
  GameRoot* root = Root();
  if (!root) return;
  for (int id : AddList)
    if (const SacredConfig* config = root->SacredLibConfig.Get(id)) root->SacredPoolBase.push_back(*config);
}

// Each string equals the TypeName of the class it makes, so a written instruction can be read
// back. A new instruction class needs its own line here.
std::unique_ptr<InstructBase> MakeInstruction(std::string_view type) {
  if (type == "AddFigureConfigItemToPool") return std::make_unique<AddFigureConfigItemToPool>();
  if (type == "AddFigureToPool") return std::make_unique<AddFigureToPool>();
  if (type == "AddSacredConfigToPool") return std::make_unique<AddSacredConfigToPool>();
  if (type == "AddSacredToPool") return std::make_unique<AddSacredToPool>();
  if (type == "InstructBase") return std::make_unique<InstructBase>();
  return nullptr;
}

void JsonWrite(engine::ordered_json& out, const std::shared_ptr<InstructBase>& instruction) {
  WriteTypedJson(out, instruction);
}

bool JsonRead(const engine::ordered_json& in, std::shared_ptr<InstructBase>& instruction) {
  return ReadTypedJson(in, instruction, MakeInstruction, [](const std::string* type) {
    if (type) GameLog("未知的奖池指令 " + *type);
  });
}
