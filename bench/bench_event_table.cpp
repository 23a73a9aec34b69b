// The table of a place (--ereignisse, rows written to nothing) for Madrid: the century
// 2000-2099 in both time models, side by side with the peer library Astronomy Engine doing the
// same work in node (bench/peer/table_of_a_place.mjs, its own time measured in its process),
// and the whole range of years -9999 to 9999 in both models.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "constants.h"
#include "event_table.h"

namespace {

// The peer's median time of one table in milliseconds; none without node or the library.
std::optional<double> PeerMilliseconds() {
  static const std::optional<double> measured = []() -> std::optional<double> {
    const std::string command = "node '" PEER_SCRIPT "' 5 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    double ms = 0;
    const int read = std::fscanf(pipe, "%lf ms", &ms);
    const int status = pclose(pipe);
    if (read != 1 || status != 0) return std::nullopt;
    return ms;
  }();
  return measured;
}

// Arguments: the time model (0 the program's own, 1 times as they happen), the first and the
// last year, the threads that walk the span (real time is measured).
void BM_TableOfAPlace(benchmark::State& state) {
  report::EventTableRequest request;
  request.Site = {-3.70L * astro::Degree, 40.42L * astro::Degree};
  request.From = {1, 1, static_cast<int32_t>(state.range(1))};
  request.To = {31, 12, static_cast<int32_t>(state.range(2))};
  request.Tsv = true;
  request.LocalTimes = false;
  request.Model = static_cast<astro::TimeModel>(state.range(0));
  request.Threads = static_cast<unsigned>(state.range(3));
  long rows = 0;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    report::WriteEventTable(request, [&rows](const std::string&) { return ++rows, true; });
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["rows"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
  if (state.range(2) - state.range(1) != 99) return;
  const std::optional<double> peer = PeerMilliseconds();
  if (!peer) {
    state.SetLabel("node or astronomy-engine missing (npm install in bench/peer): ours alone");
    return;
  }
  const double ours = 1000 * seconds / state.iterations();
  state.counters["peer_ms"] = *peer;
  state.counters["ratio"] = *peer / ours;
  state.SetLabel("peer " + std::to_string(*peer) + " ms, ours " + std::to_string(ours) +
                 " ms: " + std::to_string(*peer / ours) + " times faster");
}
BENCHMARK(BM_TableOfAPlace)->Args({1, 2000, 2099, 1})->Args({0, 2000, 2099, 1})
    ->Args({1, 2000, 2099, 2})->Args({0, 2000, 2099, 2})->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableOfAPlace)->Args({1, -9999, 9999, 1})->Args({0, -9999, 9999, 1})
    ->Args({1, -9999, 9999, 2})->Args({0, -9999, 9999, 2})->Iterations(1)->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
