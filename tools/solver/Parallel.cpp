#include "tools/solver/Parallel.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace solver {

std::vector<GameRecord> PlayAll(int count, int jobs, const std::function<GameRecord(int)>& play) {
  std::vector<GameRecord> records(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) records[static_cast<size_t>(i)].index = i;
  if (jobs <= 1 || count <= 1) {
    for (int i = 0; i < count; ++i) records[static_cast<size_t>(i)] = play(i);
    return records;
  }
  struct Worker {
    pid_t pid;
    int fd;
  };
  std::vector<Worker> workers;
  std::fflush(nullptr);  // no buffered output is copied into the children
  for (int w = 0; w < jobs && w < count; ++w) {
    int fds[2];
    if (pipe(fds) != 0) break;
    const pid_t pid = fork();
    if (pid < 0) {
      close(fds[0]);
      close(fds[1]);
      break;
    }
    if (pid == 0) {
      close(fds[0]);
      for (int i = w; i < count; i += jobs) {
        const GameRecord r = play(i);
        if (write(fds[1], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) break;
      }
      close(fds[1]);
      _exit(0);
    }
    close(fds[1]);
    workers.push_back({pid, fds[0]});
  }
  if (workers.empty()) {  // no processes to be had: play here
    for (int i = 0; i < count; ++i) records[static_cast<size_t>(i)] = play(i);
    return records;
  }
  // The pipes are drained one after the other; a worker blocks on a full pipe meanwhile,
  // which only delays it (records are small).
  for (const Worker& worker : workers) {
    GameRecord r;
    while (read(worker.fd, &r, sizeof r) == static_cast<ssize_t>(sizeof r))
      if (r.index >= 0 && r.index < count) records[static_cast<size_t>(r.index)] = r;
    close(worker.fd);
    int status = 0;
    waitpid(worker.pid, &status, 0);
  }
  // Items of workers that could not be started are played here.
  const int started = static_cast<int>(workers.size());
  for (int i = 0; i < count; ++i)
    if (i % jobs >= started) records[static_cast<size_t>(i)] = play(i);
  return records;
}

}  // namespace solver
