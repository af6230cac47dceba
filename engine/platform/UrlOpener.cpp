#include "engine/platform/UrlOpener.h"

#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/ChildProcess.h"

namespace engine {
namespace {

constexpr size_t kMaxUrlLength = 2048;

// Only s is lowered, so prefix must already be lower case.
bool StartsWithIgnoreCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// For log lines: control characters shown as '?', long addresses cut.
std::string Printable(std::string_view url) {
  std::string out(url.substr(0, 200));
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  if (url.size() > 200) out += "...";
  return out;
}

}  // namespace

UrlOpener::UrlOpener(Spawner spawner) : spawner_(spawner ? std::move(spawner) : Spawner(&UrlOpener::SpawnDetached)) {}

bool UrlOpener::IsOpenable(std::string_view url) {
  if (url.empty() || url.size() > kMaxUrlLength) return false;
  // The cast keeps bytes of 0x80 and above, such as UTF-8 text, from counting as negative and
  // being refused as control characters.
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  size_t rest = 0;
  if (StartsWithIgnoreCase(url, "https://"))
    rest = 8;
  else if (StartsWithIgnoreCase(url, "http://"))
    rest = 7;
  else
    return false;
  // The authority ends at the first '/', '?' or '#'; its host part (after any "user@") must not
  // be empty.
  const std::string_view authority = url.substr(rest, url.find_first_of("/?#", rest) - rest);
  const size_t at = authority.rfind('@');
  const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
  return !host.empty() && host.front() != ':';
}

bool UrlOpener::Open(std::string_view url) {
  if (!IsOpenable(url)) {
    Log::Warning("OpenUrl refused, only http and https addresses are opened: \"" + Printable(url) + "\"");
    return false;
  }
  const bool started = spawner_({kOpenerProgram, std::string(url)});
  if (!started) Log::Warning(std::string("OpenUrl: could not start ") + kOpenerProgram + " for " + Printable(url));
  // True says only that the program started, not that a page was shown.
  return started;
}

bool UrlOpener::SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::string error;
  const int pid = ChildProcess::Spawn(argv, -1, &error);
  if (pid < 0) {
    Log::Warning(error);
    return false;
  }
  // Reap the child whenever it ends so that it never lingers as a zombie; nobody waits on it.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace engine
