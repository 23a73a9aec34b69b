#include "map_commands.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include "command_options.h"
#include "commands.h"
#include "event_search.h"
#include "event_table.h"
#include "event_text.h"
#include "kml.h"
#include "path_table.h"
#include "time_text.h"

namespace cli {
using namespace astro;
using namespace report;
namespace {

// The options of --karte and --pfad: the date, the other words, --tsv, --breite and --modell.
struct MapRequest {
  std::optional<TCalendarDate> Day;
  std::vector<std::string> Words;
  bool Tsv = false;
  int WidthPx = 2048;
  TimeModel Model = TimeModel::Exact;
};
constexpr int LeastWidthPx = 256, GreatestWidthPx = 16384;

std::optional<MapRequest> ReadMapRequest(const std::vector<std::string>& arguments,
                                         bool pathTable, std::string& why) {
  MapRequest request;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    bool tsv = false;
    if (ReadTableOption(a, tsv, request.Model) && (!tsv || pathTable)) {
      request.Tsv = request.Tsv || tsv;
    } else if (a == "--breite" && !pathTable) {
      const std::string range =
          std::to_string(LeastWidthPx) + " bis " + std::to_string(GreatestWidthPx) + " Pixel";
      if (i + 1 >= arguments.size()) return why = "--breite ohne Zahl (" + range + ")", std::nullopt;
      const std::string& n = arguments[++i];
      char* end = nullptr;
      const long width = std::strtol(n.c_str(), &end, 10);
      if (n.empty() || *end || width < LeastWidthPx || width > GreatestWidthPx)
        return why = "--breite: " + range + " erwartet, nicht „" + n + "“", std::nullopt;
      request.WidthPx = static_cast<int>(width);
    } else if (a.rfind("--", 0) == 0) {
      return why = "unbekannte Angabe „" + a + "“", std::nullopt;
    } else if (!request.Day) {
      request.Day = DateOfText(a, why);
      if (!request.Day) return std::nullopt;
    } else {
      request.Words.push_back(a);
    }
  }
  if (!request.Day) return why = "das Datum fehlt", std::nullopt;
  return request;
}

// The event whose greatest instant falls on the UT day.
std::optional<search::TFoundEvent> EventOfDay(const TCalendarDate& day, TimeModel model) {
  const auto [start, end] = report::UtDays(day, day);
  Second from = start - 86400;
  for (int i = 0; i < 8; ++i) {
    const search::TSearchResult found = search::NextEvent(from, model);
    if (!found.Event || found.Event->Begin >= end) break;
    if (found.Event->Greatest >= start && found.Event->Greatest < end) return found.Event;
    from = found.Event->Begin;
  }
  return std::nullopt;
}

int Refused(const std::string& program, const std::string& command, const std::string& why) {
  std::fputs((program + " " + command + ": " + why + "\n").c_str(), stderr);
  return 2;
}

bool EndsWith(const std::string& name, const std::string& ending) {
  if (name.size() < ending.size()) return false;
  std::string tail = name.substr(name.size() - ending.size());
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ending;
}

// syzygy --karte DATUM DATEI [--breite PIXEL] [--modell=...]: the map of the day's event.
int RunMapFile(const std::string& program, const std::vector<std::string>& arguments,
               const MapPngPainter& paintPng) {
  std::string why;
  const std::optional<MapRequest> request = ReadMapRequest(arguments, false, why);
  if (!request) return Refused(program, "--karte", why);
  if (request->Words.empty()) return Refused(program, "--karte", "die Datei fehlt");
  if (request->Words.size() > 1)
    return Refused(program, "--karte", "unbekannte Angabe „" + request->Words[1] + "“");
  const std::string& name = request->Words[0];
  const bool png = EndsWith(name, ".png"), kml = EndsWith(name, ".kml");
  if (!png && !kml)
    return Refused(program, "--karte", "unbekannte Dateiart „" + name + "“ (.png oder .kml)");
  if (png && !paintPng)
    return Refused(program, "--karte",
                   "PNG-Karten zeichnet nur das Programm mit Fenster; .kml geht auch hier");
  const std::optional<search::TFoundEvent> event = EventOfDay(*request->Day, request->Model);
  if (!event)
    return Refused(program, "--karte", "kein Ereignis am " + DateText(*request->Day) + " (UT)");
  const map::EventMap eventMap = map::MapOfEvent(*event);
  const geometry::TScene scene =
      geometry::SceneAt(TInstant::At(event->Greatest), {}, false, request->Model);
  std::string heading = geometry::EventTextRows(scene.Event, scene.Sky, {}).front().Text;
  heading.erase(0, heading.find_first_not_of(' '));
  const std::string title = heading + ", " + ContactTimeText(event->Greatest);
  const bool written =
      kml ? WriteWholeFile(name, map::KmlDocument(eventMap, title), why)
          : paintPng({&eventMap, &scene, event->Greatest, title, request->WidthPx, name}, why);
  if (!written) return Refused(program, "--karte", name + " nicht geschrieben: " + why);
  return 0;
}

// syzygy --pfad DATUM [--tsv] [--modell=...]: the path table of the day's central eclipse.
int RunPathTable(const std::string& program, const std::vector<std::string>& arguments) {
  std::string why;
  const std::optional<MapRequest> request = ReadMapRequest(arguments, true, why);
  if (!request) return Refused(program, "--pfad", why);
  if (!request->Words.empty())
    return Refused(program, "--pfad", "unbekannte Angabe „" + request->Words[0] + "“");
  const std::optional<search::TFoundEvent> event = EventOfDay(*request->Day, request->Model);
  std::vector<map::PathRow> rows;
  if (event && event->Kind == geometry::EventKind::SolarEclipse)
    rows = map::PathTable(map::MapOfEvent(*event));
  if (rows.empty())
    return Refused(program, "--pfad",
                   "keine zentrale Sonnenfinsternis am " + DateText(*request->Day) + " (UT)");
  StandardOutput out(program);
  out.Write(request->Tsv ? map::PathTsvHeader() : map::PathTextHeader());
  for (const map::PathRow& row : rows)
    if (!out.Write(request->Tsv ? map::PathTsvLine(row) : map::PathTextLine(row))) break;
  return out.Status();
}
}  // namespace

bool WriteWholeFile(const std::string& name, const std::string& text, std::string& why) {
  const std::string temporary = name + ".part" + std::to_string(getpid());
  {
    std::ofstream file(temporary, std::ios::binary);
    if (file) file << text;
    if (!file || !file.flush()) {
      why = WriteErrorText(errno);
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), name.c_str()) != 0) {
    why = WriteErrorText(errno);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

std::optional<int> AnswerMapCommand(const std::string& program,
                                    const std::vector<std::string>& arguments,
                                    const MapPngPainter& paintPng) {
  if (arguments.empty()) return std::nullopt;
  const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
  if (arguments[0] == "--karte") return RunMapFile(program, rest, paintPng);
  if (arguments[0] == "--pfad") return RunPathTable(program, rest);
  return std::nullopt;
}

}  // namespace cli
