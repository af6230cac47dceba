#pragma once
// The system's GL driver, loaded on a worker while the video system starts.
//
// A window drawn by GL loads the GL driver when it is made. On Mesa that is the driver library
// and its LLVM back end: some 20 ms of dynamic loading and relocation, on the main thread, after
// SDL has connected to the X server and before the first frame can be drawn. The warm-up starts
// that loading at the same time as the video system, on a worker with an X connection of its
// own: it asks GLX about the default screen, which makes the GL library load the driver that
// screen needs. The libraries it brought in stay loaded (it holds a reference to each) until
// the warm-up is destroyed, so the window's own GL set-up finds them in the process even when
// the worker's connection has closed by then. The dynamic loader serialises the two threads'
// library loading; whichever comes first does it, the other finds it done.
//
// Only GLX on X11 is warmed up (the display named by DISPLAY, as SDL's X11 driver opens it).
// Nothing depends on it: without an X server, a GL library or GLX, the worker finds nothing to
// load and the window's own set-up does what it always did, errors and fallbacks included.
// While the worker runs, the process must not change its environment (the driver reads it as it
// starts): the caller starts it after any such change and waits for it before undoing one.

#include <memory>
#include <thread>
#include <vector>

namespace engine {

class GlDriverWarmup {
 public:
  // A running warm-up when this process may open a GL window on X11 (DISPLAY is set and
  // SDL_VIDEODRIVER names no other driver), else null.
  static std::unique_ptr<GlDriverWarmup> Start();
  // Waits for the worker and lets go of the libraries it held.
  ~GlDriverWarmup();
  GlDriverWarmup(const GlDriverWarmup&) = delete;
  GlDriverWarmup& operator=(const GlDriverWarmup&) = delete;

  // Blocks until the worker is done: the driver is loaded (or could not be) and the worker's
  // connection is closed. Holding the libraries goes on until destruction.
  void Wait();

 private:
  GlDriverWarmup();
  void Run();

  std::thread worker_;
  std::vector<void*> held_;  // dlopen handles, one per library the warm-up loaded
};

}  // namespace engine
