// What the search's files share: the instant evaluations (counted) and the bisection.
#pragma once
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "event_search.h"
#include "shadow_fit.h"

namespace search {

using astro::SecondsPerDay;

bool NeedsPlanets(EventKind kind);
// The Julian day (the series' time) of the mean syzygy k: D = k / 2 revolutions (even k new
// Moons, odd k full Moons). D grows almost uniformly, so a few secant steps over a century
// settle it.
long double MeanSyzygy(int64_t k);
// The greatest instant of an eclipse at the syzygy k foreseen from the mean motions and the
// largest periodic terms (the series' time): for 94 % of the candidates of 2000 to 2099 within
// ten minutes of the least offset.
long double ForeseenGreatest(int64_t k);
// The syzygy k of an eclipse of the kind in the lunation (LunationOfSyzygy inverted).
int64_t SyzygyOfLunation(EventKind kind, int64_t lunation);
// The body that makes an event of the kind: the Moon, Mercury or Venus; its member of a sky
// and its diameter as the classification takes it.
const BodyVector& Occultor(const geometry::TSky& sky, EventKind kind);
BodyVector geometry::TSky::*OccultorMember(EventKind kind);
long double OccultorDiameter(EventKind kind);

// The seconds from `first` to `last` at which `holds` changes, each the first second of the new
// state: samples at most ten minutes apart, then bisection to the second. In an event's few
// hours the Sun or the Moon crosses the horizon at most twice; both crossings fall between two
// samples only where it barely grazes it.
std::vector<Second> Changes(Second first, Second last, const std::function<bool(Second)>& holds);

// A quantity of an event's fitted shadow at a UT Julian day that is positive while a phase
// holds and negative where it does not (the margin of the classification's test), and the
// largest error the fit gives it.
struct TFittedMargin {
  std::function<long double(long double)> Value;
  long double Error = 0;
};
// The fit's errors (measured in the tests of geometry::TShadowFit, with a margin of three):
// lengths on the fundamental plane in Earth radii (the Moon's x and y within 1.6e-7, a
// planet's within 1.8e-6), angles of the sky seen from the Earth in radians (the Moon's place
// is off by 1.6e-7 of 60 Earth radii).
constexpr long double PlaneMarginError = 5e-7L;         // the Moon's shadow
constexpr long double PlanetPlaneMarginError = 6e-6L;   // a planet's
constexpr long double AngleMarginError = 1e-8L;
constexpr long double AltitudeMarginError = 3e-8L;  // of geometry::AboveRising, a sine

// A candidate of the walk: its source (0 the syzygies, 1 Mercury's, 2 Venus' conjunctions) and
// its number there.
using TCandidate = std::pair<int, int64_t>;

// The fit of an event's shadow where it holds for the event's model and ΔT.
const geometry::TShadowFit* FitOf(const TFoundEvent& event);

// Clears the upper halves of the AVX registers where the processor has them. Qt's drawing leaves
// them in use, and until they are cleared every SSE instruction pays for the transition: the
// Swiss Ephemeris and the C library's double functions are SSE code, and the table of a place
// took three times as long after a frame was drawn. The search's entries call it.
void ClearUpperRegisters();

// One search: counts the instants it computes.
struct Searcher {
  TimeModel Model = TimeModel::Program;
  long double DeltaTShift = 0;
  int Evaluations = 0;
  // The events near the candidates Walk has tried (none where it found none), so that a walk
  // goes on from them instead of searching them again; whether their End is found yet.
  struct TKnown {
    std::optional<TFoundEvent> Event;
    bool Ended = false;
  };
  std::map<TCandidate, TKnown> Found{};

  // The Julian day of the series' time at a UT Julian day, and back (the same in the program's
  // own model).
  long double SeriesJd(long double jdUt) const;
  long double UtJd(long double seriesJd) const;
  // The event that begins first after (+1) or last before (-1) `from`.
  TSearchResult Walk(Second from, int direction);
  // The event of the kind whose least offset is nearest to jd, if the classification reports
  // it there; its end is left to FindEnd.
  std::optional<TFoundEvent> EventNear(EventKind kind, long double jd);
  // Whether the classification reports the kind at a second.
  std::function<bool(Second)> Holds(EventKind kind);
  // The event's last second; false when it does not end within two days.
  bool FindEnd(TFoundEvent& event);
  // The classification at the instant the driver shows for the second.
  TEvent Classify(Second s, bool planets);
  // The sky at the instant (with the planets, or the Sun and the Moon alone).
  geometry::TSky SkyOf(const astro::TInstant& at, bool planets);
  // The sky at a second: from the event's fit where it covers the second, else in full.
  geometry::TSky SkyNear(const geometry::TShadowFit* fit, Second t, bool planets);
  // The Sun and the event's body of the given diameter seen from the site (from the Earth's
  // centre when there is none) at a second, from the fit where it covers it.
  geometry::TView ViewOf(EventKind kind, long double diameter,
                         const std::optional<TObserverCoordinates>& site, Second t,
                         const geometry::TShadowFit* fit = nullptr);
  // The offset whose least length is an event's greatest phase, at a UT Julian day: the Earth's
  // centre from the shadow axis (solar eclipses, transits) or the Moon from the Earth's shadow.
  BodyVector Offset(EventKind kind, long double jd);
  // The same in a sky (computed in full or from an event's fit).
  BodyVector OffsetIn(EventKind kind, const geometry::TSky& sky) const;
  // The first step of LeastOffset unless told otherwise: it takes the offset's motion from the
  // two points (days).
  static constexpr long double Probe = 600 / SecondsPerDay;
  // Least length of a vector that moves almost uniformly, searched from jd until a step is
  // shorter than `settled` (days). With `hopeless`, NaN as soon as the least length foreseen
  // (given to it with the step to it, days) tells it is too far.
  long double LeastOffset(const std::function<BodyVector(long double)>& offset, long double jd,
                          const std::function<bool(long double, long double)>& hopeless = nullptr,
                          long double settled = 0.1L / SecondsPerDay,
                          long double probe = Probe);
  // The UT Julian day the offset of the kind is least on the fit, searched from jd.
  long double FittedLeast(EventKind kind, const geometry::TShadowFit& fit, long double jd) const;
  // Where the search in full stops and the event's fit takes over (days): a step this short.
  static constexpr long double CloseEnough = 600 / SecondsPerDay;
  // The whole second nearest to `guess` at which `distance` is least: downhill from the guess
  // in doubling steps, then narrowed to the second (the distance has one minimum nearby).
  static Second LeastSecond(const std::function<long double(Second)>& distance, Second guess);
  // The last second of a phase that holds at `inside`, going forwards (+1) or backwards (-1);
  // empty when the phase does not end within two days.
  std::optional<Second> Boundary(Second inside, int direction,
                                 const std::function<bool(Second)>& holds);

  // The sky of the last Offset and its UT Julian day: the middle of the event's fit.
  geometry::TSky LastSky{};
  long double LastJd = 0;
  // The sky of the Offset before it: the fit takes it too where it is one of its nodes (the
  // first point of EventNear's search).
  geometry::TSky PreviousSky{};
  long double PreviousJd = NAN;
  // The shadow of the event of the kind fitted around LastJd (three or four more skies computed).
  std::shared_ptr<const geometry::TShadowFit> FitShadow(EventKind kind);
  // The fit's margin of the event of the kind itself (positive while the classification reports
  // it), of a lunar eclipse's phase at least `phase`.
  static TFittedMargin EventMargin(const geometry::TShadowFit& fit, EventKind kind);
  static TFittedMargin LunarPhaseMargin(const geometry::TShadowFit& fit, geometry::LunarPhase phase);
  // Boundary from the fit's margin: the instant it crosses zero by the secant method, then the
  // whole second, with `holds` computed in full at the second next to it where the fit's error
  // leaves it in doubt; Boundary itself where the fit does not reach or cannot tell.
  // `atInside`: the margin at `inside` where known.
  std::optional<Second> FittedBoundary(const geometry::TShadowFit* fit, Second inside,
                                       int direction, const TFittedMargin& margin,
                                       const std::function<bool(Second)>& holds,
                                       long double atInside = NAN);
  // Whether the phase of the margin holds at a second: by the fit, or by `holds` in full where
  // the margin is within the fit's error.
  bool HoldsAt(const geometry::TShadowFit* fit, Second t, const TFittedMargin& margin,
               const std::function<bool(Second)>& holds);
  // Changes from the fit's margin, at the same samples.
  std::vector<Second> FittedChanges(const geometry::TShadowFit* fit, Second first, Second last,
                                    const TFittedMargin& margin,
                                    const std::function<bool(Second)>& holds);
};

}  // namespace search
