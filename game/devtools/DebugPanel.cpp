#include "game/devtools/DebugPanel.h"

#include <algorithm>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ObjectCloner.h"
#include "engine/ui/Text.h"
#include "game/config/GameConfigurations.h"
#include "game/devtools/DebugBtn.h"
#include "game/devtools/SwitchLevel.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/core/PanelComponents.h"
#include "game/ui/core/UIRoot.h"
#include "game/util/CommonExtension.h"

namespace game {

void DebugPanel::Awake() {
  engine::GameObject& panel = gameObject();
  CloseBtn = CommonExtension::Find<engine::Button>(panel, "Close");
  AddCoinBtn = CommonExtension::Find<engine::Button>(panel, "Root/AddCoin");
  AddDiamondBtn = CommonExtension::Find<engine::Button>(panel, "Root/AddDiamond");
  MinusBtn = CommonExtension::Find<engine::Button>(panel, "Root/Map/Minus");
  PlusBtn = CommonExtension::Find<engine::Button>(panel, "Root/Map/Plus");
  PlayBtn = CommonExtension::Find<engine::Button>(panel, "Root/Map/Play");
  ClearBtn = CommonExtension::Find<engine::Button>(panel, "Root/Map/Clear");
  MapNumTxt = CommonExtension::Find<engine::Text>(panel, "Root/Map/Num");
  PanelItemTra = panel.Find("Root/Panels/Viewport/Content/PanelItem");
  TutorialItemTra = panel.Find("Root/Tutorials/TutorialItem");
  ResetBtn = CommonExtension::Find<engine::Button>(panel, "Root/Reset");
  ConfirmTra = panel.Find("Root/Confirm");
  YesBtn = CommonExtension::Find<engine::Button>(panel, "Root/Confirm/Yes");
  NoBtn = CommonExtension::Find<engine::Button>(panel, "Root/Confirm/No");
  TitleBtn = CommonExtension::Find<DebugBtn>(panel, "Root/Title");
  if (PanelItemTra) PanelItemTra->SetActive(false);
  if (TutorialItemTra) TutorialItemTra->SetActive(false);
  if (ConfirmTra) ConfirmTra->SetActive(false);
}

void DebugPanel::Init() {
  BasePanel::Init();
  Bind(CloseBtn, &DebugPanel::CloseBtnCB);
  Bind(AddCoinBtn, &DebugPanel::AddCoinBtnCB);
  Bind(AddDiamondBtn, &DebugPanel::AddDiamondBtnCB);
  Bind(PlayBtn, &DebugPanel::PlayBtnCB);
  Bind(ClearBtn, &DebugPanel::ClearBtnCB);
  Bind(ResetBtn, &DebugPanel::ResetBtnCB);
  Bind(YesBtn, &DebugPanel::ConfirmResetBtnCB);
  Bind(MinusBtn, [this] { MapStepBtnCB(-1); });
  Bind(PlusBtn, [this] { MapStepBtnCB(1); });
  Bind(NoBtn, [this] {
    if (ConfirmTra) ConfirmTra->SetActive(false);
  });
  const engine::Ref<DebugPanel> self = this;
  if (TitleBtn)
    giftListener_ = TitleBtn->DebugEvent.AddListener([self] {
      if (self) self->PayGift();
    });

  std::set<int> maps;
  if (DataContral::HasExcleData()) {
    const GameConfigurations& tables = DataContral::ExcleData();
    for (const auto& row : tables.m_LevelData) maps.insert(row.MapID);
    for (const auto& row : tables.m_DayLevelData) maps.insert(row.MapID);
    for (const auto& row : tables.m_KingLevelData) maps.insert(row.MapID);
  }
  MapIDs.assign(maps.begin(), maps.end());
  SelectMap = DataContral::TestLv > 0 ? DataContral::TestLv : MapIDs.empty() ? 1 : MapIDs.front();
  RefreshMap();
  BuildPanelList();
  BuildTutorialList();
}

void DebugPanel::BuildTutorialList() {
  if (!TutorialItemTra) return;
  const std::vector<std::string_view> names = TutorialManager::ScriptNames();
  for (std::string_view script : names) {
    const std::string name(script);
    engine::GameObject* item = engine::ObjectCloner::Clone(*TutorialItemTra, TutorialItemTra->parent());
    item->SetName(name);
    item->SetActive(true);
    if (auto* label = CommonExtension::Find<engine::Text>(*item, "Text")) label->SetText(name);
    Bind(item->GetComponent<engine::Button>(), [this, name] { TutorialBtnCB(name); });
  }
  if (names.empty()) return;
  TutorialItemTra->parent()->SetActive(true);
  if (engine::GameObject* caption = gameObject().Find("Root/TutorialCaption")) caption->SetActive(true);
}

void DebugPanel::BuildPanelList() {
  if (!PanelItemTra) return;
  std::vector<std::string> names;
  for (const PanelKind& kind : AllPanelKinds())
    if (kind.name != kPanelName) names.emplace_back(kind.name);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    engine::GameObject* item = engine::ObjectCloner::Clone(*PanelItemTra, PanelItemTra->parent());
    item->SetName(name);
    item->SetActive(true);
    if (auto* label = CommonExtension::Find<engine::Text>(*item, "Text")) label->SetText(name);
    Bind(item->GetComponent<engine::Button>(), [this, name] { OpenPanelBtnCB(name); });
  }
}

void DebugPanel::RefreshMap() {
  if (!MapNumTxt) return;
  std::string text = "地图 " + std::to_string(SelectMap);
  if (DataContral::TestLv > 0) text += "（试玩中：" + std::to_string(DataContral::TestLv) + "）";
  MapNumTxt->SetText(text);
}

void DebugPanel::AddCoinBtnCB() {
  if (WorldModel* world = DataContral::CurrentWorld()) world->SetCurrency(CurrencyType::Coin, kAddCoin);
  DataContral::SaveData();
}

void DebugPanel::AddDiamondBtnCB() {
  if (WorldModel* world = DataContral::CurrentWorld()) world->SetCurrency(CurrencyType::Coin, kAddDiamond);
  DataContral::SaveData();
}

void DebugPanel::MapStepBtnCB(int step) {
  if (MapIDs.empty()) return;
  auto it = std::lower_bound(MapIDs.begin(), MapIDs.end(), SelectMap);
  int index = static_cast<int>(it - MapIDs.begin());
  if (it == MapIDs.end() || *it != SelectMap) index = std::max(0, index - (step > 0 ? 1 : 0));
  const int count = static_cast<int>(MapIDs.size());
  index = ((index + step) % count + count) % count;
  SelectMap = MapIDs[static_cast<size_t>(index)];
  RefreshMap();
}

void DebugPanel::PlayBtnCB() { SwitchLevel::Play(SelectMap); }

void DebugPanel::ClearBtnCB() {
  SwitchLevel::Clear();
  RefreshMap();
}

bool DebugPanel::OpenPanelBtnCB(const std::string& name) {
  const std::optional<PanelKind> kind = FindPanelKind(name);
  if (!kind || !UIRoot::Inst) {
    engine::Log::Error("DebugPanel: no panel named \"" + name + "\"");
    return false;
  }
  // The panel opened goes on top; this one would otherwise cover it.
  UIRoot::Inst->Close<DebugPanel>(true);
  return UIRoot::Inst->AddPanel(*kind) != nullptr;
}

bool DebugPanel::TutorialBtnCB(const std::string& name) {
  // The overlay shows over whatever this panel was opened on.
  UIRoot::Inst->Close<DebugPanel>(true);
  if (TutorialManager::Show(name)) return true;
  engine::Log::Error("DebugPanel: the tutorial script \"" + name + "\" could not start (another one runs?)");
  return false;
}

void DebugPanel::ResetBtnCB() {
  if (ConfirmTra) ConfirmTra->SetActive(true);
}

void DebugPanel::ConfirmResetBtnCB() {
  if (ConfirmTra) ConfirmTra->SetActive(false);
  DataContral::CleanData();
  engine::Log::Info("DebugPanel: the records were reset; the game quits so that the next start begins afresh");
  engine::Engine::Current().RequestQuit();
}

void DebugPanel::PayGift() {
  if (!TitleBtn || TitleBtn->RewardNum <= 0) return;
  if (WorldModel* world = DataContral::CurrentWorld()) world->SetCurrency(TitleBtn->RewardType, TitleBtn->RewardNum);
  DataContral::SaveData();
}

void DebugPanel::CloseBtnCB() { UIRoot::Inst->Close<DebugPanel>(true); }

void DebugPanel::OnClose() {
  if (TitleBtn) TitleBtn->DebugEvent.RemoveListener(giftListener_);
}

}  // namespace game
