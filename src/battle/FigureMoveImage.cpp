/*
 * Builds the drag preview as a child object with a looping idle skeleton and recolours it through
 * a property block. The name overload resolves the data and hands it on, so both share one
 * teardown and rebuild.
 */
#include "battle/FigureMoveImage.h"

#include "core/GameLog.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/World.h"

void FigureMoveImage::CreateSkeleton(TEAM team, const std::string& skeletonName) {
  std::shared_ptr<const engine::SkeletonData> data = engine::SkeletonData::Load(skeletonName);
  // Null data still goes on to the other overload, which removes the old skeleton and builds no
  // new one.
  if (!data) GameLog("拖动图像: 未知骨骼 " + skeletonName);
  CreateSkeleton(team, std::move(data));
}

void FigureMoveImage::CreateSkeleton(TEAM team, std::shared_ptr<const engine::SkeletonData> data) {
  if (engine::GameObject* old = skeletonAnimation.get()) {
    old->SetActive(false);  // out of this frame's drawing already
    engine::Destroy(old);
  }
  skeletonAnimation = nullptr;
  meshRenderer = nullptr;
  if (!data) return;

  engine::GameObject* go = engine::NewObject("Skeleton", transform());
  go->transform()->SetPosition(transform()->position() + engine::Vector3{0.f, 0.01f, 0.09000002f});
  go->transform()->SetLocalEulerAngles({80.f, 0.f, 0.f});
  go->transform()->SetLocalScale({team == TEAM::FRIEND ? 0.5f : -0.5f, 0.5f, 0.5f});
  engine::SkeletonAnimation* view = go->AddComponent<engine::SkeletonAnimation>();
  view->SetSkeletonData(std::move(data));
  view->state().SetAnimation(0, "idle", true);
  skeletonAnimation = go;
  meshRenderer = view;
  mpb = engine::MaterialPropertyBlock{};
  // The id has to be set before ChangeColor, which writes and reads the block under it.
  fillColor = engine::MaterialPropertyBlock::PropertyToID("_Black");
  mpb.SetColor(fillColor, view->black());
  ChangeColor({1.f, 0.f, 0.f, 1.f});
}

// With no skeleton the colour stays in the block alone, and the next CreateSkeleton starts from
// red again.
void FigureMoveImage::ChangeColor(engine::Color color) {
  mpb.SetColor(fillColor, color);
  if (engine::SkeletonAnimation* view = meshRenderer.get()) view->SetBlack(mpb.GetColor(fillColor));
}
