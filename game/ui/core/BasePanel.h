#pragma once
// The base of every screen: a component on the root of a layout that the panel stack (UIRoot)
// creates from "UI/" + the panel's class name, sorts, shows, hides and destroys.
//
// Life of a panel: UIRoot::Add<T>() instantiates the layout, hands out a drawing order, places
// it under the panel container, gives it its own canvas, then calls Init() and Show(); the first
// frame switches the canvas to sort on its own; closing through UIRoot::Close<T>(true) calls
// Destroy(), which calls Close() and destroys the object.
//
// Buttons: a panel binds its clicks with Bind, usually in Init, and never unbinds them itself:
//
//   void MyPanel::Init() {
//     PopupPanel::Init();
//     Bind(CloseBtn, &MyPanel::CloseBtnCB);          // a member handler
//     Bind(GoBtn, [this] { Go(GoBtn->gameObject()); });  // or any callable
//   }
//
// Closing: Close() is not virtual, so no panel can forget its steps. It runs the panel's
// OnClose() (unhook listeners, credit what is still in flight), releases every binding made
// with Bind, then saves the game. A panel overrides OnClose only when it has more to undo.
//
// Init() overrides call the base first: it keeps the tutorial overlay on top.

#include <functional>
#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"
#include "game/ui/core/ButtonBindings.h"
#include "game/ui/core/PanelKind.h"

namespace engine {
class Button;
class Canvas;
}  // namespace engine

namespace game {

class BasePanel : public engine::Component {
 public:
  // The panel's drawing order; -1 until one is given. The panel stack hands out 3, 6, 9, ...;
  // a few screens replace it with a fixed order in their Init (loading screen 1000, privacy
  // dialog 9999).
  int currentSortLayer = -1;

  virtual int GetCurrentSortLayer() { return currentSortLayer; }
  // Stores the order and, once the panel has its canvas, applies it there.
  virtual void SetCurrentSortLayer(int layer);
  // First frame: the panel's canvas sorts on its own from now on.
  void Start() override;
  // Moves an open tutorial overlay last among its siblings so that it stays on top.
  virtual void Init();
  // Does nothing here; panels close themselves with UIRoot::Inst->Close<Self>(true).
  virtual void CloseBtnCB() {}
  // OnClose(), then the bindings made with Bind are released, then the save records are
  // written (so the save sees whatever OnClose credited).
  void Close();
  // Close(), then the object is destroyed.
  virtual void Destroy();
  virtual void Hide();
  virtual void Show();

  // The control that Escape (a phone's back key) presses while this panel is on top: the first
  // of "Root/Close", "Root/Back", "Close" and "Back" that is an active, interactable button (a
  // close button hidden for a moment is skipped, not pressed). Null when there is none; the
  // privacy dialog and the loading screen must give null, since neither may be left that way.
  virtual engine::Button* BackControl();

  // Whether the panel is a dialog over whatever is under it (a running level stops under it).
  virtual bool IsPopup() const { return false; }
  // The panel's own canvas, once the panel stack has given it one.
  engine::Canvas* canvas() const;

 protected:
  // The panel's own part of closing; see Close. Nothing here.
  virtual void OnClose() {}

  // Adds `handler` to the button's clicks until the panel closes. A null button is skipped (its
  // look-up has already reported it); binding the same button twice adds two handlers.
  void Bind(engine::Button* button, std::function<void()> handler);
  // The same for a handler of the panel's own class: Bind(CloseBtn, &MyPanel::CloseBtnCB).
  template <class Self>
  void Bind(engine::Button* button, void (Self::*handler)()) {
    static_assert(std::is_base_of_v<BasePanel, Self>);
    Self* self = static_cast<Self*>(this);
    Bind(button, [self, handler] { (self->*handler)(); });
  }

  // The active, interactable button on the object at `path` under the panel, or null.
  engine::Button* UsableButton(std::string_view path) const;

 private:
  ButtonBindings bindings_;
};

}  // namespace game
