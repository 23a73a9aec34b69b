// The shadow of a body before the Sun at one instant, as the Besselian elements of eclipse
// canons describe it: the fundamental plane through the Earth's centre perpendicular to the
// shadow axis, the axis' place on it and the radii of the penumbra and the umbra there; and
// what it means on the Earth's ellipsoid: the point under the axis, the outlines of the umbra
// and the penumbra, the points under the Sun and the Moon. Pure functions of the bodies'
// positions (equatorial frame of a sky, Earth radii) and the Earth's rotation.
#pragma once
#include <optional>
#include <vector>

#include "bodies.h"
#include "constants.h"
#include "vectors.h"

namespace geometry {
// The radii that make the two cones of a body's shadow (Earth radii): the Sun's, and the
// body's for the penumbra and for the umbra (the same for a planet; the canons' Moon has two).
struct TShadowRadii {
  long double Sun = astro::SunRadius;
  long double Penumbra = 0;
  long double Umbra = 0;
};
// Both cones of a body of this diameter (Earth radii), as the classification takes it.
TShadowRadii BodyRadii(long double bodyDiameter);
// The Sun and the Moon of the eclipse canons (Espenak and Meeus): the Sun's 959.63" at one
// astronomical unit; k1 = 0.272488 for the penumbra (the Moon's mean radius) and k2 = 0.272281
// for the umbra (its limb's valleys).
TShadowRadii CanonMoonRadii();

struct TFundamentalPlane {
  // The plane's axes in the equatorial frame of the sky: z (`Towards`) from the body towards
  // the Sun, x (`East`) along the equator, y (`North`) completing the right-handed frame.
  BodyVector Towards, East, North;
  long double D = 0;      // the declination of z, radians
  long double A = 0;      // its right ascension, radians, [0, 2 pi)
  long double X = 0, Y = 0, Z = 0;  // the body in the plane's frame, Earth radii
  long double L1 = 0;     // radius of the penumbra on the plane, Earth radii
  long double L2 = 0;     // of the umbra: negative where it is total, positive where annular
  long double TanF1 = 0, TanF2 = 0;  // the half angles of the penumbral and umbral cones
  // The distance of the Earth's centre from the axis (Earth radii): |gamma| of the canons.
  long double AxisDistance() const;
};

// The plane of the body (its centre at `body`) before the Sun (`sun`).
TFundamentalPlane FundamentalPlane(const BodyVector& sun, const BodyVector& body,
                                   const TShadowRadii& radii);
// The plane of given elements: the declination d and right ascension a of its axis (radians),
// the body's x, y, z in its frame and the body's distance from the Sun (Earth radii).
TFundamentalPlane PlaneOfElements(long double d, long double a, long double x, long double y,
                                  long double z, long double sunDistance,
                                  const TShadowRadii& radii);
// The same with both cones of the body's own diameter and the Sun's diameter (Earth radii).
TFundamentalPlane FundamentalPlane(const BodyVector& sun, const BodyVector& body,
                                   long double sunDiameter, long double bodyDiameter);

// The Moon's shadow of a sky: with the canons' Sun and Moon in times as they happen, with the
// classification's (the Sun's and the Moon's diameters of constants.h) in the program's own
// model. With the sky's Earth (TSky::Earth, or EarthAtUt between seconds) it gives μ and the
// points on the ground below.
TFundamentalPlane MoonShadow(const TSky& sky);

// μ of the Besselian elements: the Greenwich hour angle of the plane's z axis with the Earth
// turned as given, radians in [0, 2 pi).
long double HourAngleMu(const TFundamentalPlane& plane, const TEarthRotation& earth);

// The shadow's radius on the plane at height zeta above it (Earth radii): the penumbra's
// L1 - zeta tan f1, the umbra's L2 - zeta tan f2 (negative where the umbra is total).
enum class Cone { Penumbra, Umbra };
long double ConeRadius(const TFundamentalPlane& plane, Cone cone, long double zeta);

// The Earth's outline on the plane is an ellipse with half axes 1 (x) and this (y): the
// ellipsoid seen along the axis of declination d.
long double OutlineMinorAxis(long double d);
// How far the point (x, y) of the plane lies outside the Earth's outline (Earth radii, 0 on or
// inside it).
long double DistanceFromOutline(long double x, long double y, long double d);
// Whether a shadow of radius `radius` on the plane (the penumbra's L1 or the umbra's |L2|)
// reaches some point of the Earth: its circle meets the outline.
bool ShadowMeetsEarth(const TFundamentalPlane& plane, long double radius);

// A point of the Earth's ellipsoid (sea level).
struct TGroundPoint {
  long double Latitude = 0;   // geodetic, radians
  long double Longitude = 0;  // east positive, radians, (-pi, pi]
  BodyVector Position;        // equatorial frame of the sky, Earth radii
  long double Zeta = 0;       // its height above the fundamental plane, Earth radii
};
// The point of the ellipsoid at a position on or near its surface (equatorial frame).
TGroundPoint GroundPointAt(const BodyVector& position, const TEarthRotation& earth);
// Height above the plane of the ellipsoid's sunward surface at the plane's point (xi, eta);
// nothing outside the Earth's outline.
std::optional<long double> SurfaceZeta(const TFundamentalPlane& plane, long double xi,
                                       long double eta);
// The point of the plane's (xi, eta, zeta) in the equatorial frame.
BodyVector PlanePoint(const TFundamentalPlane& plane, long double xi, long double eta,
                      long double zeta);

// Where the shadow axis enters the ellipsoid on the side of the Sun; nothing when the axis
// misses the Earth (a non-central eclipse or a transit).
std::optional<TGroundPoint> AxisPoint(const TFundamentalPlane& plane, const TEarthRotation& earth);
// The point of the Earth's limb (the Sun on its horizon) nearest the axis, as the canons place
// greatest eclipse when the axis misses the Earth.
TGroundPoint LimbPointNearestAxis(const TFundamentalPlane& plane, const TEarthRotation& earth);

// The offset of the Earth's centre from the axis as a vector of the equatorial frame, whose
// length is least at an eclipse's greatest instant: as it is (the canons' gamma), or
// `stretched` along the polar axis so that the ellipsoid is the unit sphere (how the program's
// own model measures it).
BodyVector AxisOffset(const TFundamentalPlane& plane, bool stretched);
// The point of the ellipsoid nearest the axis in that stretched space: where the program's own
// classification places an event whose axis misses the Earth.
TGroundPoint StretchedNearestPoint(const TFundamentalPlane& plane, const TEarthRotation& earth);

// The outline of the umbra or the penumbra on the ellipsoid at the instant: `count` points
// around the axis at equal position angles on the plane (from north through east). A point
// whose cone's edge passes beside the Earth is put on the Earth's limb and marked.
struct TOutlinePoint {
  TGroundPoint Point;
  bool OnEarth = true;  // false: the cone's edge misses the Earth here (the point is on the limb)
};
std::vector<TOutlinePoint> ShadowOutline(const TFundamentalPlane& plane, Cone cone,
                                         const TEarthRotation& earth, int count);

// The point of the ellipsoid with the body in its zenith: geodetic latitude the body's
// declination, longitude its right ascension less the Greenwich sidereal angle (the sub-solar
// point for the Sun, the sub-lunar point for the Moon; the Moon's parallax left aside).
TGroundPoint SubBodyPoint(const BodyVector& body, const TEarthRotation& earth);

// The Earth's shadow at the Moon for a lunar eclipse: the Moon's direction and the shadow's
// centre (opposite the Sun), taken as they are or in the stretched space of the program's own
// model (Chauvenet's enlargement is reckoned there).
struct TEarthShadowAxis {
  BodyVector Moon, Shadow;          // unit vectors
  long double MoonDistance = 0, SunDistance = 0;  // Earth radii, in the same space
  // The Moon's direction less the shadow's: its length is least at greatest eclipse.
  BodyVector Offset() const;
};
TEarthShadowAxis EarthShadowAxis(const BodyVector& sun, const BodyVector& moon, bool stretched);
}  // namespace geometry
