// Text files read line by line, without any window: City.dat and the title file. A huge or
// binary file is never split as a whole, and every line comes out as UTF-8. Also whether a
// file is there to be read, and where the running program's own file is.
#pragma once
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace text {
struct TLineReader {
  std::string_view Contents;  // the whole file
  std::size_t Position = 0;   // start of the next line
  bool Utf8 = false;          // the file as a whole is valid UTF-8
  bool DecodeEachLine = false;  // each line is UTF-8 when valid, else Latin-1
};

// How the bytes of a file become UTF-8: the file as a whole (one encoding for all lines), or
// each line on its own, for a file that collects lines written by different editors.
enum class LineDecoding { WholeFile, EachLine };

// The whole contents of a plain file (not a folder, pipe or device, which could block or
// never end). False when it cannot be read.
bool ReadPlainFile(const std::string& path, std::string& contents);
// Whether a plain file of this name can be read: a folder, a pipe or a device does not count
// (opening a pipe would wait for a writer, and a device such as /dev/zero never ends).
bool FilePresent(const std::string& path);
// The running program's file (/proc/self/exe); empty when the system does not say.
std::string ExecutablePath();

// Starts reading a file's contents (which must outlive the reader). The file is UTF-8 when it
// is valid UTF-8 as a whole (a leading byte order mark is dropped), otherwise Latin-1; with
// LineDecoding::EachLine each line is so decided on its own (a leading mark is dropped).
TLineReader OpenLines(std::string_view contents,
                      LineDecoding decoding = LineDecoding::WholeFile);
// The next line as UTF-8 (CR LF and LF end a line, a lone CR stays in it; a last line may lack
// its end), cut after maxCharacters characters. False at the end of the file.
bool NextLine(TLineReader& lines, std::string& line,
              std::size_t maxCharacters = std::numeric_limits<std::size_t>::max());
// The number of lines not yet read.
std::size_t LinesLeft(const TLineReader& lines);
}  // namespace text
