#include "catalogue.h"

#include <cmath>

#include "command_options.h"
#include "event_table.h"
#include "event_text.h"
#include "mathe.h"
#include "number_text.h"
#include "phase_names.h"
#include "spans_in_order.h"
#include "text_codec.h"
#include "time_text.h"

namespace report {
using namespace astro;
using search::TEventSummary;
namespace {

// The years are computed in spans of this many days, one span at a time in each thread.
constexpr Second SpanDays = 3653;

std::string Number(long double value, int decimals) {
  return text::PlainNumber(value, 1 + decimals / 10.0L);
}

std::string Optional(const std::optional<long double>& value, int decimals) {
  return value ? Number(*value, decimals) : "";
}

std::string Whole(const std::optional<long double>& value) {
  return value ? std::to_string(std::llround(*value)) : "";
}

TInstant UtOf(const TEventSummary& s) { return TInstant::At(SecondOf(s.GreatestUt)); }
TInstant TtOf(const TEventSummary& s) { return TInstant::At(SecondOf(s.GreatestTt())); }

bool Solar(const TEventSummary& s) {
  return s.Event.Kind == geometry::EventKind::SolarEclipse;
}

// "37.0° N", "87.7° W".
std::string Angle(long double degrees, const char* positive, const char* negative) {
  return Number(std::fabs(degrees), 1) + "° " + (degrees < 0 ? negative : positive);
}

// A piece of the text line with blanks after it up to its column's width (at least two).
std::string Column(const std::string& text, std::size_t width) {
  return text::PaddedText(text + "  ", width);
}

std::string Minutes(const std::optional<long double>& seconds) {
  return Number(*seconds / 60, 1) + " min";
}

std::string TabLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? "\t" : "") + fields[i];
  return line + "\n";
}

}  // namespace

const std::vector<std::string> CatalogueColumns = {
    "datum",          "ereignis",   "typ",          "maximum_ut",           "maximum_tt",
    "delta_t_s",      "lunation",   "saros",        "saros_glied",          "gamma",
    "groesse",        "halbschatten_groesse",       "breite",               "laenge",
    "sonnenhoehe",    "sonnenazimut",               "pfadbreite_km",        "dauer_s",
    "dauer_halbschatten_min",       "dauer_partiell_min",                   "dauer_total_min"};

std::optional<CatalogueRequest> ReadCatalogueRequest(const std::vector<std::string>& arguments,
                                                     std::string& error) {
  CatalogueRequest request;
  std::vector<std::string> dates;
  for (const std::string& a : arguments) {
    if (ReadTableOption(a, request.Tsv, request.Model)) continue;
    if (a.rfind("--", 0) == 0) {
      error = "unbekannte Angabe „" + a + "“";
      return std::nullopt;
    }
    dates.push_back(a);
  }
  if (dates.size() != 2) {
    error = dates.size() > 2 ? "zu viele Angaben"
                             : "VON und BIS fehlen (Daten wie 1.1.2000 oder 2000-01-01)";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < 2; ++i) {
    const std::optional<TCalendarDate> date = DateOfText(dates[i], error);
    if (!date) return std::nullopt;
    (i == 0 ? request.From : request.To) = *date;
  }
  if (const TUtDays days = UtDays(request.From, request.To); days.End <= days.Start) {
    error = "der Anfang liegt nach dem Ende";
    return std::nullopt;
  }
  return request;
}

std::vector<std::string> CatalogueFields(const TEventSummary& s) {
  const bool solar = Solar(s);
  const std::optional<geometry::TGroundPoint>& point = s.GreatestPoint;
  return {
      DateNumbers(UtOf(s).UtDate()),
      geometry::EventKindName(s.Event.Kind),
      EventTypeName(s.Type),
      DateTimeNumbers(UtOf(s)),
      DateTimeNumbers(TtOf(s)),
      Number(s.DeltaT, 1),
      s.Event.Lunation ? std::to_string(*s.Event.Lunation) : "",
      s.Saros ? std::to_string(s.Saros->Series) : "",
      s.Saros ? std::to_string(s.Saros->Member) : "",
      Number(s.Gamma, 4),
      Optional(s.Magnitude, 4),
      Optional(s.PenumbralMagnitude, 4),
      point ? Number(point->Latitude / Degree, 1) : "",
      point ? Number(point->Longitude / Degree, 1) : "",
      solar ? Number(s.SunAltitude, 1) : "",
      solar ? Number(s.SunAzimuth, 1) : "",
      Optional(s.PathWidthKm, 1),
      solar ? Whole(s.CentralSeconds) : Whole(s.TransitSeconds),
      s.PenumbralSeconds ? Number(*s.PenumbralSeconds / 60, 1) : "",
      s.PartialSeconds ? Number(*s.PartialSeconds / 60, 1) : "",
      s.TotalSeconds ? Number(*s.TotalSeconds / 60, 1) : ""};
}

std::string CatalogueTextLine(const TEventSummary& s) {
  const TCalendarDate day = UtOf(s).UtDate();
  std::string line = Column(DateText(day), 20) + Column(geometry::EventKindName(s.Event.Kind), 18) +
                     Column(EventTypeName(s.Type), 15);
  line += Column("Maximum " + UtTimeText(UtOf(s)) + " UT, " +
                     TimeOnDay(SecondOf(s.GreatestTt()), day) + " TT (ΔT " +
                     Number(s.DeltaT, 1) + " s)", 47);
  line += Column(s.Event.Lunation ? "Lunation " + std::to_string(*s.Event.Lunation) : "", 17);
  line += Column(s.Saros ? "Saros " + std::to_string(s.Saros->Series) + "/" +
                               std::to_string(s.Saros->Member)
                         : "",
                 15);
  line += Column("Gamma " + Number(s.Gamma, 4), 15);
  if (s.LeastSeparation) {  // a transit: the planet's least distance from the Sun's centre
    line += Column("kleinster Abstand " + Number(*s.LeastSeparation / Degree * 3600, 1) + "″",
                   29) + "Dauer " + DurationText(std::llround(*s.TransitSeconds));
    return line + "\n";
  }
  if (s.PenumbralMagnitude)
    line += Column("Größe " + Number(*s.Magnitude, 4) + ", Halbschatten " +
                       Number(*s.PenumbralMagnitude, 4), 36);
  else
    line += Column("Größe " + Number(*s.Magnitude, 4), 36);
  if (Solar(s)) {
    const geometry::TGroundPoint& p = *s.GreatestPoint;
    line += Column(Angle(p.Latitude / Degree, "N", "S") + " " +
                       Angle(p.Longitude / Degree, "O", "W") + ", Sonne " +
                       Number(s.SunAltitude, 1) + "° hoch, Azimut " + Number(s.SunAzimuth, 1) +
                       "°",
                   52);
    if (s.PathWidthKm) line += Column("Pfad " + Number(*s.PathWidthKm, 1) + " km", 17);
    if (s.CentralSeconds)
      line += (s.Type == search::EventType::Annular ? "Ringförmigkeit " : "Totalität ") +
              DurationText(std::llround(*s.CentralSeconds));
  } else {
    line += "Dauer: Halbschatten " + Minutes(s.PenumbralSeconds);
    if (s.PartialSeconds) line += ", partiell " + Minutes(s.PartialSeconds);
    if (s.TotalSeconds) line += ", total " + Minutes(s.TotalSeconds);
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line + "\n";
}

std::string SummaryRow(const TEventSummary& s) {
  if (s.TransitSeconds) return "";  // no Saros, no magnitude: the transit's panel is long enough
  std::string row = " ";
  if (s.Saros)
    row += "Saros " + std::to_string(s.Saros->Series) + "/" + std::to_string(s.Saros->Member) +
           ", ";
  row += "Gamma " + Number(s.Gamma, 4);
  if (s.Magnitude) row += ", Größe " + Number(*s.Magnitude, 4);
  return row;
}

bool WriteCatalogue(const CatalogueRequest& request,
                    const std::function<bool(const std::string&)>& write) {
  if (request.Tsv) {
    if (!write(TabLine(CatalogueColumns))) return false;
  } else if (!write("Finsternisse und Durchgänge vom " + DateText(request.From) + " bis " +
                    DateText(request.To) + ", " +
                    (request.Model == TimeModel::Exact ? "Zeiten wie beobachtet"
                                                       : "einfaches Modell ohne ΔT") +
                    "; Maximum nach den Kanons, Zeiten in UT und TT\n")) {
    return false;
  }
  const TUtDays days = UtDays(request.From, request.To);
  const std::vector<Second> bounds = PieceBounds(days.Start, days.End, SpanDays);
  search::TSarosFirsts firsts;
  return WriteSpansInOrder<TEventSummary>(
      bounds.size() - 1, request.Threads,
      [&](std::size_t i) {
        return search::SummariesBetween(bounds[i], bounds[i + 1], request.Model, &firsts);
      },
      [&](const TEventSummary& s) {
        return write(request.Tsv ? TabLine(CatalogueFields(s)) : CatalogueTextLine(s));
      });
}
}  // namespace report
