// The curves of the map: every end meets another curve; the central path against NASA's path
// tables (nasa_path_tables.txt) with NASA's ΔT; the partial eclipse's limits as the table of a
// place sees them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "delta_t.h"
#include "event_map.h"
#include "local_eclipse.h"

using namespace map;

namespace {
constexpr long double Radian = 0.017453292519943295769L;

search::TFoundEvent EventAt(const astro::TCalendarDate& day, double utHours) {
  const astro::Second ut = astro::TInstant::OfClock(day, 1.00L).Ut() +
                           static_cast<astro::Second>(utHours * 3600);
  return *search::EventInProgress(ut, astro::TimeModel::Exact).Event;
}

double ToCurves(const GeoPoint& p, const EventMap& m, std::initializer_list<CurveKind> kinds) {
  double nearest = INFINITY;
  for (const MapCurve& c : m.Curves)
    for (const CurveKind k : kinds)
      if (c.Kind == k) nearest = std::min(nearest, DistanceToLineKm(p, c.Points));
  return nearest;
}

struct MapCase {
  const char* Name;
  astro::TCalendarDate Day;
  double UtHours;  // within the event
  std::initializer_list<CurveKind> Present;
};
const MapCase Maps[] = {
    {"total 2017", {21, 8, 2017}, 18, {CurveKind::PartialNorth, CurveKind::CentralLineTotal}},
    {"total 2024", {8, 4, 2024}, 18, {CurveKind::PartialNorth, CurveKind::CentralSouth}},
    {"annular 2023", {14, 10, 2023}, 17.5, {CurveKind::CentralLineAnnular}},
    {"total 2026 over the pole", {12, 8, 2026}, 17.75, {CurveKind::PartialSouth}},
    {"hybrid 2023", {20, 4, 2023}, 4.3, {CurveKind::CentralLineAnnular, CurveKind::CentralLineTotal}},
    {"partial 1935, ten minutes", {5, 1, 1935}, 5.59, {CurveKind::PartialNorth,
                                                        CurveKind::GreatestAtSunset}},
    {"lunar 2015", {28, 9, 2015}, 2.8, {CurveKind::MoonriseAt, CurveKind::MoonsetAt}},
    {"Mercury 2019", {11, 11, 2019}, 15.3, {CurveKind::SunriseAt, CurveKind::SunsetAt}},
};

// Each end of a curve lies within 1 km of another curve or of its own other end (closed):
// the limits end on the curves on the horizon, the curves of equal magnitude and the central line
// on those of the greatest eclipse at sunrise and sunset, the parts of a closed line on each other.
TEST(MapCurves, EveryEndMeetsAnotherCurve) {
  for (const MapCase& c : Maps) {
    const EventMap m = MapOfEvent(EventAt(c.Day, c.UtHours));
    for (const CurveKind kind : c.Present)
      EXPECT_TRUE(std::any_of(m.Curves.begin(), m.Curves.end(),
                              [&](const MapCurve& curve) { return curve.Kind == kind; }))
          << c.Name;
    for (std::size_t i = 0; i < m.Curves.size(); ++i) {
      const GeoLine& line = m.Curves[i].Points;
      for (const GeoPoint& end : {line.front(), line.back()}) {
        double nearest = DistanceKm(line.front(), line.back());
        for (std::size_t j = 0; j < m.Curves.size(); ++j)
          if (j != i) nearest = std::min(nearest, DistanceToLineKm(end, m.Curves[j].Points));
        EXPECT_LT(nearest, 1.0) << c.Name << ": " << CurveName(m.Curves[i]) << " at "
                                << end.Latitude << ", " << end.Longitude;
      }
    }
  }
}

// NASA's rows: the limits and the central line within 1 km of the curves (measured square to
// them) where the Sun is 5° up or more, the duration on the central line within 0.5 s.
struct NasaRow {
  int Minute = 0;  // of the UT day
  GeoPoint North, South, Centre;
  double Ratio = 0, SunAltitude = 0, DurationS = 0;
};
double Angle(const std::string& degrees, const std::string& minutes) {
  const double value = std::stod(degrees) + std::stod(minutes) / 60;
  return minutes.back() == 'S' || minutes.back() == 'W' ? -value : value;
}
NasaRow ReadRow(const std::string& line) {
  std::istringstream in(line);
  std::string time, d[12], ratio, altitude, azimuth, width, duration;
  in >> time;
  for (std::string& field : d) in >> field;
  in >> ratio >> altitude >> azimuth >> width >> duration;
  NasaRow row;
  row.Minute = std::stoi(time.substr(0, 2)) * 60 + std::stoi(time.substr(3, 2));
  row.North = {Angle(d[0], d[1]), Angle(d[2], d[3])};
  row.South = {Angle(d[4], d[5]), Angle(d[6], d[7])};
  row.Centre = {Angle(d[8], d[9]), Angle(d[10], d[11])};
  row.Ratio = ratio == "-.---" ? 0 : std::stod(ratio);
  row.SunAltitude = std::stod(altitude);
  row.DurationS = std::stoi(duration.substr(0, 2)) * 60 + std::stod(duration.substr(3));
  return row;
}

TEST(MapCurves, CentralPathAsNasasPathTables) {
  std::ifstream file(MAP_TEST_DATA "/nasa_path_tables.txt");
  ASSERT_TRUE(file);
  std::string line, type;
  astro::TCalendarDate day{};
  double nasaDeltaT = 0;
  std::vector<NasaRow> rows;
  int compared = 0;
  auto compare = [&] {
    if (rows.empty()) return;
    const search::TFoundEvent event = EventAt(day, rows[rows.size() / 2].Minute / 60.0);
    const double ours =
        static_cast<double>(astro::DeltaTAtJd(astro::JdOf(event.Greatest)) + event.DeltaTShift);
    const EventMap m = MapOfEvent(event, nasaDeltaT - ours);
    const astro::Second midnight = astro::TInstant::OfClock(day, 1.00L).Ut();
    for (const NasaRow& row : rows) {
      if (row.SunAltitude < 5) continue;
      ++compared;
      const std::string where = std::to_string(day.Year) + " " + std::to_string(row.Minute);
      EXPECT_LT(ToCurves(row.Centre, m, {CurveKind::CentralLineTotal,
                                         CurveKind::CentralLineAnnular}), 1.0) << where;
      // NASA names a hybrid eclipse's limits as where it is annular, also where it is total:
      // there its "northern" limit is the southern one.
      const bool swapped = type == "H" && row.Ratio >= 1;
      EXPECT_LT(ToCurves(swapped ? row.South : row.North, m, {CurveKind::CentralNorth}), 1.0)
          << where;
      EXPECT_LT(ToCurves(swapped ? row.North : row.South, m, {CurveKind::CentralSouth}), 1.0)
          << where;
      const double ut = static_cast<double>(midnight + row.Minute * 60);
      const std::optional<GeoPoint> centre = CentralPoint(m.Shadow->At(ut));
      ASSERT_TRUE(centre) << where;
      EXPECT_NEAR(CentralDuration(*m.Shadow, *centre, ut), row.DurationS, 0.5) << where;
    }
    rows.clear();
  };
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("eclipse ", 0) == 0) {
      compare();
      std::istringstream in(line.substr(8));
      std::string date;
      in >> date >> nasaDeltaT >> type;
      std::sscanf(date.c_str(), "%d.%d.%d", &day.Day, &day.Month, &day.Year);
    } else {
      rows.push_back(ReadRow(line));
    }
  }
  compare();
  EXPECT_GT(compared, 70);
}

// A place 5 km inside a limit of the partial eclipse sees the Moon touch the Sun, 5 km outside
// it does not, as the table of a place computes it, where the Sun is 5° up or more.
TEST(MapCurves, PartialLimitsAsTheTableOfAPlaceSeesThem) {
  for (const MapCase& c : {Maps[0], Maps[2], Maps[3]}) {
    const search::TFoundEvent event = EventAt(c.Day, c.UtHours);
    const EventMap m = MapOfEvent(event);
    int checked = 0;
    for (const MapCurve& limit : m.Curves) {
      if (limit.Kind != CurveKind::PartialNorth && limit.Kind != CurveKind::PartialSouth) continue;
      for (std::size_t i = 10; i + 10 < limit.Points.size(); i += limit.Points.size() / 5) {
        const GeoPoint& p = limit.Points[i];
        if (SunAltitude(m.Shadow->At(limit.Times[i]), p) < 5) continue;
        // Square to the limit, outwards: away from the central line.
        const double along = Bearing(limit.Points[i - 1], limit.Points[i + 1]);
        double outwards = along + 90;
        if (ToCurves(Offset(p, outwards, 50), m, {CurveKind::CentralLineTotal,
                                                  CurveKind::CentralLineAnnular}) <
            ToCurves(Offset(p, outwards + 180, 50), m, {CurveKind::CentralLineTotal,
                                                        CurveKind::CentralLineAnnular}))
          outwards += 180;
        for (const double km : {-5.0, 5.0}) {
          const GeoPoint q = Offset(p, outwards, km);
          const search::TLocalEclipse local =
              search::LocalEclipse(event, {q.Longitude * Radian, q.Latitude * Radian});
          EXPECT_EQ(local.Phase != geometry::LocalPhase::None, km < 0)
              << c.Name << " " << CurveName(limit) << " " << i << " " << km;
        }
        ++checked;
      }
    }
    EXPECT_GT(checked, 2) << c.Name;
  }
}
}  // namespace
