#include "shadow.h"

#include <cmath>

#include "astr_rout.h"
#include "mathe.h"
#include "series_math.h"

namespace geometry {
using namespace astro;
namespace {

// The ellipsoid stretched along the polar axis by this is the unit sphere.
constexpr long double Stretch = 1 / OneMinusFlattening;

BodyVector Vector(long double x, long double y, long double z) {
  BodyVector v;
  SetVector(v, x, y, z);
  return v;
}

// The cones' angles and radii on the plane of a body `distance` from the Sun.
void SetCones(TFundamentalPlane& plane, long double distance, const TShadowRadii& radii);

BodyVector Stretched(const BodyVector& v) { return Vector(v.X, v.Y, v.Z * Stretch); }

// An angle brought into (-pi, pi].
long double HalfTurn(long double angle) {
  angle = std::remainder(angle, TwoPi);
  return angle <= -Pi ? angle + TwoPi : angle;
}

// The parameter t of the point (cos t, b sin t) of the outline ellipse nearest the plane's point
// (x, y) outside it: Newton's method on the derivative of the squared distance, from the point's
// own direction; the ellipse is nearly a circle, so a few steps settle it to the last digit.
long double NearestOutlineParameter(long double x, long double y, long double b) {
  const long double k = 1 - b * b;
  long double t = std::atan2(y, b * x);
  for (int i = 0; i < 8; ++i) {
    const long double s = std::sin(t), c = std::cos(t);
    const long double slope = x * s - b * y * c - k * s * c;
    const long double curvature = x * c + b * y * s - k * (c * c - s * s);
    if (!(curvature > 0)) break;
    const long double step = slope / curvature;
    t -= step;
    if (std::fabs(step) < 1e-15L) break;
  }
  return t;
}

// The heights zeta of the ellipsoid's surface above the plane's point (xi, eta) solve
// a zeta^2 + 2 b zeta + c = 0; the sunward one is the larger root.
struct TSurfaceQuadratic {
  long double A, HalfB, C;
  long double Discriminant() const { return HalfB * HalfB - A * C; }
};

TSurfaceQuadratic SurfaceQuadratic(const TFundamentalPlane& plane, long double xi,
                                   long double eta) {
  // With Q = xi East + eta North + zeta Towards: |Q|^2 + e'^2 Qz^2 = 1, e'^2 = 1 / (1 - f)^2 - 1,
  // and Qz = eta cos d + zeta sin d.
  const long double e2 = Stretch * Stretch - 1;
  const long double sd = plane.Towards.Z, cd = plane.North.Z;
  return {1 + e2 * sd * sd, e2 * eta * cd * sd, xi * xi + eta * eta * (1 + e2 * cd * cd) - 1};
}

}  // namespace

TShadowRadii BodyRadii(long double bodyDiameter) {
  return {SunRadius, bodyDiameter / 2, bodyDiameter / 2};
}

TShadowRadii CanonMoonRadii() {
  // The Sun's radius of 959.63" at one astronomical unit (Auwers), in Earth radii.
  constexpr long double CanonSunRadius = 959.63L / 206264.806247L * EarthRadiiPerAU;
  return {CanonSunRadius, 0.272488L, MoonCentralRadius};
}

long double TFundamentalPlane::AxisDistance() const { return std::hypot(X, Y); }

TFundamentalPlane FundamentalPlane(const BodyVector& sun, const BodyVector& body,
                                   const TShadowRadii& radii) {
  TFundamentalPlane plane;
  BodyVector g;
  VecDiff(sun, body, g);
  const long double distance = g.R;  // body to Sun
  Normalize(g);
  // The frame from the direction's own components: no angle needs its sine again.
  const long double cd = std::hypot(g.X, g.Y), sd = g.Z;
  const long double ca = cd > 0 ? g.X / cd : 1, sa = cd > 0 ? g.Y / cd : 0;
  plane.Towards = Vector(cd * ca, cd * sa, sd);
  plane.East = Vector(-sa, ca, 0);
  plane.North = Vector(-sd * ca, -sd * sa, cd);
  plane.D = std::atan2(sd, cd);
  plane.A = std::atan2(sa, ca);
  if (plane.A < 0) plane.A += TwoPi;
  plane.X = VecDot(plane.East, body);
  plane.Y = VecDot(plane.North, body);
  plane.Z = VecDot(g, body);
  SetCones(plane, distance, radii);
  return plane;
}

TFundamentalPlane PlaneOfElements(long double d, long double a, long double x, long double y,
                                  long double z, long double sunDistance,
                                  const TShadowRadii& radii) {
  TFundamentalPlane plane;
  // The x87 unit's sine and cosine, as the series take theirs: a search calls this thousands
  // of times per event table.
  long double sd, cd, sa, ca;
  series_math::SinCos(d, sd, cd);
  series_math::SinCos(a, sa, ca);
  plane.Towards = Vector(cd * ca, cd * sa, sd);
  plane.East = Vector(-sa, ca, 0);
  plane.North = Vector(-sd * ca, -sd * sa, cd);
  plane.D = d;
  plane.A = std::fmod(a, TwoPi);
  if (plane.A < 0) plane.A += TwoPi;
  plane.X = x, plane.Y = y, plane.Z = z;
  SetCones(plane, sunDistance, radii);
  return plane;
}

namespace {
void SetCones(TFundamentalPlane& plane, long double distance, const TShadowRadii& radii) {
  const long double sinF1 = (radii.Sun + radii.Penumbra) / distance;
  const long double sinF2 = (radii.Sun - radii.Umbra) / distance;
  const long double cosF1 = std::sqrt(1 - sinF1 * sinF1), cosF2 = std::sqrt(1 - sinF2 * sinF2);
  plane.TanF1 = sinF1 / cosF1;
  plane.TanF2 = sinF2 / cosF2;
  plane.L1 = plane.Z * plane.TanF1 + radii.Penumbra / cosF1;
  plane.L2 = plane.Z * plane.TanF2 - radii.Umbra / cosF2;
}
}  // namespace

TFundamentalPlane FundamentalPlane(const BodyVector& sun, const BodyVector& body,
                                   long double sunDiameter, long double bodyDiameter) {
  TShadowRadii radii = BodyRadii(bodyDiameter);
  radii.Sun = sunDiameter / 2;
  return FundamentalPlane(sun, body, radii);
}

TFundamentalPlane MoonShadow(const TSky& sky) {
  return sky.Model == TimeModel::Exact ? FundamentalPlane(sky.Sun, sky.Moon, CanonMoonRadii())
                                       : FundamentalPlane(sky.Sun, sky.Moon, SunDiameter,
                                                          MoonDiameter);
}

long double HourAngleMu(const TFundamentalPlane& plane, const TEarthRotation& earth) {
  const long double mu = std::fmod(earth.At(0) - plane.A, TwoPi);
  return mu < 0 ? mu + TwoPi : mu;
}

long double ConeRadius(const TFundamentalPlane& plane, Cone cone, long double zeta) {
  return cone == Cone::Penumbra ? plane.L1 - zeta * plane.TanF1 : plane.L2 - zeta * plane.TanF2;
}

long double OutlineMinorAxis(long double d) {
  const long double c = std::cos(d);
  return std::sqrt(1 - MeridianEccentricity2 * c * c);
}

long double DistanceFromOutline(long double x, long double y, long double d) {
  const long double b = OutlineMinorAxis(d);  // and a = 1
  if (x * x + (y / b) * (y / b) <= 1) return 0;
  const long double t = NearestOutlineParameter(x, y, b);
  return std::hypot(x - std::cos(t), y - b * std::sin(t));
}

bool ShadowMeetsEarth(const TFundamentalPlane& plane, long double radius) {
  const long double fromCentre = plane.AxisDistance();
  // Clear cases first: beyond the equatorial radius, or within the polar one.
  if (fromCentre > radius + 1) return false;
  if (fromCentre <= radius + OneMinusFlattening) return true;
  return DistanceFromOutline(plane.X, plane.Y, plane.D) <= radius;
}

TGroundPoint GroundPointAt(const BodyVector& position, const TEarthRotation& earth) {
  TGroundPoint point;
  point.Position = position;
  long double r, alpha, delta;
  RectToSpherical(position.X, position.Y, position.Z, r, alpha, delta);
  // Geocentric to geodetic latitude. The quotient form stays right at the poles, where the
  // guarded tangent would take its sign from a cosine that rounding may leave negative.
  point.Latitude = std::atan2(std::sin(delta), OneMinusFlattening2 * std::cos(delta));
  point.Longitude = HalfTurn(alpha - earth.At(0));
  return point;
}

std::optional<long double> SurfaceZeta(const TFundamentalPlane& plane, long double xi,
                                       long double eta) {
  const TSurfaceQuadratic q = SurfaceQuadratic(plane, xi, eta);
  const long double discriminant = q.Discriminant();
  if (discriminant < 0) return std::nullopt;
  return (std::sqrt(discriminant) - q.HalfB) / q.A;
}

BodyVector PlanePoint(const TFundamentalPlane& plane, long double xi, long double eta,
                      long double zeta) {
  const BodyVector &e = plane.East, &n = plane.North, &k = plane.Towards;
  return Vector(xi * e.X + eta * n.X + zeta * k.X, xi * e.Y + eta * n.Y + zeta * k.Y,
                xi * e.Z + eta * n.Z + zeta * k.Z);
}

std::optional<TGroundPoint> AxisPoint(const TFundamentalPlane& plane,
                                      const TEarthRotation& earth) {
  const std::optional<long double> zeta = SurfaceZeta(plane, plane.X, plane.Y);
  if (!zeta) return std::nullopt;
  TGroundPoint point = GroundPointAt(PlanePoint(plane, plane.X, plane.Y, *zeta), earth);
  point.Zeta = *zeta;
  return point;
}

TGroundPoint LimbPointNearestAxis(const TFundamentalPlane& plane, const TEarthRotation& earth) {
  const long double b = OutlineMinorAxis(plane.D);
  const long double t = NearestOutlineParameter(plane.X, plane.Y, b);
  const long double xi = std::cos(t), eta = b * std::sin(t);
  // On the outline the two heights meet.
  const TSurfaceQuadratic q = SurfaceQuadratic(plane, xi, eta);
  const long double zeta = -q.HalfB / q.A;
  TGroundPoint point = GroundPointAt(PlanePoint(plane, xi, eta, zeta), earth);
  point.Zeta = zeta;
  return point;
}

BodyVector AxisOffset(const TFundamentalPlane& plane, bool stretched) {
  const BodyVector offset = PlanePoint(plane, plane.X, plane.Y, 0);
  if (!stretched) return offset;
  // The stretch maps the axis to a line through the stretched offset along the stretched z
  // axis; what is left of the offset across that line is its distance from the centre.
  const BodyVector o = Stretched(offset), k = Stretched(plane.Towards);
  const long double along = VecDot(o, k) / VecDot(k, k);
  return Vector(o.X - along * k.X, o.Y - along * k.Y, o.Z - along * k.Z);
}

TGroundPoint StretchedNearestPoint(const TFundamentalPlane& plane, const TEarthRotation& earth) {
  BodyVector l = AxisOffset(plane, true);
  Normalize(l);  // onto the unit sphere of the stretched space, then back
  TGroundPoint point = GroundPointAt(Vector(l.X, l.Y, l.Z * OneMinusFlattening), earth);
  point.Zeta = VecDot(point.Position, plane.Towards);
  return point;
}

std::vector<TOutlinePoint> ShadowOutline(const TFundamentalPlane& plane, Cone cone,
                                         const TEarthRotation& earth, int count) {
  std::vector<TOutlinePoint> outline;
  const long double b = OutlineMinorAxis(plane.D);
  for (int i = 0; i < count; ++i) {
    const long double angle = TwoPi * i / count;
    const long double s = std::sin(angle), c = std::cos(angle);
    // The cone's radius depends on the height of the surface it meets, which depends on where
    // it meets it; the cone is so narrow (tan f about 0.0046) that a few rounds settle it.
    long double zeta = 0, xi = 0, eta = 0, radius = -1;
    bool onEarth = true;
    for (int round = 0; round < 10; ++round) {
      const long double next = std::fabs(ConeRadius(plane, cone, zeta));
      if (std::fabs(next - radius) < 1e-15L) break;
      radius = next;
      xi = plane.X + radius * s;
      eta = plane.Y + radius * c;
      const std::optional<long double> surface = SurfaceZeta(plane, xi, eta);
      onEarth = surface.has_value();
      zeta = surface.value_or(0);
    }
    if (!onEarth) {  // to the nearest point of the limb
      const long double t = NearestOutlineParameter(xi, eta, b);
      xi = std::cos(t), eta = b * std::sin(t);
      const TSurfaceQuadratic q = SurfaceQuadratic(plane, xi, eta);
      zeta = -q.HalfB / q.A;
    }
    TOutlinePoint point{GroundPointAt(PlanePoint(plane, xi, eta, zeta), earth), onEarth};
    point.Point.Zeta = zeta;
    outline.push_back(point);
  }
  return outline;
}

TGroundPoint SubBodyPoint(const BodyVector& body, const TEarthRotation& earth) {
  long double r, alpha, delta;
  RectToSpherical(body.X, body.Y, body.Z, r, alpha, delta);
  TGroundPoint point;
  point.Latitude = delta;
  point.Longitude = HalfTurn(alpha - earth.At(0));
  ObserverVector({point.Longitude, point.Latitude}, earth, point.Position);
  return point;
}

BodyVector TEarthShadowAxis::Offset() const {
  return Vector(Moon.X - Shadow.X, Moon.Y - Shadow.Y, Moon.Z - Shadow.Z);
}

TEarthShadowAxis EarthShadowAxis(const BodyVector& sun, const BodyVector& moon, bool stretched) {
  const BodyVector q = stretched ? Stretched(moon) : moon;
  const BodyVector r = stretched ? Stretched(sun) : sun;
  TEarthShadowAxis axis;
  axis.Moon = Vector(q.X / q.R, q.Y / q.R, q.Z / q.R);
  axis.Shadow = Vector(-r.X / r.R, -r.Y / r.R, -r.Z / r.R);
  axis.MoonDistance = q.R;
  axis.SunDistance = r.R;
  return axis;
}
}  // namespace geometry
