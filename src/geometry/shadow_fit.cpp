#include "shadow_fit.h"

#include <cmath>
#include <tuple>

#include "constants.h"

namespace geometry {
using namespace astro;
namespace {

constexpr long double HoursPerDay = 24;

long double Horner(const TShadowFit::Coefficients& c, long double t) {
  long double value = 0;
  for (int i = TShadowFit::Degree; i >= 0; --i) value = value * t + c[i];
  return value;
}

// The polynomials through the points (t[i], v[k][i]) for each k: the Vandermonde system
// solved once for all of them by Gaussian elimination with pivoting (five unknowns).
template <std::size_t K>
std::array<TShadowFit::Coefficients, K> Through(
    const std::array<long double, TShadowFit::Samples>& t,
    const std::array<std::array<long double, TShadowFit::Samples>, K>& v) {
  constexpr int n = TShadowFit::Samples;
  long double m[n][n + K];
  for (int i = 0; i < n; ++i) {
    long double power = 1;
    for (int j = 0; j < n; ++j, power *= t[i]) m[i][j] = power;
    for (std::size_t k = 0; k < K; ++k) m[i][n + k] = v[k][i];
  }
  for (int col = 0; col < n; ++col) {
    int pivot = col;
    for (int r = col + 1; r < n; ++r)
      if (std::fabs(m[r][col]) > std::fabs(m[pivot][col])) pivot = r;
    for (std::size_t j = 0; j < n + K; ++j) std::swap(m[col][j], m[pivot][j]);
    for (int r = 0; r < n; ++r) {
      if (r == col) continue;
      const long double f = m[r][col] / m[col][col];
      for (std::size_t j = col; j < n + K; ++j) m[r][j] -= f * m[col][j];
    }
  }
  std::array<TShadowFit::Coefficients, K> c{};
  for (std::size_t k = 0; k < K; ++k)
    for (int i = 0; i < n; ++i) c[k][i] = m[i][n + k] / m[i][i];
  return c;
}

// An angle made continuous with the one before it (the samples are hours apart, so it has
// turned by less than half a turn between them).
long double Continued(long double angle, long double before) {
  return before + std::remainder(angle - before, TwoPi);
}

}  // namespace

std::array<long double, TShadowFit::Samples> TShadowFit::Nodes(long double centre,
                                                               long double halfSpan) {
  std::array<long double, Samples> nodes;
  for (int k = 0; k < Samples; ++k)
    nodes[k] = centre - halfSpan * std::cos((2 * k + 1) * Pi / (2 * Samples));
  nodes[Samples / 2] = centre;  // cos(pi / 2), exactly
  return nodes;
}

TShadowFit::TShadowFit(const std::array<long double, Samples>& jds,
                       const std::array<TSky, Samples>& skies, BodyVector TSky::*body,
                       const TShadowRadii& radii)
    : centre_(jds[Samples / 2]),
      halfSpan_(std::fmax(centre_ - jds.front(), jds.back() - centre_)),
      body_(body),
      radii_(radii),
      middle_(skies[Samples / 2]) {
  std::array<long double, Samples> t;
  std::array<std::array<long double, Samples>, 7> v;
  auto& [x, y, z, d, a, distance, sidereal] = v;
  for (int i = 0; i < Samples; ++i) {
    const TSky& sky = skies[i];
    const TFundamentalPlane plane = FundamentalPlane(sky.Sun, sky.*body, radii);
    BodyVector toSun;
    VecDiff(sky.Sun, sky.*body, toSun);
    t[i] = (jds[i] - centre_) * HoursPerDay;
    x[i] = plane.X, y[i] = plane.Y, z[i] = plane.Z, d[i] = plane.D;
    distance[i] = toSun.R;
    a[i] = i == 0 ? plane.A : Continued(plane.A, a[i - 1]);
    const long double theta = EarthAtUt(sky, jds[i]).At(0);
    sidereal[i] = i == 0 ? theta : Continued(theta, sidereal[i - 1]);
  }
  std::tie(x_, y_, z_, d_, a_, distance_, sidereal_) = std::tuple_cat(Through(t, v));
}

TFundamentalPlane TShadowFit::Plane(long double jd) const {
  const long double t = (jd - centre_) * HoursPerDay;
  return PlaneOfElements(Horner(d_, t), Horner(a_, t), Horner(x_, t), Horner(y_, t),
                         Horner(z_, t), Horner(distance_, t), radii_);
}

long double TShadowFit::Mu(long double jd) const {
  const long double t = (jd - centre_) * HoursPerDay;
  const long double mu = std::fmod(Horner(sidereal_, t) - Horner(a_, t), TwoPi);
  return mu < 0 ? mu + TwoPi : mu;
}

TSky TShadowFit::Sky(long double jd) const {
  const TFundamentalPlane p = Plane(jd);
  const long double distance = Horner(distance_, (jd - centre_) * HoursPerDay);
  TSky sky;
  sky.Model = middle_.Model;
  sky.Source = middle_.Source;
  sky.SinObliquity = middle_.SinObliquity, sky.CosObliquity = middle_.CosObliquity;
  const BodyVector &e = p.East, &n = p.North, &k = p.Towards;
  BodyVector& b = sky.*body_;
  SetVector(b, p.X * e.X + p.Y * n.X + p.Z * k.X, p.X * e.Y + p.Y * n.Y + p.Z * k.Y,
            p.X * e.Z + p.Y * n.Z + p.Z * k.Z);
  SetVector(sky.Sun, b.X + distance * k.X, b.Y + distance * k.Y, b.Z + distance * k.Z);
  const long double theta = std::fmod(Horner(sidereal_, (jd - centre_) * HoursPerDay), TwoPi);
  sky.ApparentSidereal = theta < 0 ? theta + TwoPi : theta;
  return sky;
}

}  // namespace geometry
