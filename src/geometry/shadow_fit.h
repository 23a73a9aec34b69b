// One event's shadow fitted once as polynomials in time, as eclipse canons publish the Besselian
// elements: x, y, z of the body on the fundamental plane, the declination d and right
// ascension a of the plane's axis, the body's distance from the Sun (which gives l1, l2 and the
// cones' angles) and the Earth's sidereal angle (which gives mu), each a polynomial in hours
// from the middle of the event, made from a few skies computed in full. Between them the plane
// and the sky are a few products away, so that a search can try an instant as often as it likes.
#pragma once
#include <array>

#include "bodies.h"
#include "shadow.h"

namespace geometry {

class TShadowFit {
 public:
  // The canons publish cubics; a quartic made from five skies, the middle one at the greatest
  // instant, is a thousand times nearer the skies in between for one sky more.
  static constexpr int Degree = 4;
  static constexpr int Samples = Degree + 1;
  using Coefficients = std::array<long double, Samples>;  // of t^0 to t^4, t in hours

  // The UT Julian days to compute the skies at: Chebyshev's nodes over centre +- halfSpan days,
  // the middle one the centre itself.
  static std::array<long double, Samples> Nodes(long double centre, long double halfSpan);

  TShadowFit() = default;
  // The elements of the body in the sky's member `body` (&TSky::Moon, &TSky::Mercury,
  // &TSky::Venus) before the Sun, the cones made with `radii`, from the skies at `Nodes`.
  TShadowFit(const std::array<long double, Samples>& jds, const std::array<TSky, Samples>& skies,
             BodyVector TSky::*body, const TShadowRadii& radii);

  // The UT Julian days the skies cover (outside them the polynomials are not to be trusted).
  long double From() const { return centre_ - halfSpan_; }
  long double To() const { return centre_ + halfSpan_; }
  bool Covers(long double jd) const { return jd >= From() && jd <= To(); }

  // The fundamental plane at a UT Julian day, from the polynomials.
  TFundamentalPlane Plane(long double jd) const;
  // mu: the Greenwich hour angle of the plane's axis, radians in [0, 2 pi).
  long double Mu(long double jd) const;
  // The sky the elements stand for: the Sun, the body in its member and the Earth's rotation
  // (the model, ephemeris and obliquity of the middle sky; the other bodies left zero).
  TSky Sky(long double jd) const;

  // The polynomials as the canons list them, in hours from the middle.
  long double Centre() const { return centre_; }
  const Coefficients& X() const { return x_; }
  const Coefficients& Y() const { return y_; }

 private:
  long double centre_ = 0, halfSpan_ = 0;
  Coefficients x_{}, y_{}, z_{}, d_{}, a_{}, distance_{}, sidereal_{};
  BodyVector TSky::*body_ = &TSky::Moon;
  TShadowRadii radii_;
  TSky middle_;  // the sky the others take their model and frame from
};

}  // namespace geometry
