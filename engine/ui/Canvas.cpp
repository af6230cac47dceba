/*
 * Works out a canvas's place among nested canvases by walking up the parents on each call; nothing
 * is cached, so moving an object in the hierarchy needs no update here.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {

Canvas* CanvasAbove(const GameObject& object) {
  for (GameObject* o = object.parent(); o; o = o->parent())
    if (Canvas* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

}  // namespace

bool Canvas::isRootCanvas() const { return CanvasAbove(gameObject()) == nullptr; }

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  while (Canvas* up = CanvasAbove(root->gameObject())) root = up;
  return root;
}

// Only the root's scaleInUse_ counts; a nested canvas's own field is not read.
float Canvas::scaleFactor() const { return rootCanvas()->scaleInUse_; }

int Canvas::renderOrder() const {
  if (sortsOnItsOwn()) return def_.sortingOrder;
  Canvas* up = CanvasAbove(gameObject());
  return up ? up->renderOrder() : def_.sortingOrder;
}

}  // namespace engine
