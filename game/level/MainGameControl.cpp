#include "game/level/MainGameControl.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/config/GameConfigurations.h"
#include "game/level/BaseHand.h"
#include "game/level/BaseMap.h"
#include "game/level/CameraControl.h"
#include "game/level/LevelScreens.h"
#include "game/level/Pot.h"
#include "game/level/pools/Pool_OBJ.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"

namespace game {

void MainGameControl::Awake() {
  Inst = this;
  BaseGameControl::Awake();
}

void MainGameControl::OnDestroy() {
  BaseGameControl::OnDestroy();
  // Another controller may have taken Inst over by now, so it is cleared only while it still
  // points here.
  if (Inst == this) Inst = nullptr;
}

void MainGameControl::Init() {
  BaseGameControl::Init();
  if (LevelScreens* screens = LevelScreens::Find("in-level bar")) screens->OpenGamePanel();
  WorldModel* world = DataContral::CurrentWorld();
  const LevelType mode = world ? world->levelType : LevelType::Main;
  if (mode == LevelType::Day) {
    StartGame();
    return;
  }
  // Without a level card nobody could start the level: play starts at once instead.
  if (LevelScreens* screens = LevelScreens::Find("level card")) screens->OpenInfoPanel();
  else StartGame();
}

void MainGameControl::StartGame() {
  const bool starting = !IsStartGame;
  BaseGameControl::StartGame();
  if (!starting || !IsStartGame) return;
  if (LevelScreens* screens = LevelScreens::Installed()) screens->LevelStarted();
}

int MainGameControl::MainMapID() {
  // Any value but -1 is used directly as the map ID, 0 included, and the level table is not read.
  if (DataContral::TestLv != -1) return DataContral::TestLv;
  if (!DataContral::HasExcleData()) return 0;
  const auto& levels = DataContral::ExcleData().m_LevelData;
  // Levels count from 1 and rows from 0, so level 3 reads row 2. Level 0 gives -1, which the range
  // check below turns into map 0, as it does a level past the end of the table.
  const int index = DataContral::CurrentLevel() - 1;
  if (index < 0 || index >= static_cast<int>(levels.size())) return 0;
  return levels[static_cast<size_t>(index)].MapID;
}

void MainGameControl::InitMap() { SetupMap(MainMapID()); }

void MainGameControl::SetupMap(int mapID) {
  const std::string path = kMapPrefix + std::to_string(mapID);
  engine::GameObject* object = engine::Resources::Get().Instantiate(path);
  BaseMap* map = object ? object->GetComponent<BaseMap>() : nullptr;
  if (!map) {
    engine::Log::Error("level: no map at \"" + path + "\"; the level has no map");
    if (object) engine::GameObject::Destroy(object);
    return;
  }
  Map = map;
  object->transform().SetPosition(map->InitPos);
  if (CameraControl* cams = CameraControl::Inst) {
    cams->UpdataCamInfo(map->CamPos, map->CamSize);
    const engine::Vec3 offset = map->IsChangeScreenshotPos ? map->ScreenshotPosOffset : engine::Vec3{};
    cams->UpdataShowCamInfo(map->Pos() + engine::Vec3{0, 0, -10} + offset, map->CamSize);
  }
  if (Pot* pan = pot.Get()) {
    if (map->IsChangePower) pan->AdjustPower(map->MinPower, map->MaxPower);
    if (map->IsChangeAngle) pan->AdjustAngle(map->PushAngle);
  }
}

bool MainGameControl::CanLetGo() const {
  const WorldModel* world = DataContral::CurrentWorld();
  return !world || world->GetCurrency(CurrencyType::Coin) >= 1;
}

void MainGameControl::UseBacon() {
  WorldModel* world = DataContral::CurrentWorld();
  if (world) {
    // Only a bacon actually taken counts as consumed: at 0 the balance cannot go lower.
    const bool hadBacon = world->GetCurrency(CurrencyType::Coin) >= 1;
    // The amount is a change to the balance, not the new balance, which is why hadBacon has to be
    // read first.
    world->SetCurrency(CurrencyType::Coin, -1);
    if (hadBacon) world->AddConsumeBaconNum();
  }
  if (BaseHand* hand = Hand.Get())
    Pool_OBJ::ShowTip("-1", hand->CenterPos() + engine::Vec3{0, kTipRise, 0}, kTipScale);
  // Counted with or without a world or a bacon to pay, so this is the number of pieces let go, not
  // of bacons spent.
  UseBaconNum += 1;
}

void MainGameControl::Finish() {
  if (finished_) return;
  finished_ = true;
  // Every won level, of any mode, is one more game played: the skins' "N局后解锁" count down.
  if (WorldModel* world = DataContral::CurrentWorld()) world->AddPlayNum();
  if (LevelScreens* screens = LevelScreens::Find("finish screen")) screens->OpenFinishPanel();
}

bool MainGameControl::IsMeatOnPot() {
  Pot* pan = pot.Get();
  return pan && pan->ChackMeat();
}

}  // namespace game
