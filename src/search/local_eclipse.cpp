// The local circumstances of a solar eclipse or transit: the contacts as the panel shows them,
// the strongest phase seen and the Sun's rising or setting during the event.
#include "local_eclipse.h"

#include "internal.h"
#include "scene.h"

namespace search {

using namespace geometry;

TLocalEclipse LocalEclipse(const TFoundEvent& event, const TObserverCoordinates& site,
                           int* evaluations) {
  TLocalEclipse local;
  int contactEvaluations = 0;
  local.Contacts = SiteContacts(event, site, &contactEvaluations);
  Searcher s{event.Model, event.DeltaTShift};
  auto done = [&] {
    if (evaluations) *evaluations = contactEvaluations + s.Evaluations;
    return local;
  };
  if (local.Contacts.empty()) return done();

  auto contact = [&](int number) -> std::optional<Second> {
    for (const TSiteContact& c : local.Contacts)
      if (c.Number == number) return c.At;
    return std::nullopt;
  };
  const TShadowFit* fit = FitOf(event);
  const long double diameter =
      fit ? OccultorDiameter(event.Kind)
          : s.Classify(event.Greatest, NeedsPlanets(event.Kind)).OccultorDiameter;
  auto viewAt = [&](Second t) { return s.ViewOf(event.Kind, diameter, site, t, fit); };

  if (const auto second = contact(2), third = contact(3); second && third) {
    local.CentralSeconds = *third - *second;
    local.CentralPhase = LocalPhaseOf(viewAt(*contact(0)).Record).Phase;
  }

  // The Sun's altitude here is the one the panel shows: its centre's apparent altitude, with
  // the standard refraction, as eclipse tables count it. Tables of sunrise count the upper limb,
  // so by this altitude the Sun rises a minute or two later and sets a minute or two earlier
  // than they say (more at high latitudes).
  auto up = [&](Second t) {
    return !s.ViewOf(event.Kind, diameter, site, t).SunBelowHorizon;
  };
  const TFittedMargin altitude{[&](long double jd) {
                                 const TSky sky = fit->Sky(jd);
                                 return AboveRising(sky.Sun, site, sky.Earth());
                               },
                               AltitudeMarginError};
  const Second first = *contact(1), last = *contact(4);
  // Up or down at the first contact, then each change turns it over.
  bool isUp = !local.Contacts.front().SunBelowHorizon;
  local.Visible = isUp;
  for (const Second change : s.FittedChanges(fit, first, last, altitude, up)) {
    local.Visible = true;  // up on one side of it
    isUp = !isUp;
    if (isUp)
      local.Sunrise = change;
    else
      local.Sunset = change - 1;
  }

  // The strongest phase seen: at the greatest instant, or, when the Sun is down then, where it
  // rises or sets, whichever sees the discs nearer (they draw apart on both sides of it).
  local.StrongestSeen = *contact(0);
  TView most = viewAt(local.StrongestSeen);
  if (local.Visible && most.SunBelowHorizon) {
    bool found = false;
    for (const auto& t : {local.Sunrise, local.Sunset}) {
      if (!t) continue;
      const TView v = viewAt(*t);
      if (found && v.Record.Separation >= most.Record.Separation) continue;
      local.StrongestSeen = *t;
      most = v;
      found = true;
    }
  }
  const TLocalPhase phase = LocalPhaseOf(most.Record);
  local.Phase = phase.Phase;
  local.Magnitude = phase.Magnitude;
  local.Obscuration = phase.Obscuration;
  return done();
}

namespace {

bool MoonUp(Second s, const TObserverCoordinates& site, TimeModel model) {
  return MoonAltitudeAt(astro::TInstant::At(s), site, model) > 0;
}

// How far the Moon stands above its rising at the site (geometry::AboveRising), from the
// event's fit.
TFittedMargin MoonAltitude(const TShadowFit* fit, const TObserverCoordinates& site) {
  return {[fit, site](long double jd) {
            const TSky sky = fit->Sky(jd);
            BodyVector observer, toMoon;
            ObserverVector(site, sky.Earth(), observer);
            VecDiff(sky.Moon, observer, toMoon);
            return AboveRising(toMoon, site, sky.Earth());
          },
          AltitudeMarginError};
}

// Whether the Moon is up at the event's first second, and the seconds it rises or sets from
// then to its last.
std::vector<Second> MoonChanges(const TFoundEvent& event, const TObserverCoordinates& site,
                                bool& upFirst) {
  ClearUpperRegisters();
  Searcher s{event.Model, event.DeltaTShift};
  const TShadowFit* fit = FitOf(event);
  auto up = [&](Second t) { return MoonUp(t, site, event.Model); };
  const TFittedMargin altitude = MoonAltitude(fit, site);
  upFirst = s.HoldsAt(fit, event.Begin, altitude, up);
  return s.FittedChanges(fit, event.Begin, event.End, altitude, up);
}

// The first second with the Moon up, from the changes MoonChanges gives.
std::optional<Second> FirstUp(bool upFirst, const std::vector<Second>& changes,
                              const TFoundEvent& event) {
  if (upFirst) return event.Begin;
  if (changes.empty()) return std::nullopt;
  return changes.front();  // the Moon's rising
}

}  // namespace

std::optional<Second> FirstMoonUp(const TFoundEvent& event, const TObserverCoordinates& site) {
  bool upFirst = false;
  const std::vector<Second> changes = MoonChanges(event, site, upFirst);
  return FirstUp(upFirst, changes, event);
}

std::vector<TLunarContact> LunarPhases(const TEarthContacts& earth) {
  const TFoundEvent& event = earth.Event;
  const std::pair<LunarContact, std::optional<Second>> phases[] = {
      {LunarContact::PenumbralBegin, event.Begin}, {LunarContact::PartialBegin, earth.PartialBegin},
      {LunarContact::TotalBegin, earth.TotalBegin}, {LunarContact::Greatest, event.Greatest},
      {LunarContact::TotalEnd, earth.TotalEnd},     {LunarContact::PartialEnd, earth.PartialEnd},
      {LunarContact::PenumbralEnd, event.End}};
  std::vector<TLunarContact> contacts;
  for (const auto& [which, at] : phases)
    if (at) contacts.push_back({which, *at, 0});
  return contacts;
}

TLocalLunarEclipse LocalLunarEclipse(const TEarthContacts& earth,
                                     const TObserverCoordinates& site) {
  TLocalLunarEclipse local;
  const TFoundEvent& event = earth.Event;
  if (event.Kind != EventKind::LunarEclipse) return local;
  local.Contacts = LunarPhases(earth);
  const TShadowFit* fit = FitOf(event);
  for (TLunarContact& c : local.Contacts)
    c.MoonAltitude = fit && fit->Covers(astro::JdOf(c.At))
                         ? MoonAltitudeIn(fit->Sky(astro::JdOf(c.At)), site)
                         : MoonAltitudeAt(astro::TInstant::At(c.At), site, event.Model);
  bool upFirst = false;
  const std::vector<Second> changes = MoonChanges(event, site, upFirst);
  bool isUp = upFirst;  // each change turns it over
  for (const Second change : changes) {
    isUp = !isUp;
    if (isUp)
      local.Moonrise = change;
    else
      local.Moonset = change - 1;
  }
  local.FirstVisible = FirstUp(upFirst, changes, event);
  return local;
}

}  // namespace search
