/*
 * Puts floating texts on the battle's canvas. The three public creators choose text, colour and
 * offset, and all end in Show, which takes a label from the pool, projects the world position
 * through the main camera into the label parent's units, and restarts the label's animation. Any
 * of them can return null when the pool gives no label, so callers must allow for that.
 */
#include "units/FlyStringPool.h"

#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

enum class Offset { Normal, Dot, Cri };

struct DamageLook {
  const char* prefix;
  Offset offset;
  float sizeFactor;
};

DamageLook LookOf(DAMAGE_TYPE type) {
  switch (type) {
    case DAMAGE_TYPE::NORMAL_CRITICAL: return {"<sprite=13>", Offset::Cri, 1.2f};
    case DAMAGE_TYPE::POISONING: return {"<sprite=18>", Offset::Dot, 1.f};
    case DAMAGE_TYPE::HEALING: return {"<sprite=12>", Offset::Cri, 1.f};
    case DAMAGE_TYPE::FIRE: return {"<sprite=16>", Offset::Dot, 1.f};
    case DAMAGE_TYPE::ICE: return {"<sprite=17>", Offset::Dot, 1.f};
    case DAMAGE_TYPE::BLOOD: return {"<sprite=19>", Offset::Dot, 1.f};
    case DAMAGE_TYPE::NORMAL_BLOCK: return {"<sprite=20>", Offset::Normal, 1.f};
    default: return {"", Offset::Normal, 1.f};  // NORMAL and the critical damage over time
  }
}

engine::Vector2 XY(engine::Vector3 v) { return {v.x, v.y}; }

}  // namespace

void FlyStringPool::Awake() {
  // A parent assigned beforehand wins; otherwise the labels hang under the pool itself.
  if (!m_parent) m_parent = transform();
  Initialized(true);
}

engine::Vector2 FlyStringPool::ScreenPoint(engine::Vector3 world) const {
  engine::Camera* cam = engine::Camera::main();
  engine::Transform* parent = m_parent.get();
  engine::RectTransform* rect = parent ? parent->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
  engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (!cam || !rect || !canvas) {
    // Logged once per pool, as this can run for every text; the flag is mutable because the method
    // is const.
    if (!warnedCamera_) GameLog("飘字缺少主摄像机或画布，显示在原点");
    warnedCamera_ = true;
    // Show still adds its offset, so a plain number then appears at (0, 70), not at the exact
    // origin.
    return {};
  }
  // The camera's point is on the 720-high reference screen; the canvas may be wider.
  engine::Vector3 s = cam->WorldToScreenPoint(world);
  engine::Vector2 canvasPt = canvas->ScreenToCanvas(engine::Canvas::ReferenceToScreen({s.x, s.y}));
  return rect->CanvasToLocal(canvasPt);
}

FlyStringBase* FlyStringPool::Show(const std::string& text, float size, const GameColor* color,
                                   engine::Vector3 position, engine::Vector2 offset) {
  FlyStringBase* item = Get();
  if (!item) return nullptr;  // the pool logged it
  engine::Transform* t = item->transform();
  // Must come before the placing, since the local position set below is measured from this parent.
  if (m_parent && t->parent() != m_parent.get()) t->SetParent(m_parent.get());
  if (engine::Text* label = item->TextLabel.get()) {
    label->text = text;
    if (color) label->color = *color;
  }
  // The offset is added after the projection, in canvas units, so the camera's distance or zoom
  // does not change it.
  engine::Vector2 at = ScreenPoint(position) + offset;
  t->SetLocalPosition({at.x, at.y, 0.f});
  t->SetLocalScale({size, size, 1.f});
  // Get restarted the label already; this restart takes the colour just set.
  item->OnAllocate();
  return item;
}

FlyStringBase* FlyStringPool::CreateItem(const std::string& text, float size, GameColor color,
                                         engine::Vector3 position) {
  return Show(text, size, &color, position, {});
}

FlyStringBase* FlyStringPool::DamageString(const std::string& text, float size, DAMAGE_TYPE type,
                                           engine::Vector3 position) {
  DamageLook look = LookOf(type);
  // Healing shares the critical offset. From a screen point of (100, 200), a critical lands at
  // (140, 270) and damage over time at (60, 270).
  engine::Vector3 offset = look.offset == Offset::Cri ? criPos : look.offset == Offset::Dot ? dotPos : normalPos;
  GameColor color = GameColor::White();
  if (const GameRoot* root = GameRoot::Instance.get())
    if (const GameColor* c = root->damageColor.Get(type)) color = *c;
  return Show(look.prefix + text, size * look.sizeFactor, &color, position, XY(offset));
}

FlyStringBase* FlyStringPool::AttributeChangeString(const std::string& text, float size, ATTRIBUTE attribute,
                                                    engine::Vector3 position, engine::Vector2 offset) {
  // The attribute's entry is the inline-sprite number of its icon.
  std::string icon;
  // With no root or an empty entry the text is shown without an icon.
  if (const GameRoot* root = GameRoot::Instance.get())
    if (const std::string* n = root->attributeIconString.Get(attribute); n && !n->empty()) icon = "<sprite=" + *n + ">";
  // The caller's offset adds to the plain one: (0, 20) raises the text by 90 in all.
  return Show(icon + text, size, nullptr, position, XY(normalPos) + offset);
}
