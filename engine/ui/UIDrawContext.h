#pragma once
// What a graphic gets when the UISystem asks it to draw itself.

namespace engine {

class Renderer;
class UISystem;

struct UIDrawContext {
  Renderer& renderer;
  UISystem& ui;
  float screenHeight = 0;  // pixels of the surface drawn into
  float canvasScale = 1;   // screen pixels per canvas unit of the root canvas
  float alpha = 1;         // product of the canvas groups above the graphic
};

}  // namespace engine
