/*
 * Enters the component types of the run's screens in the component registry, from the title and
 * hall to the rooms, shop and tutorials. No component is created here: a call just pairs a C++
 * type with the text that stands for it in a template's "type". The text equals the class name
 * throughout, but the compiler does not compare the two, so a misspelt name still builds. The run
 * map's own types are entered separately by RegisterRunMap.
 */
#include "run/RunRegistration.h"

#include "engine/data/Template.h"
#include "run/GlobalCardList.h"
#include "run/GlobalSacredList.h"
#include "run/LineupContrl.h"
#include "run/SelectCard.h"
#include "run/SelectCardContrl.h"
#include "run/LineupFigureCardShow.h"
#include "run/LineupHeroCardShow.h"
#include "run/LineupItemShow.h"
#include "run/BattleArticlesList.h"
#include "run/BattleArticlesListItem.h"
#include "run/DialogueTypewriter.h"
#include "run/SelectHeroContrl.h"
#include "run/SelectHeroInfo.h"
#include "run/SelectItemOffers.h"
#include "run/SelectRandomEngraving.h"
#include "run/SelectTransactionRoomContrl.h"
#include "run/SelectUnknownRoomContrl.h"
#include "run/Shop.h"
#include "run/GetItemShowPrefab.h"
#include "run/SelectRoomRemains.h"
#include "run/SelectRoomRemainsExploreContrl.h"
#include "run/SelectRoomRemainsGetItemPrefab.h"
#include "run/SelectRoomRemainsShovel.h"
#include "run/SelectRoomRemainsTriggerItemPrefab.h"
#include "run/Altar.h"
#include "run/ChapterGetReward.h"
#include "run/TutorialChapterSelect.h"
#include "run/UIWorldSelect.h"
#include "run/WorldIcon.h"
#include "run/SelectRoomMerchant.h"
#include "run/SelectRoomRecruit.h"
#include "run/SelectRoomRecruitTurntable.h"
#include "run/SelectRoomTown.h"
#include "run/TowerContrl.h"
#include "run/DialogueContrl.h"
#include "run/DialogueOptionBtn.h"
#include "run/title/RichTextLink.h"
#include "run/title/StoragePermission.h"
#include "run/title/TapSDKInit.h"
#include "run/title/TitleController.h"
#include "run/hall/GameHallController.h"
#include "run/hall/TutorialGameHall.h"
#include "run/tutorial/TutorialContrl.h"
#include "run/tutorial/TutorialFingerContrl.h"
#include "run/tutorial/TutorialSelectHero.h"

// Has to run before a template that names one of these types is built. A new component that
// templates name needs its include above and a line here. When a class is renamed, the text must
// stay as the templates have it, or the templates must change with it.
void RegisterRunScreens() {
  engine::ComponentRegistry::Register<GlobalCardList>("GlobalCardList");
  engine::ComponentRegistry::Register<GlobalSacredList>("GlobalSacredList");
  // This type has no include of its own name above; look for it in the headers of the related
  // lists.
  engine::ComponentRegistry::Register<GlobalConsumablesList>("GlobalConsumablesList");
  engine::ComponentRegistry::Register<LineupContrl>("LineupContrl");
  // The card offer and its cards. SelectCardContrl also adds SelectCard in code to the card
  // widgets it deals and sets the owner and the unit there, so a card template need not name it.
  engine::ComponentRegistry::Register<SelectCardContrl>("SelectCardContrl");
  engine::ComponentRegistry::Register<SelectCard>("SelectCard");
  // Declared beside SelectCard. It has no Visit of its own, so its card is not read from a
  // template but handed over through Init.
  engine::ComponentRegistry::Register<PromotionBtn>("PromotionBtn");
  engine::ComponentRegistry::Register<LineupFigureCardShow>("LineupFigureCardShow");
  // This type and PromotionAnimation belong to other headers' files: neither has an include of its
  // own name above.
  engine::ComponentRegistry::Register<EvolutionIRoot>("EvolutionIRoot");
  engine::ComponentRegistry::Register<PromotionAnimation>("PromotionAnimation");
  engine::ComponentRegistry::Register<LineupHeroCardShow>("LineupHeroCardShow");
  // The skill, relic and evolution parts are types of their own, registered one by one because a
  // name stands for exactly one type. They too come from headers named after something else.
  engine::ComponentRegistry::Register<LineupHeroSkillShow>("LineupHeroSkillShow");
  engine::ComponentRegistry::Register<LineupSacredShow>("LineupSacredShow");
  engine::ComponentRegistry::Register<LineupEvolutionShow>("LineupEvolutionShow");
  // The consumable and relic offers follow the pattern of the card offer: a controller type for
  // the screen and a separate type for what it offers. Both must be registered, as entering the
  // controller does not enter its items.
  engine::ComponentRegistry::Register<SelectConsumablesContrl>("SelectConsumablesContrl");
  engine::ComponentRegistry::Register<SelectSacredContrl>("SelectSacredContrl");
  engine::ComponentRegistry::Register<SelectRandomEngraving>("SelectRandomEngraving");
  engine::ComponentRegistry::Register<SelectConsumables>("SelectConsumables");
  engine::ComponentRegistry::Register<SelectSacred>("SelectSacred");
  engine::ComponentRegistry::Register<SelectEngraving>("SelectEngraving");
  engine::ComponentRegistry::Register<BattleArticlesList>("BattleArticlesList");
  engine::ComponentRegistry::Register<BattleArticlesListItem>("BattleArticlesListItem");
  engine::ComponentRegistry::Register<SelectHeroContrl>("SelectHeroContrl");
  engine::ComponentRegistry::Register<SelectHero>("SelectHero");
  engine::ComponentRegistry::Register<SelectHeroInfo>("SelectHeroInfo");
  engine::ComponentRegistry::Register<SelectHeroSkillShow>("SelectHeroSkillShow");
  // The chooser and the entry component held by its room templates. RoomChooserProblems compares
  // with these same two texts, so a rename here has to be repeated there; otherwise its checks
  // pass over the chooser or report the listed templates as holding no entry.
  engine::ComponentRegistry::Register<SelectUnknownRoomContrl>("SelectUnknownRoomContrl");
  engine::ComponentRegistry::Register<SelectUnknownRoomBase>("SelectUnknownRoomBase");
  // The same bond holds for the shop-or-altar chooser and its entry: both names are also written
  // out in the room chooser checks.
  engine::ComponentRegistry::Register<SelectTransactionRoomContrl>("SelectTransactionRoomContrl");
  engine::ComponentRegistry::Register<SelectTransactionRoomBase>("SelectTransactionRoomBase");
  // The remains dig.
  engine::ComponentRegistry::Register<SelectRoomRemains>("SelectRoomRemains");
  // RemainsProblems tests for this exact text. Under another name the component would get an empty
  // problem list, whatever its zone tables hold.
  engine::ComponentRegistry::Register<SelectRoomRemainsExploreContrl>("SelectRoomRemainsExploreContrl");
  engine::ComponentRegistry::Register<SelectRoomRemainsShovel>("SelectRoomRemainsShovel");
  engine::ComponentRegistry::Register<SelectRoomRemainsTriggerItemPrefab>("SelectRoomRemainsTriggerItemPrefab");
  engine::ComponentRegistry::Register<SelectRoomRemainsGetItemPrefab>("SelectRoomRemainsGetItemPrefab");
  engine::ComponentRegistry::Register<GetItemShowPrefab>("GetItemShowPrefab");
  engine::ComponentRegistry::Register<TowerContrl>("TowerContrl");
  engine::ComponentRegistry::Register<Altar>("Altar");
  engine::ComponentRegistry::Register<Shop>("Shop");
  // The two item types of the shop are registered apart from Shop itself; neither has an include
  // of its own name above.
  engine::ComponentRegistry::Register<ShopEvolutionItemBase>("ShopEvolutionItemBase");
  engine::ComponentRegistry::Register<ShopSacredBase>("ShopSacredBase");

  // Dialogue typewriter
  engine::ComponentRegistry::Register<DialogueTypewriter>("DialogueTypewriter");

  // Chapter selection and its chapter reward panel.
  engine::ComponentRegistry::Register<ChapterGetReward>("ChapterGetReward");
  // Registered next to the chapter reward panel, although the name has no include of its own
  // above.
  engine::ComponentRegistry::Register<GlobalRewardItem>("GlobalRewardItem");
  engine::ComponentRegistry::Register<WorldIcon>("WorldIcon");
  engine::ComponentRegistry::Register<UIWorldSelect>("UIWorldSelect");
  engine::ComponentRegistry::Register<TutorialChapterSelect>("TutorialChapterSelect");

  // The event rooms: merchant, supply town and recruit turntable.
  engine::ComponentRegistry::Register<SelectRoomMerchant>("SelectRoomMerchant");
  engine::ComponentRegistry::Register<SelectRoomTown>("SelectRoomTown");
  engine::ComponentRegistry::Register<SelectRoomRecruit>("SelectRoomRecruit");
  engine::ComponentRegistry::Register<SelectRoomRecruitTurntable>("SelectRoomRecruitTurntable");

  // The dialogue player.
  engine::ComponentRegistry::Register<DialogueContrl>("DialogueContrl");
  engine::ComponentRegistry::Register<DialogueOptionBtn>("DialogueOptionBtn");

  // The title: start button, sign-in flow, policy link and storage permission.
  engine::ComponentRegistry::Register<TitleController>("TitleController");
  engine::ComponentRegistry::Register<TapSDKInit>("TapSDKInit");
  engine::ComponentRegistry::Register<RichTextLink>("RichTextLink");
  // The two permission types have no includes of their own names; the storage permission header is
  // the one to look in.
  engine::ComponentRegistry::Register<PermissionCallback>("PermissionCallback");
  engine::ComponentRegistry::Register<PermissionManager>("PermissionManager");

  // The hall and its first-visit guide.
  engine::ComponentRegistry::Register<GameHallController>("GameHallController");
  // The guide is a component separate from the hall controller, so a template has to name it for
  // itself.
  engine::ComponentRegistry::Register<TutorialGameHall>("TutorialGameHall");

  // The tutorials' pointing hand.
  engine::ComponentRegistry::Register<TutorialFingerContrl>("TutorialFingerContrl");
  // Registered by its own name like the pointing hand: entering one tutorial component does not
  // bring in another.
  engine::ComponentRegistry::Register<TutorialSelectHero>("TutorialSelectHero");

  // The battle tutorial.
  engine::ComponentRegistry::Register<TutorialContrl>("TutorialContrl");
}
