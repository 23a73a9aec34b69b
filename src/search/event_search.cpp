// Finding events. Candidates come from mean motions: syzygies near the Moon's node for eclipses,
// inferior conjunctions near the planet's node for transits. Each candidate is confirmed with
// the real chain (series, event classification) at its least distance, and its phases are
// found by bisection over whole seconds, so each boundary is exactly where the classification
// on the screen changes.
#include "event_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "instant.h"
#include "internal.h"
#include "mathe.h"
#include "moon.h"
#include "planets1.h"
#include "shadow.h"

namespace search {

using namespace astro;
using namespace geometry;

namespace {

// Angle from x to the nearer of the two directions n and n + pi (radians, 0 to pi/2).
long double FromLine(long double x, long double n) { return std::fabs(std::remainder(x - n, Pi)); }

// An eclipse lasts at most six and a half hours from its first to its last second anywhere on
// the Earth, a transit of Mercury nine: the half span of its fit (days).
long double FitHalfSpan(bool planets) { return (planets ? 5 : 3.6L) / 24; }

int64_t SyzygyBefore(long double jd) {
  return static_cast<int64_t>(std::floor(2 * MoonMeanElongation(JulianCenturies(jd))));
}

// Eclipses need the Moon near a node at the syzygy. The largest eclipse limit is about 18.5
// degrees; with what the mean syzygy and the mean F may be off from the true ones, every
// eclipse of the years -9999 to 9999 has its mean F within 22.2 degrees of a node in times as
// they happen, 21.1 in the program's own model (measured again over all 95,595 and 95,998; Meeus,
// Astronomical Algorithms, ch. 54: none beyond |sin F| = 0.36, 21.1 degrees). 25 degrees keeps
// a margin of 2.8 degrees.
bool MoonNearNode(long double jd) {
  const long double F = MoonMeanLatitudeArgument(JulianCenturies(jd)) * TwoPi;
  return FromLine(F, 0) < 25 * Degree;
}

// A planet whose transits are sought: mean inferior conjunctions, its node, and how far a
// true conjunction may be from the mean one.
struct TPlanet {
  EventKind Kind;
  long double Epoch, SynodicPeriod;     // days
  long double Node, NodeRate;           // degrees, degrees per century
  long double Window;                   // degrees of the Sun's longitude from the node line
  long double MaxShift;                 // days from the mean to the true conjunction
  void (*Position)(long double, long double&, long double&, long double&);
};

const TPlanet Mercury{EventKind::MercuryTransit, 2451612.023L, 115.8774771L, 48.330893L,
                      1.1861890L, 25, 15, MercuryPosition};
const TPlanet Venus{EventKind::VenusTransit, 2451996.706L, 583.921361L, 76.679920L, 0.9011190L,
                    12, 6, VenusPosition};

long double MeanConjunction(const TPlanet& p, int64_t k) {
  return p.Epoch + p.SynodicPeriod * static_cast<long double>(k);
}

bool PlanetNearNode(const TPlanet& p, long double jd) {
  const long double T = JulianCenturies(jd);
  const long double sun = (280.46646L + 36000.76983L * T) * Degree;
  return FromLine(sun, (p.Node + p.NodeRate * T) * Degree) < p.Window * Degree;
}

// The heliocentric conjunction of the planet with the Earth near jd, by the secant method on
// the difference of their longitudes (the planet gains on the Earth all the time).
long double TrueConjunction(const TPlanet& p, long double jd) {
  auto gap = [&](long double t) {
    long double L, B, R, Ls, Bs, Rs;
    p.Position(JulianCenturies(t), L, B, R);
    SunPosition(JulianCenturies(t), Ls, Bs, Rs);
    return std::remainder(L - (Ls + Pi), TwoPi);
  };
  long double t0 = jd, g0 = gap(t0), t1 = jd + 1, g1 = gap(t1);
  for (int i = 0; i < 12 && std::fabs(t1 - t0) > 1e-4L && g1 != g0; ++i) {
    long double step = -g1 * (t1 - t0) / (g1 - g0);
    step = std::fmax(-p.MaxShift, std::fmin(p.MaxShift, step));
    t0 = t1;
    g0 = g1;
    t1 += step;
    g1 = gap(t1);
  }
  return t1;
}

// A planet transits only while it stands within the Sun's radius (at most 0.27 degrees) of
// the Sun's centre, its own radius and the Earth's parallax added (seconds of arc). The
// program's series, which give the conjunction here, stray from the Swiss Ephemeris as the
// years go back: the transits of Venus of -5400 to -4900, found in times as they happen, have
// the series' Venus 1.2 to 1.3 degrees from the ecliptic (within 1000 years of 2000 at most
// 0.5 degrees). A planet farther than this from the ecliptic at its conjunction (T in Julian
// centuries from J2000.0) makes none: one degree, growing with the square of the time.
long double TransitLatitude(long double T) { return (1 + (T / 50) * (T / 50)) * Degree; }

// The planet's latitude seen from the Earth at its conjunction at jd (the series' time), radians:
// its heliocentric latitude seen across the Earth's distance from it.
long double LatitudeSeen(const TPlanet& p, long double jd) {
  long double L, B, R, Ls, Bs, Rs;
  p.Position(JulianCenturies(jd), L, B, R);
  SunPosition(JulianCenturies(jd), Ls, Bs, Rs);
  return std::atan2(R * std::sin(B), Rs - R * std::cos(B));
}

}  // namespace

// ---- events near a candidate

long double MeanSyzygy(int64_t k) {
  long double T = 0;
  for (int i = 0; i < 4; ++i) {
    const long double d = MoonMeanElongation(T);
    T -= (d - k / 2.0L) / (MoonMeanElongation(T + 1) - d);
  }
  return 2451545.0L + T * 36525;
}

long double ForeseenGreatest(int64_t k) {
  const long double jd = MeanSyzygy(k), T = JulianCenturies(jd);
  // The mean anomalies of the Moon and the Sun and the Moon's argument of latitude as the
  // lunar series takes them (radians); the largest terms by which the true new or full Moon
  // comes before or after the mean one (days; Meeus, Astronomical Algorithms, ch. 49).
  const long double moon = TwoPi * (0.37489701L + 1325.55240982L * T),
                    sun = TwoPi * (0.99312619L + 99.99735956L * T),
                    F = TwoPi * MoonMeanLatitudeArgument(T);
  const bool full = k % 2 != 0;
  const long double syzygy =
      jd + (full ? -0.40614L : -0.40720L) * std::sin(moon) +
      (full ? 0.17302L : 0.17241L) * std::sin(sun) + 0.01611L * std::sin(2 * moon) +
      0.01041L * std::sin(2 * F) + 0.00737L * std::sin(moon - sun) -
      0.00515L * std::sin(moon + sun) + 0.00208L * std::sin(2 * sun);
  // The Moon at latitude i sin F moving across at the rate of D and towards the ecliptic at
  // i cos F times the rate of F is nearest the shadow's axis (i / dD)^2 dF sin F cos F days
  // before the syzygy: 0.0206 sin 2F with i = 5.145 degrees.
  return syzygy - 0.0206L * std::sin(2 * F);
}

TSearchResult NextEvent(Second from, TimeModel model) {
  ClearUpperRegisters();
  return Searcher{model}.Walk(from, +1);
}
TSearchResult PreviousEvent(Second from, TimeModel model) {
  ClearUpperRegisters();
  return Searcher{model}.Walk(from, -1);
}

void ClearUpperRegisters() {
#if defined(__x86_64__) || defined(__i386__)
  static const bool avx = __builtin_cpu_supports("avx") != 0;
  if (avx) __asm__ volatile("vzeroupper");
#endif
}

void WalkEvents(Second from, int direction, TimeModel model, Second limit,
                const std::function<bool(const TFoundEvent&)>& visit) {
  ClearUpperRegisters();
  // One search for the whole walk: it goes on from the event found with what it has found.
  Searcher search{model};
  std::optional<TFoundEvent> event =
      direction > 0 ? EventInProgress(from, model).Event : std::nullopt;
  if (!event) event = search.Walk(from, direction).Event;
  while (event && (direction > 0 ? event->Begin <= limit : event->Begin >= limit) &&
         visit(*event))
    event = search.Walk(event->Begin, direction).Event;
}

int64_t LunationOfSyzygy(int64_t k) {
  // Floor division: the full Moon k = 2n + 1 belongs to the lunation of the new Moon 2n.
  const int64_t newMoon = k >= 0 ? k / 2 : -((1 - k) / 2);
  return newMoon - 1;
}

int64_t SyzygyOfLunation(EventKind kind, int64_t lunation) {
  return 2 * (lunation + 1) + (kind == EventKind::LunarEclipse ? 1 : 0);
}

TSearchResult EventInProgress(Second at, TimeModel model) {
  ClearUpperRegisters();
  Searcher s{model};
  TSearchResult result;
  const TEvent now = s.Classify(at, true);
  if (now.Kind != EventKind::None) result.Event = s.EventNear(now.Kind, JdOf(at));
  if (result.Event && !(s.FindEnd(*result.Event) && result.Event->Begin <= at &&
                        at <= result.Event->End))
    result.Event.reset();
  result.Evaluations = s.Evaluations;
  return result;
}

std::optional<TFoundEvent> Searcher::EventNear(EventKind kind, long double jd) {
  const bool planets = NeedsPlanets(kind);
  // How far the offset may be from the axis (or the Moon from the shadow's centre) at most for
  // an event of the kind: the penumbra's radius and the Earth's (the Moon's radius).
  auto reach = [&](const TSky& sky) {
    const BodyVector& body = Occultor(sky, kind);
    if (kind == EventKind::LunarEclipse) {
      const TShadowRecord r = MoonInEarthShadow(sky.Sun, body, Model);
      return r.MoonRadius + r.PenumbraRadius;
    }
    return FundamentalPlane(sky.Sun, body, BodyRadii(OccultorDiameter(kind))).L1 + 1;
  };
  // The least offset foreseen from four hours away exceeds the true one by at most 0.0043 of
  // the reach, from an hour away by 0.0013 (measured over 2000 to 2099 in both models; from the
  // chord of a fit's first sky to its middle by 3e-5): where it stays beyond the reach by more
  // than ten times that, the candidate has no event.
  auto hopeless = [&](long double least, long double step) {
    return least > (std::fabs(step) < 3600 / SecondsPerDay ? 1.013L : 1.05L) * reach(LastSky);
  };
  // The search's first point is the first sky of a fit around jd: where jd is within ten
  // minutes of the least, the fit then needs three skies more.
  const long double first = TShadowFit::Nodes(jd, FitHalfSpan(planets)).front();
  const long double near = LeastOffset([&](long double t) { return Offset(kind, t); }, first,
                                       hopeless, CloseEnough, jd - first);
  if (std::isnan(near)) return std::nullopt;
  // The shadow fitted around the last sky computed, within ten minutes of the least offset, and
  // the least found on the fit. The steps of the search in full took the offset's motion from
  // the chord of their last two points, over places smooth only to about 1e-7 Earth radii, and
  // stopped up to a few tenths of a second from the least, now and then a few seconds: the
  // greatest second of one lunar eclipse in about 180 seen from Madrid over -9999 to 9999 was
  // not the one nearest to the least.
  const std::shared_ptr<const TShadowFit> shadow = FitShadow(kind);
  const Second greatest = SecondOf(FittedLeast(kind, *shadow, near));
  // An eclipse is classified on its fitted sky, whose Sun and Moon are within 1e-7 Earth radii
  // of the ones computed in full; a transit, which needs the other planet too, in full.
  const TEvent there = planets ? Classify(greatest, planets)
                               : MoonEventAt(shadow->Sky(JdOf(greatest)));
  if (there.Kind != kind) return std::nullopt;
  const auto begin =
      FittedBoundary(shadow.get(), greatest, -1, EventMargin(*shadow, kind), Holds(kind));
  if (!begin) return std::nullopt;
  TFoundEvent found;
  found.Kind = kind;
  found.Begin = *begin;
  found.Greatest = greatest;
  found.Code = there.Type.Code;
  found.Phase = there.Phase;
  found.Model = Model;
  found.DeltaTShift = DeltaTShift;
  found.Shadow = shadow;
  found.ShadowModel = Model;
  found.ShadowDeltaTShift = DeltaTShift;
  if (!NeedsPlanets(kind)) {
    // The mean syzygy nearest the greatest instant, of the eclipse's parity.
    const long double halfTurns = 2 * MoonMeanElongation(JulianCenturies(SeriesJd(JdOf(greatest))));
    const int64_t full = kind == EventKind::LunarEclipse;
    found.Lunation = LunationOfSyzygy(2 * std::llround((halfTurns - full) / 2) + full);
  }
  return found;
}

std::function<bool(Second)> Searcher::Holds(EventKind kind) {
  return [this, kind](Second s) { return Classify(s, NeedsPlanets(kind)).Kind == kind; };
}

bool Searcher::FindEnd(TFoundEvent& event) {
  const TShadowFit* shadow = FitOf(event);
  const auto end = shadow ? FittedBoundary(shadow, event.Greatest, +1,
                                           EventMargin(*shadow, event.Kind), Holds(event.Kind))
                          : Boundary(event.Greatest, +1, Holds(event.Kind));
  if (end) event.End = *end;
  return end.has_value();
}

std::optional<Second> Searcher::Boundary(Second inside, int direction,
                                         const std::function<bool(Second)>& holds) {
  // Out from the inside in doubling steps until the phase is left, then bisection.
  constexpr Second Hour = 3600, Limit = 48 * Hour;
  const Second start = inside;
  Second step = Hour, out = inside + direction * step;
  while (holds(out)) {
    inside = out;
    if (std::llabs(inside - start) > Limit) return std::nullopt;
    if (step < 8 * Hour) step *= 2;
    out = inside + direction * step;
  }
  while (std::llabs(out - inside) > 1) {
    const Second mid = inside + (out - inside) / 2;
    (holds(mid) ? inside : out) = mid;
  }
  return inside;
}

std::vector<Second> Changes(Second first, Second last, const std::function<bool(Second)>& holds) {
  std::vector<Second> changes;
  const Second samples = std::max<Second>(1, (last - first + 599) / 600);
  Second before = first;
  bool was = holds(first);
  for (Second i = 1; i <= samples; ++i) {
    const Second t = first + (last - first) * i / samples;
    const bool is = holds(t);
    if (is != was) {
      Second lo = before, hi = t;
      while (hi - lo > 1) {
        const Second mid = lo + (hi - lo) / 2;
        (holds(mid) == was ? lo : hi) = mid;
      }
      changes.push_back(hi);
    }
    before = t;
    was = is;
  }
  return changes;
}

// ---- the same from an event's fitted shadow

namespace {

// Where the fit's error in time reaches this, the bisection in full decides.
constexpr long double DoubtfulSeconds = 0.25L;

// Where a margin that is positive at `in` and not at `out` (seconds) crosses zero: the secant
// method kept within the bracket (Illinois' rule), until the bracket is narrower than
// `tolerance` seconds; `slope` its rate there, per second.
long double Crossing(const std::function<long double(long double)>& g, long double in,
                     long double gin, long double out, long double gout, long double& slope,
                     long double tolerance = 1e-3L) {
  long double c = in;
  int side = 0;
  for (int i = 0; i < 100 && std::fabs(out - in) > tolerance; ++i) {
    const long double previous = c;
    c = (in * gout - out * gin) / (gout - gin);
    const long double gc = g(c);
    slope = (gout - gin) / (out - in);
    if (gc > 0) {
      in = c, gin = gc;
      if (side > 0) gout /= 2;
      side = +1;
    } else {
      out = c, gout = gc;
      if (side < 0) gin /= 2;
      side = -1;
    }
    if (std::fabs(c - previous) < tolerance / 10) break;
  }
  return c;
}

// The first second of the state a margin enters at `crossing` (seconds; `rising`: it turns
// positive there), with `holds` computed in full at the second next to it where the doubt
// (seconds) leaves it open.
Second FirstSecondAfter(long double crossing, bool rising, long double doubt,
                        const std::function<bool(Second)>& holds) {
  const Second whole = static_cast<Second>(std::floor(crossing));
  const long double fraction = crossing - whole;
  // The margin changes sign between whole and whole + 1: the new state from whole + 1 on ...
  if (fraction < doubt)  // ... unless it had already changed at whole
    return holds(whole) == rising ? whole : whole + 1;
  if (fraction > 1 - doubt)  // ... or changes only after whole + 1
    return holds(whole + 1) == rising ? whole + 1 : whole + 2;
  return whole + 1;
}

}  // namespace

long double Searcher::FittedLeast(EventKind kind, const TShadowFit& fit, long double jd) const {
  // The squared length falls before its least and grows after it: where the difference over
  // two seconds changes sign (the fit is smooth at that scale, the places in full are not).
  auto falling = [&](long double s) {
    const BodyVector before = OffsetIn(kind, fit.Sky((s - 1) / SecondsPerDay)),
                     after = OffsetIn(kind, fit.Sky((s + 1) / SecondsPerDay));
    return VecDot(before, before) - VecDot(after, after);
  };
  constexpr long double Reach = 600;  // seconds: steps out to the bracket
  long double in = jd * SecondsPerDay - 60, out = in + 120, gin = falling(in), gout = falling(out);
  for (int i = 0; i < 20 && !(gin > 0); ++i) out = in, gout = gin, in -= Reach, gin = falling(in);
  for (int i = 0; i < 20 && gout > 0; ++i) in = out, gin = gout, out += Reach, gout = falling(out);
  if (!(gin > 0) || gout > 0) return jd;
  long double slope = 0;
  return Crossing(falling, in, gin, out, gout, slope) / SecondsPerDay;
}

std::shared_ptr<const TShadowFit> Searcher::FitShadow(EventKind kind) {
  const bool planets = NeedsPlanets(kind);
  const auto jds = TShadowFit::Nodes(LastJd, FitHalfSpan(planets));
  std::array<TSky, TShadowFit::Samples> skies;
  for (int i = 0; i < TShadowFit::Samples; ++i) {
    if (jds[i] == LastJd || jds[i] == PreviousJd) {
      skies[i] = jds[i] == LastJd ? WithRotation(LastSky, LastJd, DeltaTShift)
                                  : WithRotation(PreviousSky, PreviousJd, DeltaTShift);
      continue;
    }
    ++Evaluations;
    skies[i] = BodiesAtUt(jds[i], planets, Model, DeltaTShift);
  }
  return std::make_shared<const TShadowFit>(jds, skies, OccultorMember(kind),
                                            BodyRadii(OccultorDiameter(kind)));
}

const TShadowFit* FitOf(const TFoundEvent& event) {
  return event.Model == event.ShadowModel && event.DeltaTShift == event.ShadowDeltaTShift
             ? event.Shadow.get()
             : nullptr;
}

bool Searcher::HoldsAt(const TShadowFit* fit, Second t, const TFittedMargin& margin,
                       const std::function<bool(Second)>& holds) {
  if (!fit || !fit->Covers(JdOf(t))) return holds(t);
  const long double m = margin.Value(JdOf(t));
  return std::fabs(m) > margin.Error ? m > 0 : holds(t);
}

TSky Searcher::SkyNear(const TShadowFit* fit, Second t, bool planets) {
  if (fit && fit->Covers(JdOf(t))) return fit->Sky(JdOf(t));
  return SkyOf(TInstant::At(t), planets);
}

TFittedMargin Searcher::EventMargin(const TShadowFit& fit, EventKind kind) {
  if (kind == EventKind::LunarEclipse) return LunarPhaseMargin(fit, LunarPhase::Penumbral);
  // The penumbra reaches the Earth (ShadowMeetsEarth).
  return {[&fit](long double jd) {
            const TFundamentalPlane p = fit.Plane(jd);
            return p.L1 - DistanceFromOutline(p.X, p.Y, p.D);
          },
          NeedsPlanets(kind) ? PlanetPlaneMarginError : PlaneMarginError};
}

TFittedMargin Searcher::LunarPhaseMargin(const TShadowFit& fit, LunarPhase phase) {
  return {[&fit, phase](long double jd) {
            const TSky sky = fit.Sky(jd);
            const TShadowRecord r = MoonInEarthShadow(sky.Sun, sky.Moon, sky.Model);
            // As LunarEclipseGeometry tells the phases apart.
            const long double reach = phase == LunarPhase::Total     ? r.UmbraRadius - r.MoonRadius
                                      : phase == LunarPhase::Partial ? r.UmbraRadius + r.MoonRadius
                                                                     : r.PenumbraRadius + r.MoonRadius;
            return reach - r.Separation;
          },
          AngleMarginError};
}

std::optional<Second> Searcher::FittedBoundary(const TShadowFit* fit, Second inside,
                                               int direction, const TFittedMargin& margin,
                                               const std::function<bool(Second)>& holds,
                                               long double atInside) {
  auto inFull = [&] { return Boundary(inside, direction, holds); };
  if (!fit) return inFull();
  auto g = [&](long double s) { return margin.Value(s / SecondsPerDay); };
  const long double edge = (direction > 0 ? fit->To() : fit->From()) * SecondsPerDay;
  const long double top = std::isnan(atInside) ? g(inside) : atInside;
  if (!(top > 0)) return inFull();  // the fit does not see the phase the search stands in
  // Out from the inside, where the phase is strongest, to the first instant without it found:
  // an hour out, then where a parabola with its top at the inside crosses zero (a little
  // beyond), or another hour while the margin does not fall; not beyond the fit.
  long double in = inside, gin = top, out = in, gout = gin;
  while (gout > 0) {
    if (out == edge) return inFull();
    const long double hour = 3600 * direction;
    long double next = out + hour;
    if (out != inside && gout < top)
      next = inside + (out - inside) * std::sqrt(top / (top - gout)) * 1.01L + direction;
    in = out, gin = gout;
    out = direction > 0 ? std::fmin(next, edge) : std::fmax(next, edge);
    gout = g(out);
  }
  long double slope = 0;
  const long double crossing = Crossing(g, in, gin, out, gout, slope);
  const long double doubt = std::fmax(0.005L, margin.Error / std::fabs(slope));
  if (!(doubt < DoubtfulSeconds)) return inFull();
  // Going forwards the phase's last second is the one before the first without it; going
  // backwards its first is the first with it.
  return direction > 0 ? FirstSecondAfter(crossing, false, doubt, holds) - 1
                       : FirstSecondAfter(crossing, true, doubt, holds);
}

std::vector<Second> Searcher::FittedChanges(const TShadowFit* fit, Second first, Second last,
                                            const TFittedMargin& margin,
                                            const std::function<bool(Second)>& holds) {
  if (!fit || last <= first || !fit->Covers(JdOf(first)) || !fit->Covers(JdOf(last)))
    return Changes(first, last, holds);
  auto g = [&](long double s) { return margin.Value(s / SecondsPerDay); };
  // The margin is an altitude: in an event's hours the Sun or the Moon culminates at most once,
  // so it is monotonic on either side of where its slope changes sign.
  auto slope = [&](long double s) { return g(s + 30) - g(s - 30); };
  std::vector<long double> ends{static_cast<long double>(first)};
  const long double slopeFirst = slope(first), slopeLast = slope(last);
  if ((slopeFirst > 0) != (slopeLast > 0)) {
    const long double sign = slopeFirst > 0 ? 1 : -1;
    long double unused = 0;
    ends.push_back(Crossing([&](long double s) { return sign * slope(s); }, first,
                            sign * slopeFirst, last, sign * slopeLast, unused, 60));
  }
  ends.push_back(last);
  // Where it crosses zero on each piece: the first second of the new state, and the samples of
  // Changes it falls between.
  const Second samples = std::max<Second>(1, (last - first + 599) / 600);
  auto sampleAfter = [&](Second t) {
    Second i = 1;
    while (first + (last - first) * i / samples < t) ++i;
    return i;
  };
  std::vector<Second> changes, between;
  long double a = ends.front(), ga = g(a);
  for (std::size_t k = 1; k < ends.size(); ++k) {
    const long double b = ends[k], gb = g(b);
    if ((ga > 0) != (gb > 0)) {
      const bool rising = gb > 0;
      long double rate = 0;
      const long double crossing =
          rising ? Crossing(g, b, gb, a, ga, rate) : Crossing(g, a, ga, b, gb, rate);
      const long double doubt = std::fmax(0.005L, margin.Error / std::fabs(rate));
      if (!(doubt < DoubtfulSeconds)) return Changes(first, last, holds);
      changes.push_back(FirstSecondAfter(crossing, rising, doubt, holds));
      between.push_back(sampleAfter(changes.back()));
    }
    a = b, ga = gb;
  }
  // Two changes between the same two samples are not seen by them.
  if (changes.size() == 2 && between[0] == between[1]) changes.clear();
  return changes;
}

TSky Searcher::SkyOf(const TInstant& at, bool planets) {
  ++Evaluations;
  return planets ? SkyAt(at, Model, DeltaTShift) : SunAndMoonAt(at, Model, DeltaTShift);
}

TEvent Searcher::Classify(Second s, bool planets) {
  const TSky sky = SkyOf(TInstant::At(s), planets);
  return planets ? EventAt(sky) : MoonEventAt(sky);
}

long double Searcher::SeriesJd(long double jdUt) const {
  return astro::SeriesJd(jdUt, Model, DeltaTShift);
}

long double Searcher::UtJd(long double seriesJd) const {
  // ΔT changes by less than a second in the ΔT itself: one step back is enough.
  return Model == TimeModel::Program
             ? seriesJd
             : seriesJd - (SeriesDeltaT(seriesJd) + DeltaTShift) / SecondsPerDay;
}

BodyVector Searcher::Offset(EventKind kind, long double jd) {
  ++Evaluations;
  // The offset needs no Earth's rotation; FitShadow adds it to the last sky.
  PreviousSky = LastSky, PreviousJd = LastJd;
  LastSky = BodiesAtUt(jd, NeedsPlanets(kind), Model, DeltaTShift, false);
  LastJd = jd;
  return OffsetIn(kind, LastSky);
}

BodyVector Searcher::OffsetIn(EventKind kind, const TSky& sky) const {
  const BodyVector& body = Occultor(sky, kind);
  // The program's own model measures in the space its classification stretches to a round
  // Earth; times as they happen as the eclipse canons define greatest eclipse.
  const bool stretched = Model == TimeModel::Program;
  if (kind == EventKind::LunarEclipse) return EarthShadowAxis(sky.Sun, body, stretched).Offset();
  return AxisOffset(FundamentalPlane(sky.Sun, body, BodyRadii(0)), stretched);
}

long double Searcher::LeastOffset(const std::function<BodyVector(long double)>& offset,
                                  long double jd,
                                  const std::function<bool(long double, long double)>& hopeless,
                                  long double settled, long double probe) {
  // The offset moves almost uniformly for hours: its least length lies where it is
  // perpendicular to its motion. Each step takes the motion from the last two points.
  constexpr long double Near = 4 / 24.0L;  // days: the motion is straight enough to foresee
  long double t1 = jd, t2 = jd + probe;
  BodyVector o1 = offset(t1), o2 = offset(t2);
  for (int i = 0; i < 10; ++i) {
    BodyVector v;
    VecDiff(o2, o1, v);
    const long double vv = VecDot(v, v);
    if (!(vv > 0)) break;
    const long double along = -VecDot(o2, v) / vv;
    long double step = along * (t2 - t1);
    if (hopeless && std::fabs(step) < Near &&
        hopeless(std::hypot(o2.X + along * v.X, o2.Y + along * v.Y, o2.Z + along * v.Z), step))
      return std::numeric_limits<long double>::quiet_NaN();
    step = std::fmax(-0.5L, std::fmin(0.5L, step));
    if (std::fabs(step) < settled) return t2 + step;
    t1 = t2;
    o1 = o2;
    t2 += step;
    o2 = offset(t2);
  }
  return t2;
}

Second Searcher::LeastSecond(const std::function<long double(Second)>& distance, Second guess) {
  long double here = distance(guess);
  int direction = +1;
  long double next = distance(guess + 1);
  if (!(next < here)) {
    direction = -1;
    next = distance(guess - 1);
    if (!(next < here)) return guess;
  }
  // Downhill until the distance grows again: the least lies between `back` and `ahead`.
  Second back = guess, at = guess + direction, step = 1;
  here = next;
  constexpr Second Limit = 6 * 3600;
  for (;;) {
    step = std::min<Second>(2 * step, Limit);
    const Second ahead = at + direction * step;
    const long double there = distance(ahead);
    if (!(there < here) || std::llabs(ahead - guess) > Limit) {
      // Thirds over whole seconds between back and ahead, then the last few one by one.
      Second lo = std::min(back, ahead), hi = std::max(back, ahead);
      while (hi - lo > 2) {
        const Second m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (distance(m1) < distance(m2)) hi = m2; else lo = m1;
      }
      Second best = lo;
      long double least = distance(lo);
      for (Second t = lo + 1; t <= hi; ++t)
        if (const long double d = distance(t); d < least) least = d, best = t;
      return best;
    }
    back = at;
    at = ahead;
    here = there;
  }
}

bool NeedsPlanets(EventKind kind) {
  return kind == EventKind::MercuryTransit || kind == EventKind::VenusTransit;
}

const BodyVector& Occultor(const TSky& sky, EventKind kind) { return sky.*OccultorMember(kind); }

BodyVector TSky::*OccultorMember(EventKind kind) {
  if (kind == EventKind::MercuryTransit) return &TSky::Mercury;
  if (kind == EventKind::VenusTransit) return &TSky::Venus;
  return &TSky::Moon;
}

long double OccultorDiameter(EventKind kind) {
  if (kind == EventKind::MercuryTransit) return MercuryDiameter;
  if (kind == EventKind::VenusTransit) return VenusDiameter;
  return MoonDiameter;
}

// ---- walking through the candidates

namespace {

// The true syzygy is within 0.6 days of the mean one, and an eclipse lasts less than 0.3 days
// on either side of it: one day of margin keeps every candidate that could come first.
constexpr long double MoonMargin = 1;
// Eclipses come at least twice a year; a search that finds none in three years has left the
// years the series describe and gives up.
constexpr long double GiveUpDays = 3 * 365.25L;

bool Better(const TFoundEvent& candidate, const std::optional<TFoundEvent>& best,
            int direction) {
  if (!best) return true;
  return direction > 0 ? candidate.Begin < best->Begin : candidate.Begin > best->Begin;
}

}  // namespace

TSearchResult Searcher::Walk(Second from, int direction) {
  const long double jd = JdOf(from);
  std::optional<TFoundEvent> best;
  TCandidate bestFrom{};
  auto beyond = [&](const TFoundEvent& e) {
    return direction > 0 ? e.Begin > from : e.Begin < from;
  };
  // Candidates whose event cannot begin on the searched side of `from`.
  auto behind = [&](long double candidate, long double margin) {
    return direction > 0 ? candidate + margin < jd : candidate - margin > jd;
  };
  auto passed = [&](long double candidate, long double margin) {
    if (!best) return direction * (candidate - jd) > GiveUpDays;
    return direction > 0 ? candidate - margin > JdOf(best->Begin)
                         : candidate + margin < JdOf(best->Begin);
  };
  // The event near a candidate, searched once in a walk; the candidates the walk has left
  // behind are forgotten.
  auto near = [&](TCandidate candidate, const std::function<std::optional<TFoundEvent>()>& find) {
    auto known = Found.find(candidate);
    if (known == Found.end()) known = Found.emplace(candidate, TKnown{find(), false}).first;
    const std::optional<TFoundEvent>& found = known->second.Event;
    if (found && beyond(*found) && Better(*found, best, direction))
      best = found, bestFrom = candidate;
  };
  auto forget = [&](int source, int64_t first) {
    for (auto i = Found.begin(); i != Found.end();)
      i = i->first.first == source && direction * (i->first.second - first) < 0 ? Found.erase(i)
                                                                              : std::next(i);
  };

  // Eclipses: the syzygies from one before `from` on, in the direction of the search. Mean
  // motions run in the series' time; the candidates are compared in UT.
  const int64_t firstSyzygy = SyzygyBefore(SeriesJd(jd)) + (direction > 0 ? -1 : 2);
  forget(0, firstSyzygy);
  for (int64_t k = firstSyzygy;; k += direction) {
    const long double series = MeanSyzygy(k);
    const long double mean = UtJd(series);
    if (passed(mean, MoonMargin)) break;
    if (behind(mean, MoonMargin) || !MoonNearNode(series)) continue;
    const EventKind kind = k % 2 == 0 ? EventKind::SolarEclipse : EventKind::LunarEclipse;
    near({0, k}, [&] { return EventNear(kind, UtJd(ForeseenGreatest(k))); });
  }
  // Transits before the eclipse found (or within the years searched).
  for (const TPlanet* p : {&Mercury, &Venus}) {
    const int source = p == &Mercury ? 1 : 2;
    const long double margin = p->MaxShift + 1;
    int64_t k = static_cast<int64_t>(std::floor((SeriesJd(jd) - p->Epoch) / p->SynodicPeriod));
    k += direction > 0 ? -1 : 2;
    forget(source, k);
    for (;; k += direction) {
      const long double series = MeanConjunction(*p, k);
      if (passed(UtJd(series), margin)) break;
      if (behind(UtJd(series), margin) || !PlanetNearNode(*p, series)) continue;
      near({source, k}, [&]() -> std::optional<TFoundEvent> {
        const long double conjunction = TrueConjunction(*p, series);
        if (std::fabs(LatitudeSeen(*p, conjunction)) >
            TransitLatitude(JulianCenturies(conjunction)))
          return std::nullopt;
        return EventNear(p->Kind, UtJd(conjunction));
      });
    }
  }
  TSearchResult result;
  if (best) {
    TKnown& known = Found[bestFrom];
    if (!known.Ended && FindEnd(*best)) known = {best, true};
    if (known.Ended) result.Event = known.Event;
  }
  result.Evaluations = Evaluations;
  return result;
}

}  // namespace search
