// The platform backend's gamepad translation, fed SDL's own controller events.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/platform/Gamepads.h"

namespace engine {
namespace {

SDL_Event Button(bool down, SDL_JoystickID pad, SDL_GameControllerButton button) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = pad;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}

SDL_Event Unplugged(SDL_JoystickID pad) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERDEVICEREMOVED;
  e.cdevice.which = pad;
  return e;
}

std::string Describe(const std::vector<InputEvent>& events) {
  std::string out;
  for (const InputEvent& e : events) {
    out += e.type == InputEventType::KeyDown ? "down " : "up ";
    out += e.key == Key::GamepadPress ? "finger;" : e.key == Key::Escape ? "escape;" : "?;";
  }
  return out;
}

TEST(Gamepads, FaceButtonsPressLikeTheFingerAndBAndBackAreEscape) {
  struct Step {
    SDL_Event event;
    const char* produces;
  };
  const Step steps[] = {
      {Button(true, 1, SDL_CONTROLLER_BUTTON_A), "down finger;"},
      {Button(true, 2, SDL_CONTROLLER_BUTTON_X), ""},  // a second pad joins the press
      {Button(true, 1, SDL_CONTROLLER_BUTTON_A), ""},  // a repeated down changes nothing
      {Button(false, 1, SDL_CONTROLLER_BUTTON_A), ""},
      {Button(false, 2, SDL_CONTROLLER_BUTTON_X), "up finger;"},  // the last one lets go
      {Button(true, 1, SDL_CONTROLLER_BUTTON_B), "down escape;"},
      {Button(true, 1, SDL_CONTROLLER_BUTTON_BACK), ""},
      {Button(false, 1, SDL_CONTROLLER_BUTTON_B), ""},
      {Button(false, 1, SDL_CONTROLLER_BUTTON_BACK), "up escape;"},
      {Button(true, 1, SDL_CONTROLLER_BUTTON_START), ""},  // not a game button
      {Button(false, 2, SDL_CONTROLLER_BUTTON_Y), ""},     // an up without its down
      {Button(true, 3, SDL_CONTROLLER_BUTTON_Y), "down finger;"},
      {Unplugged(3), "up finger;"},  // a pad pulled out mid-press releases it
      {Button(true, 1, SDL_CONTROLLER_BUTTON_A), "down finger;"},
  };
  Gamepads pads;
  int i = 0;
  for (const Step& s : steps) {
    std::vector<InputEvent> out;
    EXPECT_TRUE(pads.Translate(&s.event, out)) << "step " << i;
    EXPECT_EQ(Describe(out), s.produces) << "step " << i;
    ++i;
  }
  // The window lost focus with A held (the input state let go of it), and A's release never
  // came: the next press is a press again.
  pads.ForgetHeld();
  std::vector<InputEvent> out;
  const SDL_Event again = Button(true, 1, SDL_CONTROLLER_BUTTON_A);
  pads.Translate(&again, out);
  EXPECT_EQ(Describe(out), "down finger;");

  SDL_Event other{};
  other.type = SDL_KEYDOWN;
  out.clear();
  EXPECT_FALSE(pads.Translate(&other, out));
}

// A pad plugged in while the game runs, through SDL itself: a virtual joystick that SDL maps as a
// game controller.
TEST(Gamepads, APadPluggedInDuringTheGamePressesAndUnpluggingItLetsGo) {
  Gamepads pads;
  ASSERT_TRUE(pads.Start());
  const auto pump = [&] {
    std::vector<InputEvent> out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) pads.Translate(&e, out);
    return Describe(out);
  };
  pump();
  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  EXPECT_EQ(pump(), "");  // plugged in: opened, nothing pressed
  SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(stick, nullptr) << "the pad was not opened when it was plugged in";

  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickUpdate();
  EXPECT_EQ(pump(), "down finger;");
  SDL_JoystickDetachVirtual(device);
  SDL_JoystickUpdate();
  EXPECT_EQ(pump(), "up finger;");
}

}  // namespace
}  // namespace engine
