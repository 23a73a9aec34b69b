#include "elements.h"

#include <algorithm>
#include <cmath>

#include "bodies.h"
#include "constants.h"
#include "shadow.h"

namespace map {
namespace {
constexpr double Radian = 0.017453292519943295769;
constexpr double E2 = static_cast<double>(geometry::MeridianEccentricity2);
// Samples this far apart (s): the cubic through four of them follows the elements to far below
// a metre on the ground.
constexpr double SampleStep = 600;

Elements ElementsAt(double ut, astro::TimeModel model, long double deltaTShift) {
  using namespace geometry;
  const TSky sky = BodiesAtUt(astro::JdOf(0) + ut / astro::SecondsPerDay, false, model,
                              deltaTShift);
  const TFundamentalPlane penumbra =
      FundamentalPlane(sky.Sun, sky.Moon, astro::SunDiameter, astro::MoonDiameter);
  const long double central = CentralDiameter(EventKind::SolarEclipse, model);
  const TFundamentalPlane umbra = FundamentalPlane(
      sky.Sun, sky.Moon, astro::SunDiameter, central > 0 ? central : astro::MoonDiameter);
  Elements e;
  e.X = static_cast<double>(penumbra.X);
  e.Y = static_cast<double>(penumbra.Y);
  e.D = static_cast<double>(penumbra.D);
  e.Mu = static_cast<double>(sky.Earth().At(0) - penumbra.A);
  e.L1 = static_cast<double>(penumbra.L1);
  e.L2 = static_cast<double>(umbra.L2);
  e.TanF1 = static_cast<double>(penumbra.TanF1);
  e.TanF2 = static_cast<double>(umbra.TanF2);
  e.SinD = std::sin(e.D);
  e.CosD = std::cos(e.D);
  return e;
}

// The cubic through four samples at -1, 0, 1, 2 (in steps), at s in [0, 1], and its slope.
void Cubic(double p0, double p1, double p2, double p3, double s, double& value, double& slope) {
  // Lagrange's weights and their derivatives.
  const double w0 = -s * (s - 1) * (s - 2) / 6, w1 = (s + 1) * (s - 1) * (s - 2) / 2;
  const double w2 = -(s + 1) * s * (s - 2) / 2, w3 = (s + 1) * s * (s - 1) / 6;
  const double d0 = -(3 * s * s - 6 * s + 2) / 6, d1 = (3 * s * s - 4 * s - 1) / 2;
  const double d2 = -(3 * s * s - 2 * s - 2) / 2, d3 = (3 * s * s - 1) / 6;
  value = w0 * p0 + w1 * p1 + w2 * p2 + w3 * p3;
  slope = d0 * p0 + d1 * p1 + d2 * p2 + d3 * p3;
}
}  // namespace

ElementSeries::ElementSeries(astro::Second begin, astro::Second end, astro::TimeModel model,
                             long double deltaTShift)
    : begin_(static_cast<double>(begin)), end_(static_cast<double>(end)), step_(SampleStep) {
  // One sample before the span and two after it, so that every instant has its four.
  const int count = static_cast<int>(std::ceil((end_ - begin_) / step_)) + 4;
  samples_.reserve(count);
  for (int i = 0; i < count; ++i)
    samples_.push_back(ElementsAt(begin_ + (i - 1) * step_, model, deltaTShift));
  // Mu runs on through 2 pi: unwrapped, so that it interpolates.
  for (std::size_t i = 1; i < samples_.size(); ++i) {
    while (samples_[i].Mu < samples_[i - 1].Mu) samples_[i].Mu += 2 * M_PI;
    while (samples_[i].Mu > samples_[i - 1].Mu + M_PI) samples_[i].Mu -= 2 * M_PI;
  }
}

Elements ElementSeries::AtOffset(double seconds) const {
  const double position = seconds / step_ + 1;
  const int last = static_cast<int>(samples_.size()) - 3;
  const int i = std::clamp(static_cast<int>(std::floor(position)), 1, last);
  const double s = position - i;
  const Elements& a = samples_[i - 1];
  const Elements& b = samples_[i];
  const Elements& c = samples_[i + 1];
  const Elements& d = samples_[i + 2];
  Elements e;
  auto take = [&](double Elements::*value, double Elements::*rate) {
    double slope = 0;
    Cubic(a.*value, b.*value, c.*value, d.*value, s, e.*value, slope);
    if (rate) e.*rate = slope / step_;
  };
  take(&Elements::X, &Elements::Dx);
  take(&Elements::Y, &Elements::Dy);
  take(&Elements::D, &Elements::Dd);
  take(&Elements::Mu, &Elements::DMu);
  take(&Elements::L1, &Elements::DL1);
  take(&Elements::L2, &Elements::DL2);
  take(&Elements::TanF1, nullptr);
  take(&Elements::TanF2, nullptr);
  e.SinD = std::sin(e.D);
  e.CosD = std::cos(e.D);
  return e;
}

PlanePoint OnPlane(const Elements& e, const GeoPoint& ground) {
  const double phi = ground.Latitude * Radian;
  const double c = 1 / std::sqrt(1 - E2 * std::sin(phi) * std::sin(phi));
  const double rc = c * std::cos(phi), rs = c * (1 - E2) * std::sin(phi);
  const double h = e.Mu + ground.Longitude * Radian;
  const double sd = e.SinD, cd = e.CosD, sh = std::sin(h), ch = std::cos(h);
  return Moving(e, rc * sh, rs * cd - rc * ch * sd, rs * sd + rc * ch * cd);
}

PlanePoint Moving(const Elements& e, double xi, double eta, double zeta) {
  const double sd = e.SinD, cd = e.CosD;
  PlanePoint p{xi, eta, zeta, 0, 0, 0};
  // The point turns with the Earth about its axis (mu) while the plane's axis moves in
  // declination (d).
  p.DXi = e.DMu * (zeta * cd - eta * sd);
  p.DEta = e.DMu * xi * sd - zeta * e.Dd;
  p.DZeta = -e.DMu * xi * cd + eta * e.Dd;
  return p;
}

// The plane point (xi, eta, zeta) in the Earth's frame turned so that the plane's z axis lies in
// the meridian plane x-z: X towards that meridian, Y east, Z north. The ellipsoid there is
// X^2 + Y^2 + Z^2 / (1 - e^2) = 1, a quadratic in zeta.
SurfaceHeight SurfaceAt(const Elements& e, double xi, double eta) {
  const double sd = e.SinD, cd = e.CosD, b2 = 1 - E2;
  const double a = cd * cd + sd * sd / b2;
  const double b = 2 * eta * sd * cd * (1 / b2 - 1);
  const double c = eta * eta * sd * sd + xi * xi + eta * eta * cd * cd / b2 - 1;
  const double discriminant = b * b - 4 * a * c;
  SurfaceHeight s;
  s.Inside = discriminant;
  s.Limb = -b / (2 * a);
  s.Zeta = s.Limb + std::sqrt(std::max(discriminant, 0.0)) / (2 * a);
  return s;
}

std::optional<GeoPoint> OnGround(const Elements& e, double xi, double eta, bool onLimb) {
  const SurfaceHeight s = SurfaceAt(e, xi, eta);
  if (s.Inside < 0 && !onLimb) return std::nullopt;
  const double sd = e.SinD, cd = e.CosD;
  const double x = s.Zeta * cd - eta * sd, y = xi, z = eta * cd + s.Zeta * sd;
  const double latitude = std::atan2(z / (1 - E2), std::hypot(x, y));
  const double hourAngle = std::atan2(y, x);
  return GeoPoint{latitude / Radian, WrapLongitude((hourAngle - e.Mu) / Radian)};
}

double OutlineMinorAxis(const Elements& e) {
  return std::sqrt(1 - E2 * e.CosD * e.CosD);
}

double SunAltitude(const Elements& e, const GeoPoint& ground) {
  const double phi = ground.Latitude * Radian, h = e.Mu + ground.Longitude * Radian;
  return std::asin(std::sin(phi) * std::sin(e.D) + std::cos(phi) * std::cos(e.D) * std::cos(h)) /
         Radian;
}

double SunAzimuth(const Elements& e, const GeoPoint& ground) {
  const double phi = ground.Latitude * Radian, h = e.Mu + ground.Longitude * Radian;
  const double azimuth = std::atan2(
      -std::cos(e.D) * std::sin(h),
      std::sin(e.D) * std::cos(phi) - std::cos(e.D) * std::cos(h) * std::sin(phi));
  const double degrees = azimuth / Radian;
  return degrees < 0 ? degrees + 360 : degrees;
}
}  // namespace map
