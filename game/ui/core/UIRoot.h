#pragma once
// The panel stack: the one persistent UI root that creates every screen on demand by its type,
// keeps the list of open panels, gives each its own drawing order, hides or destroys them, and
// knows when the player is back on the home screen. It also owns the full-screen fade mask of
// scene changes, fits the UI to the screen and converts points between the game world, the
// screen and the UI plane.
//
// The root object ("UI/UIRoot") carries a root canvas with its scaler and four children:
//   "UICamera" - the camera whose view is the UI plane (UI world units = screen pixels, y up)
//   "Root"     - the panel container; every panel and floating tip is placed under it
//   "Effect"   - the container of screen effects, drawn above the panels
//   "Mask"     - the full-screen fade mask, drawn above everything
//
// Drawing orders: every new panel gets the last order handed out + 3 (3, 6, 9, ...), which never
// goes down, so a panel opened later is drawn above the ones before it; a few panels replace it
// in their Init. Escape (a phone's back key) presses the close or back control of the panel on
// top, when it has one (BasePanel::BackControl).
//
// Screens are opened and closed by type, and only here:
//   UIRoot::Inst->Add<SettingPanel>();         // opens it (or shows it again) and returns it
//   UIRoot::Inst->Close<SettingPanel>(true);   // closes and destroys it; false only hides it
// Level play reaches its screens through LevelScreens (game/level/LevelScreens.h) instead, so
// that the level code does not know them.
//
// Everything here runs on the main thread.

#include <deque>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/core/BasePanel.h"
#include "game/ui/core/PanelKind.h"

namespace engine {
class Camera;
class CanvasScaler;
class GameObject;
class UIImage;
}  // namespace engine

namespace game {

class UIRoot : public engine::Component {
 public:
  // The UI's reference resolution, portrait; the UI is scaled to match the screen's height.
  static constexpr engine::Vec2 kReferenceResolution{1080, 2340};
  static constexpr float kMatchWidthOrHeight = 1;
  // Drawing orders handed out to new panels grow by this much.
  static constexpr int kLayerStep = 3;
  // The panels the home-screen test looks for, by class name: the panel stack sits below the
  // screens and cannot name their types.
  static constexpr std::string_view kMainPanelName = "MainPanel";
  static constexpr std::string_view kTutorialPanelName = "TutorialPanel";

  // The single instance, set when the root is created.
  static inline UIRoot* Inst = nullptr;
  // While false, ChackIsMainPanel is always false: no return to the home screen is noticed and
  // back actions wait.
  static inline bool CanShowPanel = true;

  engine::Camera* UICamera = nullptr;
  engine::GameObject* Root = nullptr;
  engine::GameObject* Effect = nullptr;
  engine::CanvasScaler* canvasScaler = nullptr;
  engine::UIImage* MaskImg = nullptr;
  // Last drawing order handed out automatically.
  int currentUILayer = 0;
  // Actions waiting until the player is back on the home screen, oldest first.
  std::deque<std::function<void()>> BackEvts;

  // --- Panels -------------------------------------------------------------------------------
  // Opens panel type T and returns it. A panel of type T that is open (or hidden) is only shown
  // again: no Init, no new drawing order, no event. Otherwise its layout "UI/" + T's class name
  // is built under Root and the panel is initialised and shown; Events::OnNewPanelAdd follows.
  // Null, with an error in the log, when the layout is missing or does not carry a T.
  template <Panel T>
  T* Add() {
    return static_cast<T*>(AddPanel(PanelKindOf<T>()));
  }
  // The first open panel whose exact type is T, or null.
  template <Panel T>
  T* Get() const {
    return static_cast<T*>(GetPanel(PanelKindOf<T>()));
  }
  // Closes the first open panel of exact type T: destroyed (saving the game) when isDestroy,
  // else only hidden, staying in the list. A type that is not open is ignored.
  template <Panel T>
  void Close(bool isDestroy) {
    ClosePanel(PanelKindOf<T>(), isDestroy);
  }

  virtual BasePanel* AddPanel(const PanelKind& kind);
  virtual void ClosePanel(const PanelKind& kind, bool isDestroy);
  BasePanel* GetPanel(const PanelKind& kind) const;
  // The first open panel of the class named `name`, or null.
  BasePanel* GetPanel(std::string_view name) const;
  // Open panels (hidden ones included) in the order they were created.
  std::vector<BasePanel*> OpenPanels() const;
  // Class names of the panels in OpenPanels order, each with whether it is shown now.
  std::vector<std::pair<std::string, bool>> OpenPanelNames() const;

  // Runs `cb` now if the home screen is showing, else when the player is next back there.
  void AddBackEvts(std::function<void()> cb);
  // Whether the home screen is the only thing showing: exactly one panel and it is the home
  // screen, or exactly two and the second is the tutorial overlay. Hidden panels count.
  bool ChackIsMainPanel() const;

  // Whether a dialog (a popup panel) is open and shown.
  bool HasShownPopup() const;
  // The active panel drawn on top, or null.
  BasePanel* TopPanel() const;
  // Presses the top panel's back control; false when there is none.
  bool PressBackControl();

  // --- Fade mask ----------------------------------------------------------------------------
  // Stops any fade of the mask and fades its alpha to `value` (0..1) over `time` seconds of game
  // time, linearly, then calls `action` (may be empty). A time of 0 completes at this frame's
  // tween update.
  void SetMask(float value, float time, std::function<void()> action);
  float MaskAlpha() const;

  // --- Screen and positions -----------------------------------------------------------------
  // Fits the UI to the screen: with a = width / 1080 and b = height / 2340 the scale factor is
  // a + (b - a) × 1 = b, so the UI always matches the screen's height.
  void AdjustUIScale();
  // Screen pixels per UI unit, as of the last AdjustUIScale.
  float scaleFactor() const { return scaleFactor_; }

  // Where the world point lies on the UI plane, as seen by the main (game) camera; the point
  // itself when there is no main camera.
  engine::Vec3 GetUIPos(engine::Vec3 worldPos);
  // The screen point (pixels, top-left origin) on the UI plane; (x, y, 0) of the point when it
  // cannot be projected.
  engine::Vec3 ScreenToUI(engine::Vec2 screenPos);
  // The screen point in the local space of the root's own rectangle (UI units from its centre).
  engine::Vec2 ScreenToUIPos(engine::Vec2 screenPos) const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct OpenPanel {
    engine::Ref<BasePanel> panel;
    PanelKind kind;
  };

  // Live entries only: a panel destroyed behind the stack's back leaves the list.
  std::vector<const OpenPanel*> Live() const;
  void Prune();
  // Places the panel's object under Root and gives it its canvas and hit-tester.
  void Place(BasePanel& panel);
  // Keeps the UI camera's view on the UI plane of a screen of the camera's size.
  void FrameUICamera();
  std::optional<engine::Vec3> ProjectOntoRoot(engine::Vec2 screenPos);
  engine::Routine IBack();
  void InstallTipHost();

  std::vector<OpenPanel> m_currentUI;
  float scaleFactor_ = 1;
};

}  // namespace game
