#include "app/StopSignals.h"

namespace app {
namespace {

// Written by the handler only; a signal handler can touch nothing else safely.
volatile std::sig_atomic_t g_received = 0;

extern "C" void OnStopSignal(int signal) {
  if (g_received == 0) {
    g_received = signal;
    return;
  }
  // Asked twice: the run is stuck finishing; do as the signal would have done without us.
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

}  // namespace

StopSignals::StopSignals() {
  g_received = 0;
  struct sigaction action = {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &action, &previous_[i]);
}

StopSignals::~StopSignals() {
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &previous_[i], nullptr);
}

int StopSignals::Received() { return g_received; }

}  // namespace app
