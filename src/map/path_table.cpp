#include "path_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "delta_t.h"
#include "events.h"
#include "text_codec.h"
#include "time_text.h"

namespace map {
namespace {
constexpr double Radian = 0.017453292519943295769;
constexpr double KmPerDegree = 111.195;  // on the sphere of the mean radius

// A point in km east and north of `origin`, in the plane that touches the Earth there.
struct Local {
  double East = 0, North = 0;
};
Local LocalOf(const GeoPoint& origin, const GeoPoint& p) {
  return {WrapLongitude(p.Longitude - origin.Longitude) * KmPerDegree *
              std::cos(origin.Latitude * Radian),
          (p.Latitude - origin.Latitude) * KmPerDegree};
}

// How far from the centre, square to the path, the line of a limit lies (km); none where no
// segment of it crosses the square.
std::optional<double> Across(const GeoPoint& centre, double bearing,
                             const std::vector<const MapCurve*>& limit) {
  const double ux = std::sin(bearing * Radian), uy = std::cos(bearing * Radian);
  std::optional<double> best;
  for (const MapCurve* curve : limit)
    for (std::size_t i = 1; i < curve->Points.size(); ++i) {
      const Local a = LocalOf(centre, curve->Points[i - 1]), b = LocalOf(centre, curve->Points[i]);
      // Along the path each end's distance; the crossing is where it is zero.
      const double da = a.East * ux + a.North * uy, db = b.East * ux + b.North * uy;
      if ((da < 0) == (db < 0) || std::fabs(a.East) > 1000 || std::fabs(b.East) > 1000) continue;
      const double s = da / (da - db);
      const double east = a.East + s * (b.East - a.East), north = a.North + s * (b.North - a.North);
      const double distance = std::hypot(east, north);
      if (!best || distance < *best) best = distance;
    }
  return best;
}

std::string Number(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}
}  // namespace

std::vector<PathRow> PathTable(const EventMap& map) {
  std::vector<PathRow> rows;
  if (!map.Shadow) return rows;
  const ElementSeries& series = *map.Shadow;
  double first = INFINITY, last = -INFINITY;
  std::vector<const MapCurve*> north, south;
  for (const MapCurve& c : map.Curves) {
    if (c.Kind == CurveKind::CentralLineTotal || c.Kind == CurveKind::CentralLineAnnular) {
      first = std::min(first, c.Times.front());
      last = std::max(last, c.Times.back());
    }
    if (c.Kind == CurveKind::CentralNorth) north.push_back(&c);
    if (c.Kind == CurveKind::CentralSouth) south.push_back(&c);
  }
  if (!(first <= last)) return rows;
  const bool exact = map.Event.Model == astro::TimeModel::Exact;
  for (double t = std::ceil(first / 60) * 60; t <= last; t += 60) {
    const Elements e = series.At(t);
    const std::optional<GeoPoint> centre = CentralPoint(e);
    if (!centre) continue;
    PathRow row;
    row.Ut = static_cast<astro::Second>(t);
    row.Centre = *centre;
    const LimitPoints limits = LimitsAt(e, Umbra(e));
    row.North = limits.North;
    row.South = limits.South;
    row.SunAltitude = static_cast<double>(geometry::ApparentAltitude(SunAltitude(e, *centre)));
    row.SunAzimuth = SunAzimuth(e, *centre);
    // The path's direction from the central line a little before and after.
    const std::optional<GeoPoint> before = CentralPoint(series.At(std::max(first, t - 20)));
    const std::optional<GeoPoint> after = CentralPoint(series.At(std::min(last, t + 20)));
    if (before && after) {
      const double bearing = Bearing(*before, *after);
      const std::optional<double> n = Across(*centre, bearing, north);
      const std::optional<double> s = Across(*centre, bearing, south);
      if (n && s) row.WidthKm = *n + *s;
    }
    row.DurationS = CentralDuration(series, *centre, t);
    row.DeltaT = exact ? static_cast<double>(astro::DeltaTAtJd(astro::JdOf(row.Ut)) +
                                             map.DeltaTShift)
                       : 0;
    rows.push_back(row);
  }
  return rows;
}

std::string PathTsvHeader() {
  return "zeit_ut\tnord_breite\tnord_laenge\tsued_breite\tsued_laenge\tmitte_breite\t"
         "mitte_laenge\tsonnenhoehe\tsonnenazimut\tpfadbreite_km\tdauer_s\tdelta_t_s\n";
}

std::string PathTsvLine(const PathRow& row) {
  std::string line = report::DateTimeNumbers(astro::TInstant::At(row.Ut));
  auto point = [&](const std::optional<GeoPoint>& p) {
    line += p ? "\t" + Number(p->Latitude, 4) + "\t" + Number(p->Longitude, 4) : "\t\t";
  };
  point(row.North);
  point(row.South);
  point(row.Centre);
  line += "\t" + Number(row.SunAltitude, 1) + "\t" + Number(row.SunAzimuth, 1) + "\t" +
          Number(row.WidthKm, 1) + "\t" + Number(row.DurationS, 1) + "\t" +
          Number(row.DeltaT, 1) + "\n";
  return line;
}

std::string PathTextHeader() {
  return "Zeit (UT)   Nordgrenze          Südgrenze           Zentrallinie        "
         "Sonne  Azimut  Breite   Dauer\n";
}

std::string PathTextLine(const PathRow& row) {
  auto place = [](const std::optional<GeoPoint>& p) {
    if (!p) return text::PaddedText("  —", 20);
    char text[40];
    std::snprintf(text, sizeof text, "%8.4f° %9.4f°", p->Latitude, p->Longitude);
    return text::PaddedText(text, 20);
  };
  char rest[80];
  std::snprintf(rest, sizeof rest, "%5.1f° %6.1f° %5.0f km %5.1f s\n", row.SunAltitude,
                row.SunAzimuth, row.WidthKm, row.DurationS);
  return report::UtTimeText(astro::TInstant::At(row.Ut)) + "    " + place(row.North) +
         place(row.South) + place(row.Centre) + rest;
}
}  // namespace map
