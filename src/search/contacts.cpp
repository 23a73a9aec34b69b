// The phases of a found event: for the Earth as a whole as the classification decides, and the
// four contacts of the discs seen from a site. Each change is found by bisection over whole
// seconds from the instant where the phase is strongest.
#include <cmath>

#include "internal.h"

namespace search {

using namespace astro;
using namespace geometry;

namespace {

// The first and last second of a phase that holds at `inside`: from the event's fit by its
// margin where it has one, else by bisection in full.
void PhaseBounds(Searcher& s, const TShadowFit* fit, Second inside, const TFittedMargin& margin,
                 const std::function<bool(Second)>& holds, std::optional<Second>& begin,
                 std::optional<Second>& end) {
  const long double top = fit && fit->Covers(JdOf(inside)) ? margin.Value(JdOf(inside)) : NAN;
  if (!(std::isnan(top) || std::fabs(top) <= margin.Error ? holds(inside) : top > 0)) return;
  begin = s.FittedBoundary(fit, inside, -1, margin, holds, top);
  end = s.FittedBoundary(fit, inside, +1, margin, holds, top);
}

}  // namespace

TEarthContacts EarthContacts(const TFoundEvent& event, int* evaluations) {
  ClearUpperRegisters();
  Searcher s{event.Model, event.DeltaTShift};
  TEarthContacts c;
  c.Event = event;
  const bool planets = NeedsPlanets(event.Kind);
  const TShadowFit* fit = FitOf(event);
  if (event.Kind == EventKind::SolarEclipse) {
    // The screen's panel alone asks for these: searched in full.
    PhaseBounds(s, nullptr, event.Greatest, {}, [&](Second t) {
      const EventCode code = s.Classify(t, planets).Type.Code;
      return code == EventCode::CentralAnnular || code == EventCode::CentralTotal;
    }, c.CentralBegin, c.CentralEnd);
  } else if (event.Kind == EventKind::LunarEclipse) {
    auto phaseAtLeast = [&s](LunarPhase phase) {
      return [&s, phase](Second t) { return s.Classify(t, false).Phase >= phase; };
    };
    auto margin = [fit](LunarPhase phase) {
      return fit ? Searcher::LunarPhaseMargin(*fit, phase) : TFittedMargin{};
    };
    PhaseBounds(s, fit, event.Greatest, margin(LunarPhase::Partial),
                phaseAtLeast(LunarPhase::Partial), c.PartialBegin, c.PartialEnd);
    if (c.PartialBegin)
      PhaseBounds(s, fit, event.Greatest, margin(LunarPhase::Total),
                  phaseAtLeast(LunarPhase::Total), c.TotalBegin, c.TotalEnd);
  }
  if (evaluations) *evaluations = s.Evaluations;
  return c;
}

TView Searcher::ViewOf(EventKind kind, long double diameter,
                       const std::optional<TObserverCoordinates>& site, Second t,
                       const TShadowFit* fit) {
  const TSky sky = SkyNear(fit, t, NeedsPlanets(kind));
  BodyVector observer;
  if (site) ObserverVector(*site, sky.Earth(), observer);
  return ViewAt(sky.Earth(), site.value_or(TObserverCoordinates{}), observer, sky.Sun, diameter,
                Occultor(sky, kind), CentralDiameter(kind, Model));
}

namespace {

// The whole second at which a distance is least is taken from the fit, and searched again in
// full where the fit cannot tell it from a neighbour: near the least the distance at whole
// seconds may differ by less than a tenth of a milliarcsecond.
constexpr long double DistanceDoubt = 1e-9L;  // radians

// The contacts seen from the site, or from the Earth's centre when there is none.
std::vector<TSiteContact> Contacts(const TFoundEvent& event,
                                   const std::optional<TObserverCoordinates>& site,
                                   int* evaluations) {
  std::vector<TSiteContact> contacts;
  if (event.Kind == EventKind::None || event.Kind == EventKind::LunarEclipse) return contacts;
  ClearUpperRegisters();
  Searcher s{event.Model, event.DeltaTShift};
  const bool planets = NeedsPlanets(event.Kind);
  const TShadowFit* fit = FitOf(event);
  const long double diameter =
      fit ? OccultorDiameter(event.Kind) : s.Classify(event.Greatest, planets).OccultorDiameter;
  const long double central = CentralDiameter(event.Kind, s.Model);
  // The observer's place in a sky.
  auto observerIn = [&](const TSky& sky) {
    BodyVector observer;
    if (site) ObserverVector(*site, sky.Earth(), observer);
    return observer;
  };
  // The body's direction less the Sun's, seen from the site: least at the greatest phase.
  auto offsetIn = [&](const TSky& sky) {
    const BodyVector observer = observerIn(sky);
    BodyVector q, p, o;
    VecDiff(Occultor(sky, event.Kind), observer, q);
    VecDiff(sky.Sun, observer, p);
    SetVector(o, q.X / q.R - p.X / p.R, q.Y / q.R - p.Y / p.R, q.Z / q.R - p.Z / p.R);
    return o;
  };
  auto inFull = [&](Second t) { return s.SkyOf(TInstant::At(t), planets); };
  auto distance = [&](Second t) { return offsetIn(inFull(t)).R; };
  auto viewAt = [&](Second t) { return s.ViewOf(event.Kind, diameter, site, t, fit); };
  // The margins of the two phases, from the fit, and their tests in full.
  auto margins = [&](long double jd) {
    const TSky sky = fit->Sky(jd);
    return DiscMargins(observerIn(sky), sky.Sun, diameter, central, Occultor(sky, event.Kind));
  };
  Second greatest = 0;
  if (fit) {
    auto fitted = [&](Second t) { return offsetIn(fit->Sky(JdOf(t))).R; };
    const long double least =
        s.LeastOffset([&](long double jd) { return offsetIn(fit->Sky(jd)); }, JdOf(event.Greatest));
    // Discs that stay apart have no contacts, whichever second their least distance has.
    if (margins(least).Overlap < -AngleMarginError) return contacts;
    greatest = Searcher::LeastSecond(fitted, SecondOf(least));
    const long double there = fitted(greatest);
    if (!(fitted(greatest - 1) - there > DistanceDoubt &&
          fitted(greatest + 1) - there > DistanceDoubt))
      greatest = Searcher::LeastSecond(distance, greatest);
  } else {
    // The offset is taken at whole seconds, where the steps of LeastOffset lose their
    // smoothness: the second it gives is only a guess to walk from.
    greatest = Searcher::LeastSecond(
        distance, SecondOf(s.LeastOffset([&](long double jd) { return offsetIn(inFull(SecondOf(jd))); },
                                         JdOf(event.Greatest))));
  }
  const TView most = viewAt(greatest);
  auto add = [&](int number, Second t) {
    const TView v = number == 0 ? most : viewAt(t);
    if (site)
      contacts.push_back({number, t, v.SunAltitude, v.SunBelowHorizon});
    else
      contacts.push_back({number, t, 0, false});
  };
  const TFittedMargin overlapMargin{[&](long double jd) { return margins(jd).Overlap; },
                                    AngleMarginError};
  const TFittedMargin withinMargin{[&](long double jd) { return margins(jd).Within; },
                                   AngleMarginError};
  auto code = [&](Second t) { return s.ViewOf(event.Kind, diameter, site, t).Record.Code; };
  if (most.Record.Code != ViewCode::Apart) {
    auto overlap = [&](Second t) { return code(t) != ViewCode::Apart; };
    auto inside = [&](Second t) {
      const ViewCode c = code(t);
      return c == ViewCode::BodyOnSun || c == ViewCode::SunCovered;
    };
    std::optional<Second> first, last, second, third;
    PhaseBounds(s, fit, greatest, overlapMargin, overlap, first, last);
    PhaseBounds(s, fit, greatest, withinMargin, inside, second, third);
    if (first && last) {
      add(1, *first);
      if (second && third) add(2, *second);
      add(0, greatest);
      if (second && third) add(3, *third);
      add(4, *last);
    }
  }
  if (evaluations) *evaluations = s.Evaluations;
  return contacts;
}

}  // namespace

std::vector<TSiteContact> SiteContacts(const TFoundEvent& event, const TObserverCoordinates& site,
                                       int* evaluations) {
  return Contacts(event, site, evaluations);
}

std::vector<TSiteContact> CentreContacts(const TFoundEvent& event, int* evaluations) {
  return Contacts(event, std::nullopt, evaluations);
}

}  // namespace search
