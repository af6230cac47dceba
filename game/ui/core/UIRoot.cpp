#include "game/ui/core/UIRoot.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "game/core/EvtDispatcher.h"
#include "game/ui/core/UIGraphicRaycaster.h"
#include "game/ui/tips/Tip.h"
#include "game/ui/tips/TipHost.h"

// Sections:
//   creation
//   panels
//   back to the home screen
//   fade mask
//   screen and positions

namespace game {
namespace {

// The component of exactly type `kind` on `object` (not a subclass of it).
BasePanel* ExactPanel(engine::GameObject& object, const PanelKind& kind) {
  for (const auto& c : object.components()) {
    if (c->IsDestroying()) continue;
    // typeid gives the object's real class, so a subclass does not match. The cast holds because
    // kinds are made from classes derived from BasePanel.
    if (std::type_index(typeid(*c)) == kind.type) return static_cast<BasePanel*>(c.get());
  }
  return nullptr;
}

template <class T>
T* RequireChild(engine::GameObject& root, const char* name) {
  engine::GameObject* child = root.Find(name);
  T* found = child ? child->GetComponent<T>() : nullptr;
  // Logs and returns null instead of stopping, so users of the result test it themselves.
  if (!found) engine::Log::Error(std::string("UIRoot: the root object has no \"") + name + "\" with its component");
  return found;
}

}  // namespace

// --- creation ------------------------------------------------------------------------------------

void UIRoot::Awake() {
  if (Inst && Inst != this) {
    // The boot scene loaded again (the developer level switcher does): the first root keeps the
    // open panels, this copy goes.
    engine::Log::Warning("UIRoot: a second UI root was created; it is removed and the first one kept");
    engine::GameObject::Destroy(&gameObject());
    // Leaving here keeps the duplicate from touching shared state, and OnDestroy() ignores it as
    // well because Inst is a different root.
    return;
  }
  Inst = this;
  engine::GameObject::DontDestroyOnLoad(&gameObject());
  canvasScaler = gameObject().GetComponent<engine::CanvasScaler>();
  if (!canvasScaler) canvasScaler = gameObject().AddComponent<engine::CanvasScaler>();
  Root = gameObject().Find("Root");
  Effect = gameObject().Find("Effect");
  if (!Root) engine::Log::Error("UIRoot: the root object has no \"Root\"; panels cannot be opened");
  if (!Effect) engine::Log::Error("UIRoot: the root object has no \"Effect\"");
  UICamera = RequireChild<engine::Camera>(gameObject(), "UICamera");
  MaskImg = RequireChild<engine::UIImage>(gameObject(), "Mask");
  if (MaskImg) {
    MaskImg->SetColor(MaskImg->color().WithAlpha(0));
    // The mask starts clear and undrawn; SetMask() enables it as soon as its alpha rises above 0.
    MaskImg->SetEnabled(false);
  }
  BackEvts.clear();
  // Needs the scaler and the camera found above.
  AdjustUIScale();
  InstallTipHost();
}

void UIRoot::OnDestroy() {
  if (Inst != this) return;
  Inst = nullptr;
  TipHost::Uninstall();
}

void UIRoot::InstallTipHost() {
  TipHost host;
  // The callbacks read Inst at each call instead of capturing this, so once the root is gone they
  // give null or the point unchanged.
  host.container = [] { return Inst ? Inst->Root : nullptr; };
  host.uiPosition = [](engine::Vec3 worldPos) { return Inst ? Inst->GetUIPos(worldPos) : worldPos; };
  host.initTip = [](engine::GameObject& tipObject, const std::string& info) {
    if (Tip* tip = tipObject.GetComponent<Tip>()) {
      tip->Init(info);
    } else {
      engine::Log::Warning("UIRoot: the floating tip \"" + tipObject.name() + "\" has no Tip component");
    }
  };
  host.setText = [](engine::GameObject& textObject, const std::string& info) {
    if (auto* text = textObject.GetComponent<engine::Text>()) text->SetText(info);
  };
  TipHost::Install(std::move(host));
}

void UIRoot::Update() {
  if (engine::Input::Current().GetKeyDown(engine::Key::Escape)) PressBackControl();
}

// --- panels --------------------------------------------------------------------------------------

std::vector<const UIRoot::OpenPanel*> UIRoot::Live() const {
  // The result points into m_currentUI, so it must not be kept across a change of that list.
  // Hidden panels are included; only destroyed or dying ones are left out.
  std::vector<const OpenPanel*> live;
  live.reserve(m_currentUI.size());
  for (const OpenPanel& entry : m_currentUI)
    if (BasePanel* p = entry.panel.Get(); p && !p->IsDestroying()) live.push_back(&entry);
  return live;
}

void UIRoot::Prune() {
  std::erase_if(m_currentUI, [](const OpenPanel& e) { return !e.panel || e.panel->IsDestroying(); });
}

BasePanel* UIRoot::GetPanel(const PanelKind& kind) const {
  for (const OpenPanel* entry : Live())
    if (entry->kind == kind) return entry->panel.Get();
  return nullptr;
}

BasePanel* UIRoot::GetPanel(std::string_view name) const {
  for (const OpenPanel* entry : Live())
    if (entry->kind.name == name) return entry->panel.Get();
  return nullptr;
}

std::vector<BasePanel*> UIRoot::OpenPanels() const {
  std::vector<BasePanel*> panels;
  for (const OpenPanel* entry : Live()) panels.push_back(entry->panel.Get());
  return panels;
}

std::vector<std::pair<std::string, bool>> UIRoot::OpenPanelNames() const {
  std::vector<std::pair<std::string, bool>> names;
  for (const OpenPanel* entry : Live())
    names.emplace_back(std::string(entry->kind.name), entry->panel->gameObject().activeInHierarchy());
  return names;
}

BasePanel* UIRoot::AddPanel(const PanelKind& kind) {
  // Clears dead entries so that the loop below can use each panel without testing it.
  Prune();
  for (const OpenPanel& entry : m_currentUI) {
    if (entry.kind == kind) {
      // A panel that is already open is only shown again: it keeps its order, Init() does not run
      // and no event is raised.
      entry.panel->Show();
      return entry.panel.Get();
    }
  }
  if (!Root) {
    engine::Log::Error("UIRoot: cannot open " + std::string(kind.name) + " without the panel container \"Root\"");
    return nullptr;
  }
  const std::string path = "UI/" + std::string(kind.name);
  engine::GameObject* object = engine::Resources::Get().Instantiate(path, Root);
  if (!object) {
    engine::Log::Error("UIRoot: no panel layout at \"" + path + "\"");
    return nullptr;
  }
  BasePanel* panel = ExactPanel(*object, kind);
  if (!panel) {
    engine::Log::Error("UIRoot: the layout \"" + path + "\" does not carry a " + std::string(kind.name) +
                       " on its root object");
    engine::GameObject::Destroy(object);
    return nullptr;
  }

  // -1 means the layout brought no order of its own. Steps leave gaps for sheets: with the home
  // screen at 3, a bottom sheet takes 4 and a panel at 6 stays above it.
  if (panel->GetCurrentSortLayer() == -1) {
    currentUILayer += kLayerStep;
    panel->SetCurrentSortLayer(currentUILayer);
  }
  // Placing comes before Init() because an override may set a fixed order, which reaches the
  // canvas only if the canvas exists.
  Place(*panel);
  // Recorded before Init() so that the panel can already be found, or closed, from inside it.
  m_currentUI.push_back({panel, kind});

  // Init may close the panel again (or open others); only a panel that still stands is shown.
  const engine::Ref<BasePanel> opened = panel;
  panel->Init();
  if (opened && !opened->IsDestroying()) opened->Show();
  EvtDispatcher::Trigger(Events::OnNewPanelAdd);
  // Checked a second time because listeners of the event may have closed the panel too; the caller
  // gets null in that case.
  return opened && !opened->IsDestroying() ? opened.Get() : nullptr;
}

void UIRoot::Place(BasePanel& panel) {
  engine::GameObject& object = panel.gameObject();
  // Built under Root already, so a stretched panel keeps its margins; the rest follows the
  // root: its layer, no offset, no scale of its own.
  if (object.parent() != Root) object.SetParent(Root, false);
  object.SetLayer(gameObject().layer());
  object.transform().SetLocalPosition({0, 0, 0});
  object.transform().SetLocalScale(engine::Vec3::One());

  engine::Canvas* canvas = object.GetComponent<engine::Canvas>();
  if (!canvas) canvas = object.AddComponent<engine::Canvas>();
  // Set here as well as in Start(), so the order applies before the panel's first frame.
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(panel.GetCurrentSortLayer());
  // A raycaster that came with the layout keeps its own settings.
  if (!object.GetComponent<UIGraphicRaycaster>()) {
    auto* raycaster = object.AddComponent<UIGraphicRaycaster>();
    raycaster->SetLayerMask(UIGraphicRaycaster::kUILayerMask);
    raycaster->ignoreReversedGraphics = false;
  }
}

void UIRoot::ClosePanel(const PanelKind& kind, bool isDestroy) {
  Prune();
  auto it = std::find_if(m_currentUI.begin(), m_currentUI.end(), [&](const OpenPanel& e) { return e.kind == kind; });
  if (it == m_currentUI.end()) return;
  BasePanel* panel = it->panel.Get();
  if (isDestroy) {
    // The entry goes first, so code run by Destroy() no longer finds this panel and cannot upset
    // the iterator by changing the list.
    m_currentUI.erase(it);
    panel->Destroy();
  } else {
    // A hidden panel stays recorded and is still counted by ChackIsMainPanel(), so hiding a dialog
    // over the home screen does not count as going back.
    panel->Hide();
  }

  if (ChackIsMainPanel()) {
    EvtDispatcher::Trigger(Events::OnBackMainPanel);
    engine::Log::Info("Back!");
    if (gameObject().activeInHierarchy()) StartCoroutine(IBack());
  }
}

bool UIRoot::HasShownPopup() const {
  for (const OpenPanel* entry : Live()) {
    const BasePanel* p = entry->panel.Get();
    if (p->IsPopup() && p->gameObject().activeInHierarchy()) return true;
  }
  return false;
}

BasePanel* UIRoot::TopPanel() const {
  BasePanel* top = nullptr;
  int topOrder = 0, topIndex = 0;
  for (const OpenPanel* entry : Live()) {
    BasePanel* p = entry->panel.Get();
    if (!p->gameObject().activeInHierarchy()) continue;
    const engine::Canvas* c = p->canvas();
    // The canvas order is what is drawn, so it is preferred to the stored one.
    const int order = c ? c->sortingOrder() : p->GetCurrentSortLayer();
    const int index = p->gameObject().GetSiblingIndex();
    // Equal orders draw in hierarchy order: the later sibling is on top.
    if (!top || order > topOrder || (order == topOrder && index > topIndex)) {
      top = p;
      topOrder = order;
      topIndex = index;
    }
  }
  return top;
}

bool UIRoot::PressBackControl() {
  BasePanel* top = TopPanel();
  engine::Button* control = top ? top->BackControl() : nullptr;
  if (!control) return false;
  control->Press();
  return true;
}

// --- back to the home screen ---------------------------------------------------------------------

bool UIRoot::ChackIsMainPanel() const {
  if (!CanShowPanel) return false;
  const std::vector<const OpenPanel*> live = Live();
  if (live.size() == 1) return live[0]->kind.name == kMainPanelName;
  // Index 1 is the panel opened later; a tutorial overlay there does not prevent the return from
  // counting.
  if (live.size() == 2) return live[1]->kind.name == kTutorialPanelName;
  return false;
}

void UIRoot::AddBackEvts(std::function<void()> cb) {
  if (ChackIsMainPanel()) {
    // Already on the home screen, so there is no later return to wait for.
    if (cb) cb();
    return;
  }
  BackEvts.push_back(std::move(cb));
}

engine::Routine UIRoot::IBack() {
  co_await engine::NextFrame{};
  // Tested again after the frame's wait, since another panel may have opened meanwhile; the
  // callback then stays queued for the next return.
  if (!ChackIsMainPanel() || BackEvts.empty()) co_return;
  std::function<void()> cb = std::move(BackEvts.front());
  // Removed before it runs, so the callback may queue others. One return releases one callback:
  // three queued callbacks need three returns.
  BackEvts.pop_front();
  if (cb) cb();
}

// --- fade mask -----------------------------------------------------------------------------------

float UIRoot::MaskAlpha() const { return MaskImg ? MaskImg->color().a : 0; }

void UIRoot::SetMask(float value, float time, std::function<void()> action) {
  if (!MaskImg) {
    // Without a mask the change of scene still has to happen.
    if (action) action();
    return;
  }
  engine::TweenSystem& tweens = engine::TweenSystem::Get();
  // An earlier fade would go on writing the same alpha. The new one starts from the current alpha,
  // so interrupting a fade halfway causes no jump.
  tweens.Kill(*MaskImg);
  const engine::Ref<engine::UIImage> mask = MaskImg;
  auto fade = engine::Tweens::To<float>(
      [mask] { return mask ? mask->color().a : 0.0f; },
      [mask](float alpha) {
        if (!mask) return;
        mask->SetColor(mask->color().WithAlpha(alpha));
        // A clear mask is not drawn at all: it would cost a full-screen quad every frame.
        mask->SetEnabled(alpha > 0);
      },
      engine::Clamp01(value), std::max(time, 0.0f));
  fade->SetEase(engine::Ease::Linear);
  if (action) fade->OnComplete(std::move(action));
  tweens.Play(*MaskImg, std::move(fade));
}

// --- screen and positions ------------------------------------------------------------------------

void UIRoot::AdjustUIScale() {
  const engine::Vec2 screen = engine::UISystem::Get().screenSize();
  const float a = screen.x / kReferenceResolution.x;
  const float b = screen.y / kReferenceResolution.y;
  // Blends the width and height ratios: 1.5 and 2 give 1.75 at a match of 0.5, the width ratio
  // alone at 0 and the height ratio alone at 1.
  scaleFactor_ = a + (b - a) * kMatchWidthOrHeight;
  if (canvasScaler) {
    // The scaler applies the same rule at every layout pass, so the UI follows the window.
    engine::CanvasScalerDef& def = canvasScaler->def();
    def.mode = engine::CanvasScaleMode::ScaleWithScreenSize;
    def.referenceResolution = kReferenceResolution;
    def.matchWidthOrHeight = kMatchWidthOrHeight;
  }
  FrameUICamera();
}

void UIRoot::FrameUICamera() {
  if (!UICamera) return;
  // The UI plane in world units is the screen in pixels with y up: a camera half as high as the
  // screen, centred on it, sees exactly that.
  const engine::Vec2 pixels = UICamera->pixelSize();
  const float z = UICamera->transform().position().z;
  // For 1080 by 1920 pixels the camera sits at (540, 960) with a half height of 960, so one world
  // unit is one pixel. Its z is kept because ProjectOntoRoot() measures depth from it.
  UICamera->transform().SetPosition({pixels.x / 2, pixels.y / 2, z});
  UICamera->transform().SetRotation(0);
  if (pixels.y > 0) UICamera->SetOrthographicSize(pixels.y / 2);
}

std::optional<engine::Vec3> UIRoot::ProjectOntoRoot(engine::Vec2 screenPos) {
  if (!UICamera || !Root) return std::nullopt;
  // Framed again at each conversion, as the screen may have changed size since the last one.
  FrameUICamera();
  const float planeZ = Root->transform().position().z;
  // The distance from camera to UI plane: with the camera at z -100 and the plane at 0 it is 100.
  const float depth = planeZ - UICamera->transform().position().z;
  return UICamera->ScreenToWorldPoint({screenPos.x, screenPos.y, depth});
}

engine::Vec3 UIRoot::GetUIPos(engine::Vec3 worldPos) {
  engine::Camera* game = engine::Camera::main();
  if (!game) {
    // Once per game.
    ContextValue<struct NoMainCameraReported, bool> reported;
    if (!reported) {
      reported = true;
      engine::Log::Warning("UIRoot::GetUIPos: there is no main camera; world points are used as they are");
    }
    return worldPos;
  }
  const engine::Vec3 screen = game->WorldToScreenPoint(worldPos);
  if (std::optional<engine::Vec3> onPlane = ProjectOntoRoot(screen.xy())) return *onPlane;
  return screen;
}

engine::Vec3 UIRoot::ScreenToUI(engine::Vec2 screenPos) {
  if (std::optional<engine::Vec3> onPlane = ProjectOntoRoot(screenPos)) return *onPlane;
  // With no camera or container the pixel position itself serves, matching the plane's scale of
  // one unit per pixel.
  return {screenPos.x, screenPos.y, 0};
}

engine::Vec2 UIRoot::ScreenToUIPos(engine::Vec2 screenPos) const {
  // Gives a point local to the root's own transform, whereas ScreenToUI() gives a world position.
  return engine::UISystem::Get().ScreenToLocal(transform(), screenPos);
}

}  // namespace game
