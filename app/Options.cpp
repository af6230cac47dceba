#include "app/Options.h"

#include "app/ContentVersion.h"
#include "app/DesktopSettings.h"
#include "app/ExitCode.h"
#include "app/ReplayFile.h"
#include "app/SolutionRun.h"

#include <CLI/CLI.hpp>

#include "engine/ads/MediationSettings.h"

#include <cstdlib>
#include <iostream>
#include <string_view>

namespace app {
namespace {

// Whether one of `taken` was given, which `what` cannot go with (then said on stderr, `why`
// in brackets, and the command line refused as BadInput).
bool Refused(const CLI::App& cli, std::initializer_list<const char*> taken, const char* what, const char* why,
             ExitCode& exitCode) {
  for (const char* option : taken) {
    if (cli.count(option) == 0) continue;
    std::cerr << what << ": " << option << " cannot be given with it (" << why << ")\n";
    exitCode = ExitCode::BadInput;
    return true;
  }
  return false;
}

// "WxH" in pixels, each side 1 … kMaxSide; false when it is not that.
constexpr int kMaxSide = 8192;
bool ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos || x == 0 || x + 1 == text.size()) return false;
  const auto side = [](std::string_view digits, int& out) {
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
    out = std::stoi(std::string(digits));
    return out >= 1 && out <= kMaxSide;
  };
  const std::string_view all(text);
  return side(all.substr(0, x), width) && side(all.substr(x + 1), height);
}

}  // namespace

std::optional<Options> ParseOptions(int argc, char** argv, ExitCode& exitCode) {
  Options o;
  CLI::App cli{"Pan Flip — toss the bacon out of the pan."};
  bool headless = false, offscreen = false, version = false;
  std::string now;
  cli.add_flag("--version", version, "print the game's version and its content's, then exit");
  cli.add_flag("--headless", headless, "run without rendering (tests, tools)");
  cli.add_flag("--offscreen", offscreen, "render without a display (screenshots)");
  cli.add_option("--content", o.contentDir, "content folder")->check(CLI::ExistingDirectory);
  cli.add_option("--save-dir", o.saveDir, "save folder (default $XDG_DATA_HOME/panflip)");
  cli.add_option("--fps", o.fps, "fixed frame rate: every frame advances time by 1/N s")->check(CLI::Range(1, 1000));
  cli.add_option("--seed", o.seed, "random seed");
  cli.add_option("--now", now, "fake local date and time, \"YYYY-MM-DD HH:MM:SS\"");
  cli.add_option("--frames", o.frames, "stop after N frames")->check(CLI::NonNegativeNumber);
  std::string size;
  cli.add_option("--size", size, "the window's size in pixels, WxH (offscreen and headless: the canvas's)");
  cli.add_option("--script", o.script, "run scripted input from this file")->check(CLI::ExistingFile);
  cli.add_option("--dump-state", o.dumpState, "write the state dump (JSON) to this file when the run ends");
  cli.add_option("--open-panel", o.openPanel, "open this panel (by class name) once the boot is through, to look at it");
  cli.add_flag("--dev", o.dev, "developer tools: F12 opens the developer panel from any screen");
  cli.add_option("--test-level", o.testLevel,
                 "developer runs: every main level plays map N, and the home screen starts it at once")
      ->check(CLI::PositiveNumber);
  cli.add_option("--screenshot", o.screenshot, "write the last frame to this PNG file when the run ends");
  cli.add_option("--ads", o.ads,
                 "simulated ad service: fill=0..1,delay=S,retry=S,init=ok|fail,initdelay=S,video=S,inter=S,"
                 "seed=N,script=watch+close+fail,auto=player|watch|close|fail");
  cli.add_option("--record", o.record,
                 "record the session into this file (input, advertisements, a physics check every second) "
                 "for --replay; the frame rate is fixed (default 60)");
  auto* replay =
      cli.add_option("--replay", o.replay,
                     "play a session recorded with --record back, or a level plan (FILE.plan, such as a stored "
                     "solution) in the game")->check(CLI::ExistingFile);
  auto* renderClip = cli.add_option("--render-clip", o.renderClip,
                                    "helper run of the finish screen: render this level tape as an animated clip")
                         ->check(CLI::ExistingFile);
  cli.add_option("--clip-out", o.clipOut, "where --render-clip writes the clip (WebP)")->needs(renderClip);
  cli.add_flag("--replay-anyway", o.replayAnyway,
               "with --replay: play a recording made by another game version or with other content")
      ->needs(replay);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 prints the message; its own codes (105, 109, ...) all mean a command line that
    // cannot be used, which is 2 here. --help and --version end with 0.
    exitCode = cli.exit(e) == 0 ? ExitCode::Ok : ExitCode::BadInput;
    return std::nullopt;
  }
  if (cli.count("--save-dir") > 0 && o.saveDir.empty()) {
    // An empty folder would silently mean the player's own save folder.
    std::cerr << "--save-dir: the folder must not be empty\n";
    exitCode = ExitCode::BadInput;
    return std::nullopt;
  }
  if (headless && offscreen) {
    std::cerr << "--headless and --offscreen exclude each other\n";
    exitCode = ExitCode::BadInput;
    return std::nullopt;
  }
  o.display = headless ? Display::Headless : offscreen ? Display::Offscreen : Display::Windowed;
  if (IsSolutionFile(o.replay)) {
    // A level plan plays in the game as the level tools play it; it can be recorded.
    o.solution = std::move(o.replay);
    o.replay.clear();
    if (Refused(cli, {"--script", "--seed", "--fps", "--now", "--ads", "--open-panel", "--replay-anyway"},
                "--replay of a level plan", "the plan plays on the level tools' terms", exitCode))
      return std::nullopt;
  }
  if (!o.renderClip.empty() && o.clipOut.empty()) {
    std::cerr << "--render-clip needs --clip-out FILE\n";
    exitCode = ExitCode::BadInput;
    return std::nullopt;
  }
  if (!o.replay.empty() && !o.record.empty()) {
    std::cerr << "--replay and --record exclude each other\n";
    exitCode = ExitCode::BadInput;
    return std::nullopt;
  }
  if (!o.replay.empty()) {
    // A replay starts exactly as the recorded run did: all of this comes from the recording.
    if (Refused(cli, {"--script", "--seed", "--fps", "--now", "--ads", "--test-level", "--open-panel", "--size", "--dev"}, "--replay",
                "a replay takes its start, its input and its settings from the recording", exitCode))
      return std::nullopt;
  }
  if (!size.empty() && !ParseSize(size, o.width, o.height)) {
    std::cerr << "--size: expected WIDTHxHEIGHT in pixels, each 1 to " << kMaxSide << ", got \"" << size << "\"\n";
    exitCode = ExitCode::BadInput;
    return std::nullopt;
  }
  if (!now.empty()) {
    o.now = engine::DateTime::Parse(now);
    if (!o.now) {
      std::cerr << "--now: expected \"YYYY-MM-DD HH:MM:SS\", got \"" << now << "\"\n";
      exitCode = ExitCode::BadInput;
      return std::nullopt;
    }
  }
  if (std::string error; !engine::MediationSettings::Parse(o.ads, &error)) {
    std::cerr << "--ads: " << error << "\n";
    exitCode = ExitCode::BadInput;
    return std::nullopt;
  }
  if (o.contentDir.empty()) o.contentDir = DefaultContentFolder();
  if (version) {
    std::string error;
    const std::optional<uint64_t> content = ContentVersion(o.contentDir, &error);
    if (!content) {
      std::cerr << "--version: " << error << "\n";
      exitCode = ExitCode::CannotStart;
      return std::nullopt;
    }
    std::cout << "panflip " << PANFLIP_VERSION << " (content " << HashText(*content) << ")\n";
    exitCode = ExitCode::Ok;
    return std::nullopt;
  }
  // Recorded runs repeat exactly only at a fixed rate, windowed ones too.
  if (o.fps == 0 && (o.display != Display::Windowed || !o.record.empty())) o.fps = 60;
  exitCode = ExitCode::Ok;
  return o;
}

}  // namespace app
