#include "battle/AreaContrl.h"

#include "core/GameLog.h"
#include "core/GameRoot.h"

void AreaContrl::Init() {
  GameRoot* root = GameRoot::Instance.get();
  if (!root) {
    GameLog("没有 GameRoot，区域奖池未填充");
    return;
  }
  // The pools live on the game root across scenes: both ways start from empty pools, so an
  // area's draws never repeat or mix in entries left by an earlier visit.
  root->figurePoolBase.clear();
  root->SacredPoolBase.clear();
  if (UseGlobalPool) {
    for (int id : root->FigurePoolGlobal)
      if (const FigureConfig* config = root->GetFigureConfig(id)) root->figurePoolBase.push_back(*config);
    for (int id : root->SacredPoolGlobal)
      if (const SacredConfig* config = root->SacredLibConfig.Get(id)) root->SacredPoolBase.push_back(*config);
    return;
  }
  for (const auto& instruction : ExecuteList)
    if (instruction) instruction->Init();
}
