// The commands without a window as the program answers them: German messages and status 2 for
// wrong arguments, status 1 for a write that fails, a closed pipe ended quietly; the map's
// commands on bad input, a file they could not write left out whole.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "commands.h"
#include "map_commands.h"

namespace {

// Runs the command (a table's, or with `map` the map's) with standard output on the descriptor
// `out`; its status and what it said on standard error.
std::pair<std::optional<int>, std::string> Answer(const std::vector<std::string>& arguments,
                                                  int out, bool map = false) {
  std::fflush(stdout);
  const int saved = dup(1);
  dup2(out, 1);
  testing::internal::CaptureStderr();
  const std::optional<int> status = map ? cli::AnswerMapCommand("syzygy", arguments, nullptr)
                                        : cli::AnswerTableCommand("syzygy", arguments);
  const std::string said = testing::internal::GetCapturedStderr();
  std::fflush(stdout);
  std::clearerr(stdout);
  dup2(saved, 1);
  close(saved);
  return {status, said};
}

TEST(Commands, WrongArgumentsWriteErrorsAndClosedPipes) {
  const int null = open("/dev/null", O_WRONLY), full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  EXPECT_EQ(Answer({"--katalog", "1.1.2000"}, null),
            std::make_pair(std::optional<int>(2),
                           std::string("syzygy --katalog: VON und BIS fehlen (Daten wie 1.1.2000 "
                                       "oder 2000-01-01)\n")));
  EXPECT_EQ(Answer({"--katalog", "1.1.2000", "1.1.2001"}, null).first, 0);
  EXPECT_EQ(Answer({"--katalog", "1.1.2000", "1.1.2001"}, full),
            std::make_pair(std::optional<int>(1),
                           std::string("syzygy: Schreibfehler: kein Platz mehr auf dem Gerät\n")));
  int pipe_[2];
  ASSERT_EQ(pipe(pipe_), 0);
  close(pipe_[0]);
  EXPECT_EQ(Answer({"--katalog", "-1999-01-01", "31.12.3000"}, pipe_[1]),
            std::make_pair(std::optional<int>(0), std::string()));
  EXPECT_EQ(Answer({"--karte"}, null).first, std::nullopt);  // not a table: for the caller
  close(pipe_[1]);
  close(full);
  close(null);
}

struct BadMapCall {
  std::vector<std::string> Arguments;
  std::string Said;  // after "syzygy "
};
const BadMapCall BadMapCalls[] = {
    {{"--karte", "2.1.2019", "karte.kml"}, "--karte: kein Ereignis am 2.1.2019 (UT)"},
    {{"--pfad", "6.1.2019"}, "--pfad: keine zentrale Sonnenfinsternis am 6.1.2019 (UT)"},  // partial
    {{"--pfad", "21.1.2019"}, "--pfad: keine zentrale Sonnenfinsternis am 21.1.2019 (UT)"},  // lunar
    {{"--karte", "21.8.2017", "karte.gif"}, "--karte: unbekannte Dateiart „karte.gif“ (.png oder .kml)"},
    {{"--karte", "21.8.2017", "karte.png", "--breite", "255"},
     "--karte: --breite: 256 bis 16384 Pixel erwartet, nicht „255“"},
    {{"--karte", "21.8.2017", "karte.png", "--breite", "16385"},
     "--karte: --breite: 256 bis 16384 Pixel erwartet, nicht „16385“"},
    {{"--karte", "21.8.2017", "karte.png", "--breite"},
     "--karte: --breite ohne Zahl (256 bis 16384 Pixel)"},
    {{"--karte", "21.8.2017", "karte.kml", "--tsv"}, "--karte: unbekannte Angabe „--tsv“"},
    {{"--karte", "21.8.2017", "fehlt/karte.kml"},
     "--karte: fehlt/karte.kml nicht geschrieben: Ordner nicht gefunden"},
    {{"--karte", "21.8.2017", "ordner.kml"},
     "--karte: ordner.kml nicht geschrieben: ein Ordner trägt diesen Namen"},
};

TEST(Commands, MapCommandsOnBadInputSayWhyAndWriteNothing) {
  namespace fs = std::filesystem;
  const fs::path before = fs::current_path();
  const fs::path folder = fs::temp_directory_path() / ("syzygy_map_" + std::to_string(getpid()));
  fs::create_directories(folder / "ordner.kml");
  fs::current_path(folder);
  const int null = open("/dev/null", O_WRONLY);
  for (const BadMapCall& call : BadMapCalls)
    EXPECT_EQ(Answer(call.Arguments, null, true),
              std::make_pair(std::optional<int>(2), "syzygy " + call.Said + "\n"));
  // Nothing was written, not even in part.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  EXPECT_TRUE(fs::is_empty(folder / "ordner.kml"));
  // A path table into a closed pipe ends quietly.
  int pipe_[2];
  ASSERT_EQ(pipe(pipe_), 0);
  close(pipe_[0]);
  EXPECT_EQ(Answer({"--pfad", "21.8.2017", "--tsv"}, pipe_[1], true),
            std::make_pair(std::optional<int>(0), std::string()));
  close(pipe_[1]);
  close(null);
  fs::current_path(before);
  fs::remove_all(folder);
}

}  // namespace
