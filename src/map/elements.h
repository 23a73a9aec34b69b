// The shadow of the Moon as the eclipse canons describe it, as functions of time: the fundamental
// plane's elements (x, y, d, mu, l1, l2, tan f1, tan f2) computed from the program's positions
// at instants a few minutes apart over the eclipse and interpolated between them, with their
// rates; and the ground points on that plane. The curves of the map are found on the plane and
// then put on the ground.
#pragma once
#include <optional>
#include <vector>

#include "event_search.h"
#include "ground.h"

namespace map {
// The elements at one instant. Lengths in Earth equatorial radii, angles in radians, rates per
// second.
struct Elements {
  double X = 0, Y = 0;  // the shadow axis on the plane (x east, y north)
  double D = 0;         // declination of the plane's z axis (towards the Sun)
  double Mu = 0;        // its Greenwich hour angle
  double L1 = 0, L2 = 0;  // penumbra's and umbra's radii on the plane (L2 < 0: total)
  double TanF1 = 0, TanF2 = 0;
  double Dx = 0, Dy = 0, Dd = 0, DMu = 0, DL1 = 0, DL2 = 0;  // rates
  double SinD = 0, CosD = 1;  // of D, which every conversion needs
};

// The elements over a span of UT seconds, from the sky the time model gives.
class ElementSeries {
 public:
  // From `begin` to `end` (UT seconds) in the model, `deltaTShift` seconds added to the exact
  // model's ΔT. The umbra is that of the Moon with the radius the model's central phase takes.
  ElementSeries(astro::Second begin, astro::Second end, astro::TimeModel model,
                long double deltaTShift = 0);
  // The elements at a UT instant in seconds (fractions allowed) within the span.
  Elements At(double ut) const { return AtOffset(ut - begin_); }
  // The same `seconds` after the beginning: a double keeps these to far below a microsecond,
  // as the curves' ends on the Earth's limb need (there a thousandth of a second moves the point
  // on the ground by kilometres).
  Elements AtOffset(double seconds) const;
  double Begin() const { return begin_; }
  double End() const { return end_; }

 private:
  double begin_ = 0, end_ = 0, step_ = 0;
  std::vector<Elements> samples_;
};

// A point of the ground seen on the plane at one instant: its plane coordinates (xi east, eta
// north, zeta towards the Sun, Earth radii) and their rates as the Earth turns.
struct PlanePoint {
  double Xi = 0, Eta = 0, Zeta = 0;
  double DXi = 0, DEta = 0, DZeta = 0;
};
// The plane coordinates of a ground point (sea level) at the instant of the elements.
PlanePoint OnPlane(const Elements& e, const GeoPoint& ground);
// The same for a point given on the plane with its height: its rates as the Earth turns.
PlanePoint Moving(const Elements& e, double xi, double eta, double zeta);
// The height of the ellipsoid's sunward face above the plane point (xi, eta) and how far inside
// the Earth's outline the point lies: `Inside` is negative outside it (the Sun's rays through it
// miss the Earth), zero on the limb. `Limb`: the height where the ray through the point comes
// nearest the ellipsoid, the height of the limb; it changes smoothly across the outline, where
// `Zeta` grows as the square root of `Inside`.
struct SurfaceHeight {
  double Zeta = 0;
  double Inside = 0;
  double Limb = 0;
};
SurfaceHeight SurfaceAt(const Elements& e, double xi, double eta);
// The ground point under the plane point (xi, eta) on the sunward face; none outside the
// outline. `onLimb`: a point just outside is taken on the limb (a curve's end found there).
std::optional<GeoPoint> OnGround(const Elements& e, double xi, double eta, bool onLimb = false);
// The Earth's outline on the plane: half axes 1 (xi) and this (eta).
double OutlineMinorAxis(const Elements& e);
// The Sun's geometric altitude (degrees) at a ground point, from the plane's z axis.
double SunAltitude(const Elements& e, const GeoPoint& ground);
// Its azimuth (degrees from north through east).
double SunAzimuth(const Elements& e, const GeoPoint& ground);
}  // namespace map
