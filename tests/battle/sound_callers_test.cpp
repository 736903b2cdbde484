/*
 * Checks that game actions ask for the right sound by recording what reaches the audio device. A
 * silent backend notes the name of each clip it is told to play, and the fixture fills the effect
 * and music players with silent clips named after their catalogue keys. A table of callers then
 * runs against one shared scene, with the record emptied before each, and each key must turn up
 * exactly once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleManagerLink.h"
#include "battle/UI_ButtonContrl.h"
#include "core/SystemPlayBgm.h"
#include "core/SystemPlaySE.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundCatalogue.h"
#include "run/DialogueOptionActions.h"
#include "support/FlowFixture.h"

namespace {

// The player's clips are named after their keys, so the names the device is asked for are the keys.
struct ClipNames : engine::SilentBackend {
  // Not owned: it points at the fixture's vector, which has to outlive this backend.
  std::vector<std::string>* heard;
  explicit ClipNames(std::vector<std::string>* h) : heard(h) {}
  VoiceId Play(const std::shared_ptr<const engine::AudioClip>& c, bool loop, float gain) override {
    // A missing clip is noted as an empty name, so the request still leaves a trace and nothing is
    // dereferenced.
    heard->push_back(c ? c->name() : "");
    return SilentBackend::Play(c, loop, gain);
  }
};

class SoundCallers : public FlowFixture {
 protected:
  // The base fixture goes first because the players are added to the world and root it prepares.
  // The recording backend is in place before the players exist, so their requests reach it.
  void SetUp() override {
    FlowFixture::SetUp();
    engine::Audio::SetBackend(std::make_unique<ClipNames>(&heard));
    player = engine::NewObject("spy")->AddComponent<SystemPlaySE>();
    for (const engine::SoundCatalogue::Entry& e : engine::SoundCatalogue::Entries())
      if (!e.music) player->SystemSoundList[std::string(e.key)] = engine::AudioClip::Silence(std::string(e.key), 0.1f);
    music = engine::NewObject("spy music")->AddComponent<SystemPlayBgm>();
    for (const engine::SoundCatalogue::Entry& e : engine::SoundCatalogue::Entries())
      if (e.music) music->SystemBGMList[std::string(e.key)] = engine::AudioClip::Silence(std::string(e.key), 1.f);
  }
  void TearDown() override {
    // Audio is closed while the vector the backend writes to still exists, and before the base
    // fixture takes its own things down.
    engine::Audio::Close();
    FlowFixture::TearDown();
  }
  // Enters a battle against one enemy (0 + 1) and forces the phase to BATTLE, skipping the ready
  // wait. A card is added only when there is neither a friendly unit nor a lineup card, so
  // repeated calls do not pile them up.
  void Fight() {
    manager->EnemyNumber = 0;
    manager->EnemyAddNumber = 1;
    if (Side(TEAM::FRIEND).empty() && manager->LineupCards->Cards().empty()) Card(1, UNIT_TYPE::FIGURE, kFriendA);
    EnterRoom(ROOM_TYPE::BATTLE_NORMAL);
    BattleManager::GameType = GAME_TYPE::BATTLE;
  }
  // Empties the losing side by hand and lets Judgment find it so. The few frames give the result
  // time to sound, and stopping the routines keeps the rest of the settlement out of the next
  // case.
  void Settle(TEAM loser) {
    Fight();
    auto& side = loser == TEAM::FRIEND ? manager->FriendList : manager->EnemyList;
    for (Figure* f : BattleManager::Figures(side)) f->ClearSelf();
    side.clear();
    manager->Judgment();
    Steps(4);
    manager->StopAllRoutines();
  }
  std::vector<std::string> heard;
  SystemPlaySE* player = nullptr;
  SystemPlayBgm* music = nullptr;
};

TEST_F(SoundCallers, EachCallerPlaysItsKey) {
  struct Case {
    const char* caller;
    std::function<void()> call;
    std::string key;
  };
  // Order matters, as the cases share one manager: the map cases copy whatever room configuration
  // the earlier ones left current.
  const std::vector<Case> cases = {
      {"won battle", [&] { Settle(TEAM::ENEMY); }, "Win"},
      {"lost battle", [&] { Settle(TEAM::FRIEND); }, "Lose"},
      {"button", [&] { engine::NewObject("btn")->AddComponent<UI_ButtonContrl>()->PlayClickSound(); }, "NormalButton"},
      {"shop button", [&] { engine::NewObject("btn")->AddComponent<UI_Button_Shop>()->PlayClickSound(); }, "ShopBuy"},
      {"tap button", [&] { engine::NewObject("btn")->AddComponent<UI_Button_Tap>()->PlayClickSound(); }, "Tap"},
      {"dialogue gold", [&] { GetGold{}.execute(); }, "ShopBuy"},
      {"dialogue life", [&] { GetLife{}.execute(); }, "AddHP"},
      {"battle context key", [&] { manager->Context()->PlaySound("获得卡牌"); }, "获得卡牌"},
      {"shop", [&] { manager->openShop(); }, "BgmShop"},
      {"altar", [&] { manager->openAltar(); }, "BgmAltar"},
      {"battle room without music", [&] { Fight(); }, "BgmBattle"},
      {"map without music", [&] {
         // The configuration is copied and the pointer swapped, so clearing the music does not
         // alter a record that others may hold.
         auto config = std::make_shared<RoomLibConfig>(*manager->currentRoomConfig);
         config->Bgm.clear();
         manager->currentRoomConfig = config;
         manager->openMap();
       }, "BgmMap"},
      {"map music", [&] {
         auto config = std::make_shared<RoomLibConfig>(*manager->currentRoomConfig);
         config->Bgm = "bgm_title";
         manager->currentRoomConfig = config;
         manager->openMap();
       }, "bgm_title"},
      {"battle context clip file", [&] { manager->Context()->PlaySound("sounds/get_item.wav"); }, "get_item"},
  };
  for (const Case& c : cases) {
    heard.clear();
    c.call();
    // Other names may be heard as well, since Settle enters a battle room before it decides the
    // result. Only the expected key is counted, and a second play of it fails.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), c.key), 1) << c.caller;
  }
  // A clip file plays on its own voice, not as a one-shot.
  EXPECT_EQ(player->SingleSfxList.count("get_item"), 1u);
}

}  // namespace
