#include "event_table.h"

#include <cmath>

#include "command_options.h"
#include "event_text.h"
#include "local_time.h"
#include "local_eclipse.h"
#include "number_text.h"
#include "phase_names.h"
#include "spans_in_order.h"
#include "scene.h"
#include "text_codec.h"
#include "time_text.h"
#include "visible_events.h"

namespace report {
using namespace astro;
using namespace geometry;
using search::Second;
namespace {

// With more than one thread the span is walked in pieces of this many days (ten years).
constexpr Second PieceDays = 3653;

constexpr int32_t YearsAhead = 10;  // the default span of a table, years

// The whole numbers of a text split at `separator`; nothing unless each part is one.
std::optional<std::vector<int32_t>> Numbers(const std::string& text, char separator,
                                            std::size_t count) {
  std::vector<int32_t> numbers;
  std::size_t start = 0;
  // A year may carry a minus: in "-500-01-01" the first separator is the sign.
  const bool leadingMinus = separator == '-' && !text.empty() && text[0] == '-';
  if (leadingMinus) start = 1;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t end = i + 1 < count ? text.find(separator, start) : text.size();
    if (end == std::string::npos || end == start) return std::nullopt;
    int32_t value = 0, position = 0;
    text::TextToInteger(text.substr(start, end - start), value, position);
    if (position != 0) return std::nullopt;
    numbers.push_back(value);
    start = end + 1;
  }
  if (leadingMinus) numbers[0] = -numbers[0];
  return numbers;
}

// One time of a row: its label, second and the altitude of the Sun (or the Moon) there.
struct Timed {
  std::string Label;
  std::optional<Second> At;
  long double Altitude = 0;
  bool HasAltitude = true;
};

// The fields of one row. Solar eclipses and transits fill the contacts seen at the place (1st,
// 2nd, greatest, 3rd, 4th) and the Sun's rising or setting, transits also the geocentric
// contacts I to IV of the tables of transits; lunar eclipses fill their own seven phases and
// the Moon's rising or setting.
struct Row {
  TCalendarDate Day;  // the UT date the row is shown under
  EventKind Kind = EventKind::None;
  std::string Phase, Magnitude, Obscuration;
  std::optional<Second> Central;  // the 2nd to the 3rd contact (lunar: totality)
  std::string CentralName;        // what that time is called
  std::string CentralNote;        // where it is not seen whole
  std::optional<Second> Whole;    // the 1st to the 4th contact
  std::vector<Timed> Contacts = std::vector<Timed>(5);
  std::optional<Second> Sunrise, Sunset;
  std::vector<Timed> Geocentric = std::vector<Timed>(5, Timed{"", std::nullopt, 0, false});
  std::vector<Timed> Lunar = std::vector<Timed>(7);
  std::optional<Second> Moonrise, Moonset;
};

Row SolarRow(const search::TFoundEvent& event, const search::TLocalEclipse& local) {
  Row row;
  row.Kind = event.Kind;
  row.Phase = SeenPhaseName(event.Kind, local.Phase);
  if (event.Kind == EventKind::SolarEclipse) {  // a planet's disc is too small for these
    row.Magnitude = MagnitudeText(local.Magnitude);
    row.Obscuration = ObscurationPercentText(local.Obscuration);
  }
  static const char* const labels[] = {"1. Kontakt", "2. Kontakt", "Maximum", "3. Kontakt",
                                       "4. Kontakt"};
  const int slot[] = {2, 0, 1, 3, 4};  // by contact number: 0 is the greatest phase
  for (int i = 0; i < 5; ++i) row.Contacts[i].Label = labels[i];
  for (const search::TSiteContact& c : local.Contacts)
    row.Contacts[slot[c.Number]] = {labels[slot[c.Number]], c.At, c.SunAltitude};
  if (local.CentralSeconds > 0) {
    row.Central = local.CentralSeconds;
    row.CentralName = CentralPhaseName(event.Kind, local.CentralPhase);
    // A central phase the Sun's horizon cuts is not shown as if it were seen.
    const bool beginsUp = !local.Contacts[1].SunBelowHorizon;
    const bool endsUp = !local.Contacts[3].SunBelowHorizon;
    if (!beginsUp && !endsUp && local.Phase != local.CentralPhase)
      row.CentralNote = "unter dem Horizont";
    else if (!beginsUp || !endsUp)
      row.CentralNote = "teils unter dem Horizont";
  }
  row.Whole = local.Contacts.back().At - local.Contacts.front().At;
  row.Sunrise = local.Sunrise, row.Sunset = local.Sunset;
  if (IsTransit(event.Kind)) {
    static const char* const geocentric[] = {"I", "II", "Maximum", "III", "IV"};
    const std::vector<search::TSiteContact> centre = search::CentreContacts(event);
    for (int i = 0; i < 5; ++i) row.Geocentric[i].Label = geocentric[i];
    for (const search::TSiteContact& c : centre)
      row.Geocentric[slot[c.Number]].At = c.At;
  }
  row.Day = TInstant::At(local.StrongestSeen).UtDate();
  return row;
}

Row LunarRow(const search::TFoundEvent& event, const search::TLocalLunarEclipse& local,
             const search::TEarthContacts& earth) {
  Row row;
  row.Kind = event.Kind;
  row.Phase = LunarPhaseName(event.Phase);
  if (earth.TotalBegin && earth.TotalEnd) {
    row.Central = *earth.TotalEnd - *earth.TotalBegin;
    row.CentralName = "Totalität";
  }
  for (int i = 0; i < 7; ++i)
    row.Lunar[i].Label = LunarContactLabel(static_cast<search::LunarContact>(i));
  for (const search::TLunarContact& c : local.Contacts) {
    Timed& t = row.Lunar[static_cast<int>(c.Which)];
    t.At = c.At;
    t.Altitude = c.MoonAltitude;
  }
  row.Moonrise = local.Moonrise, row.Moonset = local.Moonset;
  row.Day = TInstant::At(event.Greatest).UtDate();
  return row;
}

// The row of an event seen from the site; none where it is not seen there.
std::optional<Row> RowSeen(const search::TFoundEvent& event, const TObserverCoordinates& site) {
  if (event.Kind == EventKind::LunarEclipse) {
    if (!search::FirstMoonUp(event, site)) return std::nullopt;
    const search::TEarthContacts earth = search::EarthContacts(event);
    return LunarRow(event, search::LocalLunarEclipse(earth, site), earth);
  }
  const search::TLocalEclipse local = search::LocalEclipse(event, site);
  if (!local.Visible) return std::nullopt;
  return SolarRow(event, local);
}

std::string Altitude(long double degrees) { return text::PlainNumber(degrees, 1.1L); }

std::string TsvTime(const std::optional<Second>& s) {
  return s ? DateTimeNumbers(TInstant::At(*s)) : "";
}

std::string TsvSeconds(const std::optional<Second>& s) { return s ? std::to_string(*s) : ""; }

// The clock at the place beside UT, when the request wants it and the place has one.
std::optional<places::LocalClock> LocalClockOf(const EventTableRequest& request, Second s) {
  if (!request.LocalTimes) return std::nullopt;
  places::LocalClock clock =
      places::LocalTimeAt(s, request.Place.TimeZone, request.Place.Longitude);
  if (clock.Basis == places::ClockBasis::UniversalTime) return std::nullopt;
  return clock;
}

std::string TsvLine(const Row& row, const EventTableRequest& request) {
  std::string line = DateNumbers(row.Day) + "\t" + EventKindName(row.Kind) + "\t" + row.Phase + "\t" +
                     row.Magnitude + "\t" + row.Obscuration + "\t" + TsvSeconds(row.Central);
  auto add = [&line](const std::string& field) { line += "\t" + field; };
  auto addTimes = [&](const std::vector<Timed>& times, std::size_t skip) {
    for (std::size_t i = 0; i < times.size(); ++i) {
      if (i == skip) continue;
      add(TsvTime(times[i].At));
      if (times[i].HasAltitude) add(times[i].At ? Altitude(times[i].Altitude) : "");
    }
  };
  // The greatest phase of a lunar eclipse stands in the columns of the solar one's.
  std::vector<Timed> contacts = row.Contacts;
  if (row.Lunar[3].At) contacts[2] = row.Lunar[3];
  addTimes(contacts, 5);
  add(TsvTime(row.Sunrise));
  add(TsvTime(row.Sunset));
  add(TsvSeconds(row.Whole));
  addTimes(row.Geocentric, 5);
  addTimes(row.Lunar, 3);
  add(TsvTime(row.Moonrise));
  add(TsvTime(row.Moonset));
  // The place as it is used, and its clock at the row's greatest instant.
  add(places::PlaceText(request.Place));
  add(text::PlainNumber(request.Place.Latitude, 1.4L));
  add(text::PlainNumber(request.Place.Longitude, 1.4L));
  if (request.LocalTimes) {
    const Second greatest = (row.Lunar[3].At ? row.Lunar[3] : row.Contacts[2]).At.value_or(0);
    const std::optional<places::LocalClock> clock = LocalClockOf(request, greatest);
    add(clock ? request.Place.TimeZone : "");
    add(clock ? clock->Abbreviation : "");
    add(clock ? std::to_string(clock->OffsetSeconds) : "");
  }
  return line + "\n";
}

// A column of the text table: the text and at least two blanks after it, up to `width`.
std::string Column(const std::string& text, std::size_t width) {
  return text::PaddedText(text + "  ", width);
}

std::string TextLine(const Row& row, const EventTableRequest& request) {
  // A time in UT, with the clock at the place and an altitude in brackets after it:
  // "17:36:47 (19:36:47 MESZ, 17.7°)".
  auto time = [&](Second s, std::optional<long double> altitude = std::nullopt) {
    std::vector<std::string> notes;
    if (const std::optional<places::LocalClock> clock = LocalClockOf(request, s))
      notes.push_back((clock->OtherDate ? DateText(clock->Date) + " " : "") +
                      places::LocalClockText(*clock));
    if (altitude) notes.push_back(Altitude(*altitude) + "°");
    std::string text = TimeOnDay(s, row.Day);
    for (std::size_t i = 0; i < notes.size(); ++i) text += (i ? ", " : " (") + notes[i];
    return notes.empty() ? text : text + ")";
  };
  std::string line = Column(DateText(row.Day), 12) + Column(EventKindName(row.Kind), 18) + Column(row.Phase, 20);
  line += row.Magnitude.empty() ? std::string(29, ' ')
                                : "Größe " + Column(row.Magnitude, 7) + "Bedeckung " +
                                      text::PaddedText(row.Obscuration + " %", 8);
  if (row.Central) {
    line += "  " + row.CentralName + " " + DurationText(*row.Central);
    if (!row.CentralNote.empty()) line += " (" + row.CentralNote + ")";
  }
  if (row.Whole && IsTransit(row.Kind)) line += "  Durchgang " + DurationText(*row.Whole);
  auto addTimes = [&](const std::vector<Timed>& times) {
    for (const Timed& t : times) {
      if (!t.At) continue;
      line += "  " + t.Label + " " +
              time(*t.At, t.HasAltitude ? std::optional<long double>(t.Altitude) : std::nullopt);
    }
  };
  addTimes(row.Contacts);
  if (row.Sunrise) line += "  Sonnenaufgang " + time(*row.Sunrise);
  if (row.Sunset) line += "  Sonnenuntergang " + time(*row.Sunset);
  if (row.Geocentric[0].At) {
    line += "  geozentrisch:";
    addTimes(row.Geocentric);
  }
  addTimes(row.Lunar);
  if (row.Moonrise) line += "  Mondaufgang " + time(*row.Moonrise);
  if (row.Moonset) line += "  Monduntergang " + time(*row.Moonset);
  return line + "\n";
}

}  // namespace

std::optional<TObserverCoordinates> CoordinatesOfText(const std::string& text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos)
    return std::nullopt;
  long double latitude = 0, longitude = 0;
  int32_t p1 = 0, p2 = 0;
  text::TextToFloat(text.substr(0, comma), latitude, p1);
  text::TextToFloat(text.substr(comma + 1), longitude, p2);
  if (p1 != 0 || p2 != 0 || comma == 0 || comma + 1 == text.size()) return std::nullopt;
  if (!(latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 180))
    return std::nullopt;
  return TObserverCoordinates{longitude * Degree, latitude * Degree};
}

std::optional<TCalendarDate> DateOfText(const std::string& text, std::string& why) {
  std::optional<std::vector<int32_t>> n;
  TCalendarDate date;
  std::string yearText;
  if (text.find('.') != std::string::npos) {
    n = Numbers(text, '.', 3);
    if (n) date = {(*n)[0], (*n)[1], (*n)[2]}, yearText = text.substr(text.rfind('.') + 1);
  } else {
    n = Numbers(text, '-', 3);
    if (n) date = {(*n)[2], (*n)[1], (*n)[0]}, yearText = text.substr(0, text.find('-', 1));
  }
  why = "kein Datum der Jahre " + std::to_string(MinYear) + " bis " + std::to_string(MaxYear) +
        ": „" + text + "“ (erwartet wie 12.8.2026 oder 2026-08-12)";
  if (!n || date.Year < MinYear || date.Year > MaxYear || !DateExists(date)) return std::nullopt;
  if (ShortYear(yearText)) {
    why = "das Jahr in „" + text + "“ hat weniger als drei Ziffern: " + ShortYearReason(yearText);
    return std::nullopt;
  }
  why.clear();
  return date;
}

std::optional<places::Place> PlaceOfText(const std::string& text, const PlaceLookUp& lookUp,
                                         std::string& error) {
  if (const std::optional<TObserverCoordinates> site = CoordinatesOfText(text))
    return places::PlaceAt(site->Latitude / Degree, site->Longitude / Degree);
  const places::PlaceMatches found = lookUp(text);
  if (found.Candidates.size() == 1) return found.Candidates.front();
  if (found.Candidates.empty()) {
    error = "unbekannter Ort „" + text +
            "“ (ein Name aus City.dat oder einer der Orte der Welt, oder Breite,Länge in Grad)";
    return std::nullopt;
  }
  error = "mehrere Orte heißen „" + text + "“:";
  for (const places::Place& p : found.Candidates) error += "\n  " + places::CandidateText(p);
  error += "\n(genauer etwa mit „" + text + ", DE“ für das Land oder „" + text +
           " (Region)“)";
  return std::nullopt;
}

std::optional<EventTableRequest> ReadEventTableRequest(
    const std::vector<std::string>& arguments, const TCalendarDate& today,
    const PlaceLookUp& lookUp, std::string& error) {
  EventTableRequest request;
  std::vector<std::string> positional;
  for (const std::string& a : arguments) {
    if (ReadTableOption(a, request.Tsv, request.Model)) continue;
    if (a == "--zeit=ut") {
      request.LocalTimes = false;
    } else if (a.rfind("--", 0) == 0) {
      error = "unbekannte Angabe „" + a + "“";
      return std::nullopt;
    } else {
      positional.push_back(a);
    }
  }
  if (positional.empty() || positional.size() > 3) {
    error = positional.empty() ? "der Ort fehlt" : "zu viele Angaben";
    return std::nullopt;
  }
  const std::optional<places::Place> place = PlaceOfText(positional[0], lookUp, error);
  if (!place) return std::nullopt;
  request.Place = *place;
  request.Site = {place->Longitude * Degree, place->Latitude * Degree};
  request.From = today;
  for (std::size_t i = 1; i < positional.size(); ++i) {
    const std::optional<TCalendarDate> date = DateOfText(positional[i], error);
    if (!date) return std::nullopt;
    (i == 1 ? request.From : request.To) = *date;
  }
  if (positional.size() < 3) {
    // Ten years on, the same day (28 February for 29 February), within the years.
    request.To = request.From;
    request.To.Year = std::min<int32_t>(MaxYear, request.From.Year + YearsAhead);
    if (!DateExists(request.To)) request.To.Day = 28;
  }
  if (const TUtDays days = UtDays(request.From, request.To); days.End <= days.Start) {
    error = "der Anfang liegt nach dem Ende";
    return std::nullopt;
  }
  return request;
}

bool WriteEventTable(const EventTableRequest& request,
                     const std::function<bool(const std::string&)>& write) {
  if (request.Tsv) {
    if (!write("datum\tereignis\tphase\tgroesse\tbedeckung\tdauer_s\tkontakt1\thoehe1\t"
               "kontakt2\thoehe2\tmaximum\thoehe_max\tkontakt3\thoehe3\tkontakt4\thoehe4\t"
               "sonnenaufgang\tsonnenuntergang\tdauer_gesamt_s\tgeo_kontakt1\tgeo_kontakt2\t"
               "geo_maximum\tgeo_kontakt3\tgeo_kontakt4\thalbschatten_beginn\thoehe_p1\t"
               "kernschatten_beginn\thoehe_u1\ttotal_beginn\thoehe_u2\ttotal_ende\thoehe_u3\t"
               "kernschatten_ende\thoehe_u4\thalbschatten_ende\thoehe_p4\tmondaufgang\t"
               "monduntergang\tort\tbreite\tlaenge" +
               std::string(request.LocalTimes ? "\tzeitzone\tzonenkuerzel\tutc_offset_s" : "") +
               "\n"))
      return false;
  } else {
    const std::string zone = request.LocalTimes && !request.Place.TimeZone.empty()
                                 ? ", Zeitzone " + request.Place.TimeZone +
                                       " (Ortszeit in Klammern)"
                                 : "";
    if (!write("Ort: " + places::PlaceText(request.Place) + zone + "; Zeiten in UT\n"))
      return false;
  }
  const auto [start, end] = UtDays(request.From, request.To);
  // One thread walks the span whole; more walk pieces of it, each piece holding the events
  // that begin in it (the first also the one in progress at its start).
  const std::vector<Second> bounds =
      request.Threads > 1 ? PieceBounds(start, end, PieceDays) : std::vector<Second>{start, end};
  return WriteSpansInOrder<Row>(
      bounds.size() - 1, request.Threads,
      [&](std::size_t i) {
        std::vector<Row> rows;
        search::WalkEvents(bounds[i], +1, request.Model, bounds[i + 1] - 1,
                           [&](const search::TFoundEvent& event) {
                             if (i > 0 && event.Begin < bounds[i]) return true;
                             if (std::optional<Row> row = RowSeen(event, request.Site))
                               rows.push_back(std::move(*row));
                             return true;
                           });
        return rows;
      },
      [&](const Row& row) {
        return write(request.Tsv ? TsvLine(row, request) : TextLine(row, request));
      });
}

}  // namespace report
