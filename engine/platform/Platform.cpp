#include "engine/platform/Platform.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/GlDriverWarmup.h"

namespace engine {
namespace {

// A window may be made this small, window pixels; below it the UI cannot be used.
constexpr int kMinWindowWidth = 180;
constexpr int kMinWindowHeight = 320;
// Share of the display's usable height a windowed start may take.
constexpr float kMaxDisplayShare = 0.92f;

Key ToKey(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;  // a phone's back button acts as Escape
    case SDLK_F11: return Key::F11;
    case SDLK_F12: return Key::F12;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    default: break;
  }
  // Printable keys are their character; the others carry the scancode mask.
  if (sym >= 32 && (sym & SDLK_SCANCODE_MASK) == 0) return Key::Character;
  return Key::Unknown;
}

}  // namespace

const char* ToString(RunMode mode) {
  switch (mode) {
    case RunMode::Windowed: return "windowed";
    case RunMode::Offscreen: return "offscreen";
    case RunMode::Headless: return "headless";
  }
  return "?";
}

std::unique_ptr<Platform> Platform::Create(const PlatformDef& def) {
  std::unique_ptr<Platform> platform(new Platform(def));
  // A failed start destroys the object here, and the destructor undoes just the stages that were
  // reached.
  if (!platform->Start()) return nullptr;
  return platform;
}

Platform::Platform(const PlatformDef& def) : def_(def), urls_(def.spawner) {
  // At least 1 pixel each way keeps the divisions by height in Start and by width in PixelDensity
  // away from zero.
  def_.width = std::max(def_.width, 1);
  def_.height = std::max(def_.height, 1);
}

Platform::~Platform() {
  // The window goes before the video subsystem it belongs to. SDL counts subsystem starts, so the
  // quit must be paired with a successful start, which videoStarted_ records.
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

namespace {

// SDL opens the X input method with the user's locale (it sets LC_ALL from the environment for
// that call), so that Compose sequences work in text fields. In a UTF-8 locale that parses the
// whole Compose table: several milliseconds of every start, before the first frame. The game has
// no text fields (text input is stopped once the window is open), so the input method is opened
// in the C locale instead. The environment is put back once the window is open: the program's
// own locale is never changed (SDL restores it), and child processes (the browser) get the
// user's. The only other thread meanwhile is the GL driver's warm-up, which reads the
// environment and is started after the change and waited for before it is undone.
class CLocaleForInputMethod {
 public:
  CLocaleForInputMethod() {
    if (const char* old = std::getenv("LC_ALL")) saved_ = old;
    setenv("LC_ALL", "C", 1);
  }
  ~CLocaleForInputMethod() {
    if (saved_) setenv("LC_ALL", saved_->c_str(), 1);
    else unsetenv("LC_ALL");
  }
  CLocaleForInputMethod(const CLocaleForInputMethod&) = delete;
  CLocaleForInputMethod& operator=(const CLocaleForInputMethod&) = delete;

 private:
  std::optional<std::string> saved_;
};

}  // namespace

bool Platform::Start() {
  if (def_.mode == RunMode::Headless) {
    Log::Info("Platform: headless");
    return true;
  }
  if (def_.mode == RunMode::Offscreen) {
    if (SDL_WasInit(SDL_INIT_VIDEO) && std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") != 0) {
      Log::Error(std::string("Platform: offscreen run asked for while video runs on ") + SDL_GetCurrentVideoDriver());
      return false;
    }
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // The window's pixels stay in memory. Without this SDL copies every presented frame through
    // an emulated GL context (llvmpipe), which costs more than drawing the frame.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
  }
  // Touches are reported as touches and the mouse as the mouse; neither is copied into the other.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  const CLocaleForInputMethod cLocale;
  // A GL window loads the GL driver when it is made: the warm-up loads it meanwhile, while SDL
  // connects to the display. Declared after the locale, so it is done before that is put back.
  const std::unique_ptr<GlDriverWarmup> glWarmup = def_.mode == RunMode::Windowed ? GlDriverWarmup::Start() : nullptr;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("Platform: cannot start video: ") + SDL_GetError());
    return false;
  }
  videoStarted_ = true;

  int width = def_.width, height = def_.height;
  Uint32 flags = 0;
  if (def_.mode == RunMode::Windowed) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && height > usable.h * kMaxDisplayShare) {
      const float k = usable.h * kMaxDisplayShare / float(height);
      width = std::max(1, int(std::lround(width * k)));
      height = std::max(1, int(std::lround(height * k)));
    }
    if (def_.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (def_.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (def_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  } else {
    flags |= SDL_WINDOW_HIDDEN;
  }
  // A window drawn by GL is made for GL at once: otherwise the renderer destroys it and makes it
  // again with a GL visual, which costs start-up milliseconds. Without GL, a plain window (and
  // the software renderer) it is.
  if (def_.mode == RunMode::Windowed)
    window_ = SDL_CreateWindow(def_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               flags | SDL_WINDOW_OPENGL);
  if (!window_)
    window_ = SDL_CreateWindow(def_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window_) {
    Log::Error(std::string("Platform: cannot open a window: ") + SDL_GetError());
    return false;
  }
  if (def_.mode == RunMode::Windowed) SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
  // The icon and the pads wait for the first events asked for (the first frame).
  windowExtrasPending_ = def_.mode == RunMode::Windowed;
  // No text fields: keep the input method out of the way.
  SDL_StopTextInput();
  const Vec2 drawable = DrawableSize();
  Log::Info(std::string("Platform: ") + ToString(def_.mode) + " on " + SDL_GetCurrentVideoDriver() + ", window " +
            std::to_string(width) + "x" + std::to_string(height) + ", drawable " + std::to_string(int(drawable.x)) +
            "x" + std::to_string(int(drawable.y)));
  return true;
}

// What a window has that nothing needs before the first frame: its icon and the pads. Starting
// them with the first frame keeps them out of the time to it; the icon shows a frame later, and
// the pads already plugged in arrive as plug-in events either way. Pads only play a window that
// a player sees; the others take injected input.
void Platform::StartWindowExtras() {
  if (!def_.iconFile.empty()) {
    if (SDL_Surface* icon = IMG_Load(def_.iconFile.c_str())) {
      SDL_SetWindowIcon(window_, icon);
      SDL_FreeSurface(icon);
    } else {
      Log::Warning("Platform: no window icon from " + def_.iconFile + ": " + IMG_GetError());
    }
  }
  gamepads_.Start();
}

Vec2 Platform::WindowSize() const {
  if (!window_) return {float(def_.width), float(def_.height)};
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {float(w), float(h)};
}

Vec2 Platform::DrawableSize() const {
  if (!window_) return WindowSize();
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  return {float(w), float(h)};
}

float Platform::PixelDensity() const {
  const Vec2 window = WindowSize();
  return window.x > 0 ? DrawableSize().x / window.x : 1.0f;
}

Vec2 Platform::ToCanvas(Vec2 windowPixels) const {
  const Vec2 window = WindowSize(), drawable = DrawableSize();
  if (window.x <= 0 || window.y <= 0) return windowPixels;
  const Rect canvas = CanvasRect();
  return {windowPixels.x * drawable.x / window.x - canvas.x, windowPixels.y * drawable.y / window.y - canvas.y};
}

bool Platform::IsFullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Platform::SetFullscreen(bool fullscreen) {
  if (!window_ || def_.mode != RunMode::Windowed) return;
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::Warning(std::string("Platform: fullscreen switch failed: ") + SDL_GetError());
}

void Platform::SetTitle(const std::string& title) {
  def_.title = title;
  if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

std::string Platform::ClipboardText() const {
  if (!videoStarted_) return headlessClipboard_;
  // SDL allocates this string, so it is copied and then released with SDL_free.
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

bool Platform::SetClipboardText(std::string_view text) {
  if (!videoStarted_) {
    headlessClipboard_.assign(text);
    return true;
  }
  // A string_view need not end in a zero, which SDL's C interface relies on.
  const std::string copy(text);
  if (SDL_SetClipboardText(copy.c_str()) != 0) {
    Log::Warning(std::string("Platform: clipboard not set: ") + SDL_GetError());
    return false;
  }
  return true;
}

void Platform::Vibrate(int milliseconds) {
  // Desktop machines have no vibration motor; phone ports start one here.
  (void)milliseconds;
}

// Injected events bypass Translate: the caller fills in canvasPosition, and pointers_ does not
// learn of them, so a focus loss does not release an injected press.
void Platform::InjectEvent(const InputEvent& event) { injected_.push_back(event); }

void Platform::PollEvents(std::vector<InputEvent>& events) {
  events.clear();
  if (windowExtrasPending_) {
    windowExtrasPending_ = false;
    StartWindowExtras();
  }
  if (videoStarted_) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(&e, events);
  }
  events.insert(events.end(), injected_.begin(), injected_.end());
  injected_.clear();
}

void Platform::Translate(const void* sdlEvent, std::vector<InputEvent>& out) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  auto releaseAll = [&] {
    gamepads_.ForgetHeld();
    for (const auto& p : pointers_.ReleaseAll()) {
      InputEvent up;
      up.type = InputEventType::PointerUp;
      up.pointerId = p.id;
      up.isTouch = p.isTouch;
      up.cancelled = true;
      up.position = p.position;
      up.canvasPosition = p.canvasPosition;
      out.push_back(up);
    }
  };
  auto simple = [&](InputEventType type) {
    InputEvent ev;
    ev.type = type;
    out.push_back(ev);
  };

  if (gamepads_.Translate(sdlEvent, out)) return;
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      simple(InputEventType::QuitRequested);
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      releaseAll();
      simple(InputEventType::FocusLost);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      simple(InputEventType::FocusGained);
      return;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: simple(InputEventType::FocusGained); return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          releaseAll();
          simple(InputEventType::FocusLost);
          return;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          InputEvent ev;
          ev.type = InputEventType::WindowResized;
          const Vec2 window = WindowSize(), drawable = DrawableSize();
          ev.width = int(window.x);
          ev.height = int(window.y);
          ev.drawableWidth = int(drawable.x);
          ev.drawableHeight = int(drawable.y);
          out.push_back(ev);
          return;
        }
        default: return;
      }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      InputEvent ev;
      ev.position = {float(e.button.x), float(e.button.y)};
      ev.canvasPosition = ToCanvas(ev.position);
      ev.pointerId = PointerTracker::kMouse;
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        pointers_.MouseDown(ev.position, ev.canvasPosition);
        ev.type = InputEventType::PointerDown;
      } else {
        if (!pointers_.MouseUp()) return;  // released after a focus loss already ended it
        ev.type = InputEventType::PointerUp;
      }
      out.push_back(ev);
      return;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      InputEvent ev;
      ev.type = InputEventType::PointerMove;
      ev.pointerId = PointerTracker::kMouse;
      ev.position = {float(e.motion.x), float(e.motion.y)};
      ev.canvasPosition = ToCanvas(ev.position);
      pointers_.MouseMoved(ev.position, ev.canvasPosition);
      ev.pressed = pointers_.MousePressed();
      out.push_back(ev);
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      InputEvent ev;
      ev.type = InputEventType::Scroll;
      const float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      ev.scroll = {e.wheel.preciseX * sign, e.wheel.preciseY * sign};
      ev.position = {float(e.wheel.mouseX), float(e.wheel.mouseY)};
      ev.canvasPosition = ToCanvas(ev.position);
      out.push_back(ev);
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      InputEvent ev;
      ev.isTouch = true;
      // Finger coordinates are 0..1 across the window.
      const Vec2 window = WindowSize();
      ev.position = {e.tfinger.x * window.x, e.tfinger.y * window.y};
      ev.canvasPosition = ToCanvas(ev.position);
      if (e.type == SDL_FINGERDOWN) {
        ev.type = InputEventType::PointerDown;
        ev.pointerId = pointers_.TouchDown(e.tfinger.fingerId, ev.position, ev.canvasPosition);
      } else if (e.type == SDL_FINGERMOTION) {
        const auto id = pointers_.TouchMoved(e.tfinger.fingerId, ev.position, ev.canvasPosition);
        if (!id) return;
        ev.type = InputEventType::PointerMove;
        ev.pointerId = *id;
        ev.pressed = true;
      } else {
        const auto id = pointers_.TouchUp(e.tfinger.fingerId);
        if (!id) return;
        ev.type = InputEventType::PointerUp;
        ev.pointerId = *id;
      }
      out.push_back(ev);
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      InputEvent ev;
      ev.type = e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
      ev.key = ToKey(e.key.keysym.sym);
      ev.code = e.key.keysym.sym;
      ev.repeat = e.key.repeat != 0;
      out.push_back(ev);
      if (ev.type == InputEventType::KeyDown && ev.key == Key::F11 && !ev.repeat && def_.f11TogglesFullscreen)
        SetFullscreen(!IsFullscreen());
      return;
    }
    default: return;
  }
}

}  // namespace engine
