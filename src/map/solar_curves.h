// The curves of a solar eclipse on the Earth, traced on the fundamental plane through the
// eclipse and put on the ground: the limits of the partial eclipse and of the central path (the
// envelope of the shadow's edge: the points it touches and leaves at once), the curves where the
// penumbra's or umbra's edge passes a place as the Sun rises or sets, where the greatest phase
// comes with the Sun on the horizon, the curves of equal greatest magnitude and the central line.
// Each is whole: closed where it closes, its ends on its neighbours (zero_lines.h).
#pragma once
#include <optional>
#include <vector>

#include "elements.h"
#include "map_curve.h"

namespace map {
// One of the circles about the shadow's axis whose edge a curve follows: its radius on the plane
// at height zeta is A - zeta * B (negative: the umbra of a total eclipse), changing at DA per
// second.
struct ShadowCircle {
  double A = 0, B = 0, DA = 0;
};
ShadowCircle Penumbra(const Elements& e);
ShadowCircle Umbra(const Elements& e);
// Where the greatest magnitude is m: the penumbra's radius less m times the sum of both radii.
ShadowCircle MagnitudeCircle(const Elements& e, double magnitude);

// The magnitude at a point of the plane (xi, eta) at height zeta: the fraction of the Sun's
// diameter covered, (L1 - distance) / (L1 + L2); 0 outside the penumbra.
double MagnitudeAt(const Elements& e, double xi, double eta, double zeta);

// The point of greatest eclipse: the instant the axis passes nearest the Earth's centre, and
// where: under the axis, or on the limb nearest it when the axis misses the Earth.
struct GreatestEclipse {
  double Ut = 0;
  GeoPoint Point;
  bool Central = false;
  double Magnitude = 0;
};
GreatestEclipse FindGreatest(const ElementSeries& series);

// The point under the axis at an instant (none when the axis misses the Earth).
std::optional<GeoPoint> CentralPoint(const Elements& e);
// The two points the edge of a circle touches at an instant as the limits of its path (north:
// left of the shadow's motion over the ground), each none where it lies beyond the Earth's limb.
struct LimitPoints {
  std::optional<GeoPoint> North, South;
};
LimitPoints LimitsAt(const Elements& e, const ShadowCircle& circle);
// The central duration (s) at a ground point in the central path about the instant `near`: from
// the umbra's edge passing it to its passing again; 0 outside the path.
double CentralDuration(const ElementSeries& series, const GeoPoint& ground, double near);

// Every curve of a solar eclipse over the series' span (the penumbra's first and last contact
// with the Earth).
std::vector<MapCurve> SolarCurves(const ElementSeries& series);
}  // namespace map
