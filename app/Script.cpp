#include "app/Script.h"

#include "app/ReplayFile.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace app {
namespace {

std::string Trim(const std::string& s) {
  // The carriage return is included because getline leaves it at the end of lines from files with
  // CRLF endings.
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Splits a command line into words on spaces and tabs. A word may be quoted ("Root/Scroll View")
// or carry a backslash before a space, a quote or a backslash (Root/Scroll\ View), so that
// element names with spaces can be named. False (with `why`) on an unclosed quote or a trailing
// backslash.
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& why) {
  words.clear();
  std::string word;
  bool inWord = false, quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char ch = line[i];
    if (ch == '\\') {
      if (i + 1 >= line.size()) {
        why = "a backslash at the end of the line escapes nothing";
        return false;
      }
      word += line[++i];
      inWord = true;
    } else if (ch == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && (ch == ' ' || ch == '\t')) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      word += ch;
      inWord = true;
    }
  }
  if (quoted) {
    why = "a quote is not closed";
    return false;
  }
  if (inWord) words.push_back(std::move(word));
  return true;
}

bool ParseSeconds(const std::string& text, double& out) {
  try {
    size_t used = 0;
    out = std::stod(text, &used);
    // stod stops at the first character it cannot use, so the used length must equal the whole:
    // "2.5" passes, while "2.5s" uses 3 of 4 characters and is refused. The range test also
    // rejects NaN and infinity; empty text makes stod throw and ends in the catch.
    return used == text.size() && out >= 0 && out < 1e6;
  } catch (...) {
    return false;
  }
}

}  // namespace

std::optional<Script> Script::Parse(const std::string& text, const std::string& file, std::string* error) {
  Script script{file, {}};
  std::istringstream in(text);
  std::string raw;
  int line = 0;
  auto fail = [&](const std::string& why) {
    if (error) *error = file + ":" + std::to_string(line) + ": " + why;
    return std::nullopt;
  };
  while (std::getline(in, raw)) {
    ++line;
    const std::string l = Trim(raw);
    if (l.empty() || l[0] == '#') continue;
    std::vector<std::string> words;
    std::string why;
    if (!SplitWords(l, words, why)) return fail(why);
    if (words.size() > 3) return fail("too many words (quote a name that has spaces)");
    words.resize(3);
    const std::string& verb = words[0];
    const std::string& arg = words[1];
    const std::string& extra = words[2];
    ScriptCommand c;
    c.line = line;
    using K = ScriptCommand::Kind;
    auto noArgs = [&] { return arg.empty() && extra.empty(); };
    if (verb == "wait") {
      c.kind = K::Wait;
      if (!extra.empty() || !ParseSeconds(arg, c.seconds)) return fail("wait needs a number of seconds");
    } else if (verb == "press" || verb == "release" || verb == "tap" || verb == "quit") {
      if (!noArgs()) return fail(verb + " takes no argument");
      c.kind = verb == "press" ? K::Press : verb == "release" ? K::Release : verb == "tap" ? K::Tap : K::Quit;
    } else if (verb == "key") {
      c.kind = K::Key;
      c.argument = arg;
      if (!extra.empty() || !ReplayFile::KeyNamed(arg)) return fail("key needs a key name: Space, Escape, F11, F12, Enter, ...");
    } else if (verb == "click") {
      c.kind = K::Click;
      c.argument = arg;
      c.seconds = 10;
      if (arg.find('/') == std::string::npos) return fail("click needs PANEL/PATH");
      if (!extra.empty() && !ParseSeconds(extra, c.seconds)) return fail("click's timeout must be seconds");
    } else if (verb == "wait-clip") {
      c.kind = K::WaitClip;
      c.seconds = 60;
      if (!extra.empty() || (!arg.empty() && !ParseSeconds(arg, c.seconds))) return fail("wait-clip's timeout must be seconds");
    } else if (verb == "wait-panel") {
      c.kind = K::WaitPanel;
      c.argument = arg;
      c.seconds = 10;
      if (arg.empty()) return fail("wait-panel needs a panel name");
      if (!extra.empty() && !ParseSeconds(extra, c.seconds)) return fail("wait-panel's timeout must be seconds");
    } else if (verb == "wait-level") {
      c.kind = K::WaitLevel;
      c.argument = arg;
      c.seconds = 10;
      if (arg != "started" && arg != "won" && arg != "released" && arg != "lost")
        return fail("wait-level needs started, won, released or lost");
      if (!extra.empty() && !ParseSeconds(extra, c.seconds)) return fail("wait-level's timeout must be seconds");
    } else if (verb == "ad") {
      c.kind = K::Ad;
      c.argument = arg;
      if ((arg != "watch" && arg != "close" && arg != "fail") || !extra.empty())
        return fail("ad needs watch, close or fail");
    } else if (verb == "screenshot" || verb == "dump") {
      c.kind = verb == "dump" ? K::Dump : K::Screenshot;
      c.argument = arg;
      if (arg.empty() || !extra.empty()) return fail(verb + " needs one file name");
    } else {
      return fail("unknown command \"" + verb + "\"");
    }
    script.commands.push_back(std::move(c));
  }
  return script;
}

std::optional<Script> Script::Load(const std::string& file, std::string* error) {
  std::ifstream in(file);
  if (!in) {
    if (error) *error = file + ": cannot read the script";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file, error);
}

// For "released" and "lost" the first call fixes the baseline and later calls need a higher count:
// with 3 at the start, 4 satisfies the wait. With no level running the answer is false, and the
// caller goes on waiting until its timeout.
bool ScriptRunner::LevelReached(const ScriptCommand& c) {
  const std::optional<int> value = host_.levelValue ? host_.levelValue(c.argument) : std::nullopt;
  if (c.argument == "started" || c.argument == "won") return value.value_or(0) != 0;
  // Counting events compare with the count of the level running when the wait began (none
  // running counts as 0, so a level that starts during the wait counts from its start).
  if (!baseline_) baseline_ = value.value_or(0);
  return value && *value > *baseline_;
}

double ScriptRunner::ClipWaitSeconds() {
  const auto now = std::chrono::steady_clock::now();
  if (!clipWaitStart_) clipWaitStart_ = now;
  return std::chrono::duration<double>(now - *clipWaitStart_).count();
}

// Filling error_ is what makes failed() true and stops later Steps; the false is for Step to
// return directly.
bool ScriptRunner::Fail(const ScriptCommand& c, const std::string& why) {
  error_ = script_.file + ":" + std::to_string(c.line) + ": " + why;
  return false;
}

bool ScriptRunner::Step() {
  if (quit_ || failed()) return false;
  if (pending_) {
    auto action = std::move(pending_);
    pending_ = nullptr;
    action();
    return true;  // the release takes this frame
  }
  using K = ScriptCommand::Kind;
  // Commands that take no time run back to back; a wait or a press ends the frame's work.
  while (next_ < script_.commands.size()) {
    const ScriptCommand& c = script_.commands[next_];
    switch (c.kind) {
      case K::Wait:
        if (waited_ + 1e-9 >= c.seconds) {
          waited_ = 0;
          ++next_;
          continue;
        }
        waited_ += host_.frameSeconds;
        return true;
      case K::WaitPanel:
        if (host_.panelOpen(c.argument)) {
          waited_ = 0;
          ++next_;
          continue;
        }
        if (waited_ >= c.seconds) {
          char seconds[32];
          std::snprintf(seconds, sizeof seconds, "%g", c.seconds);
          return Fail(c, "panel " + c.argument + " did not open within " + seconds + " s");
        }
        waited_ += host_.frameSeconds;
        return true;
      case K::WaitLevel:
        if (LevelReached(c)) {
          waited_ = 0;
          baseline_.reset();
          ++next_;
          continue;
        }
        if (waited_ >= c.seconds) {
          char seconds[32];
          std::snprintf(seconds, sizeof seconds, "%g", c.seconds);
          return Fail(c, "the level did not reach \"" + c.argument + "\" within " + seconds + " s");
        }
        waited_ += host_.frameSeconds;
        return true;
      case K::WaitClip: {
        const bool busy = host_.clipBusy && host_.clipBusy();
        if (!busy) {
          clipWaitStart_.reset();
          ++next_;
          continue;
        }
        if (ClipWaitSeconds() >= c.seconds) {
          char seconds[32];
          std::snprintf(seconds, sizeof seconds, "%g", c.seconds);
          return Fail(c, "the clip was not made within " + std::string(seconds) + " s");
        }
        // The helper works in real time; frames meanwhile need not run flat out.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return true;
      }
      case K::Press:
      case K::Release:
        host_.finger(c.kind == K::Press);
        ++next_;
        return true;
      case K::Tap:
        host_.finger(true);
        pending_ = [this] { host_.finger(false); };
        ++next_;
        return true;
      case K::Key: {
        host_.key(c.argument, true);
        const std::string key = c.argument;
        pending_ = [this, key] { host_.key(key, false); };
        ++next_;
        return true;
      }
      case K::Click: {
        std::string why;
        if (host_.click(c.argument, &why)) {
          waited_ = 0;
          pending_ = host_.clickUp;
          ++next_;
          return true;
        }
        if (waited_ >= c.seconds) {
          char seconds[32];
          std::snprintf(seconds, sizeof seconds, "%g", c.seconds);
          return Fail(c, "cannot click " + c.argument + " within " + seconds + " s: " + why);
        }
        waited_ += host_.frameSeconds;
        return true;
      }
      case K::Ad:
        if (!host_.queueAd(c.argument)) return Fail(c, "the ad service is not running");
        ++next_;
        continue;
      case K::Screenshot:
        if (!host_.screenshot(c.argument)) return Fail(c, "cannot write the screenshot " + c.argument);
        ++next_;
        continue;
      case K::Dump:
        if (!host_.dump(c.argument)) return Fail(c, "cannot write the state dump " + c.argument);
        ++next_;
        continue;
      case K::Quit:
        quit_ = true;
        return false;
    }
  }
  return false;
}

}  // namespace app
