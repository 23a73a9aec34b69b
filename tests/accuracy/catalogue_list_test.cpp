// The catalogue's events of 1900 to 2100 in times as they happen against the independent list
// of every event (tests/search/events_1900_2100.tsv): every event found, the same type except
// where docs/accuracy.md explains why.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "event_summary.h"
#include "list_seconds.h"
#include "reference_tables.h"

using namespace astro;
using namespace geometry;
using namespace search;

namespace {

// The list's words for a kind and a type (its transits have none; it has no hybrid).
std::string Words(const TEventSummary& s) {
  static const char* const kinds[] = {"solar", "transit-mercury", "transit-venus", "lunar"};
  static const char* const types[] = {"partial", "annular",   "total", "hybrid",
                                      "penumbral", "", ""};
  const bool transit = s.Event.Kind == EventKind::MercuryTransit ||
                       s.Event.Kind == EventKind::VenusTransit;
  return std::string(kinds[static_cast<int>(s.Event.Kind)]) + " " +
         (transit ? "" : types[static_cast<int>(s.Type)]);
}

// Where the catalogue and the list differ: the date (UT) of greatest eclipse, both types.
struct Difference {
  const char* Date;
  const char* Here;
  const char* Listed;
};
const Difference Differences[] = {
    // Hybrid: annular at one end of the central line or both; the list names the type at
    // greatest eclipse.
    {"1908-12-23", "solar hybrid", "solar total"}, {"1909-06-17", "solar hybrid", "solar total"},
    {"1912-04-17", "solar hybrid", "solar total"}, {"1930-04-28", "solar hybrid", "solar total"},
    {"1986-10-03", "solar hybrid", "solar total"}, {"1987-03-29", "solar hybrid", "solar total"},
    {"2005-04-08", "solar hybrid", "solar total"}, {"2013-11-03", "solar hybrid", "solar total"},
    {"2023-04-20", "solar hybrid", "solar total"}, {"2031-11-14", "solar hybrid", "solar total"},
    {"2049-11-25", "solar hybrid", "solar total"}, {"2050-05-20", "solar hybrid", "solar total"},
    {"2067-12-06", "solar hybrid", "solar total"},
    // Non-central: the umbra or antumbra touches the Earth beside its axis, which misses it.
    {"1928-05-19", "solar total", "solar partial"},
    {"1950-03-18", "solar annular", "solar partial"},
    {"1957-04-30", "solar annular", "solar partial"},
    {"1957-10-23", "solar total", "solar partial"},
    {"1967-11-02", "solar total", "solar partial"},
    {"2014-04-29", "solar annular", "solar partial"},
    {"2043-04-09", "solar total", "solar partial"},
    {"2043-10-03", "solar annular", "solar partial"},
    // Danjon's umbra (as the canons): the Moon misses it by a few arc seconds.
    {"1900-06-13", "lunar penumbral", "lunar partial"},
    {"1988-03-03", "lunar penumbral", "lunar partial"},
    {"2042-09-29", "lunar penumbral", "lunar partial"},
};

TEST(CatalogueAgainstTheList, EveryEventWithItsType) {
  std::vector<std::vector<std::string>> list;
  for (auto& row : ReadTsv(EVENTS_TSV)) list.push_back(row);
  ASSERT_EQ(list.size(), 943u);
  std::vector<bool> matched(list.size()), explained(std::size(Differences));
  Second worst[2] = {};  // eclipses, transits
  for (const TEventSummary& s : SummariesBetween(SecondsOfText("1900-01-01 00:00:00"),
                                                 SecondsOfText("2101-01-01 00:00:00"),
                                                 TimeModel::Exact)) {
    const Second greatest = SecondOf(s.GreatestUt);
    const std::string words = Words(s);
    std::size_t best = list.size();
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Second apart = std::llabs(SecondsOfText(list[i][2]) - greatest);
      if (words.rfind(list[i][0] + " ", 0) == 0 && apart < 3600 &&
          (best == list.size() || apart < std::llabs(SecondsOfText(list[best][2]) - greatest)))
        best = i;
    }
    const TCalendarDate d = TInstant::At(greatest).UtDate();
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", d.Year, d.Month, d.Day);
    ASSERT_LT(best, list.size()) << words << " " << date << " is not in the list";
    EXPECT_FALSE(matched[best]) << date;
    matched[best] = true;
    const bool transit = s.TransitSeconds.has_value();
    Second& w = worst[transit];
    w = std::max<Second>(w, std::llabs(greatest - SecondsOfText(list[best][2])));
    const std::string listed = list[best][0] + " " + list[best][1];
    if (listed == words) continue;
    std::size_t why = 0;
    while (why < std::size(Differences) && std::string(Differences[why].Date) != date) ++why;
    ASSERT_LT(why, std::size(Differences)) << date << ": " << words << ", listed " << listed;
    EXPECT_EQ(words, Differences[why].Here) << date;
    EXPECT_EQ(listed, Differences[why].Listed) << date;
    explained[why] = true;
    if (s.Event.Kind == EventKind::SolarEclipse) {  // hybrids are central, the others not
      EXPECT_EQ(s.Central, s.Type == EventType::Hybrid) << date;
    }
    if (s.Event.Kind == EventKind::LunarEclipse) {  // missed by less than 10"
      EXPECT_LT(*s.Magnitude, 0) << date;
      EXPECT_GT(*s.Magnitude * 2 * 15.5L * 60, -10) << date;
    }
  }
  for (std::size_t i = 0; i < list.size(); ++i) EXPECT_TRUE(matched[i]) << list[i][2];
  for (std::size_t i = 0; i < std::size(Differences); ++i)
    EXPECT_TRUE(explained[i]) << Differences[i].Date;
  // The list's greatest instants: its ΔT for eclipses; for transits another instant than the
  // least separation seen from the Earth's centre.
  EXPECT_LE(worst[0], 30);
  EXPECT_LE(worst[1], 100);
  std::printf("  greatest instants within %lld s (eclipses) and %lld s (transits) of the list\n",
              static_cast<long long>(worst[0]), static_cast<long long>(worst[1]));
}

}  // namespace
