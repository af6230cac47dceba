/*
 * Starts a program with its output on a pipe, collects that output line by line until the pipe
 * closes or time runs out, then reaps the process. All times count from one steady-clock reading
 * taken just before the spawn, which can also be handed to the child. A failure to start returns
 * early with only the error set. Once the child has started, control always goes on to wait4, so
 * no zombie is left behind.
 */
#include "bench/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

extern char** environ;

namespace bench {
namespace {

using Steady = std::chrono::steady_clock;

double MsSince(Steady::time_point start) {
  return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

// "A=b=c" gives "A"; an entry without '=' is returned whole.
std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

}  // namespace

// The pointer refers into `lines`, so it holds only while this run lives and its lines are
// unchanged.
const ChildLine* ChildRun::Find(std::string_view text) const {
  for (const ChildLine& line : lines)
    if (line.text.find(text) != std::string::npos) return &line;
  return nullptr;
}

std::string ChildRun::Tail(size_t count) const {
  std::string out;
  // With 10 lines and a count of 6 it starts at index 4. The comparison comes first because the
  // unsigned subtraction would wrap when there are fewer lines than asked for.
  for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i) out += lines[i].text + "\n";
  return out;
}

ChildRun RunChild(const ChildDef& def) {
  ChildRun run;
  if (def.argv.empty()) {
    run.error = "no program to run";
    return run;
  }

  // The environment: ours, less what the definition replaces, plus its entries.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    // An inherited stamp is dropped even when no new one is passed, so the child can't time itself
    // from an older launch.
    bool replaced = NameOf(entry) == "PANFLIP_BOOT_ORIGIN_NS";
    for (const std::string& mine : def.env) replaced |= NameOf(mine) == NameOf(entry);
    if (!replaced) env.push_back(entry);
  }
  for (const std::string& mine : def.env) env.push_back(mine);
  const size_t originSlot = env.size();
  if (def.passSpawnTime) env.emplace_back();

  int pipeFds[2];
  // Close-on-exec keeps the child from inheriting the original pipe ends; the copies made by dup2
  // on stdout and stderr stay open.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    run.error = std::string("pipe: ") + std::strerror(errno);
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

  std::vector<char*> argv;
  for (const std::string& a : def.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  // The stamp is taken last, right before the spawn, and is also our own zero.
  const Steady::time_point start = Steady::now();
  if (def.passSpawnTime)
    env[originSlot] = "PANFLIP_BOOT_ORIGIN_NS=" +
                      std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count());
  std::vector<char*> envp;
  // Pointers are taken only after the stamp is written, since assigning that string may move its
  // storage.
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  const int spawnError = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // Our write end must go, or the read below would never see end of file.
  close(pipeFds[1]);
  if (spawnError != 0) {
    close(pipeFds[0]);
    run.error = "cannot start " + def.argv[0] + ": " + std::strerror(spawnError);
    return run;
  }

  // Read until the child closes its end (it exits), stamping each line as it completes.
  std::string pending;
  char buffer[4096];
  bool killed = false;
  for (;;) {
    const double left = def.timeoutSeconds * 1000 - MsSince(start);
    if (left <= 0 && !killed) {
      kill(pid, SIGKILL);
      killed = true;
    }
    pollfd p{pipeFds[0], POLLIN, 0};
    // Adding 1 rounds the wait up: 0.4 ms left becomes 1 ms instead of a busy zero. After the
    // kill, each wait for leftover output is at most a second.
    const int ready = poll(&p, 1, killed ? 1000 : static_cast<int>(left) + 1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      if (killed) break;
      continue;
    }
    const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    const double at = MsSince(start);
    pending.append(buffer, static_cast<size_t>(n));
    // One read may hold several lines or part of one; the unfinished rest stays in `pending` for
    // the next read.
    for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
      run.lines.push_back({at, pending.substr(0, end)});
      pending.erase(0, end + 1);
    }
  }
  if (!pending.empty()) run.lines.push_back({MsSince(start), pending});
  close(pipeFds[0]);

  int status = 0;
  rusage usage{};
  // wait4 reports this child's own usage, where getrusage would give the maximum over all children
  // reaped so far.
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  run.exitMs = MsSince(start);
  run.peakRssKb = usage.ru_maxrss;  // kilobytes on Linux
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.termSignal = WTERMSIG(status);
  if (killed) run.error = def.argv[0] + " did not finish within " + std::to_string(def.timeoutSeconds) + " s and was killed";
  return run;
}

}  // namespace bench
