// All the curves of one solar eclipse's map (MapOfEvent: the shadow's elements through the
// eclipse, the limits, the curves on the horizon, of equal magnitude and of the greatest eclipse
// at sunrise and sunset, the central line and its marks), for five eclipses.
#include <benchmark/benchmark.h>

#include "event_map.h"

namespace {
struct Eclipse {
  astro::TCalendarDate Day;
  long double Clock;  // UT + 1 h within the eclipse
};
const Eclipse Eclipses[] = {{{21, 8, 2017}, 19.00L},
                            {{8, 4, 2024}, 19.00L},
                            {{14, 10, 2023}, 18.30L},
                            {{12, 8, 2026}, 18.45L},
                            {{20, 4, 2023}, 5.18L}};

// Argument: the eclipse, in the order above (total 2017, total 2024, annular 2023, total 2026
// over the pole, hybrid 2023).
void BM_MapCurves(benchmark::State& state) {
  const Eclipse& e = Eclipses[state.range(0)];
  const search::TFoundEvent event =
      *search::EventInProgress(astro::TInstant::OfClock(e.Day, e.Clock).Ut(),
                               astro::TimeModel::Exact)
           .Event;
  std::size_t points = 0;
  for (auto _ : state) {
    const map::EventMap m = map::MapOfEvent(event);
    points = 0;
    for (const map::MapCurve& c : m.Curves) points += c.Points.size();
    benchmark::DoNotOptimize(points);
  }
  state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_MapCurves)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
}  // namespace
