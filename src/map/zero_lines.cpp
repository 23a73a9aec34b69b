#include "zero_lines.h"

#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace map {
namespace {
constexpr double TwoPi = 2 * M_PI;
// Points on grid edges are found to these (seconds, radians): far below a metre on the ground.
constexpr double TimeTolerance = 1e-7, AngleTolerance = 1e-11;
// Where g changes sign between two points of a line, the point is found to this (in cells).
constexpr double CutTolerance = 1e-11;
// More points are not added between points closer than this on the ground (km), nor more
// than this many times in a row.
constexpr double ShortestStepKm = 0.05;
constexpr int DeepestHalving = 14;

}  // namespace

// The Illinois variant of regula falsi.
double RootBetween(const std::function<double(double)>& f, double a, double b, double fa,
                   double fb, double tolerance) {
  if (fa == 0) return a;
  if (fb == 0) return b;
  int side = 0;
  for (int i = 0; i < 200 && std::fabs(b - a) > tolerance; ++i) {
    const double c = (fa * b - fb * a) / (fa - fb);
    const double fc = f(c);
    if (fc == 0) return c;
    if ((fc > 0) == (fb > 0)) {
      b = c;
      fb = fc;
      if (side == -1) fa /= 2;
      side = -1;
    } else {
      a = c;
      fa = fc;
      if (side == 1) fb /= 2;
      side = 1;
    }
  }
  return (a + b) / 2;
}

namespace {
double Wrapped(double angle) {
  double a = std::fmod(angle, TwoPi);
  return a < 0 ? a + TwoPi : a;
}

// The plane in units of the grid's cells, where a step of one row and one of one column are
// equally long: what "near" and "square to" mean on it.
struct Cells {
  const TimeAngleGrid& Grid;
  double Da() const { return TwoPi / Grid.Columns; }
  // b - a in cells, the angle the short way round.
  void Difference(const TimeAngle& a, const TimeAngle& b, double& du, double& dv) const {
    du = (b.S - a.S) / Grid.Ds;
    dv = std::remainder(b.A - a.A, TwoPi) / Da();
  }
  TimeAngle Moved(const TimeAngle& p, double du, double dv) const {
    return {p.S + du * Grid.Ds, Wrapped(p.A + dv * Da())};
  }
};

// The point of the line near `p`, found square to the direction (du, dv) within `reach` cells.
std::optional<TimeAngle> OntoLine(const TimeAngle& p, double du, double dv, double reach,
                                  const TimeAngleFunction& f, const Cells& cells) {
  const double length = std::hypot(du, dv);
  if (!(length > 0)) return std::nullopt;
  const double nu = -dv / length, nv = du / length;
  auto at = [&](double h) { return cells.Moved(p, h * nu, h * nv); };
  auto value = [&](double h) {
    const TimeAngle q = at(h);
    return f(q.S, q.A);
  };
  const double f0 = value(0);
  if (f0 == 0) return p;
  for (const double part : {0.125, 0.25, 0.5, 1.0}) {
    for (const double side : {1.0, -1.0}) {
      const double h = side * part * reach, fh = value(h);
      if ((fh < 0) != (f0 < 0)) return at(RootBetween(value, 0, h, f0, fh, 1e-12));
    }
  }
  return std::nullopt;
}

// The point of the line between its neighbouring points a and b where g is zero (g changes
// sign from a to b), found by halving: the middle of the chord between the two points kept is
// moved square onto the line, and the half where g changes sign kept. Where the line bends
// sharply (a curve's end on the Earth's limb, where the ground's height grows as the square root
// of the distance from it), the chord shrinks onto the bend instead of jumping across to another
// part of the line.
TimeAngle CutPoint(TimeAngle a, TimeAngle b, double ga, double gb, const TimeAngleFunction& f,
                   const TimeAngleFunction& g, const Cells& cells) {
  for (int i = 0; i < 64; ++i) {
    double du = 0, dv = 0;
    cells.Difference(a, b, du, dv);
    const double length = std::hypot(du, dv);
    if (length < CutTolerance) break;
    const std::optional<TimeAngle> onLine =
        OntoLine(cells.Moved(a, du / 2, dv / 2), du, dv, length / 2, f, cells);
    if (!onLine) break;  // the better of the two points found on the line
    const TimeAngle x = *onLine;
    const double gx = g(x.S, x.A);
    if (gx == 0) return x;
    if ((gx < 0) == (ga < 0)) {
      a = x;
      ga = gx;
    } else {
      b = x;
      gb = gx;
    }
  }
  return std::fabs(ga) < std::fabs(gb) ? a : b;
}

bool Negative(double value) { return value < 0; }

}  // namespace

double TimeAngleGrid::A(int column) const { return TwoPi * column / Columns; }

TimeAngle MiddlePoint(const ZeroLine& line, const TimeAngleFunction& f, const TimeAngleGrid& grid) {
  const std::size_t n = line.Points.size();
  if (n >= 3) return line.Points[n / 2];
  const Cells cells{grid};
  const TimeAngle& a = line.Points.front();
  const TimeAngle& b = line.Points.back();
  double du = 0, dv = 0;
  cells.Difference(a, b, du, dv);
  const TimeAngle middle = cells.Moved(a, du / 2, dv / 2);
  return OntoLine(middle, du, dv, std::max(0.5 * std::hypot(du, dv), 1e-9), f, cells)
      .value_or(middle);
}

std::vector<ZeroLine> ZeroLines(const TimeAngleGrid& grid, const std::vector<double>& values,
                                const TimeAngleFunction& f) {
  const int rows = grid.Rows, columns = grid.Columns;
  const double da = TwoPi / columns;
  auto negative = [&](int i, int j) { return Negative(values[i * columns + j % columns]); };
  // Edge ids: the edge from node (i, j) to the next column (even) or to the next row (odd).
  auto along = [&](int i, int j) { return 2L * (i * columns + j % columns); };
  auto across = [&](int i, int j) { return 2L * (i * columns + j % columns) + 1; };
  std::unordered_map<long, std::array<long, 2>> links;
  auto link = [&](long a, long b) {
    for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
      auto [it, fresh] = links.try_emplace(from, std::array<long, 2>{-1, -1});
      (it->second[0] < 0 ? it->second[0] : it->second[1]) = to;
    }
  };
  // Each cell joins the edges its line crosses; where all four are crossed, the value in its
  // middle tells which corners the line parts.
  for (int i = 0; i + 1 < rows; ++i)
    for (int j = 0; j < columns; ++j) {
      const bool n00 = negative(i, j), n01 = negative(i, j + 1);
      const bool n11 = negative(i + 1, j + 1), n10 = negative(i + 1, j);
      const long bottom = along(i, j), right = across(i, j + 1), top = along(i + 1, j),
                 left = across(i, j);
      std::vector<long> crossed;
      if (n00 != n01) crossed.push_back(bottom);
      if (n01 != n11) crossed.push_back(right);
      if (n11 != n10) crossed.push_back(top);
      if (n10 != n00) crossed.push_back(left);
      if (crossed.size() == 2) {
        link(crossed[0], crossed[1]);
      } else if (crossed.size() == 4) {
        const bool middle = Negative(f(grid.S(i) + grid.Ds / 2, grid.A(j) + da / 2));
        if (middle == n00) {
          link(bottom, right);
          link(top, left);
        } else {
          link(left, bottom);
          link(right, top);
        }
      }
    }
  auto point = [&](long id) {
    const int node = static_cast<int>(id / 2), i = node / columns, j = node % columns;
    const double fa = values[node];
    if (id % 2 == 0) {
      const double s = grid.S(i), fb = values[i * columns + (j + 1) % columns];
      const double a = RootBetween([&](double x) { return f(s, x); }, grid.A(j),
                                   grid.A(j) + da, fa, fb, AngleTolerance);
      return TimeAngle{s, Wrapped(a)};
    }
    const double a = grid.A(j), fb = values[(i + 1) * columns + j];
    return TimeAngle{RootBetween([&](double x) { return f(x, a); }, grid.S(i), grid.S(i + 1),
                                 fa, fb, TimeTolerance),
                     a};
  };
  std::vector<ZeroLine> lines;
  std::unordered_map<long, bool> visited;
  auto walk = [&](long start) {
    ZeroLine line;
    long previous = -1, current = start;
    while (current >= 0 && !visited[current]) {
      visited[current] = true;
      line.Points.push_back(point(current));
      const std::array<long, 2>& next = links[current];
      const long step = next[0] != previous ? next[0] : next[1];
      previous = current;
      current = step;
    }
    line.Closed = current == start;
    if (line.Points.size() > 1) lines.push_back(std::move(line));
  };
  // The lines that end at the first or last row first, then the closed ones.
  for (const auto& [id, next] : links)
    if (next[1] < 0 && !visited[id]) walk(id);
  for (const auto& [id, next] : links)
    if (!visited[id]) walk(id);
  return lines;
}

namespace {
// Cut as CutWhere does; where one of `known` (points already found where g and f are zero) lies
// within a few cells of a cut, the nearest is the cut (the line may run along the edge for a
// cell or more before its traced points cross it).
std::vector<ZeroLine> Cut(const ZeroLine& line, const TimeAngleFunction& f,
                          const TimeAngleFunction& g, const TimeAngleGrid& grid,
                          const std::vector<TimeAngle>& known) {
  constexpr double KnownReach = 3;  // cells
  const Cells cells{grid};
  auto knownNear = [&](const TimeAngle& a, const TimeAngle& b) -> std::optional<TimeAngle> {
    std::optional<TimeAngle> best;
    double nearest = KnownReach;
    for (const TimeAngle& k : known)
      for (const TimeAngle& end : {a, b}) {
        double du = 0, dv = 0;
        cells.Difference(end, k, du, dv);
        if (std::hypot(du, dv) < nearest) {
          nearest = std::hypot(du, dv);
          best = k;
        }
      }
    return best;
  };
  const std::vector<TimeAngle>& p = line.Points;
  const std::size_t n = p.size();
  std::vector<double> values(n);
  for (std::size_t i = 0; i < n; ++i) values[i] = g(p[i].S, p[i].A);
  std::vector<ZeroLine> pieces(1);
  bool cut = false;
  const std::size_t steps = line.Closed ? n : n - 1;
  pieces.back().Points.push_back(p[0]);
  for (std::size_t i = 0; i < steps; ++i) {
    const std::size_t k = (i + 1) % n;
    if (Negative(values[i]) != Negative(values[k])) {
      const std::optional<TimeAngle> near = knownNear(p[i], p[k]);
      const TimeAngle c = near ? *near : CutPoint(p[i], p[k], values[i], values[k], f, g, cells);
      pieces.back().Points.push_back(c);
      pieces.push_back({{c}, false});
      cut = true;
    }
    pieces.back().Points.push_back(p[k]);
  }
  if (!cut) return {line};
  if (line.Closed) {
    // The last piece goes on through the first point into the first piece.
    ZeroLine& last = pieces.back();
    last.Points.insert(last.Points.end(), pieces.front().Points.begin() + 1,
                       pieces.front().Points.end());
    pieces.front() = std::move(last);
    pieces.pop_back();
  }
  return pieces;
}
}  // namespace

std::vector<ZeroLine> CutWhere(const ZeroLine& line, const TimeAngleFunction& f,
                               const TimeAngleFunction& g, const TimeAngleGrid& grid) {
  return Cut(line, f, g, grid, {});
}

std::vector<ZeroLine> KeepWhere(const std::vector<ZeroLine>& lines, const TimeAngleFunction& f,
                                const TimeAngleFunction& g, const TimeAngleGrid& grid,
                                const std::vector<TimeAngle>& ends) {
  std::vector<ZeroLine> kept;
  for (const ZeroLine& line : lines)
    for (ZeroLine& piece : Cut(line, f, g, grid, ends)) {
      const TimeAngle m = MiddlePoint(piece, f, grid);
      if (!Negative(g(m.S, m.A))) kept.push_back(std::move(piece));
    }
  return kept;
}

ZeroLine MarkWhere(const ZeroLine& line, const TimeAngleFunction& f, const TimeAngleFunction& g,
                   const TimeAngleGrid& grid) {
  std::vector<ZeroLine> pieces = CutWhere(line, f, g, grid);
  ZeroLine marked{pieces.front().Points, line.Closed};
  for (std::size_t i = 1; i < pieces.size(); ++i)
    marked.Points.insert(marked.Points.end(), pieces[i].Points.begin() + 1,
                         pieces[i].Points.end());
  // A closed line cut comes back to its first point: once is enough.
  if (line.Closed && pieces.size() > 1) marked.Points.pop_back();
  return marked;
}

GroundLine OnTheGround(const ZeroLine& line, const TimeAngleFunction& f, const TimeAngleGrid& grid,
                       const std::function<GeoPoint(const TimeAngle&)>& ground,
                       double toleranceKm, double stepKm) {
  const Cells cells{grid};
  GroundLine out;
  std::function<void(const TimeAngle&, const GeoPoint&, const TimeAngle&, const GeoPoint&, int)>
      between = [&](const TimeAngle& a, const GeoPoint& ga, const TimeAngle& b,
                    const GeoPoint& gb, int depth) {
        const double km = DistanceKm(ga, gb);
        if (depth >= DeepestHalving || km < ShortestStepKm) return;
        double du = 0, dv = 0;
        cells.Difference(a, b, du, dv);
        const std::optional<TimeAngle> m = OntoLine(cells.Moved(a, du / 2, dv / 2), du, dv,
                                                    0.5 * std::hypot(du, dv), f, cells);
        if (!m) return;
        const GeoPoint gm = ground(*m);
        if (km < stepKm && DistanceToLineKm(gm, {ga, gb}) < toleranceKm) return;
        between(a, ga, *m, gm, depth + 1);
        out.Points.push_back(gm);
        out.S.push_back(m->S);
        between(*m, gm, b, gb, depth + 1);
      };
  const std::vector<TimeAngle>& p = line.Points;
  if (p.empty()) return out;
  GeoPoint previous = ground(p[0]);
  out.Points.push_back(previous);
  out.S.push_back(p[0].S);
  const std::size_t n = p.size(), steps = line.Closed ? n : n - 1;
  for (std::size_t i = 0; i < steps; ++i) {
    const std::size_t k = (i + 1) % n;
    const GeoPoint next = ground(p[k]);
    between(p[i], previous, p[k], next, 0);
    out.Points.push_back(next);
    out.S.push_back(p[k].S);
    previous = next;
  }
  return out;
}
}  // namespace map
