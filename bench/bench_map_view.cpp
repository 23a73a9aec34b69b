// The world map in the program: a cursor key in the map view ('w') on a headless 1920 x 1080
// console, the event's curves computed once when it was entered (KeyTick: the new instant, the
// land and sea with the night side and the shadow at it, the curves and texts painted); and
// `syzygy --karte DAY FILE.png` as a process of its own, from its start to the file written.
// Run with QT_QPA_PLATFORM=offscreen.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <spawn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "driver_state.h"
#include "fenster_graf_testing.h"
#include "kern_graf_testing.h"
#include "key_tick.h"

extern char** environ;

using namespace console;
using namespace driver;

namespace {
DriverSession BenchSession;

// The prepared solar eclipse of 2015 (menu 4), from Hannover, in the map view.
void StartMapView() {
  static bool started = false;
  if (!started) {
    StartHeadlessConsole(1920, 1080);
    SetTickProcedure([] { KeyTick(BenchSession); });
    started = true;
  }
  BenchSession = {};
  while (NextKey() != 0) {}
  SetPromptResponder([](const std::string& prompt, std::string& text) {
    if (prompt == "Auswahl (0..8)") text = "4";
    if (prompt.rfind("Soll im Horizontsystem", 0) == 0) text = "n";
    if (prompt == "Name des Beobachtungsortes") text = "Hannover-Bench";
    if (prompt == " Breite in Grad") text = "52.37";
    if (prompt == " Länge in Grad") text = "9.73";
    return true;
  });
  KeyTick(BenchSession);  // the dialogue and the first frame
  QueueKey('w');
  KeyTick(BenchSession);  // the map, its curves computed
}

void BM_CursorKeyMapView(benchmark::State& state) {
  StartMapView();
  int key = Code(Key::Right);
  for (auto _ : state) {
    QueueKey(key);
    KeyTick(BenchSession);
    key = key == Code(Key::Right) ? Code(Key::Left) : Code(Key::Right);
  }
}
BENCHMARK(BM_CursorKeyMapView)->Unit(benchmark::kMillisecond);

// The whole program for the map of 21 August 2017 as a PNG 2048 pixels wide: real time.
void BM_KarteToPng(benchmark::State& state) {
  const std::string file = "/tmp/syzygy_bench_karte_" + std::to_string(getpid()) + ".png";
  const char* argv[] = {SYZYGY_PROGRAM, "--karte", "21.8.2017", file.c_str(), nullptr};
  for (auto _ : state) {
    pid_t child = 0;
    int status = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ) != 0 ||
        waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      state.SkipWithError("syzygy --karte failed");
  }
  std::remove(file.c_str());
}
BENCHMARK(BM_KarteToPng)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
}  // namespace
