#include "units/Hpbar.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Format.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/time/Time.h"
#include "units/BuffBase.h"
#include "units/Figure.h"
#include "units/HpbarSideMark.h"

namespace {

// A fill of a over b; an empty maximum shows an empty bar.
float Ratio(float a, float b) { return b > 0.f ? a / b : 0.f; }

// Two links under the same parent with the same local numbers, bit for bit, take a world point to
// the same local one.
bool Twins(const engine::Transform* a, const engine::Transform* b) {
  if (a == b) return true;
  if (!a || !b || a->parent() != b->parent()) return false;
  const engine::Vector3 pa = a->localPosition(), pb = b->localPosition();
  const engine::Quaternion ra = a->localRotation(), rb = b->localRotation();
  const engine::Vector3 sa = a->localScale(), sb = b->localScale();
  return std::memcmp(&pa, &pb, sizeof pa) == 0 && std::memcmp(&ra, &rb, sizeof ra) == 0 &&
         std::memcmp(&sa, &sb, sizeof sa) == 0;
}

// Bars are many and the camera one: it is looked up once a frame, and again once it is gone.
const engine::Camera* FrameCamera() {
  struct Kept {
    const engine::World* world = nullptr;
    std::int64_t frame = -1;
    engine::Ref<engine::Camera> camera;
  };
  static Kept kept;
  if (!engine::World::HasCurrent()) return nullptr;
  const engine::World* world = &engine::World::Current();
  const std::int64_t frame = engine::Time::frameCount();
  if (const engine::Camera* cam = kept.camera.get(); cam && kept.world == world && kept.frame == frame) return cam;
  kept = {world, frame, engine::Camera::main()};
  return kept.camera.get();
}

}  // namespace

void Hpbar::Awake() {
  if (hpBarFront) hpBarFrontRect = hpBarFront->rectTransform();
  if (hpBarBack) hpBarBackRect = hpBarBack->rectTransform();
  if (shieldBar) shieldBarRect = shieldBar->rectTransform();
  if (SkillBar) SkillBar->hpbar = this;
}

void Hpbar::Init(Figure& figure) {
  Unbind();
  m_Figure = &figure;
  bound_ = true;
  figure.onChangeHP.Subscribe(this, [this](float v) { SetHpVal(v); });
  figure.onChangeShield.Subscribe(this, [this](float v) { SetShieldVal(v); });
  newHPval = figure.CurrentHealth();
  oldHpVal = newHPval;
  Shieldval = figure.CurrentShield();
  if (IsBoss && Name) Name->text = figure.FigureConfig.Name;
  const engine::Canvas* canvas = GetComponent<engine::Canvas>();
  hangsInWorld_ = canvas && canvas->worldSpace();
  hangLocal_ = transform()->localPosition();
  placedBy_ = nullptr;
  // Marks the unit carries before it gets its bar, or a bar before this one.
  for (HpbarSideMark* mark : figure.GetComponentsInChildren<HpbarSideMark>(true))
    if (mark->GetComponentInParent<Figure>(true) == &figure) AddSideMark(*mark);
  SetHpBar();
  if (hpBarBack && hpBarFront) hpBarBack->fillAmount = hpBarFront->fillAmount;
}

float Hpbar::Mhp() const {
  const Figure* f = m_Figure.get();
  return f ? f->PlayerAttribute.attributeCurrent.MHP : 0.f;
}

void Hpbar::SetHpVal(float v) {
  ChangeTimer = engine::Time::realtimeSinceStartup();
  newHPval = v;
  SetHpBar();
}

void Hpbar::SetShieldVal(float v) {
  Shieldval = v;
  SetHpBar();
}

void Hpbar::SetHpBar() {
  const Figure* f = m_Figure.get();
  if (!f) return;
  const float mhp = Mhp();
  const float hp = newHPval;
  const float shield = Shieldval;
  if (IsBoss && HpVal) HpVal->text = engine::Format::General(hp) + "/" + engine::Format::General(mhp);
  float front = 0.f, extension = 0.f;
  if (f->PlayerAttribute.attributeCurrent.MSHIELD > 0.f) {
    // A shield that takes the bar past MHP squeezes the HP into its share of the whole.
    if (mhp <= hp + shield) {
      front = Ratio(hp, hp + shield);
      extension = 1.f;
    } else {
      front = Ratio(hp, mhp);
      extension = Ratio(hp + shield, mhp);
    }
  } else {
    front = Ratio(hp, mhp);
  }
  if (hpBarFront) hpBarFront->fillAmount = front;
  if (shieldBar) shieldBar->fillAmount = extension;
}

void Hpbar::Update() {
  // A boss bar lives on the battle screen: it goes with its unit.
  if (bound_ && !m_Figure) {
    bound_ = false;
    engine::Destroy(gameObject());
    return;
  }
  if (oldHpVal == newHPval) return;
  if (engine::Time::realtimeSinceStartup() - ChangeTimer >= ChangeTimeMax) {
    float next = oldHpVal + (newHPval - oldHpVal) * kBackBarStep;
    // The last step too small for a float to take lands on the value.
    if (next == oldHpVal) next = newHPval;
    oldHpVal = next;
  }
  if (hpBarBack) hpBarBack->fillAmount = Ratio(oldHpVal, Mhp());
}

// Run for every bar every frame, and most find nothing moved: kept beside its one caller so that
// the check costs no calls.
inline bool Hpbar::PlacementInputsChanged(const engine::Transform& self, const engine::Transform* feet,
                                          const engine::Camera& cam) const {
  const engine::Transform* camAt = cam.transform();
  // A change stamp moves with any change up its transform's chain, so equal stamps mean the same
  // world placement, found without the world math. The bar's own stamp, as its placing left it,
  // also covers its parent (moved or another one) and a move made by anyone else.
  const PlacementInputs& kept = placementInputs_;
  return placedBy_ != &cam || kept.selfStamp != self.changeStamp() ||
         kept.feetStamp != (feet ? feet->changeStamp() : 0) || kept.cameraStamp != (camAt ? camAt->changeStamp() : 0) ||
         kept.feet != feet || kept.camera != camAt || kept.orthographic != cam.orthographic ||
         kept.fieldOfView != cam.fieldOfView || kept.orthographicSize != cam.orthographicSize ||
         kept.nearClipPlane != cam.nearClipPlane;
}

inline void Hpbar::KeepOverUnit(const Figure& f, const engine::Camera& cam) {
  engine::Transform& self = *transform();
  // Most units stand still most of the time: the bar stays where it was put.
  const engine::Transform* feetAt = f.skeletonAnimation ? f.skeletonAnimation->transform() : f.transform();
  if (!PlacementInputsChanged(self, feetAt, cam)) return;
  PlaceOverUnit(self, self.parent(), *feetAt, cam);
  // Kept as the placing left them.
  const engine::Transform* camAt = cam.transform();
  placementInputs_ = {self.changeStamp(),
                      feetAt ? feetAt->changeStamp() : 0,
                      camAt ? camAt->changeStamp() : 0,
                      feetAt,
                      camAt,
                      cam.orthographic,
                      cam.fieldOfView,
                      cam.orthographicSize,
                      cam.nearClipPlane};
  placedBy_ = &cam;
}

void Hpbar::PlaceOverUnit(engine::Transform& self, const engine::Transform* parent, const engine::Transform& feetAt,
                          const engine::Camera& cam) {
  // Units are drawn upright on screen from their feet, but a world canvas at the screen point of
  // its world position: under the perspective camera a bar hung above the unit drifts sideways,
  // outward, more the nearer the screen's edge. So the bar keeps its height on screen and goes
  // straight above the feet as drawn.
  const engine::Vector3 hang = parent ? parent->TransformPoint(hangLocal_) : hangLocal_;
  const engine::Vector3 feet = feetAt.position();
  const engine::Vector3 feetOnScreen = cam.WorldToScreenPoint(feet);
  const engine::Vector3 hangOnScreen = cam.WorldToScreenPoint(hang);
  if (feetOnScreen.z <= cam.nearClipPlane || hangOnScreen.z <= cam.nearClipPlane) return;
  const float sideways = (hang.x - feet.x) * cam.PixelsPerUnit(feetOnScreen.z);
  self.SetPosition(cam.ScreenToWorldPoint({feetOnScreen.x + sideways, hangOnScreen.y, hangOnScreen.z}));
}

void Hpbar::LateUpdate() {
  if (!hangsInWorld_) return;  // the screen's boss bar stays where the screen put it
  // The camera is looked up only for a bar that can use it.
  if (const Figure* f = m_Figure.get())
    if (const engine::Camera* cam = FrameCamera()) KeepOverUnit(*f, *cam);
  // Each mark compares the stamp too; this spares the walk on the many frames nothing moved.
  if (!sideMarks_.empty() && (markWaits_ || transform()->changeStamp() != marksPlacedAt_)) PlaceSideMarks();
}

void Hpbar::AddSideMark(HpbarSideMark& mark) {
  if (mark.bar_.get() == this) return;
  mark.bar_ = this;
  mark.placedAt_ = 0;  // no stamp: placed at once
  markWaits_ = true;
  if (std::find(sideMarks_.begin(), sideMarks_.end(), &mark) == sideMarks_.end()) sideMarks_.emplace_back(&mark);
}

void Hpbar::PlaceSideMarks() {
  const engine::Transform* at = transform();
  const std::uint64_t stamp = at->changeStamp();
  marksPlacedAt_ = stamp;
  markWaits_ = false;
  // A unit's marks mostly share a side and a gap, and hang under buff objects made alike: the bar's
  // width is read once a placing, each end point worked out once for the marks that share it, and
  // a mark under the twin of the object a mark before it hangs under takes its local place.
  struct End {
    float side, gap;
    engine::Vector3 point;
    const engine::Transform* under;  // the parent of the first mark placed there, and its place
    engine::Vector3 local;
  };
  End ends[2];
  std::size_t endCount = 0;
  float half = 0.f;
  bool halfKnown = false;
  bool dropped = false;
  for (const engine::Ref<HpbarSideMark>& ref : sideMarks_) {
    HpbarSideMark* mark = ref.get();
    if (!mark || mark->bar_.get() != this) {
      dropped = true;
      continue;
    }
    if (!mark->isActiveAndEnabled() || mark->placedAt_ == stamp) continue;
    mark->placedAt_ = stamp;
    engine::Transform* placed = mark->transform();
    const float side = mark->SideSign();
    const float gap = mark->GapOrNone();
    End* end =
        std::find_if(ends, ends + endCount, [side, gap](const End& e) { return e.side == side && e.gap == gap; });
    if (end != ends + endCount && Twins(end->under, placed->parent())) {
      placed->SetLocalPosition(end->local);
      continue;
    }
    if (!halfKnown) {
      if (!ownRect_) ownRect_ = GetComponent<engine::RectTransform>();
      const engine::RectTransform* rect = ownRect_.get();
      half = rect ? rect->sizeDelta().x * 0.5f : 0.f;
      halfKnown = true;
    }
    const engine::Vector3 point =
        end != ends + endCount ? end->point : at->TransformPoint({side * (half + gap), 0.f, 0.f});
    placed->SetPosition(point);
    if (end == ends + endCount && endCount < std::size(ends))
      ends[endCount++] = {side, gap, point, placed->parent(), placed->localPosition()};
  }
  if (dropped)
    std::erase_if(sideMarks_, [this](const engine::Ref<HpbarSideMark>& ref) {
      const HpbarSideMark* mark = ref.get();
      return !mark || mark->bar_.get() != this;
    });
}

void Hpbar::SkillBarShow(bool show) {
  if (!show) {
    if (SkillBar) SkillBar->Clear();
    currentShowSkill = nullptr;
    if (SkillBar) SkillBar->gameObject()->SetActive(false);
    return;
  }
  if (currentShowSkill && SkillBar) SkillBar->gameObject()->SetActive(true);
}

void Hpbar::ShowSkill(BuffBase& buff) {
  if (SkillBar) SkillBar->Init(buff);
  currentShowSkill = &buff;
}

void Hpbar::SetColors(GameColor front, GameColor back, GameColor shield) {
  if (hpBarFront) hpBarFront->color = front;
  if (hpBarBack) hpBarBack->color = back;
  if (shieldBar) shieldBar->color = shield;
}

void Hpbar::Unbind() {
  if (Figure* f = m_Figure.get()) {
    f->onChangeHP.UnsubscribeOwner(this);
    f->onChangeShield.UnsubscribeOwner(this);
  }
  m_Figure = nullptr;
  bound_ = false;
}

void Hpbar::OnDestroy() {
  Unbind();
  if (SkillBar) SkillBar->Clear();
}
