#pragma once
// The settings popup: switches for music, sound effects and vibration, the background colour
// (a ColorDropdown in the layout), the privacy link, the version and, during a level, the way
// back to the home screen. The switches change the player record at once; the record reaches
// the disk when the popup closes (every close saves).
//
// A developer reset is hidden in it: five presses on "Root/Debug1" write fresh save records.
//
// Layout "UI/SettingPanel": "BackGround" and "Root" as every popup; under "Root": "Name",
// "Debug1".."Debug3", the switch rows "Music", "SFX", "Vibrationt" each with its switch button
// "<Row>/<Row>Btn" (children "Icon" - the knob, "Off" and "On"), "Music/Icon", "Privacy",
// "Terms", "Close", "LV" and "Back".

#include "engine/core/GameObject.h"
#include "game/screens/SystemScreens.h"
#include "game/ui/core/PopupPanel.h"

namespace engine {
class Text;
class UIImage;
}  // namespace engine

namespace game {

class SettingPanel : public PopupPanel {
  PANFLIP_PANEL(SettingPanel)

 public:
  // Content sizes: on the home screen, and during a level (room for the back button).
  static constexpr engine::Vec2 kHomeSize{950, 1050};
  static constexpr engine::Vec2 kLevelSize{950, 1300};
  // Local x of a switch's knob, canvas units.
  static constexpr float kKnobOnX = 47.3f;
  static constexpr float kKnobOffX = -54.2f;
  // Seconds a switch takes to flip when pressed.
  static constexpr float kSwitchSeconds = 0.5f;
  // Presses on the first developer button that reset the stored data.
  static constexpr int kResetPresses = 5;

  engine::UIImage* RootImg = nullptr;
  engine::Text* NameTmp = nullptr;
  engine::Button* Debug1Btn = nullptr;
  engine::Button* Debug2Btn = nullptr;
  engine::Button* Debug3Btn = nullptr;
  engine::Button* MusicBtn = nullptr;
  engine::UIImage* MusicImg = nullptr;
  engine::Button* SFXBtn = nullptr;
  engine::UIImage* SFXImg = nullptr;
  engine::Button* VibrationtBtn = nullptr;
  engine::UIImage* VibrationtImg = nullptr;
  engine::Button* PrivacyBtn = nullptr;
  engine::Button* TermsBtn = nullptr;
  engine::Button* CloseBtn = nullptr;
  engine::Text* LVTmp = nullptr;
  engine::Button* BackBtn = nullptr;
  engine::UIImage* IconImg = nullptr;
  // Presses of Debug1Btn counted towards the data reset, 0 .. 4.
  int time1 = 0;

  void Awake() override;
  void Init() override;

  // Short layout without the back button on the home screen, tall with it during a level; the
  // version; the three switches as the player record has them.
  void InitUI();
  // Moves the switch's knob and cross-fades its "Off" and "On" images over `time` seconds
  // (0: at once).
  void SetButtonOnOff(bool isOn, engine::GameObject* button, float time);

  void MusicBtnCB();
  void SFXBtnCB();
  void VibrationtBtnCB();
  void PrivacyBtnCB();
  // 《用户协议》, in the game; the other two developer buttons do nothing.
  void TermsBtnCB();
  void Debug1BtnCB();
  void Debug2BtnCB() {}
  void Debug3BtnCB() {}
  // During a level: closes this popup, the home screen and the in-level bar and goes home.
  void BackBtnCB();
  void CloseBtnCB() override;

  // The toasts after the reset: done, and written records that did not reach the disk.
  static constexpr const char* kResetDoneText = "数据重置成功！请重启游戏！";
  static constexpr const char* kResetFailedText = "数据重置失败，请稍后再试！";

 private:
  static engine::GameObject* ObjectOf(engine::Component* c) { return c ? &c->gameObject() : nullptr; }
};

}  // namespace game
