// One event's fitted shadow against the planes computed in full from the skies between the
// fitted ones.
#include <gtest/gtest.h>

#include <cmath>

#include "mathe.h"
#include "shadow_fit.h"

using namespace astro;
using namespace geometry;

namespace {

struct FitCase {
  const char* Name;
  TCalendarDate Date;
  long double Clock;  // UT hours of the middle
  BodyVector TSky::*Body;
  long double BodyDiameter;  // 0: the canons' Moon
  TimeModel Model;
  long double HalfSpanHours;
};

TEST(ShadowFit, ElementsWithinTheirBoundsOfTheComputedPlane) {
  const FitCase cases[] = {
      {"Sonne 2026", {12, 8, 2026}, 17.77L, &TSky::Moon, 0, TimeModel::Exact, 3.5L},
      {"Sonne 2026 Programm", {12, 8, 2026}, 17.77L, &TSky::Moon, MoonDiameter, TimeModel::Program, 3.5L},
      {"Sonne -584", {28, 5, -584}, 14.0L, &TSky::Moon, 0, TimeModel::Exact, 3.5L},
      {"Mond 2025", {7, 9, 2025}, 18.2L, &TSky::Moon, 0, TimeModel::Exact, 3.5L},
      {"Mond 9950 Programm", {3, 3, 9950}, 6.0L, &TSky::Moon, MoonDiameter, TimeModel::Program, 3.5L},
      {"Merkur 2019", {11, 11, 2019}, 15.33L, &TSky::Mercury, MercuryDiameter, TimeModel::Exact, 5},
      {"Venus 2012", {6, 6, 2012}, 1.5L, &TSky::Venus, VenusDiameter, TimeModel::Exact, 5},
  };
  for (const FitCase& c : cases) {
    const bool planets = c.Body != &TSky::Moon;
    const TShadowRadii radii = c.BodyDiameter > 0 ? BodyRadii(c.BodyDiameter) : CanonMoonRadii();
    const long double centre = JulianDay(c.Date, 0) + c.Clock / 24;
    const auto jds = TShadowFit::Nodes(centre, c.HalfSpanHours / 24);
    std::array<TSky, TShadowFit::Samples> skies;
    for (int i = 0; i < TShadowFit::Samples; ++i)
      skies[i] = BodiesAtUt(jds[i], planets, c.Model);
    const TShadowFit fit(jds, skies, c.Body, radii);
    long double worst[7] = {};
    for (long double jd = fit.From(); jd <= fit.To(); jd += 1 / 1440.0L) {
      const TSky sky = BodiesAtUt(jd, planets, c.Model);
      const TFundamentalPlane p = FundamentalPlane(sky.Sun, sky.*c.Body, radii), f = fit.Plane(jd);
      const long double mu = HourAngleMu(p, EarthAtUt(sky, jd));
      const long double errors[] = {f.X - p.X, f.Y - p.Y, f.Z - p.Z, f.D - p.D,
                                    std::remainder(fit.Mu(jd) - mu, TwoPi), f.L1 - p.L1, f.L2 - p.L2};
      for (int k = 0; k < 7; ++k) worst[k] = std::fmax(worst[k], std::fabs(errors[k]));
    }
    // Measured (Mercury over +-5 hours the largest): x, y 1.8e-6 Earth radii (the Moon 1.6e-7,
    // a few milliseconds of its shadow's motion), z 2.5e-7, d 3e-11 and mu 3e-9 radians, l1 and
    // l2 4.9e-9 Earth radii.
    const long double bounds[] = {3e-6L, 3e-6L, 5e-7L, 1e-10L, 1e-8L, 1e-8L, 1e-8L};
    for (int k = 0; k < 7; ++k) EXPECT_LT(worst[k], bounds[k]) << c.Name << ", element " << k;
  }
}

}  // namespace
