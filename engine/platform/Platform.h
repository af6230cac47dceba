#pragma once
// The platform: the window (or none), input events, clipboard, the system browser and haptics.
//
// Run modes:
//   Windowed  - a real window: portrait, resizable, high-DPI aware, F11 toggles fullscreen.
//   Offscreen - SDL's offscreen video driver: real software rendering, no display needed; for
//               screenshots, captures and rendering tests.
//   Headless  - no video at all: no window, no events from the system, nothing drawn.
// Events injected with InjectEvent arrive through PollEvents in every mode (scripted input).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Gamepads.h"
#include "engine/platform/InputEvent.h"
#include "engine/platform/PointerTracker.h"
#include "engine/platform/UrlOpener.h"

struct SDL_Window;

namespace engine {

enum class RunMode { Windowed, Offscreen, Headless };

const char* ToString(RunMode mode);

struct PlatformDef {
  RunMode mode = RunMode::Windowed;
  std::string title;     // the title bar's text
  std::string iconFile;  // windowed: a PNG shown as the window's icon (taskbar, title bar); empty: none
  // Window pixels. A windowed start scales the window down, keeping its shape, when the display
  // is smaller; offscreen windows have exactly this size.
  int width = 450;
  int height = 975;
  bool resizable = true;
  bool highDpi = true;
  bool fullscreen = false;
  bool f11TogglesFullscreen = true;
  // The shape of the game's canvas, width / height (0: the drawable's own shape, whatever it
  // is). A window of another shape shows the canvas at its largest in the middle and fills the
  // bars beside or above it with `barColor`: nothing drawn is ever stretched.
  float canvasAspect = 0;
  Color barColor = Color::Black();
  UrlOpener::Spawner spawner;  // empty: the real opener program
};

class Platform {
 public:
  // Null (and a log line saying why) when the video system or the window cannot be started.
  static std::unique_ptr<Platform> Create(const PlatformDef& def = {});
  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  RunMode Mode() const { return def_.mode; }

  // Replaces `events` with everything that happened since the last call, in order.
  void PollEvents(std::vector<InputEvent>& events);
  // Queued for the next PollEvents, after the system's own events.
  void InjectEvent(const InputEvent& event);

  // Window pixels; the drawable may have more pixels on high-DPI screens. Headless: the size
  // asked for in the def.
  Vec2 WindowSize() const;
  Vec2 DrawableSize() const;
  // Drawable pixels per window pixel.
  float PixelDensity() const;
  // Where the game's canvas lies in the drawable (pixels, top-left origin): all of it, or the
  // middle of it in the def's canvas shape. Pointer positions are canvas pixels from its corner.
  Rect CanvasRect() const { return FitAspect(DrawableSize(), def_.canvasAspect); }
  Vec2 CanvasSize() const {
    const Rect r = CanvasRect();
    return {r.width, r.height};
  }
  float CanvasAspect() const { return def_.canvasAspect; }
  Color BarColor() const { return def_.barColor; }

  bool IsFullscreen() const;
  void SetFullscreen(bool fullscreen);
  void SetTitle(const std::string& title);

  // Headless runs keep the clipboard in the process.
  std::string ClipboardText() const;
  bool SetClipboardText(std::string_view text);

  bool OpenUrl(std::string_view url) { return urls_.Open(url); }
  // Phones vibrate; desktops have nothing to do.
  void Vibrate(int milliseconds);

  // For the render backend only.
  SDL_Window* NativeWindow() const { return window_; }

 private:
  explicit Platform(const PlatformDef& def);
  bool Start();
  void StartWindowExtras();
  void Translate(const void* sdlEvent, std::vector<InputEvent>& out);
  Vec2 ToCanvas(Vec2 windowPixels) const;

  PlatformDef def_;
  UrlOpener urls_;
  PointerTracker pointers_;
  Gamepads gamepads_;
  std::vector<InputEvent> injected_;
  SDL_Window* window_ = nullptr;
  bool videoStarted_ = false;
  bool windowExtrasPending_ = false;  // a window's icon and pads start with the first PollEvents
  std::string headlessClipboard_;
};

}  // namespace engine
