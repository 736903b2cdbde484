#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ActivityLink.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "core/Bindableproperty.h"
#include "core/Enums.h"
#include "core/GameColor.h"
#include "core/IdSet.h"
#include "core/Libraries.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/OrderedMap.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/platform/PlatformServices.h"

class SystemSL;

// The one object that lives from the title scene to the end of the process: content libraries,
// the widget templates, icons, texts and colours keyed by the game's enumerations, the run mode
// and chapter, the permanent unlocks, the save system and the sound mixer.
//
// A second copy (the title scene loaded again) removes itself in Awake and never starts.
// Templates, sprites and effects are asset names.
//
// Not carried over: the message bus that nothing registered with or sent on, and the probe of the
// app's background state that nothing read.
class GameRoot : public engine::Component, public MessageReceiver {
 public:
  static constexpr const char* kSceneDataFile = "GameRoot.json";
  static constexpr const char* kSaveSystemDataFile = "SystemSL.json";

  static inline engine::Ref<GameRoot> Instance;
  static inline Bindableproperty<int> Diamond{0};
  static inline float GlobalSpeed = 1.f;  // the normal time scale

  float WindowWidth = 1280.f;
  float WindowHeight = 720.f;
  engine::Vector2 ScreenWH;
  engine::Vector2 ScreenScale;
  GAME_MODE GameMode = GAME_MODE::CHAPTER;
  int ChapterNumber = 0;
  bool UseTap = false;
  engine::Ref<engine::GameObject> TapTap;  // the sign-in object; its active state decides UseTap
  // The account, analytics and play-time service, made in Awake from the settings file in the data
  // folder and the environment. The settings hold the client token: never logged or saved.
  static constexpr const char* kPlatformSettingsFile = "platform.json";
  engine::PlatformSettings platformSettings;
  std::unique_ptr<engine::PlatformServices> Platform;

  engine::OrderedMap<RANK, std::string> FigureRankSprite;
  engine::OrderedMap<RANK, std::string> SacredRankSprite;
  engine::OrderedMap<RANK, std::string> EvolutionItemRankSprite;
  engine::OrderedMap<RANK, std::string> ShopEvolutionItemRankSprite;
  engine::OrderedMap<RANK, std::string> ShopSacredItemRankSprite;
  engine::OrderedMap<RANK, std::string> SelectItemSpriteBase;
  engine::OrderedMap<DIE_EFFECT, std::string> DieEffect;
  engine::OrderedMap<WARCRY_EFFECT, std::string> WarcryEffect;
  engine::OrderedMap<REWARD, std::string> GetItemPrefab;
  engine::OrderedMap<std::string, std::string> SystemUIPrefab;
  engine::OrderedMap<RANK, std::string> IllustratedGuideCardRankSprite;
  std::string EngravingBase;
  std::string TrammelsIconPrefab;
  std::string FigureBuffIconPrefab;
  std::string UnLockInterfacePrefab;
  GameColor CanPutColor{0, 1, 0, 1};
  GameColor CanNotPutColor{1, 0, 0, 1};
  engine::OrderedMap<ROOM_TYPE, std::string> RoomfunctionIcon;
  engine::OrderedMap<FIGURE_TAG, std::string> FeatureIcon;
  engine::OrderedMap<ATTRIBUTE, std::string> FigureBuffIcon;
  engine::OrderedMap<DAMAGE_TYPE, std::string> DamageIconDic;
  engine::OrderedMap<REWARD, std::string> GeneralRewardIconDic;
  engine::OrderedMap<TRAMMELS, std::string> TrammelsIcon;
  engine::OrderedMap<TRAMMELS, std::string> TrammelsString;
  engine::OrderedMap<REWARD, std::string> RewardString;
  engine::OrderedMap<RANK, std::string> CardRankString;
  engine::OrderedMap<ATTRIBUTE, std::string> attributeIconString;
  ::FigureLibConfig HeroLibConfig;
  ::FigureLibConfig BossLibConfig;
  ::FigureLibConfig FigureLibConfig;
  ::FigureLibConfig BoxLibConfig;
  ::SacredLibConfig SacredLibConfig;
  ::EngravingLibConfig EngravingLibConfig;
  ::ConsumablesLibConfig ConsumablesLibConfig;
  ::BuffLibConfig BuffLibConfig;
  ActiveSkillLibConfig AcitveSkillLibConfig;
  ::PassiveSkillLibConfig PassiveSkillLibConfig;
  ::HeroImageLibConfig HeroImageLibConfig;
  engine::OrderedMap<RANK, int> SacredValueBase;
  engine::OrderedMap<RANK, int> ConsumablesValueBase;
  std::string MaterialUIDefault;
  engine::OrderedMap<DAMAGE_TYPE, GameColor> damageColor;
  std::string HpbarPrefabNormal;
  std::string HpbarPrefabBoss;
  GameColor FriendHpBarFrontColor;
  GameColor FriendHpBarBackColor;
  GameColor FriendShieldBarColor;
  GameColor EnemyHpBarFrontColor;
  GameColor EnemyHpBarBackColor;
  GameColor EnemyShieldBarColor;
  float interval = 1.f / 60.f;  // a unit's hit flash step
  GameColor flashColor{1, 0, 0, 1};
  GameColor FriendSelectColor{0, 1, 0, 1};
  GameColor EnemySelectColor{1, 0, 0, 1};
  engine::OrderedMap<std::string, std::string> EffectBase;
  bool IsTestMode = false;
  engine::OrderedMap<engine::Vector3, int> TestFriendTeam;
  engine::OrderedMap<engine::Vector3, int> TestEnemyTeam;
  bool TestTeamsFromEditor = false;  // the two teams above came from the editor, even when both are empty
  IdSet FigurePoolGlobal;
  IdSet SacredPoolGlobal;
  std::vector<FigureConfig> figurePoolBase;
  std::vector<SacredConfig> SacredPoolBase;
  engine::OrderedMap<int, std::string> AreaSceanName;
  int CurrentArea = -1;  // -1 until a chapter is chosen in this process
  engine::Ref<SystemSL> SystemSl;
  engine::AudioMixer* audioMixer = &engine::Audio::mixer();
  engine::Vector3 DargOffset{0, 60, 0};
  std::vector<int> ChapterpointIndex;
  // Tower levels, the length of the global progress's tower entry counts.
  int TowerLevelNumber = 0;

  // Reads the scene data and the libraries in Awake; tests that fill the root themselves clear it.
  bool loadSceneData = true;

  // Scene data kept in content/GameRoot.json (the libraries have their own files).
  template <class V>
  void Visit(V& v) {
    v("WindowWidth", WindowWidth);
    v("WindowHeight", WindowHeight);
    v("GameMode", GameMode);
    v("ChapterNumber", ChapterNumber);
    v("FigureRankSprite", FigureRankSprite);
    v("SacredRankSprite", SacredRankSprite);
    v("EvolutionItemRankSprite", EvolutionItemRankSprite);
    v("ShopEvolutionItemRankSprite", ShopEvolutionItemRankSprite);
    v("ShopSacredItemRankSprite", ShopSacredItemRankSprite);
    v("SelectItemSpriteBase", SelectItemSpriteBase);
    v("DieEffect", DieEffect);
    v("WarcryEffect", WarcryEffect);
    v("GetItemPrefab", GetItemPrefab);
    v("SystemUIPrefab", SystemUIPrefab);
    v("IllustratedGuideCardRankSprite", IllustratedGuideCardRankSprite);
    v("EngravingBase", EngravingBase);
    v("TrammelsIconPrefab", TrammelsIconPrefab);
    v("FigureBuffIconPrefab", FigureBuffIconPrefab);
    v("UnLockInterfacePrefab", UnLockInterfacePrefab);
    v("CanPutColor", CanPutColor);
    v("CanNotPutColor", CanNotPutColor);
    v("RoomfunctionIcon", RoomfunctionIcon);
    v("FeatureIcon", FeatureIcon);
    v("FigureBuffIcon", FigureBuffIcon);
    v("DamageIconDic", DamageIconDic);
    v("GeneralRewardIconDic", GeneralRewardIconDic);
    v("TrammelsIcon", TrammelsIcon);
    v("TrammelsString", TrammelsString);
    v("RewardString", RewardString);
    v("CardRankString", CardRankString);
    v("attributeIconString", attributeIconString);
    v("SacredValueBase", SacredValueBase);
    v("ConsumablesValueBase", ConsumablesValueBase);
    v("MaterialUIDefault", MaterialUIDefault);
    v("damageColor", damageColor);
    v("HpbarPrefabNormal", HpbarPrefabNormal);
    v("HpbarPrefabBoss", HpbarPrefabBoss);
    v("FriendHpBarFrontColor", FriendHpBarFrontColor);
    v("FriendHpBarBackColor", FriendHpBarBackColor);
    v("FriendShieldBarColor", FriendShieldBarColor);
    v("EnemyHpBarFrontColor", EnemyHpBarFrontColor);
    v("EnemyHpBarBackColor", EnemyHpBarBackColor);
    v("EnemyShieldBarColor", EnemyShieldBarColor);
    v("interval", interval);
    v("flashColor", flashColor);
    v("FriendSelectColor", FriendSelectColor);
    v("EnemySelectColor", EnemySelectColor);
    v("EffectBase", EffectBase);
    v("AreaSceanName", AreaSceanName);
    v("CurrentArea", CurrentArea);
    v("DargOffset", DargOffset);
    v("ChapterpointIndex", ChapterpointIndex);
    v("TowerLevelNumber", TowerLevelNumber);
  }

  // The libraries with their content file, in load order.
  struct LibraryFile {
    const char* path;
    std::function<bool(GameRoot&)> load;
  };
  static const std::vector<LibraryFile>& LibraryFiles();
  // Scene data and every library from the content folder; false when any file was missing.
  bool LoadSceneData();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The unit record of an id: units below 1000, heroes below 2000, bosses below 9000, boxes from
  // 9000 on. Null (with a log line) for an id its library lacks; callers skip it.
  const FigureConfig* GetFigureConfig(int id) const;
  FigureConfig* GetFigureConfig(int id);
  // The library an id belongs to.
  const ::FigureLibConfig& FigureLibraryFor(int id) const;

  // Permanent unlocks, saved at once. Unit ids above 1000 are not unlockable and are skipped.
  void CreateFigureUnlock(const std::vector<int>& ids);
  void CreateSacredUnlock(const std::vector<int>& ids);
  // Raised by CreateFigureUnlock while no chapter is chosen (the tutorial): the battle screen
  // shows the unlock popup for (kind 0 = units, ids).
  engine::Event<int, std::vector<int>> UnlockPopupRequested;

  // Push the settings into the mixer.
  void MasterVolumeSet();
  void MusicVolumeSet();
  void SoundEffectVolumeSet();

  // Deletes every file directly inside the folder; sub-folders and the folder itself stay.
  static void DeleteDirectory(const std::string& path);

  // Starts the service with the settings (once); only then can analytics reach it.
  void StartPlatform();
  bool platformStarted() const { return platformStarted_; }

  // After the given seconds of game time, runs the sign-in flow's privacy check again.
  void IECheckPrivacyPolicy(float seconds);
  // Set by the sign-in flow and the title screen once they exist.
  std::function<void()> CheckPrivacyPolicy;
  std::function<void(int)> SetStartType;

  // The actual screen size; ScreenScale is it divided by the reference size, per axis.
  void SetScreenSize(float width, float height);

  // Lifecycle handlers the app's activity calls by name.
  void OnApplicaitonPause();
  void OnApplicaitonResume();
  void OnApplicaitonStop();
  void OnApplicaitonDestroy();
  bool ReceiveMessage(std::string_view method) override;

  // Whether Start ran (a second copy never starts).
  bool started() const { return started_; }

 private:
  void CountPlayTime(const char* handler);

  bool duplicate_ = false;
  bool started_ = false;
  bool platformStarted_ = false;
};

// The save system of the running root, or null before a root exists or after it is gone.
inline SystemSL* CurrentSave() {
  GameRoot* r = GameRoot::Instance.get();
  return r ? r->SystemSl.get() : nullptr;
}

// Whether the scene goes on with the run in the save: a run was loaded and this is no test battle.
// A test battle never touches the player's run, so every reader of the loaded run asks here.
bool ContinuesRun();

// Builds the persistent root object: the save system, the game root and the two sound players, as
// the title scene holds them.
engine::GameObject* CreateGameRootObject();
