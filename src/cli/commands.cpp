#include "commands.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <thread>

#include "catalogue.h"
#include "command_options.h"
#include "data_files.h"
#include "event_table.h"
#include "version.h"

#ifndef SYZYGY_VERSION
#define SYZYGY_VERSION "unbekannt"
#endif

namespace cli {
using namespace astro;
using namespace report;
namespace {

TCalendarDate Today() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  return {utc.tm_mday, utc.tm_mon + 1, utc.tm_year + 1900};
}

int Refused(const std::string& program, const std::string& command, const std::string& error) {
  std::fputs((program + " " + command + ": " + error + "\n").c_str(), stderr);
  return 2;
}

// syzygy --ereignisse ...: the table on standard output (its years walked on every core), or a
// German message and status 2.
int RunEventTable(const std::string& program, const std::vector<std::string>& arguments) {
  std::string error;
  const auto lookUp = [](const std::string& name) {
    return places::FindPlace(name, FindDataFile("City.dat"));
  };
  std::optional<EventTableRequest> request =
      ReadEventTableRequest(arguments, Today(), lookUp, error);
  if (!request) return Refused(program, "--ereignisse", error);
  request->Threads = std::max(1u, std::thread::hardware_concurrency());
  StandardOutput out(program);
  WriteEventTable(*request, [&out](const std::string& line) { return out.Write(line); });
  return out.Status();
}

// syzygy --katalog ...: the catalogue, its years computed on every core.
int RunCatalogue(const std::string& program, const std::vector<std::string>& arguments) {
  std::string error;
  std::optional<CatalogueRequest> request = ReadCatalogueRequest(arguments, error);
  if (!request) return Refused(program, "--katalog", error);
  request->Threads = std::max(1u, std::thread::hardware_concurrency());
  StandardOutput out(program);
  WriteCatalogue(*request, [&out](const std::string& line) { return out.Write(line); });
  return out.Status();
}

}  // namespace

StandardOutput::StandardOutput(std::string program) : program_(std::move(program)) {
  std::signal(SIGPIPE, SIG_IGN);  // a closed pipe is a failed write, not the end
}

bool StandardOutput::Write(const std::string& text) {
  if (failed_) return false;
  errno = 0;
  if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return true;
  failed_ = true;
  if (errno != EPIPE) {
    status_ = 1;
    std::fputs((program_ + ": Schreibfehler: " + WriteErrorText(errno) + "\n").c_str(), stderr);
  }
  return false;
}

std::string WriteErrorText(int error) {
  switch (error) {
    case ENOSPC: return "kein Platz mehr auf dem Gerät";
    case EDQUOT: return "Speicherkontingent erschöpft";
    case EIO: return "Ein-/Ausgabefehler";
    case EBADF: return "die Ausgabe ist nicht geöffnet";
    case EFBIG: return "die Datei ist zu groß";
    case ENOENT:
    case ENOTDIR: return "Ordner nicht gefunden";
    case EACCES:
    case EPERM:
    case EROFS: return "keine Schreibrechte im Ordner";
    case EISDIR: return "ein Ordner trägt diesen Namen";
    default: return "Fehler " + std::to_string(error);
  }
}

std::string VersionText(const std::string& program) {
  return program + " " SYZYGY_VERSION " (Version: " + VersionDate + ")\n";
}

std::string UsageText(const std::string& program, bool window) {
  std::string text =
      "Aufruf: " + program + " [--help | --version]\n"
      "       " + program + " --ereignisse ORT [VON [BIS]] [--tsv] [--modell=exakt|original]\n"
      "                [--zeit=ut]\n"
      "       " + program + " --katalog VON BIS [--tsv] [--modell=exakt|original]\n"
      "       " + program + " --karte DATUM DATEI [--breite PIXEL] [--modell=exakt|original]\n"
      "       " + program + " --pfad DATUM [--tsv] [--modell=exakt|original]\n"
      "\n";
  static const char* const withWindow =
      "Zeigt Sonnen- und Mondfinsternisse und Durchgänge von Merkur und Venus, wie sie zu\n"
      "einem gewählten Zeitpunkt vom Erdmittelpunkt oder von einem Ort auf der Erde aus zu\n"
      "sehen sind, auf einem Vollbild. Nach dem Titelbild fragt das Programm nach dem\n"
      "Ereignis, dem Zeitpunkt und dem Beobachtungsort. Die Zeiten sind wie beobachtet\n"
      "(Weltzeit UT, mit ΔT); die Taste t schaltet auf das einfache Modell des Programms.\n";
  static const char* const tablesAlone =
      "Schreibt Tabellen der Sonnen- und Mondfinsternisse und der Durchgänge von Merkur\n"
      "und Venus (dieses Programm ist ohne Fenster gebaut). Die Zeiten sind wie\n"
      "beobachtet (Weltzeit UT, mit ΔT), mit --modell=original die des einfachen Modells.\n";
  text += window ? withWindow : tablesAlone;
  text +=
      "Daten vor dem 15.10.1582 sind julianisch, Jahre vor 1000 stehen mit \"n. Chr.\" oder\n"
      "\"v. Chr.\" (eingegeben wird das astronomische Jahr: -584 ist 585 v. Chr.).\n"
      "Höhen über dem Horizont sind scheinbare, mit der Refraktion.\n"
      "\n"
      "Angaben:\n";
  for (const CommandOption& o : CommandOptions) {
    std::string meaning = "      " + std::string(o.Meaning);
    for (std::size_t at = 0; (at = meaning.find('\n', at)) != std::string::npos; at += 7)
      meaning.replace(at, 1, "\n      ");
    text += "  " + OptionUsage(o) + "\n" + meaning + "\n";
  }
  return text;
}

std::string FolderLines(const std::vector<std::string>& folders) {
  std::string lines;
  for (const std::string& folder : folders)
    lines += folder.empty() ? "  im Arbeitsverzeichnis\n" : "  in " + folder + "/\n";
  return lines;
}

std::optional<int> AnswerTableCommand(const std::string& program,
                                      const std::vector<std::string>& arguments) {
  if (arguments.empty()) return std::nullopt;
  const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
  if (arguments[0] == "--ereignisse") return RunEventTable(program, rest);
  if (arguments[0] == "--katalog") return RunCatalogue(program, rest);
  return std::nullopt;
}

}  // namespace cli
