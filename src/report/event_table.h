// The table of the events seen from a place, for worksheets and scripts, without a window:
//   syzygy --ereignisse PLACE [FROM [TO]] [--tsv] [--modell=exakt|original] [--zeit=ut]
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "astr_rout.h"
#include "instant.h"
#include "place.h"
#include "vectors.h"

namespace report {
struct EventTableRequest {
  places::Place Place;                  // as found: name, country, coordinates, time zone
  geometry::TObserverCoordinates Site;  // its coordinates in radians
  astro::TCalendarDate From, To;  // both days included
  bool Tsv = false;
  astro::TimeModel Model = astro::TimeModel::Exact;  // tables are compared with published ones
  bool LocalTimes = true;  // the place's clock beside UT (--zeit=ut: UT alone)
  // Threads that walk the span (the rows are written in time order whatever the number).
  unsigned Threads = 1;
};

// How a name is looked up: City.dat, then the towns of the world (places::FindPlace).
using PlaceLookUp = std::function<places::PlaceMatches(const std::string&)>;
// A place typed on the command line: "latitude,longitude" (degrees, north and east positive;
// the zone of the nearest town) or a name. Nothing, and the German reason in `error`, when it
// is found nowhere or more than one place has that name (the reason lists them).
std::optional<places::Place> PlaceOfText(const std::string& text, const PlaceLookUp& lookUp,
                                         std::string& error);

// A place typed as "latitude,longitude" (degrees, north and east positive).
std::optional<geometry::TObserverCoordinates> CoordinatesOfText(const std::string& text);
// A date typed as "12.8.2026" or "2026-08-12" (years -9999 to 9999, the date must exist, a year
// of one or two digits is refused: "12.8.26" is no date of the year 26 unless written 0026);
// `why` says what is wrong.
std::optional<astro::TCalendarDate> DateOfText(const std::string& text, std::string& why);

// Reads the arguments after "--ereignisse". A place that is no pair of coordinates is looked up
// by `lookUp`; FROM is `today` and TO ten years on unless given. Nothing, and the German reason
// in `error`, when the arguments are wrong.
std::optional<EventTableRequest> ReadEventTableRequest(
    const std::vector<std::string>& arguments, const astro::TCalendarDate& today,
    const PlaceLookUp& lookUp, std::string& error);

// Writes the table line by line (a header line first for TSV); stops, false, when `write`
// fails (a closed pipe).
bool WriteEventTable(const EventTableRequest& request,
                     const std::function<bool(const std::string&)>& write);
}  // namespace report
