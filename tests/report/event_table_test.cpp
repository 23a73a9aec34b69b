// The table of a place: its arguments and its rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "constants.h"
#include "event_table.h"
#include "event_text.h"
#include "local_eclipse.h"
#include "number_text.h"
#include "time_text.h"
#include "visible_events.h"

using namespace report;

namespace {
using astro::TCalendarDate;

struct TableArgumentsCase {
  std::vector<std::string> Arguments;
  const char* Error;  // "": accepted
  TCalendarDate From, To;
};

TEST(EventTableRequest, ArgumentsAndTheirErrors) {
  const TCalendarDate today{10, 12, 2026};
  // Madrid is one place, Frankfurt two, Atlantis none.
  const auto lookUp = [](const std::string& name) {
    places::PlaceMatches found;
    places::Place p;
    p.Latitude = 40.42L, p.Longitude = -3.70L, p.Name = name;
    if (name == "Madrid") found.Candidates = {p};
    if (name == "Frankfurt") {
      p.Name = "Frankfurt am Main", p.Region = "Hessen", p.Country = "Deutschland";
      found.Candidates = {p, p};
      found.Candidates[1].Name = "Frankfurt (Oder)", found.Candidates[1].Region = "Brandenburg";
    }
    return found;
  };
  const TableArgumentsCase cases[] = {
      {{"Madrid"}, "", {10, 12, 2026}, {10, 12, 2036}},
      {{"Madrid", "12.8.2026"}, "", {12, 8, 2026}, {12, 8, 2036}},
      {{"52.37,9.73", "2026-08-12", "1.1.2030", "--tsv"}, "", {12, 8, 2026}, {1, 1, 2030}},
      {{"Madrid", "29.2.2024"}, "", {29, 2, 2024}, {28, 2, 2034}},
      {{"Madrid", "-500-03-01", "1.1.-499"}, "", {1, 3, -500}, {1, 1, -499}},
      {{"Madrid", "1.1.9995"}, "", {1, 1, 9995}, {1, 1, 9999}},
      {{}, "der Ort fehlt", {}, {}},
      {{"Atlantis"}, "unbekannter Ort „Atlantis“ (ein Name aus City.dat oder einer der Orte der Welt, oder Breite,Länge in Grad)", {}, {}},
      {{"Frankfurt"}, "mehrere Orte heißen „Frankfurt“:\n  Frankfurt am Main, Hessen, Deutschland\n  Frankfurt (Oder), Brandenburg, Deutschland\n(genauer etwa mit „Frankfurt, DE“ für das Land oder „Frankfurt (Region)“)", {}, {}},
      {{"91,0"}, "unbekannter Ort „91,0“ (ein Name aus City.dat oder einer der Orte der Welt, oder Breite,Länge in Grad)", {}, {}},
      {{"Madrid", "31.2.2026"}, "kein Datum der Jahre -9999 bis 9999: „31.2.2026“ (erwartet wie 12.8.2026 oder 2026-08-12)", {}, {}},
      {{"Madrid", "1.1.10000"}, "kein Datum der Jahre -9999 bis 9999: „1.1.10000“ (erwartet wie 12.8.2026 oder 2026-08-12)", {}, {}},
      {{"Madrid", "2.1.2026", "1.1.2026"}, "der Anfang liegt nach dem Ende", {}, {}},
      {{"Madrid", "--modell=neu"}, "unbekannte Angabe „--modell=neu“", {}, {}},
      {{"Madrid", "1.1.2026", "1.1.2027", "x"}, "zu viele Angaben", {}, {}},
      {{"Madrid", "1.1.26"}, "das Jahr in „1.1.26“ hat weniger als drei Ziffern: für das Jahr 26 n. Chr. bitte 0026 schreiben", {}, {}},
      {{"Madrid", "5-01-01"}, "das Jahr in „5-01-01“ hat weniger als drei Ziffern: für das Jahr 5 n. Chr. bitte 0005 schreiben", {}, {}},
      {{"Madrid", "1.1.0026", "-5-12-31"}, "der Anfang liegt nach dem Ende", {}, {}},
      {{"Madrid", "-5-12-31", "1.1.0026"}, "", {31, 12, -5}, {1, 1, 26}},
  };
  for (const TableArgumentsCase& c : cases) {
    std::string error;
    const std::optional<EventTableRequest> r = ReadEventTableRequest(c.Arguments, today, lookUp, error);
    EXPECT_EQ(error, c.Error);
    ASSERT_EQ(r.has_value(), !*c.Error);
    if (!r) continue;
    auto text = [](const TCalendarDate& d) {
      return std::to_string(d.Day) + "." + std::to_string(d.Month) + "." + std::to_string(d.Year);
    };
    EXPECT_EQ(text(r->From), text(c.From));
    EXPECT_EQ(text(r->To), text(c.To));
  }
  std::string error;
  const auto r = ReadEventTableRequest({"-33.87,151.21", "--tsv", "--modell=original", "--zeit=ut"},
                                       today, lookUp, error);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->Tsv);
  EXPECT_FALSE(r->LocalTimes);
  EXPECT_EQ(r->Place.TimeZone, "Australia/Sydney");  // of the nearest town
  EXPECT_EQ(r->Model, astro::TimeModel::Program);
  EXPECT_NEAR(static_cast<double>(r->Site.Latitude / astro::Degree), -33.87, 1e-12);
  EXPECT_NEAR(static_cast<double>(r->Site.Longitude / astro::Degree), 151.21, 1e-12);
}
}  // namespace

namespace {
using namespace astro;
using namespace geometry;
using search::Second;

std::vector<std::string> TableLines(const EventTableRequest& request) {
  std::vector<std::string> lines;
  WriteEventTable(request, [&lines](const std::string& line) {
    lines.push_back(line);
    return true;
  });
  return lines;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    fields.push_back(line.substr(start, tab - start));
  fields.push_back(line.substr(start, line.size() - 1 - start));  // without the line end
  return fields;
}

std::string Tsv(std::optional<Second> s) {
  if (!s) return "";
  const TInstant at = TInstant::At(*s);
  return DateNumbers(at.UtDate()) + " " + UtTimeText(at);
}

std::string Degrees(long double a) { return text::PlainNumber(a, 1.1L); }

// The TSV of Madrid 2025-2032, field by field against the local circumstances and the
// Earth-wide contacts each row is made from: every column holds the contact it names.
TEST(EventTable, TsvColumnsHoldWhatTheirHeaderNames) {
  EventTableRequest request;
  request.Place = places::PlaceAt(40.42L, -3.70L);  // Madrid's zone, the nearest town's
  request.Site = {-3.70L * Degree, 40.42L * Degree};
  request.From = {1, 1, 2025};
  request.To = {31, 12, 2032};
  request.Tsv = true;
  const std::vector<std::string> lines = TableLines(request);
  ASSERT_GT(lines.size(), 10u);
  const std::vector<std::string> header = Fields(lines[0]);
  auto column = [&](const std::vector<std::string>& row, const std::string& name) {
    const auto at = std::find(header.begin(), header.end(), name);
    EXPECT_NE(at, header.end()) << name;
    EXPECT_EQ(row.size(), header.size());
    return at == header.end() || row.size() != header.size() ? std::string("?")
                                                             : row[at - header.begin()];
  };
  int solar = 0, lunar = 0, transits = 0;
  Second from = TInstant::OfClock(request.From, 1.00L).Ut();
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> row = Fields(lines[i]);
    // The event of the row: the next one from the last that can be seen from Madrid.
    std::optional<search::TFoundEvent> e;
    for (e = search::NextEvent(from, TimeModel::Exact).Event; e;
         e = search::NextEvent(e->Begin, TimeModel::Exact).Event) {
      const bool seen = e->Kind == EventKind::LunarEclipse
                            ? search::FirstMoonUp(*e, request.Site).has_value()
                            : search::LocalEclipse(*e, request.Site).Visible;
      if (seen) break;
    }
    ASSERT_TRUE(e) << lines[i];
    from = e->Begin;
    EXPECT_EQ(column(row, "ereignis"), EventKindName(e->Kind));
    if (e->Kind == EventKind::LunarEclipse) {
      ++lunar;
      const search::TEarthContacts earth = search::EarthContacts(*e);
      const search::TLocalLunarEclipse local = search::LocalLunarEclipse(earth, request.Site);
      const char* const names[] = {"halbschatten_beginn", "kernschatten_beginn", "total_beginn",
                                   "maximum", "total_ende", "kernschatten_ende",
                                   "halbschatten_ende"};
      const char* const heights[] = {"hoehe_p1", "hoehe_u1", "hoehe_u2", "hoehe_max",
                                     "hoehe_u3", "hoehe_u4", "hoehe_p4"};
      for (const search::TLunarContact& c : local.Contacts) {
        EXPECT_EQ(column(row, names[static_cast<int>(c.Which)]), Tsv(c.At)) << lines[i];
        EXPECT_EQ(column(row, heights[static_cast<int>(c.Which)]), Degrees(c.MoonAltitude));
      }
      EXPECT_EQ(column(row, "mondaufgang"), Tsv(local.Moonrise));
      EXPECT_EQ(column(row, "monduntergang"), Tsv(local.Moonset));
      EXPECT_EQ(column(row, "kontakt1"), "");
      continue;
    }
    const search::TLocalEclipse local = search::LocalEclipse(*e, request.Site);
    const char* const names[] = {"maximum", "kontakt1", "kontakt2", "kontakt3", "kontakt4"};
    const char* const heights[] = {"hoehe_max", "hoehe1", "hoehe2", "hoehe3", "hoehe4"};
    bool up = local.Sunrise || local.Sunset;
    for (const search::TSiteContact& c : local.Contacts) {
      EXPECT_EQ(column(row, names[c.Number]), Tsv(c.At)) << lines[i];
      EXPECT_EQ(column(row, heights[c.Number]), Degrees(c.SunAltitude)) << lines[i];
      up = up || !c.SunBelowHorizon;
    }
    EXPECT_TRUE(up) << "a row with the Sun below the horizon throughout: " << lines[i];
    EXPECT_EQ(column(row, "sonnenaufgang"), Tsv(local.Sunrise));
    EXPECT_EQ(column(row, "sonnenuntergang"), Tsv(local.Sunset));
    // The place's clock: winter time on 29.3.2025, the day before summer time began.
    EXPECT_EQ(column(row, "zeitzone"), "Europe/Madrid");
    EXPECT_EQ(column(row, "utc_offset_s"), Fields(lines[i])[0] == "29.3.2025" ? "3600"
                                           : column(row, "zonenkuerzel") == "MESZ" ? "7200"
                                                                                 : "3600");
    if (e->Kind == EventKind::SolarEclipse) {
      ++solar;
      EXPECT_EQ(column(row, "groesse"), MagnitudeText(local.Magnitude));
      EXPECT_NEAR(std::stod(column(row, "bedeckung")), 100 * static_cast<double>(local.Obscuration),
                  0.05);
    } else {
      ++transits;
      const auto centre = search::CentreContacts(*e);
      const char* const geo[] = {"geo_maximum", "geo_kontakt1", "geo_kontakt2", "geo_kontakt3",
                                 "geo_kontakt4"};
      for (const search::TSiteContact& c : centre) EXPECT_EQ(column(row, geo[c.Number]), Tsv(c.At));
      EXPECT_EQ(column(row, "dauer_s"), std::to_string(local.CentralSeconds));
    }
  }
  EXPECT_GE(solar, 4);
  EXPECT_GE(lunar, 8);
  EXPECT_EQ(transits, 1);  // Mercury, 13.11.2032
}
}  // namespace

namespace {
// The text form for people: dates before 1000 with their era, a time on another day with its
// date, columns apart at any year, a central phase below the horizon said so, a partial
// phase never 1.000 or 100.0 %, a transit's times named for a transit, a lunar eclipse's
// phases and the Moon's rising.
TEST(EventTable, TextRowsSayWhatIsSeen) {
  const struct { const char* Place; TCalendarDate From, To; const char* Pattern; } cases[] = {
      {"61.22,-149.90", {1, 6, 2002}, {30, 6, 2002},
       "^11\\.6\\.2002  +Sonnenfinsternis .* 1\\. Kontakt 10\\.6\\.2002 23:3\\d:\\d\\d .*"
       "Maximum 00:\\d\\d:\\d\\d"},
      {"52.37,9.73", {1, 10, -1499}, {31, 10, -1499},
       "^11\\.10\\.1500 v\\. Chr\\.  +Merkurdurchgang  "},
      {"37.5,27.3", {20, 5, -584}, {31, 5, -584}, "^28\\.5\\.585 v\\. Chr\\.  +Sonnenfinsternis"},
      {"38,7", {12, 8, 2026}, {12, 8, 2026},
       "partiell  .* Totalität 1 min \\d+ s \\(unter dem Horizont\\)"},
      {"40.42,-3.70", {12, 8, 2026}, {12, 8, 2026},
       "partiell  +Größe 0\\.999\\d* +Bedeckung 99\\.9\\d %"},
      {"40.42,-3.70", {1, 11, 2032}, {30, 11, 2032},
       "Merkur ganz vor der Sonne 4 h 2\\d min \\d+ s .*Durchgang 4 h 2\\d min .*"
       "geozentrisch:  I 06:4\\d:\\d\\d  II .* IV 11:0\\d:\\d\\d$"},
      {"40.42,-3.70", {1, 9, 2025}, {30, 9, 2025},
       "total .*Totalität 1 h 2\\d min .*Beginn total 17:\\d\\d:\\d\\d \\(-1\\d\\.\\d°\\).* "
       "Mondaufgang 18:3\\d:\\d\\d$"},
  };
  for (const auto& c : cases) {
    EventTableRequest request;
    request.Site = *CoordinatesOfText(c.Place);
    request.From = c.From;
    request.To = c.To;
    const std::vector<std::string> lines = TableLines(request);
    ASSERT_EQ(lines.size(), 2u) << c.Pattern;  // the place, then the row
    EXPECT_TRUE(std::regex_search(lines[1].substr(0, lines[1].size() - 1), std::regex(c.Pattern)))
        << lines[1];
  }
}

// The tables recorded in tables_before_fit.tsv (Madrid; 2000-2099, -1000 to -901, 9900-9999;
// both time models) written again, each walked in pieces by three threads (the file was written
// by one walk): the same rows with the same fields, so every contact within half a second of
// the search by bisection over whole seconds; the greatest instants the file corrects ('='
// lines) as corrected.
TEST(EventTable, SameRowsAsTheSearchByBisection) {
  std::ifstream file(REPORT_DATA_DIR "/tables_before_fit.tsv");
  ASSERT_TRUE(file);
  std::map<std::string, std::vector<std::string>> recorded;  // by "FROM TO MODEL"
  std::map<std::string, std::string> corrected;  // by "FROM TO MODEL DATE COLUMN"
  std::string line, span;
  while (std::getline(file, line)) {
    if (line.rfind("> ", 0) == 0) {
      span = line.substr(2);
    } else if (line.rfind("= ", 0) == 0) {
      const std::vector<std::string> f = Fields(line.substr(2) + "\n");
      corrected[f[0] + " " + f[1] + " " + f[2]] = f[3];
    } else if (line.rfind("#", 0) != 0) {
      recorded[span].push_back(line + "\n");
    }
  }
  ASSERT_EQ(corrected.size(), 8u);
  ASSERT_EQ(recorded.size(), 6u);
  for (const auto& [span, rows] : recorded) {
    std::istringstream words(span);
    std::string from, to, model, why;
    words >> from >> to >> model;
    EventTableRequest request;
    request.Site = *CoordinatesOfText("40.42,-3.70");
    request.From = *DateOfText(from, why);
    request.To = *DateOfText(to, why);
    request.Tsv = true;
    request.LocalTimes = false;
    request.Model = model == "exakt" ? TimeModel::Exact : TimeModel::Program;
    request.Threads = 3;
    const std::vector<std::string> lines = TableLines(request);
    ASSERT_EQ(lines.size(), rows.size() + 1) << span;  // and the header
    for (std::size_t i = 0; i < rows.size(); ++i) {
      std::vector<std::string> now = Fields(lines[i + 1]), then = Fields(rows[i]);
      now.resize(then.size());  // without the place's columns
      for (std::size_t k = 0; k < then.size(); ++k) {
        const auto fix = corrected.find(span + " " + then[0] + " " + std::to_string(k + 1));
        EXPECT_EQ(now[k], fix != corrected.end() ? fix->second : then[k])
            << span << ", " << then[0] << ", column " << k + 1;
      }
    }
  }
}

// Two threads walk ten-year pieces from 3.3.1997, 0:00 UT: the second piece begins during the
// lunar eclipse of 3.3.2007 seen from Madrid, which is written once, as by one walk. A failed
// write stops the threads.
TEST(EventTable, PiecesOfTheSpanGiveTheRowsOfOneWalk) {
  EventTableRequest request;
  request.Site = *CoordinatesOfText("40.42,-3.70");
  request.From = {3, 3, 1997};
  request.To = {31, 12, 2008};
  const std::vector<std::string> one = TableLines(request);
  request.Threads = 2;
  EXPECT_EQ(TableLines(request), one);
  EXPECT_EQ(std::count_if(one.begin(), one.end(),
                          [](const std::string& l) { return l.rfind("3.3.2007", 0) == 0; }),
            1);
  int written = 0;
  EXPECT_FALSE(WriteEventTable(request, [&](const std::string&) { return ++written < 10; }));
  EXPECT_EQ(written, 10);
}
}  // namespace

namespace {
TEST(TimeText, DatesWithTheirEraAndLongDurations) {
  const struct { TCalendarDate Date; const char* Text; } dates[] = {
      {{12, 8, 2026}, "12.8.2026"}, {{1, 1, 1000}, "1.1.1000"},   {{31, 12, 999}, "31.12.999 n. Chr."},
      {{12, 8, 26}, "12.8.26 n. Chr."}, {{1, 1, 1}, "1.1.1 n. Chr."}, {{31, 12, 0}, "31.12.1 v. Chr."},
      {{28, 5, -584}, "28.5.585 v. Chr."}, {{1, 1, -9999}, "1.1.10000 v. Chr."},
  };
  for (const auto& d : dates) EXPECT_EQ(DateText(d.Date), d.Text);
  EXPECT_EQ(DateNumbers({28, 5, -584}), "28.5.-584");
  EXPECT_EQ(DurationText(105), "1 min 45 s");
  EXPECT_EQ(DurationText(3599), "59 min 59 s");
  EXPECT_EQ(DurationText(26489), "7 h 21 min 29 s");
}
}  // namespace
