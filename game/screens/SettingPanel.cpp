#include "game/screens/SettingPanel.h"

#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "game/audio/AudioControl.h"
#include "game/core/SceneControl.h"
#include "game/level/MainGameControl.h"
#include "game/persistence/DataContral.h"
#include "game/persistence/GameInfo.h"
#include "game/persistence/PlayerInfo.h"
#include "game/persistence/RecordStore.h"
#include "game/screens/MainPanel.h"
#include "game/ui/core/UIRoot.h"
#include "game/ui/tips/TipPanel.h"

namespace game {
namespace {

// Fades the image's own alpha to `alpha` over `time` seconds, replacing a fade in progress.
void FadeTo(engine::UIImage* image, float alpha, float time) {
  if (!image) return;
  engine::TweenSystem& tweens = engine::TweenSystem::Get();
  tweens.Kill(*image);
  if (time <= 0) {
    image->SetColor(image->color().WithAlpha(alpha));
    return;
  }
  const engine::Ref<engine::UIImage> img = image;
  tweens.Play(*image, engine::Tweens::To<float>([img] { return img ? img->color().a : 0.0f; },
                                                [img](float a) {
                                                  if (img) img->SetColor(img->color().WithAlpha(a));
                                                },
                                                alpha, time));
}

void MoveXTo(engine::GameObject* object, float x, float time) {
  if (!object) return;
  engine::Transform* t = &object->transform();
  engine::TweenSystem& tweens = engine::TweenSystem::Get();
  tweens.Kill(*object);
  auto set = [t](float v) { engine::UISystem::SetAnchoredPosition(*t, {v, t->rect().anchoredPosition.y}); };
  if (time <= 0) {
    set(x);
    return;
  }
  const engine::Ref<engine::GameObject> alive = object;
  tweens.Play(*object, engine::Tweens::To<float>([alive, t] { return alive ? t->rect().anchoredPosition.x : 0.0f; },
                                                 [alive, set](float v) {
                                                   if (alive) set(v);
                                                 },
                                                 x, time));
}

}  // namespace

void SettingPanel::Awake() {
  using system_screens::Part;
  engine::GameObject& o = gameObject();
  RootImg = Part<engine::UIImage>(o, "Root", kPanelName);
  NameTmp = Part<engine::Text>(o, "Root/Name", kPanelName);
  Debug1Btn = Part<engine::Button>(o, "Root/Debug1", kPanelName);
  Debug2Btn = Part<engine::Button>(o, "Root/Debug2", kPanelName);
  Debug3Btn = Part<engine::Button>(o, "Root/Debug3", kPanelName);
  MusicBtn = Part<engine::Button>(o, "Root/Music/MusicBtn", kPanelName);
  MusicImg = Part<engine::UIImage>(o, "Root/Music", kPanelName);
  SFXBtn = Part<engine::Button>(o, "Root/SFX/SFXBtn", kPanelName);
  SFXImg = Part<engine::UIImage>(o, "Root/SFX", kPanelName);
  VibrationtBtn = Part<engine::Button>(o, "Root/Vibrationt/VibrationtBtn", kPanelName);
  VibrationtImg = Part<engine::UIImage>(o, "Root/Vibrationt", kPanelName);
  PrivacyBtn = Part<engine::Button>(o, "Root/Privacy", kPanelName);
  TermsBtn = Part<engine::Button>(o, "Root/Terms", kPanelName);
  CloseBtn = Part<engine::Button>(o, "Root/Close", kPanelName);
  LVTmp = Part<engine::Text>(o, "Root/LV", kPanelName);
  BackBtn = Part<engine::Button>(o, "Root/Back", kPanelName);
  IconImg = Part<engine::UIImage>(o, "Root/Music/Icon", kPanelName);
}

void SettingPanel::Init() {
  PopupPanel::Init();
  const engine::Ref<SettingPanel> self = this;
  auto bind = [&self](system_screens::ClickBinding& binding, engine::Button* button, void (SettingPanel::*handler)()) {
    binding.Bind(button, [self, handler] {
      if (self) (self.Get()->*handler)();
    });
  };
  bind(debug1_, Debug1Btn, &SettingPanel::Debug1BtnCB);
  bind(debug2_, Debug2Btn, &SettingPanel::Debug2BtnCB);
  bind(debug3_, Debug3Btn, &SettingPanel::Debug3BtnCB);
  bind(music_, MusicBtn, &SettingPanel::MusicBtnCB);
  bind(sfx_, SFXBtn, &SettingPanel::SFXBtnCB);
  bind(vibration_, VibrationtBtn, &SettingPanel::VibrationtBtnCB);
  bind(privacy_, PrivacyBtn, &SettingPanel::PrivacyBtnCB);
  bind(terms_, TermsBtn, &SettingPanel::TermsBtnCB);
  bind(close_, CloseBtn, &SettingPanel::CloseBtnCB);
  bind(back_, BackBtn, &SettingPanel::BackBtnCB);
  InitUI();
}

void SettingPanel::Close() {
  PopupPanel::Close();
  for (system_screens::ClickBinding* b :
       {&debug1_, &debug2_, &debug3_, &music_, &sfx_, &vibration_, &privacy_, &terms_, &close_, &back_})
    b->Unbind();
}

void SettingPanel::InitUI() {
  const bool inLevel = MainGameControl::Inst != nullptr;
  if (RootImg) RootImg->transform().rect().sizeDelta = inLevel ? kLevelSize : kHomeSize;
  if (BackBtn) BackBtn->gameObject().SetActive(inLevel);
  if (LVTmp) LVTmp->SetText(std::string("V ") + PANFLIP_VERSION);
  const PlayerInfo* player = DataContral::playerData;
  if (!player) return;
  SetButtonOnOff(player->MusicScale == 1, ObjectOf(MusicBtn), 0);
  SetButtonOnOff(player->SFXScale == 1, ObjectOf(SFXBtn), 0);
  SetButtonOnOff(player->HasVibrations, ObjectOf(VibrationtBtn), 0);
}

void SettingPanel::SetButtonOnOff(bool isOn, engine::GameObject* button, float time) {
  if (!button) return;
  MoveXTo(button->Find("Icon"), isOn ? kKnobOnX : kKnobOffX, time);
  engine::GameObject* off = button->Find("Off");
  engine::GameObject* on = button->Find("On");
  FadeTo(off ? off->GetComponent<engine::UIImage>() : nullptr, isOn ? 0.0f : 1.0f, time);
  FadeTo(on ? on->GetComponent<engine::UIImage>() : nullptr, isOn ? 1.0f : 0.0f, time);
}

void SettingPanel::MusicBtnCB() {
  PlayerInfo* player = DataContral::playerData;
  if (!player) return;
  player->MusicScale = player->MusicScale == 1 ? 0.0f : 1.0f;
  SetButtonOnOff(player->MusicScale == 1, ObjectOf(MusicBtn), kSwitchSeconds);
  if (AudioControl* audio = AudioControl::inst) audio->AdjustMusicVolume(player->MusicScale, 1);
}

void SettingPanel::SFXBtnCB() {
  PlayerInfo* player = DataContral::playerData;
  if (!player) return;
  player->SFXScale = player->SFXScale == 1 ? 0.0f : 1.0f;
  SetButtonOnOff(player->SFXScale == 1, ObjectOf(SFXBtn), kSwitchSeconds);
  if (AudioControl* audio = AudioControl::inst) audio->RefreshSFXScale();
}

void SettingPanel::VibrationtBtnCB() {
  PlayerInfo* player = DataContral::playerData;
  if (!player) return;
  player->HasVibrations = !player->HasVibrations;
  SetButtonOnOff(player->HasVibrations, ObjectOf(VibrationtBtn), kSwitchSeconds);
}

void SettingPanel::PrivacyBtnCB() { system_screens::OpenPrivacyPolicy(); }

void SettingPanel::Debug1BtnCB() {
  if (++time1 < kResetPresses) return;
  time1 = 0;
  DataContral::CleanData();
  // Wait for the fresh records to arrive, so the toast never claims a reset that the next start
  // would not see.
  const bool saved = DataContral::playerData && DataContral::gameData && DataContral::FlushSaves();
  if (!saved) engine::Log::Error("data reset: the fresh records could not be written");
  if (!UIRoot::Inst) return;
  if (TipPanel* tip = UIRoot::Inst->Add<TipPanel>()) tip->Show(saved ? kResetDoneText : kResetFailedText, nullptr);
}

void SettingPanel::BackBtnCB() {
  CloseBtnCB();
  if (UIRoot::Inst) UIRoot::Inst->Close<MainPanel>(true);
  system_screens::ClosePanelNamed("GamePanel");
  SceneControl::LoadSceneFast(SceneType::ReadyScene, LevelType::Main, nullptr);
}

void SettingPanel::CloseBtnCB() {
  if (UIRoot::Inst) UIRoot::Inst->Close<SettingPanel>(true);
}

}  // namespace game
