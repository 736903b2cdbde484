#pragma once
#include <string>
#include <vector>

#include "core/FigureConfig.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class FigureIllustratedGuideContrl;
class IllustratedGuideItem;

// The card a guide slot shows: the unit's looping "idle" view and its name.
class IllustratedGuideCardBase : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> AnimationRoot;
  engine::Ref<engine::SkeletonGraphic> AnimationView;
  ::FigureConfig FigureConfig;
  engine::Ref<engine::Text> NameText;

  template <class V>
  void Visit(V& v) {
    v("AnimationRoot", AnimationRoot);
    v("AnimationView", AnimationView);
    v("NameText", NameText);
  }

  // The game root's guide card of the unit's rank under `parent`, filled. None, with a log line,
  // when the rank has no card template (or the template is not a guide card).
  static IllustratedGuideCardBase* Create(const ::FigureConfig& config, engine::Transform* parent);

  void CardBaseSet(const ::FigureConfig& config);
};

// One slot of the guide: the unit's card when it is unlocked, else the empty slot.
class IllustratedGuideItem : public engine::Component {
 public:
  engine::Ref<FigureIllustratedGuideContrl> belonger;
  int FigureID = 0;

  template <class V>
  void Visit(V& v) {
    v("belonger", belonger);
    v("FigureID", FigureID);
  }

  void Init();
  void Select();

 private:
  void ShowEmpty();
};

// The scrolling plane of slots. Slots sit directly in it or in its row objects; deeper ones are
// not the guide's.
class IllustratedGuidePlane : public engine::Component {
 public:
  engine::Ref<FigureIllustratedGuideContrl> belonger;
  engine::Ref<engine::RectTransform> plane;

  template <class V>
  void Visit(V& v) {
    v("belonger", belonger);
    v("plane", plane);
  }

  // The slots at depth one and two, in plane order.
  std::vector<IllustratedGuideItem*> Slots() const;
  void UpdateItem();
  void SetPlanePos(float y);
};

// The detail panel: the chosen unit's card, bond icon, rank, introduction and base attributes.
class IllustratedGuideInfo : public engine::Component {
 public:
  engine::Ref<engine::Transform> CardRoot;
  engine::Ref<engine::Image> TagIcon;
  engine::Ref<engine::Text> RankText;
  engine::Ref<engine::Text> ExplainText;
  engine::Ref<engine::Transform> AttribiteRoot;
  engine::Ref<engine::Text> HP;
  engine::Ref<engine::Text> ATK;
  engine::Ref<engine::Text> CRT;
  engine::Ref<engine::Text> ASPEED;
  engine::Ref<engine::Text> DODGE;
  engine::Ref<engine::Text> CRT_D;
  engine::Ref<engine::Text> VAMPIRE;
  engine::Ref<engine::Text> MSPEED;

  template <class V>
  void Visit(V& v) {
    v("CardRoot", CardRoot);
    v("TagIcon", TagIcon);
    v("RankText", RankText);
    v("ExplainText", ExplainText);
    v("AttribiteRoot", AttribiteRoot);
    v("HP", HP);
    v("ATK", ATK);
    v("CRT", CRT);
    v("ASPEED", ASPEED);
    v("DODGE", DODGE);
    v("CRT_D", CRT_D);
    v("VAMPIRE", VAMPIRE);
    v("MSPEED", MSPEED);
  }

  void OnEnable() override;
  void ShowInfo(IllustratedGuideItem* item);

 private:
  void ShowRows(bool shown);
};

// A tab that jumps the plane to its section.
class IllustratedGuideTagBtn : public engine::Component {
 public:
  engine::Ref<FigureIllustratedGuideContrl> belonger;
  int PlanePos = 0;

  template <class V>
  void Visit(V& v) {
    v("belonger", belonger);
    v("PlanePos", PlanePos);
  }

  void Start() override;
  void SetPlanePos();
};

// The unit guide screen. Built hidden; every show rebuilds the slots and the counter.
class FigureIllustratedGuideContrl : public engine::Component {
 public:
  static constexpr const char* kTemplate = "screens/IllustratedGuide";
  static inline engine::Ref<FigureIllustratedGuideContrl> Instance;

  std::string emptyObj;
  engine::Ref<::IllustratedGuideInfo> IllustratedGuideInfo;
  engine::Ref<::IllustratedGuidePlane> IllustratedGuidePlane;
  engine::Ref<engine::Text> UnlockText;
  int AllFigureNum = 0;
  // The screen's way back out (hides it).
  engine::Ref<engine::Button> CloseBtn;

  template <class V>
  void Visit(V& v) {
    v("emptyObj", emptyObj);
    v("IllustratedGuideInfo", IllustratedGuideInfo);
    v("IllustratedGuidePlane", IllustratedGuidePlane);
    v("UnlockText", UnlockText);
    v("CloseBtn", CloseBtn);
  }

  // The guide screen from its template under `parent`, hidden until Open. None, with a log line,
  // without the template.
  static FigureIllustratedGuideContrl* Create(engine::Transform* parent);
  // Shows the screen that exists (the "图鉴" button's action); a log line when there is none.
  static void Open();

  void Awake() override;
  void OnEnable() override;
  void Select(IllustratedGuideItem* item);
  void Close();

  // "已解锁 " + the unlocked units that have a slot + "/" + AllFigureNum.
  std::string UnlockCount() const;
};

// Registers the guide's components.
void RegisterIllustratedGuide();
