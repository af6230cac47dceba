#pragma once
// The base of every screen: a component on the root of a layout that the panel stack (UIRoot)
// creates from "UI/" + the panel's class name, sorts, shows, hides and destroys.
//
// Life of a panel: UIRoot::Add<T>() instantiates the layout, hands out a drawing order, places
// it under the panel container, gives it its own canvas, then calls Init() and Show(); the first
// frame switches the canvas to sort on its own; closing through UIRoot::Close<T>(true) calls
// Destroy(), which calls Close() (every close saves the game) and destroys the object.
//
// Overrides call the base first: Init() keeps the tutorial overlay on top, Close() saves.

#include "engine/core/Component.h"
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
  // Writes the save records. Overrides call it first, then unhook their listeners.
  virtual void Close();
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
  // The active, interactable button on the object at `path` under the panel, or null.
  engine::Button* UsableButton(std::string_view path) const;
};

}  // namespace game
