// Which event is in progress at one instant, and how the observer sees it.
#include "events.h"

#include <cmath>

#include "mathe.h"
#include "series_math.h"
#include "shadow.h"

namespace geometry {
using namespace astro;
namespace {

// Chauvenet's enlargement of the Earth's shadow for its atmosphere: 2 % of both radii.
constexpr long double ShadowEnlargement = 1.02L;
// Danjon's: the Earth's radius enlarged by 1/85, the same absolute amount for umbra and
// penumbra. The radius is the Earth's mean at 45 degrees of latitude (0.998340 of the
// equatorial, the Astronomical Almanac's factor for the flattening), as in the eclipse canons.
constexpr long double DanjonEarthRadius = 0.998340L * (1 + 1.0L / 85);
constexpr long double UmbraFactor = SunRadius - EarthRadius;
constexpr long double PenumbraFactor = SunRadius + EarthRadius;
constexpr long double LunarSearchLimit = 0.08726646259971647885L;  // 5 degrees
constexpr long double NearBodyLimit = 100;       // only the Moon is nearer, Earth radii

// Scalar products of unit vectors may leave [-1, 1] by rounding.
long double ClampedArcCos(long double x) { return ArcCos(std::fmax(-1.0L, std::fmin(1.0L, x))); }

// Unit vector toward the north along the hour circle of the direction of v.
BodyVector North(const BodyVector& v) {
  long double r, alpha, delta;
  RectToSpherical(v.X, v.Y, v.Z, r, alpha, delta);
  BodyVector n;
  SetVector(n, -std::cos(alpha) * std::sin(delta), -std::sin(alpha) * std::sin(delta),
            std::cos(delta));
  return n;
}

// Position angle of the direction w at a point of the sky whose north is n, from north towards
// the east: its sign is that of (w x n) . side, side pointing to the point.
long double PositionAngle(const BodyVector& n, const BodyVector& w, const BodyVector& side) {
  BodyVector c;
  VecCross(w, n, c);
  const long double angle = ClampedArcCos(VecDot(n, w) / w.R);
  return VecDot(c, side) < 0 ? -angle : angle;
}

// The body that makes the event in progress.
TEvent WithOccultor(TEvent event, EventKind kind, long double diameter, const BodyVector& vec) {
  event.Kind = kind;
  event.OccultorDiameter = diameter;
  event.Occultor = vec;
  return event;
}

// Radii, separation, phase and position angle of the two discs as the observer sees them.
// Without `positionAngle` the record's position angle is left 0 (the contacts need none).
void MeasureDiscs(const BodyVector& observer, const BodyVector& sun, long double occultorDiameter,
                  long double centralDiameter, const BodyVector& occ, TViewRecord& view,
                  long double* centralRadius = nullptr, bool positionAngle = true) {
  BodyVector q, s, p;
  VecDiff(occ, observer, q);
  VecDiff(sun, observer, s);
  if (!(q.R > 0 && s.R > 0)) {
    // No body there (before any event was found the body's vector is still zero): there
    // are no discs to measure, and nothing may divide by the zero distance.
    view.OccultorRadius = view.SunRadius = view.Separation = view.PositionAngle = 0;
    view.Code = ViewCode::Apart;
    return;
  }
  view.OccultorRadius = occultorDiameter * 0.5L / q.R;
  view.SunRadius = SunRadius / s.R;

  // The body's offset from the line to the Sun, as a fraction of its distance.
  Normalize(s);
  VecScale(s, VecDot(s, q));
  VecDiff(q, s, p);
  VecScale(p, 1 / q.R);
  view.Separation = p.R;

  // Whether one disc lies within the other is decided for the central phase's body.
  const long double central = centralDiameter > 0 ? centralDiameter * 0.5L / q.R
                                                  : view.OccultorRadius;
  if (centralRadius) *centralRadius = central;
  if (view.Separation > view.SunRadius + view.OccultorRadius)
    view.Code = ViewCode::Apart;
  else if (view.SunRadius < central - view.Separation)
    view.Code = ViewCode::SunCovered;
  else if (view.SunRadius > central + view.Separation)
    view.Code = ViewCode::BodyOnSun;
  else
    view.Code = ViewCode::Partial;

  // North at the geocentric Sun; centres aligned: the direction is undefined.
  view.PositionAngle = positionAngle && p.R > 0 ? PositionAngle(North(sun), p, s) : 0;
}

}  // namespace

TEvent TestOccultor(const TEarthRotation& earth, BodyVector sun, BodyVector occ,
                    long double sunDiameter, long double occultorDiameter, TimeModel model) {
  TEvent event;
  TEventType& type = event.Type;
  BodyVector fromSun;
  VecDiff(occ, sun, fromSun);

  // Solar branch: the body is nearer to the Sun than the Earth and stands before the Earth
  // along the axis. A planet behind the Sun (superior conjunction) is also nearer to the Sun,
  // but its shadow points away from the Earth; the distance test alone would report a transit.
  if (fromSun.R <= sun.R) {
    const TFundamentalPlane plane = FundamentalPlane(sun, occ, sunDiameter, occultorDiameter);
    if (plane.Z > 0) {
      if (!ShadowMeetsEarth(plane, plane.L1)) return event;
      const std::optional<TGroundPoint> axis = AxisPoint(plane, earth);
      TGroundPoint point;
      if (axis) {  // the axis meets the Earth: total or annular where it enters
        point = *axis;
        type.Code = ConeRadius(plane, Cone::Umbra, axis->Zeta) > 0 ? EventCode::CentralAnnular
                                                                    : EventCode::CentralTotal;
      } else {  // it misses: whether the umbra or the antumbra still reaches the Earth
        point = StretchedNearestPoint(plane, earth);
        if (!ShadowMeetsEarth(plane, std::fabs(plane.L2)))
          type.Code = EventCode::Partial;
        else
          type.Code = plane.L2 < 0 ? EventCode::NonCentralTotal : EventCode::NonCentralAnnular;
      }
      event.Kind = EventKind::SolarEclipse;
      type.Latitude = point.Latitude;
      type.Longitude = point.Longitude;
      return event;
    }
  }

  // Not before the Earth: only a Moon near the Earth's shadow can make an event. Chauvenet's
  // shadow is reckoned in the stretched space, Danjon's with the true directions.
  const TEarthShadowAxis axis = EarthShadowAxis(sun, occ, model == TimeModel::Program);
  if (axis.MoonDistance < NearBodyLimit) {
    const long double sigma = ClampedArcCos(VecDot(axis.Moon, axis.Shadow));
    if (sigma < LunarSearchLimit)
      return LunarEclipseGeometry(axis.Moon, axis.Shadow, sigma, axis.MoonDistance,
                                  axis.SunDistance, model);
  }
  return event;
}

TEvent LunarEclipseGeometry(BodyVector moonDir, BodyVector shadowDir, long double separation,
                           long double moonDistance, long double sunDistance, TimeModel model,
                           bool positionAngle) {
  TEvent event;
  TShadowRecord& sr = event.Shadow;
  sr.Separation = separation;
  const long double q = moonDistance / sunDistance;
  if (model == TimeModel::Exact) {
    // The cones of an Earth of Danjon's radius k: k / d - (R - k) / D and k / d + (R + k) / D.
    const long double k = DanjonEarthRadius;
    sr.UmbraRadius = (k - (SunRadius - k) * q) / moonDistance;
    sr.PenumbraRadius = (k + (SunRadius + k) * q) / moonDistance;
  } else {
    sr.UmbraRadius = ShadowEnlargement * (1 - UmbraFactor * q) / moonDistance;
    sr.PenumbraRadius = ShadowEnlargement * (1 + PenumbraFactor * q) / moonDistance;
  }
  sr.MoonRadius = MoonRadius / moonDistance;
  if (separation > sr.MoonRadius + sr.PenumbraRadius) return event;
  event.Kind = EventKind::LunarEclipse;
  event.Phase = separation < sr.UmbraRadius - sr.MoonRadius      ? LunarPhase::Total
                : separation < sr.UmbraRadius + sr.MoonRadius    ? LunarPhase::Partial
                : separation < sr.PenumbraRadius + sr.MoonRadius ? LunarPhase::Penumbral
                                                                 : LunarPhase::None;
  if (!positionAngle) return event;

  // Position angle of the shadow's centre seen from the Moon.
  BodyVector mScaled = moonDir, w;
  VecScale(mScaled, VecDot(moonDir, shadowDir));
  VecDiff(shadowDir, mScaled, w);
  if (w.R <= 0) return event;  // centres aligned: no direction, north (0) is as good as any
  Normalize(w);
  sr.PositionAngle = PositionAngle(North(moonDir), w, mScaled);
  return event;
}

TShadowRecord MoonInEarthShadow(const BodyVector& sun, const BodyVector& moon, TimeModel model) {
  const TEarthShadowAxis axis = EarthShadowAxis(sun, moon, model == TimeModel::Program);
  return LunarEclipseGeometry(axis.Moon, axis.Shadow,
                              ClampedArcCos(VecDot(axis.Moon, axis.Shadow)), axis.MoonDistance,
                              axis.SunDistance, model, false)
      .Shadow;
}

TEvent MoonEventAt(const TSky& sky) {
  const TEvent moon =
      TestOccultor(sky.Earth(), sky.Sun, sky.Moon, SunDiameter, MoonDiameter, sky.Model);
  if (moon.Kind == EventKind::None) return TEvent();
  return WithOccultor(moon, moon.Kind, MoonDiameter, sky.Moon);
}

TEvent EventAt(const TSky& sky) {
  // The Moon comes first, then Mercury, then Venus.
  TEvent moon = MoonEventAt(sky);
  if (moon.Kind != EventKind::None) return moon;
  const TEvent mercury =
      TestOccultor(sky.Earth(), sky.Sun, sky.Mercury, SunDiameter, MercuryDiameter, sky.Model);
  if (mercury.Type.Code != EventCode::None)
    return WithOccultor(mercury, EventKind::MercuryTransit, MercuryDiameter, sky.Mercury);
  const TEvent venus =
      TestOccultor(sky.Earth(), sky.Sun, sky.Venus, SunDiameter, VenusDiameter, sky.Model);
  if (venus.Type.Code != EventCode::None)
    return WithOccultor(venus, EventKind::VenusTransit, VenusDiameter, sky.Venus);
  return TEvent();
}

TView ViewAt(const TEarthRotation& earth, const TObserverCoordinates& site,
            const BodyVector& observer, const BodyVector& sun, long double occultorDiameter,
            const BodyVector& occ, long double centralDiameter) {
  TView view;
  view.Record.Site = site;
  MeasureDiscs(observer, sun, occultorDiameter, centralDiameter, occ, view.Record);

  view.SunAltitude = ApparentAltitude(AltitudeOf(sun, site, earth));
  view.SunBelowHorizon = view.SunAltitude < 0;
  view.SunAltitudeValid = true;
  return view;
}

TDiscMargins DiscMargins(const BodyVector& observer, const BodyVector& sun,
                         long double occultorDiameter, long double centralDiameter,
                         const BodyVector& occ) {
  TViewRecord view;
  long double central = 0;
  MeasureDiscs(observer, sun, occultorDiameter, centralDiameter, occ, view, &central, false);
  return {view.SunRadius + view.OccultorRadius - view.Separation,
          std::fabs(view.SunRadius - central) - view.Separation};
}

THorizontal HorizontalOf(const BodyVector& direction, const TObserverCoordinates& site,
                         const TEarthRotation& earth) {
  long double r, alpha, delta;
  RectToSpherical(direction.X, direction.Y, direction.Z, r, alpha, delta);
  const long double theta = earth.At(site.Longitude);
  long double azimuth = alpha, altitude = delta;
  EquatorialToHorizon(azimuth, altitude, std::sin(site.Latitude), std::cos(site.Latitude), theta);
  // The transform counts the azimuth from the south, west positive.
  const long double fromNorth = std::fmod(azimuth / Degree + 540, 360.0L);
  return {altitude / Degree, fromNorth};
}

long double AltitudeOf(const BodyVector& direction, const TObserverCoordinates& site,
                       const TEarthRotation& earth) {
  return HorizontalOf(direction, site, earth).Altitude;
}

long double ApparentAltitude(long double geometric) {
  constexpr long double FormulaBelow = -1, NoneBelow = -5;  // degrees
  auto refraction = [](long double h) {  // degrees, from Saemundsson's minutes of arc
    return 1.02L / std::tan((h + 10.3L / (h + 5.11L)) * Degree) / 60;
  };
  if (!(geometric > NoneBelow)) return geometric;
  if (geometric < FormulaBelow)
    return geometric +
           refraction(FormulaBelow) * (geometric - NoneBelow) / (FormulaBelow - NoneBelow);
  return geometric + refraction(geometric);
}

long double AboveRising(const BodyVector& direction, const TObserverCoordinates& site,
                        const TEarthRotation& earth) {
  // The geometric altitude whose apparent altitude is 0, by the secant method once.
  static const long double risingSine = [] {
    long double a = -1, b = 0, fa = ApparentAltitude(a), fb = ApparentAltitude(b);
    for (int i = 0; i < 60 && fb != fa && b != a; ++i) {
      const long double c = b - fb * (b - a) / (fb - fa);
      a = b, fa = fb, b = c, fb = ApparentAltitude(c);
    }
    return std::sin(b * Degree);
  }();
  long double sLat, cLat, sTheta, cTheta;
  series_math::SinCos(site.Latitude, sLat, cLat);
  series_math::SinCos(earth.At(site.Longitude), sTheta, cTheta);
  const BodyVector& d = direction;
  const long double length = std::sqrt(d.X * d.X + d.Y * d.Y + d.Z * d.Z);
  return (cLat * (cTheta * d.X + sTheta * d.Y) + sLat * d.Z) / length - risingSine;
}

long double CentralDiameter(EventKind kind, TimeModel model) {
  return kind == EventKind::SolarEclipse && model == TimeModel::Exact ? 2 * MoonCentralRadius
                                                                       : 0;
}

TLocalPhase LocalPhaseOf(const TViewRecord& view) {
  const long double R = view.SunRadius, r = view.OccultorRadius, d = view.Separation;
  TLocalPhase local;
  switch (view.Code) {
    case ViewCode::Apart:
      return local;
    case ViewCode::SunCovered:
      // Tables give the ratio of the diameters for the central phases, not the covered part.
      return {LocalPhase::Total, r / R, 1};
    case ViewCode::BodyOnSun:
      return {LocalPhase::Annular, r / R, r * r / (R * R)};
    case ViewCode::Partial:
      break;
  }
  local.Phase = LocalPhase::Partial;
  local.Magnitude = std::fmax(0.0L, (R + r - d) / (2 * R));
  // The lens both discs share: two circular segments, each a sector less its triangle.
  if (!(d > 0)) {  // a body of the Sun's size exactly on it
    local.Obscuration = 1;
    return local;
  }
  const long double a = ClampedArcCos((d * d + R * R - r * r) / (2 * d * R));
  const long double b = ClampedArcCos((d * d + r * r - R * R) / (2 * d * r));
  const long double lens = R * R * (a - std::sin(2 * a) / 2) + r * r * (b - std::sin(2 * b) / 2);
  local.Obscuration = std::fmax(0.0L, std::fmin(1.0L, lens / (Pi * R * R)));
  return local;
}
}  // namespace geometry
