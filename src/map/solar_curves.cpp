#include "solar_curves.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "zero_lines.h"

namespace map {
namespace {
constexpr double TwoPi = 2 * M_PI;
// The curves are first looked for at instants this far apart (s; for a short eclipse, one that
// only grazes the Earth, a hundred and twenty rows over it, at least 5 s apart), at this many
// angles around a shadow's edge and around the Earth's limb; then each point is found exactly.
constexpr double GridStep = 60, ShortestGridStep = 5, LeastRows = 120;
constexpr int EdgeColumns = 72, LimbColumns = 360;
// On the ground a curve follows its true course to this (km), with no step longer than this.
constexpr double ToleranceKm = 0.05, LongestStepKm = 100;
// The central line's ends on the limb are found to this (s after the series' beginning).
constexpr double EndPrecision = 1e-9;
// Rows of a circle's grid are computed only where its edge can reach the Earth: its centre less
// than this (Earth radii) beyond the Earth's radius plus its own.
constexpr double Reach = 0.1;

// The elements at an instant (seconds after the series' beginning), the last ones kept: the
// functions below are asked many times at one instant.
class Shadow {
 public:
  explicit Shadow(const ElementSeries& series) : series_(series) {}
  const Elements& At(double s) const {
    if (s != last_) {
      elements_ = series_.AtOffset(s);
      last_ = s;
    }
    return elements_;
  }
  double Ut(double s) const { return series_.Begin() + s; }
  double Span() const { return series_.End() - series_.Begin(); }

 private:
  const ElementSeries& series_;
  mutable double last_ = NAN;
  mutable Elements elements_;
};

// A point of a circle's edge at position angle q about the axis (from north through east), at
// the height of the ground under it. The radius is signed (negative: the umbra of a total
// eclipse), the point lies at radius times the direction q: so everything below goes on smoothly
// where a hybrid eclipse's umbra shrinks to nothing and becomes an antumbra.
// Near the limb the ground's height grows as the square root of the distance inside it, faster
// than the cone narrows with height: there the edge on the ground is not one point (a few tens
// of metres inside the limb, with the Sun a quarter of a degree high). The radius is taken at a
// height that follows the ground's where the Sun is a few degrees up (to 0.1 km on the ground at
// 5 degrees, 0.03 km at 10) and comes down to the limb's own height on it: so each edge point is
// found, and the curves on the ground end where their neighbours on the horizon do.
// `atLimbHeight`: the radius at the limb's height everywhere, as the curves on the horizon need.
struct EdgePoint {
  double Xi = 0, Eta = 0, Zeta = 0, Inside = 0, Radius = 0;
  double InsideAtLimbHeight = 0;  // Inside of the point with the radius at the limb's height
};
EdgePoint EdgeAt(const Elements& e, const ShadowCircle& c, double q, bool atLimbHeight = false) {
  constexpr double LowSun = 0.005;  // height above the limb (Earth radii) below which it eases
  const double sq = std::sin(q), cq = std::cos(q);
  EdgePoint p;
  SurfaceHeight s;
  auto place = [&](double radius) {
    p.Radius = radius;
    p.Xi = e.X + radius * sq;
    p.Eta = e.Y + radius * cq;
    s = SurfaceAt(e, p.Xi, p.Eta);
    p.Zeta = s.Zeta;
    p.Inside = s.Inside;
  };
  place(c.A);
  for (int i = 0; i < 2; ++i) place(c.A - s.Limb * c.B);
  p.InsideAtLimbHeight = p.Inside;
  if (atLimbHeight) {
    p.Zeta = s.Limb;
    return p;
  }
  for (int i = 0; i < 8; ++i) {
    const double above = s.Zeta - s.Limb;
    const double height = s.Limb + above * above * above / (above * above + LowSun * LowSun);
    const double radius = c.A - height * c.B;
    if (std::fabs(radius - p.Radius) < 1e-11) break;  // 0.1 m
    place(radius);
  }
  return p;
}

// How fast the ground point at the edge moves along the direction q relative to the axis, less
// the rate of the radius there: zero where the edge touches the ground point and leaves it at
// once (the envelope of the edge, the limits of its path). For a positive radius it is the rate
// at which the point leaves the circle (negative: it enters).
double EdgeRate(const Elements& e, const ShadowCircle& c, const EdgePoint& p, double q) {
  const PlanePoint m = Moving(e, p.Xi, p.Eta, p.Zeta);
  return std::sin(q) * (m.DXi - e.Dx) + std::cos(q) * (m.DEta - e.Dy) - (c.DA - m.DZeta * c.B);
}

// Positive where the edge point lies left of the shadow's motion over the ground (north of an
// eastward path), negative right of it.
double LeftOfMotion(const Elements& e, const EdgePoint& p, double q) {
  const PlanePoint m = Moving(e, p.Xi, p.Eta, p.Zeta);
  const double mx = e.Dx - m.DXi, my = e.Dy - m.DEta;
  return p.Radius * (mx * std::cos(q) - my * std::sin(q));
}

// Whether the ground under a plane point turns towards the Sun (sunrise) or away from it.
double TowardsTheSun(const Elements& e, double xi, double eta, double zeta) {
  return Moving(e, xi, eta, zeta).DZeta;
}

GeoPoint GroundOf(const Elements& e, double xi, double eta) {
  return *OnGround(e, xi, eta, true);
}

// A point of the Earth's limb on the plane, at angle psi around the outline.
struct LimbPoint {
  double Xi = 0, Eta = 0, Zeta = 0;
};
LimbPoint LimbAt(const Elements& e, double psi) {
  const double b = OutlineMinorAxis(e);
  LimbPoint p{std::cos(psi), b * std::sin(psi), 0};
  p.Zeta = SurfaceAt(e, p.Xi, p.Eta).Limb;
  return p;
}

// The magnitude at a limb point, going on below zero outside the penumbra.
double LimbMagnitude(const Elements& e, const LimbPoint& p) {
  const double l1 = e.L1 - p.Zeta * e.TanF1, l2 = e.L2 - p.Zeta * e.TanF2;
  return (l1 - std::hypot(p.Xi - e.X, p.Eta - e.Y)) / (l1 + l2);
}

// The magnitude's rate at a limb point less what keeps it greatest: zero where the greatest
// phase comes as the Sun crosses the horizon there.
double GreatestPhaseRate(const Elements& e, const LimbPoint& p) {
  const PlanePoint m = Moving(e, p.Xi, p.Eta, p.Zeta);
  const double ox = p.Xi - e.X, oy = p.Eta - e.Y, distance = std::hypot(ox, oy);
  const double dl1 = e.DL1 - m.DZeta * e.TanF1, dl2 = e.DL2 - m.DZeta * e.TanF2;
  const double distanceRate =
      distance > 0 ? (ox * (m.DXi - e.Dx) + oy * (m.DEta - e.Dy)) / distance : 0;
  return distanceRate - dl1 + LimbMagnitude(e, p) * (dl1 + dl2);
}

MapCurve CurveOf(CurveKind kind, const GroundLine& line, const Shadow& shadow,
                 double magnitude = 0) {
  MapCurve curve{kind, line.Points, {}, magnitude, {}};
  for (const double s : line.S) curve.Times.push_back(shadow.Ut(s));
  return curve;
}

// A grid over the whole eclipse, its rows from a step before the beginning to a step after the
// end.
TimeAngleGrid GridOver(const Shadow& shadow, int columns) {
  TimeAngleGrid grid;
  grid.Ds = std::clamp(shadow.Span() / LeastRows, ShortestGridStep, GridStep);
  grid.S0 = -grid.Ds;
  grid.Rows = static_cast<int>(std::ceil(shadow.Span() / grid.Ds)) + 3;
  grid.Columns = columns;
  return grid;
}

// The curves that follow one circle about the axis: the limits of its path (where its edge
// touches the ground and leaves at once) and, for the penumbra and umbra, where its edge passes
// with the Sun on the horizon (the edge on the Earth's limb).
class CircleCurves {
 public:
  CircleCurves(const Shadow& shadow, const std::function<ShadowCircle(const Elements&)>& circle)
      : shadow_(shadow), circle_(circle) {
    // Only the rows where the circle can reach the Earth, and one more on either side.
    const TimeAngleGrid all = GridOver(shadow, EdgeColumns);
    int first = all.Rows, last = -1;
    for (int i = 0; i < all.Rows; ++i) {
      const Elements& e = shadow.At(all.S(i));
      if (std::hypot(e.X, e.Y) - std::fabs(circle(e).A) < 1 + Reach) {
        first = std::min(first, i);
        last = i;
      }
    }
    if (last < 0) return;
    first = std::max(first - 1, 0);
    last = std::min(last + 1, all.Rows - 1);
    grid_ = all;
    grid_.S0 = all.S(first);
    grid_.Rows = last - first + 1;
    inside_.resize(static_cast<std::size_t>(grid_.Rows) * grid_.Columns);
    rate_.resize(inside_.size());
    for (int i = 0; i < grid_.Rows; ++i) {
      const Elements& e = shadow.At(grid_.S(i));
      const ShadowCircle c = circle(e);
      for (int j = 0; j < grid_.Columns; ++j) {
        const EdgePoint p = EdgeAt(e, c, grid_.A(j));
        inside_[i * grid_.Columns + j] = p.InsideAtLimbHeight;
        rate_[i * grid_.Columns + j] = EdgeRate(e, c, p, grid_.A(j));
      }
    }
    // The lines where the edge passes with the Sun on the horizon, cut where the eclipse stops
    // beginning there and starts ending: the limits end at those cuts.
    const TimeAngleFunction inside = Inside(), rate = Rate(true);
    for (const ZeroLine& line : ZeroLines(grid_, inside_, inside)) {
      horizon_.push_back({CutWhere(line, inside, rate, grid_), line.Closed});
      if (horizon_.back().Pieces.size() > 1 || !line.Closed)
        for (const ZeroLine& piece : horizon_.back().Pieces) ends_.push_back(piece.Points.front());
    }
  }

  // The limits of the circle's path on the Earth, north and south.
  std::vector<MapCurve> Limits(CurveKind north, CurveKind south, double magnitude) const {
    std::vector<MapCurve> curves;
    if (grid_.Rows == 0) return curves;
    const TimeAngleFunction rate = Rate(), inside = Inside(), left = Left();
    for (const ZeroLine& line :
         KeepWhere(ZeroLines(grid_, rate_, rate), rate, inside, grid_, ends_))
      for (const ZeroLine& piece : CutWhere(line, rate, left, grid_)) {
        const TimeAngle m = MiddlePoint(piece, rate, grid_);
        curves.push_back(CurveOf(left(m.S, m.A) > 0 ? north : south, Ground(piece, rate),
                                 shadow_, magnitude));
      }
    return curves;
  }

  // The lines where the edge passes with the Sun on the horizon, with the points where the
  // limits end; `kindOf` names each piece from a point of it: cut where it changes.
  std::vector<MapCurve> OnTheHorizon(
      const std::function<CurveKind(double s, double q)>& kindOf) const {
    std::vector<MapCurve> curves;
    const TimeAngleFunction inside = Inside(), sunward = Sunward();
    for (const HorizonLine& line : horizon_) {
      std::vector<ZeroLine> pieces;
      for (const ZeroLine& part : line.Pieces)
        for (ZeroLine& piece : CutWhere(part, inside, sunward, grid_))
          pieces.push_back(std::move(piece));
      // Neighbouring pieces of one kind become one curve again.
      std::vector<std::pair<CurveKind, ZeroLine>> joined;
      for (ZeroLine& piece : pieces) {
        const TimeAngle m = MiddlePoint(piece, inside, grid_);
        const CurveKind kind = kindOf(m.S, m.A);
        if (!joined.empty() && joined.back().first == kind) {
          ZeroLine& last = joined.back().second;
          last.Points.insert(last.Points.end(), piece.Points.begin() + 1, piece.Points.end());
        } else {
          joined.push_back({kind, std::move(piece)});
        }
      }
      if (joined.size() > 1 && line.Closed && joined.front().first == joined.back().first) {
        ZeroLine& last = joined.back().second;
        last.Points.insert(last.Points.end(), joined.front().second.Points.begin() + 1,
                           joined.front().second.Points.end());
        joined.front().second = std::move(last);
        joined.pop_back();
      }
      if (joined.size() == 1) joined.front().second.Closed = line.Closed;
      for (const auto& [kind, piece] : joined)
        curves.push_back(CurveOf(kind, Ground(piece, inside, true), shadow_));
    }
    return curves;
  }

  // The edge's rate (EdgeRate), on the ground or, for the curves on the horizon, at the limb's
  // height.
  TimeAngleFunction Rate(bool atLimbHeight = false) const {
    return [this, atLimbHeight](double s, double q) {
      const Elements& e = shadow_.At(s);
      const ShadowCircle c = circle_(e);
      return EdgeRate(e, c, EdgeAt(e, c, q, atLimbHeight), q);
    };
  }
  // How far inside the Earth's outline the edge point lies.
  TimeAngleFunction Inside() const {
    return [this](double s, double q) {
      const Elements& e = shadow_.At(s);
      return EdgeAt(e, circle_(e), q, true).Inside;
    };
  }
  TimeAngleFunction Left() const {
    return [this](double s, double q) {
      const Elements& e = shadow_.At(s);
      return LeftOfMotion(e, EdgeAt(e, circle_(e), q), q);
    };
  }
  // Whether the ground at the edge point on the limb turns towards the Sun.
  TimeAngleFunction Sunward() const {
    return [this](double s, double q) {
      const Elements& e = shadow_.At(s);
      const EdgePoint p = EdgeAt(e, circle_(e), q, true);
      return TowardsTheSun(e, p.Xi, p.Eta, p.Zeta);
    };
  }

 private:
  GroundLine Ground(const ZeroLine& line, const TimeAngleFunction& f,
                    bool atLimbHeight = false) const {
    return OnTheGround(
        line, f, grid_,
        [this, atLimbHeight](const TimeAngle& p) {
          const Elements& e = shadow_.At(p.S);
          const EdgePoint edge = EdgeAt(e, circle_(e), p.A, atLimbHeight);
          return GroundOf(e, edge.Xi, edge.Eta);
        },
        ToleranceKm, LongestStepKm);
  }

  struct HorizonLine {
    std::vector<ZeroLine> Pieces;
    bool Closed = false;
  };

  const Shadow& shadow_;
  std::function<ShadowCircle(const Elements&)> circle_;
  TimeAngleGrid grid_;
  std::vector<double> inside_, rate_;
  std::vector<HorizonLine> horizon_;
  std::vector<TimeAngle> ends_;  // where the limits end
};

// Where the greatest phase comes with the Sun on the horizon: traced around the Earth's limb
// through the eclipse, inside the penumbra, marked where its magnitude is that of the curves of
// equal magnitude (they end there).
std::vector<MapCurve> GreatestOnTheHorizon(const Shadow& shadow,
                                           const std::vector<double>& magnitudes) {
  const TimeAngleGrid grid = GridOver(shadow, LimbColumns);
  std::vector<double> values(static_cast<std::size_t>(grid.Rows) * grid.Columns);
  for (int i = 0; i < grid.Rows; ++i) {
    const Elements& e = shadow.At(grid.S(i));
    for (int j = 0; j < grid.Columns; ++j)
      values[i * grid.Columns + j] = GreatestPhaseRate(e, LimbAt(e, grid.A(j)));
  }
  const TimeAngleFunction rate = [&](double s, double psi) {
    const Elements& e = shadow.At(s);
    return GreatestPhaseRate(e, LimbAt(e, psi));
  };
  auto magnitudeAbove = [&](double m) -> TimeAngleFunction {
    return [&shadow, m](double s, double psi) {
      const Elements& e = shadow.At(s);
      return LimbMagnitude(e, LimbAt(e, psi)) - m;
    };
  };
  const TimeAngleFunction sunward = [&](double s, double psi) {
    const Elements& e = shadow.At(s);
    const LimbPoint p = LimbAt(e, psi);
    return TowardsTheSun(e, p.Xi, p.Eta, p.Zeta);
  };
  std::vector<MapCurve> curves;
  for (const ZeroLine& line :
       KeepWhere(ZeroLines(grid, values, rate), rate, magnitudeAbove(0), grid))
    for (ZeroLine piece : CutWhere(line, rate, sunward, grid)) {
      for (const double m : magnitudes) piece = MarkWhere(piece, rate, magnitudeAbove(m), grid);
      const TimeAngle middle = MiddlePoint(piece, rate, grid);
      const GroundLine ground = OnTheGround(
          piece, rate, grid,
          [&](const TimeAngle& p) {
            const Elements& e = shadow.At(p.S);
            const LimbPoint limb = LimbAt(e, p.A);
            return GroundOf(e, limb.Xi, limb.Eta);
          },
          ToleranceKm, LongestStepKm);
      curves.push_back(CurveOf(sunward(middle.S, middle.A) > 0 ? CurveKind::GreatestAtSunrise
                                                               : CurveKind::GreatestAtSunset,
                               ground, shadow));
    }
  return curves;
}

// The central line, total and annular where each holds, its ends on the limb. Traced through
// time alone: the grid's angle is not used (the line is where the sine of it is zero).
std::vector<MapCurve> CentralLine(const Shadow& shadow) {
  auto inside = [&](double s) {
    const Elements& e = shadow.At(s);
    return SurfaceAt(e, e.X, e.Y).Inside;
  };
  TimeAngleGrid grid = GridOver(shadow, EdgeColumns);
  const TimeAngleFunction alongTime = [](double, double a) { return std::sin(a); };
  const TimeAngleFunction annular = [&](double s, double) {
    const Elements& e = shadow.At(s);
    return e.L2 - SurfaceAt(e, e.X, e.Y).Zeta * e.TanF2;
  };
  std::vector<MapCurve> curves;
  std::optional<ZeroLine> run;
  for (int i = 0; i < grid.Rows; ++i) {
    const double s = grid.S(i), here = inside(s);
    if (i > 0) {
      const double before = inside(grid.S(i - 1));
      if ((here < 0) != (before < 0)) {
        const double end = RootBetween(inside, grid.S(i - 1), s, before, here, EndPrecision);
        if (here >= 0) {
          run = ZeroLine{{{end, 0}}, false};
        } else if (run) {
          run->Points.push_back({end, 0});
          for (const ZeroLine& piece : CutWhere(*run, alongTime, annular, grid)) {
            const TimeAngle m = MiddlePoint(piece, alongTime, grid);
            const GroundLine ground = OnTheGround(
                piece, alongTime, grid,
                [&](const TimeAngle& p) {
                  const Elements& e = shadow.At(p.S);
                  return GroundOf(e, e.X, e.Y);
                },
                ToleranceKm, LongestStepKm);
            curves.push_back(CurveOf(annular(m.S, 0) > 0 ? CurveKind::CentralLineAnnular
                                                         : CurveKind::CentralLineTotal,
                                     ground, shadow));
          }
          run.reset();
        }
      }
    }
    if (run && here >= 0) run->Points.push_back({s, 0});
  }
  return curves;
}

// The edge points of a circle on the Earth at an instant where its edge touches the ground and
// leaves at once, each with how far left of the shadow's motion it lies.
struct Touching {
  EdgePoint Point;
  double Left = 0;
};
std::vector<Touching> TouchingAt(const Elements& e, const ShadowCircle& c) {
  auto rate = [&](double q) { return EdgeRate(e, c, EdgeAt(e, c, q), q); };
  std::vector<Touching> found;
  double a = 0, fa = rate(0);
  for (int j = 1; j <= EdgeColumns; ++j) {
    const double b = TwoPi * j / EdgeColumns, fb = rate(b);
    if ((fa < 0) != (fb < 0)) {
      const double q = RootBetween(rate, a, b, fa, fb, 1e-12);
      const EdgePoint p = EdgeAt(e, c, q);
      const PlanePoint m = Moving(e, p.Xi, p.Eta, p.Zeta);
      const double motion = std::hypot(e.Dx - m.DXi, e.Dy - m.DEta);
      if (p.Inside >= 0 && motion > 0)
        found.push_back({p, LeftOfMotion(e, p, q) / (motion * std::fabs(p.Radius))});
    }
    a = b;
    fa = fb;
  }
  return found;
}
}  // namespace

ShadowCircle Penumbra(const Elements& e) { return {e.L1, e.TanF1, e.DL1}; }
ShadowCircle Umbra(const Elements& e) { return {e.L2, e.TanF2, e.DL2}; }
ShadowCircle MagnitudeCircle(const Elements& e, double m) {
  return {e.L1 - m * (e.L1 + e.L2), e.TanF1 - m * (e.TanF1 + e.TanF2),
          e.DL1 - m * (e.DL1 + e.DL2)};
}

double MagnitudeAt(const Elements& e, double xi, double eta, double zeta) {
  const double l1 = e.L1 - zeta * e.TanF1, l2 = e.L2 - zeta * e.TanF2;
  const double distance = std::hypot(xi - e.X, eta - e.Y);
  return distance < l1 ? (l1 - distance) / (l1 + l2) : 0;
}

GreatestEclipse FindGreatest(const ElementSeries& series) {
  // The least distance of the axis from the Earth's centre: golden sections of the span.
  auto distance = [&](double s) {
    const Elements e = series.AtOffset(s);
    return std::hypot(e.X, e.Y);
  };
  double a = 0, b = series.End() - series.Begin();
  const double g = (std::sqrt(5.0) - 1) / 2;
  while (b - a > 1e-3) {
    const double c = b - g * (b - a), d = a + g * (b - a);
    (distance(c) < distance(d) ? b : a) = distance(c) < distance(d) ? d : c;
  }
  GreatestEclipse greatest;
  greatest.Ut = series.Begin() + (a + b) / 2;
  const Elements e = series.AtOffset((a + b) / 2);
  if (const std::optional<GeoPoint> p = OnGround(e, e.X, e.Y)) {
    greatest.Point = *p;
    greatest.Central = true;
  } else {
    // The limb point nearest the axis.
    const LimbPoint limb = LimbAt(e, std::atan2(e.Y / OutlineMinorAxis(e), e.X));
    greatest.Point = GroundOf(e, limb.Xi, limb.Eta);
  }
  const PlanePoint p = OnPlane(e, greatest.Point);
  greatest.Magnitude = MagnitudeAt(e, p.Xi, p.Eta, std::max(p.Zeta, 0.0));
  return greatest;
}

std::optional<GeoPoint> CentralPoint(const Elements& e) { return OnGround(e, e.X, e.Y); }

LimitPoints LimitsAt(const Elements& e, const ShadowCircle& circle) {
  // Where there are two on a side, the limit is the one whose offset lies most nearly square to
  // the motion.
  LimitPoints limits;
  double bestNorth = 0, bestSouth = 0;
  for (const Touching& t : TouchingAt(e, circle)) {
    double& best = t.Left > 0 ? bestNorth : bestSouth;
    if (std::fabs(t.Left) > best) {
      best = std::fabs(t.Left);
      (t.Left > 0 ? limits.North : limits.South) = GroundOf(e, t.Point.Xi, t.Point.Eta);
    }
  }
  return limits;
}

double CentralDuration(const ElementSeries& series, const GeoPoint& ground, double near) {
  // Inside the umbra while the distance from the axis is below its radius there; in seconds
  // after `near`.
  auto inside = [&](double s) {
    const Elements e = series.At(near + s);
    const PlanePoint p = OnPlane(e, ground);
    return std::fabs(e.L2 - p.Zeta * e.TanF2) - std::hypot(p.Xi - e.X, p.Eta - e.Y);
  };
  const double middle = inside(0);
  if (middle <= 0) return 0;
  auto edge = [&](double direction) {
    double far = 0;
    do far += direction * 60;
    while (inside(far) > 0 && std::fabs(far) < 3600);
    return RootBetween(inside, 0, far, middle, inside(far), 1e-4);
  };
  return edge(1) - edge(-1);
}

std::vector<MapCurve> SolarCurves(const ElementSeries& series) {
  const Shadow shadow(series);
  std::vector<MapCurve> curves;
  auto add = [&](std::vector<MapCurve> more) {
    for (MapCurve& c : more) curves.push_back(std::move(c));
  };
  const std::vector<double> magnitudes = {0.2, 0.4, 0.6, 0.8};
  const CircleCurves penumbra(shadow, Penumbra);
  add(penumbra.Limits(CurveKind::PartialNorth, CurveKind::PartialSouth, 0));
  for (const double m : magnitudes)
    add(CircleCurves(shadow, [m](const Elements& e) { return MagnitudeCircle(e, m); })
            .Limits(CurveKind::EqualMagnitude, CurveKind::EqualMagnitude, m));
  const CircleCurves umbra(shadow, Umbra);
  add(umbra.Limits(CurveKind::CentralNorth, CurveKind::CentralSouth, 1));
  const TimeAngleFunction begins = penumbra.Rate(true), sunrise = penumbra.Sunward();
  add(penumbra.OnTheHorizon([&](double s, double q) {
    const bool rising = sunrise(s, q) > 0, beginning = begins(s, q) < 0;
    return rising ? (beginning ? CurveKind::BeginsAtSunrise : CurveKind::EndsAtSunrise)
                  : (beginning ? CurveKind::BeginsAtSunset : CurveKind::EndsAtSunset);
  }));
  add(umbra.OnTheHorizon([](double, double) { return CurveKind::CentralAtHorizon; }));
  add(GreatestOnTheHorizon(shadow, magnitudes));
  add(CentralLine(shadow));
  return curves;
}
}  // namespace map
