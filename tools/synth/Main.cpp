// synth: writes every sound clip of the game as a WAV file. Run by the build into the content
// folder's "Music/"; deterministic, so the same sources always give the same bytes.
//
//   synth --out <dir> [--only <name>...] [--expect <name>...] [--report]
//   synth --list

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tools/synth/Catalogue.h"
#include "tools/synth/ClipStats.h"
#include "tools/synth/WavFile.h"

namespace {

double ToDb(double x) { return x > 0.0 ? 20.0 * std::log10(x) : -200.0; }

// The build lists the files it expects, so a clip added here but not there (or the reverse)
// fails loudly instead of leaving a stale or missing file behind.
bool CheckExpected(const std::vector<std::string>& expected) {
  std::set<std::string> want(expected.begin(), expected.end());
  std::set<std::string> have;
  for (const auto& c : synth::Catalogue()) have.insert(c.name);
  bool ok = true;
  for (const auto& n : want) {
    if (!have.contains(n)) {
      std::fprintf(stderr, "synth: the build expects a clip \"%s\" that the catalogue does not make\n", n.c_str());
      ok = false;
    }
  }
  for (const auto& n : have) {
    if (!want.contains(n)) {
      std::fprintf(stderr, "synth: clip \"%s\" is not in the build's list of outputs\n", n.c_str());
      ok = false;
    }
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Generates the game's sound clips"};
  std::filesystem::path out;
  std::vector<std::string> only;
  std::vector<std::string> expected;
  bool report = false;
  bool list = false;
  app.add_option("--out", out, "folder to write <name>.wav (music: <name>.ogg) into (created if missing)");
  app.add_option("--only", only, "render only these clips");
  app.add_option("--expect", expected, "the clip names the build expects; any difference is an error");
  app.add_flag("--report", report, "print duration, levels and seam of each clip written");
  app.add_flag("--list", list, "print the clip names and exit");
  CLI11_PARSE(app, argc, argv);

  if (list) {
    for (const auto& c : synth::Catalogue()) std::printf("%s%s\n", c.name.c_str(), c.loop ? " (loop)" : "");
    return 0;
  }
  if (out.empty()) {
    std::fprintf(stderr, "synth: --out is required\n");
    return 2;
  }
  if (!expected.empty() && !CheckExpected(expected)) return 1;
  for (const auto& n : only) {
    if (synth::FindClip(n) == nullptr) {
      std::fprintf(stderr, "synth: no clip named \"%s\" (see --list)\n", n.c_str());
      return 2;
    }
  }

  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "synth: cannot create %s: %s\n", out.string().c_str(), ec.message().c_str());
    return 1;
  }

  const auto started = std::chrono::steady_clock::now();
  int written = 0;
  double audioSeconds = 0.0;
  if (report) {
    std::printf("%-24s %7s %3s %8s %8s %9s %9s %6s\n", "clip", "seconds", "ch", "peak dB", "rms dB", "dc", "seam",
                "ms");
  }
  // seam: for loops the step across the join in units of the clip's typical step; for
  // one-shots the largest edge sample (0 = no click).
  for (const auto& clip : synth::Catalogue()) {
    if (!only.empty() && std::find(only.begin(), only.end(), clip.name) == only.end()) continue;
    const auto clipStarted = std::chrono::steady_clock::now();
    const synth::Signal signal = clip.render();
    const double renderMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - clipStarted).count();
    const std::filesystem::path file = out / clip.fileName();
    std::string error;
    if (!(clip.compressed ? synth::WriteOgg(file, signal, error) : synth::WriteWav(file, signal, error))) {
      std::fprintf(stderr, "synth: %s\n", error.c_str());
      return 1;
    }
    // A clip that changed format leaves no file of the old one behind for the game to find first.
    std::filesystem::path other = file;
    other.replace_extension(clip.compressed ? ".wav" : ".ogg");
    std::error_code ignored;
    std::filesystem::remove(other, ignored);
    ++written;
    audioSeconds += signal.Seconds();
    if (report) {
      synth::WavData wav;
      if (!synth::ReadWav(file, wav, error)) {
        std::fprintf(stderr, "synth: %s\n", error.c_str());
        return 1;
      }
      const synth::ClipStats s = synth::Measure(wav);
      std::printf("%-24s %7.3f %3d %8.2f %8.2f %9.6f %9.6f %6.1f%s\n", clip.name.c_str(), s.seconds,
                  wav.channels, ToDb(s.peak), ToDb(s.rms), s.dc,
                  clip.loop ? s.seamStep / std::max(s.typicalStep, 1e-9) : s.edge, renderMs,
                  clip.loop ? " (loop)" : "");
    }
  }
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("synth: wrote %d clips (%.1f s of audio) to %s in %.2f s\n", written, audioSeconds,
              out.string().c_str(), elapsed);
  return 0;
}
