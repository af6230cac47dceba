#include "game/screens/SettingPanel.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "game/audio/AudioControl.h"
#include "game/core/SceneControl.h"
#include "game/level/MainGameControl.h"
#include "game/persistence/DataContral.h"
#include "game/screens/DocumentPanel.h"
#include "game/persistence/GameInfo.h"
#include "game/persistence/PlayerInfo.h"
#include "game/persistence/RecordStore.h"
#include "game/screens/MainPanel.h"
#include "game/screens/level/GamePanel.h"
#include "game/ui/core/UIRoot.h"
#include "game/ui/tips/TipPanel.h"
#include "game/util/CommonExtension.h"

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
  // Real time: the switches move while a level stands still under the popup.
  auto fade = engine::Tweens::To<float>([img] { return img ? img->color().a : 0.0f; },
                                        [img](float a) {
                                          if (img) img->SetColor(img->color().WithAlpha(a));
                                        },
                                        alpha, time);
  fade->SetRealTime();
  tweens.Play(*image, std::move(fade));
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
  auto move = engine::Tweens::To<float>([alive, t] { return alive ? t->rect().anchoredPosition.x : 0.0f; },
                                        [alive, set](float v) {
                                          if (alive) set(v);
                                        },
                                        x, time);
  move->SetRealTime();
  tweens.Play(*object, std::move(move));
}

}  // namespace

void SettingPanel::Awake() {
  engine::GameObject& o = gameObject();
  RootImg = CommonExtension::Find<engine::UIImage>(o, "Root");
  NameTmp = CommonExtension::Find<engine::Text>(o, "Root/Name");
  Debug1Btn = CommonExtension::Find<engine::Button>(o, "Root/Debug1");
  Debug2Btn = CommonExtension::Find<engine::Button>(o, "Root/Debug2");
  Debug3Btn = CommonExtension::Find<engine::Button>(o, "Root/Debug3");
  MusicBtn = CommonExtension::Find<engine::Button>(o, "Root/Music/MusicBtn");
  MusicImg = CommonExtension::Find<engine::UIImage>(o, "Root/Music");
  SFXBtn = CommonExtension::Find<engine::Button>(o, "Root/SFX/SFXBtn");
  SFXImg = CommonExtension::Find<engine::UIImage>(o, "Root/SFX");
  VibrationtBtn = CommonExtension::Find<engine::Button>(o, "Root/Vibrationt/VibrationtBtn");
  VibrationtImg = CommonExtension::Find<engine::UIImage>(o, "Root/Vibrationt");
  PrivacyBtn = CommonExtension::Find<engine::Button>(o, "Root/Privacy");
  TermsBtn = CommonExtension::Find<engine::Button>(o, "Root/Terms");
  CloseBtn = CommonExtension::Find<engine::Button>(o, "Root/Close");
  LVTmp = CommonExtension::Find<engine::Text>(o, "Root/LV");
  BackBtn = CommonExtension::Find<engine::Button>(o, "Root/Back");
  IconImg = CommonExtension::Find<engine::UIImage>(o, "Root/Music/Icon");
}

void SettingPanel::Init() {
  PopupPanel::Init();
  Bind(Debug1Btn, &SettingPanel::Debug1BtnCB);
  Bind(Debug2Btn, &SettingPanel::Debug2BtnCB);
  Bind(Debug3Btn, &SettingPanel::Debug3BtnCB);
  Bind(MusicBtn, &SettingPanel::MusicBtnCB);
  Bind(SFXBtn, &SettingPanel::SFXBtnCB);
  Bind(VibrationtBtn, &SettingPanel::VibrationtBtnCB);
  Bind(PrivacyBtn, &SettingPanel::PrivacyBtnCB);
  Bind(TermsBtn, &SettingPanel::TermsBtnCB);
  Bind(CloseBtn, &SettingPanel::CloseBtnCB);
  Bind(BackBtn, &SettingPanel::BackBtnCB);
  InitUI();
}

void SettingPanel::InitUI() {
  // The existence of MainGameControl decides between the two layouts: in a level the panel takes
  // kLevelSize and shows Back, elsewhere it takes kHomeSize and hides it.
  const bool inLevel = MainGameControl::Inst != nullptr;
  if (RootImg) RootImg->transform().rect().sizeDelta = inLevel ? kLevelSize : kHomeSize;
  if (BackBtn) BackBtn->gameObject().SetActive(inLevel);
  if (LVTmp) LVTmp->SetText(std::string("V ") + PANFLIP_VERSION);
  const PlayerInfo* player = DataContral::playerData;
  // Size, Back button and version are already set by now, so without a player record only the
  // switches keep the state the layout gave them.
  if (!player) return;
  // A time of 0 makes the switches appear in their stored state instead of sliding there as the
  // popup opens.
  SetButtonOnOff(player->MusicScale == 1, ObjectOf(MusicBtn), 0);
  SetButtonOnOff(player->SFXScale == 1, ObjectOf(SFXBtn), 0);
  SetButtonOnOff(player->HasVibrations, ObjectOf(VibrationtBtn), 0);
}

// Moves the knob and crossfades the two backgrounds found under `button`. For isOn = true the knob
// goes to kKnobOnX, "Off" fades to alpha 0 and "On" to alpha 1; false gives the reverse. Parts
// missing from the layout are skipped by the helpers.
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
  // Exactly 1 counts as on and any other value as off: a stored 0.5 is shown as off, and the next
  // press makes it 1, not 0.
  player->MusicScale = player->MusicScale == 1 ? 0.0f : 1.0f;
  SetButtonOnOff(player->MusicScale == 1, ObjectOf(MusicBtn), kSwitchSeconds);
  if (AudioControl* audio = AudioControl::inst) audio->AdjustMusicVolume(player->MusicScale, 1);
}

void SettingPanel::SFXBtnCB() {
  PlayerInfo* player = DataContral::playerData;
  if (!player) return;
  player->SFXScale = player->SFXScale == 1 ? 0.0f : 1.0f;
  SetButtonOnOff(player->SFXScale == 1, ObjectOf(SFXBtn), kSwitchSeconds);
  // Unlike the music call, this one is given no value, so the new scale has to be in the record
  // before it runs.
  if (AudioControl* audio = AudioControl::inst) audio->RefreshSFXScale();
}

void SettingPanel::VibrationtBtnCB() {
  PlayerInfo* player = DataContral::playerData;
  if (!player) return;
  player->HasVibrations = !player->HasVibrations;
  SetButtonOnOff(player->HasVibrations, ObjectOf(VibrationtBtn), kSwitchSeconds);
}

void SettingPanel::PrivacyBtnCB() { system_screens::OpenPrivacyPolicy(); }

void SettingPanel::TermsBtnCB() { OpenDocument(DocumentPanel::Document::UserAgreement); }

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
  if (UIRoot::Inst) {
    UIRoot::Inst->Close<MainPanel>(true);
    UIRoot::Inst->Close<GamePanel>(true);
  }
  SceneControl::LoadSceneFast(SceneType::ReadyScene, LevelType::Main, nullptr);
}

void SettingPanel::CloseBtnCB() {
  if (UIRoot::Inst) UIRoot::Inst->Close<SettingPanel>(true);
}

}  // namespace game
