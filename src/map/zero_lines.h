// The lines where a function of time and an angle around a circle is zero, as the map's curves
// need them: sampled on a grid (rows of instants, columns of angles that wrap around), traced
// from cell to cell so that every line comes out whole (closed where it closes, ending only at
// the first or last row), each point found exactly on the line. Then cut where a second function
// changes sign (the exact point ending one piece and beginning the next) and given more points
// where the line bends on the ground.
#pragma once
#include <functional>
#include <vector>

#include "ground.h"

namespace map {
// A point of the plane of time (seconds after a reference instant near the event, so that a
// double keeps them to far below a microsecond) and angle (radians).
struct TimeAngle {
  double S = 0, A = 0;
};
using TimeAngleFunction = std::function<double(double s, double a)>;

// Rows at S0, S0 + Ds, ...; columns at the angles 2 pi j / Columns, the last next to the first.
struct TimeAngleGrid {
  double S0 = 0, Ds = 60;
  int Rows = 0, Columns = 72;
  double S(int row) const { return S0 + row * Ds; }
  double A(int column) const;
};

struct ZeroLine {
  std::vector<TimeAngle> Points;
  bool Closed = false;  // the last point joins the first
};

// A root of f between a and b, where f changes sign (fa, fb: its values there), to `tolerance`.
double RootBetween(const std::function<double(double)>& f, double a, double b, double fa,
                   double fb, double tolerance);

// The lines where f is zero, from its values at the grid's nodes (row by row).
std::vector<ZeroLine> ZeroLines(const TimeAngleGrid& grid, const std::vector<double>& values,
                                const TimeAngleFunction& f);

// The line cut where g changes sign between two of its points: each piece ends and the next
// begins at the point of the line where g is zero. A closed line with cuts becomes open pieces.
std::vector<ZeroLine> CutWhere(const ZeroLine& line, const TimeAngleFunction& f,
                               const TimeAngleFunction& g, const TimeAngleGrid& grid);
// The pieces of the lines where g is not negative. Where f grows as the square root of g inside
// the region (as the ground's height does at the Earth's limb) the line bends too sharply at
// its ends to find them on it: `ends`, the points where the edge g = 0 crosses f = 0 found on
// the edge (CutWhere of the edge's lines by f), are taken instead where one lies within a few
// cells.
std::vector<ZeroLine> KeepWhere(const std::vector<ZeroLine>& lines, const TimeAngleFunction& f,
                                const TimeAngleFunction& g, const TimeAngleGrid& grid,
                                const std::vector<TimeAngle>& ends = {});
// The line with points added where g changes sign along it (not cut there).
ZeroLine MarkWhere(const ZeroLine& line, const TimeAngleFunction& f, const TimeAngleFunction& g,
                   const TimeAngleGrid& grid);

// A point of the line in its middle: its middle point, or the middle of its only step (which
// may join two cut points).
TimeAngle MiddlePoint(const ZeroLine& line, const TimeAngleFunction& f, const TimeAngleGrid& grid);

// The line on the ground: `ground` maps its points; between two of them more points of the line
// are added until the ground follows it to `toleranceKm` and no step is longer than `stepKm`.
struct GroundLine {
  GeoLine Points;
  std::vector<double> S;
};
GroundLine OnTheGround(const ZeroLine& line, const TimeAngleFunction& f, const TimeAngleGrid& grid,
                       const std::function<GeoPoint(const TimeAngle&)>& ground,
                       double toleranceKm, double stepKm);
}  // namespace map
