// The Swiss Ephemeris library (Debian's libswe) reading its files made from JPL's DE431: the
// apparent places of the Sun, the Moon, Mercury and Venus for times as they happen.
#pragma once
#include <optional>
#include <string>

namespace astro {
// Which ephemeris gave the places of a sky.
enum class Ephemeris : int {
  ProgramSeries = 0,    // the program's own series, given UT (the program's own model)
  SeriesInTT = 1,       // the same series given TT: the library has no files or refused here
  SwissFiles = 2,       // the Swiss Ephemeris from its DE431-based files
  SwissAnalytical = 3,  // the Swiss Ephemeris' own analytical theory (Moshier) beyond its files
};

// Geocentric apparent places (light-time, aberration, light deflection), true equator and
// equinox of date, in astronomical units.
struct TPlace {
  long double X = 0, Y = 0, Z = 0;
};
struct TLibraryPlaces {
  Ephemeris Source = Ephemeris::SwissFiles;
  TPlace Sun, Moon, Mercury, Venus;  // Mercury and Venus only when asked for
  long double TrueObliquity = 0;     // radians
  // Greenwich apparent sidereal time (radians, [0, 2 pi)): the Earth's rotation in the same
  // true equator and equinox, at UT; none when not asked for.
  std::optional<long double> GreenwichSidereal;
};

// The places at a TT Julian day with the Earth's rotation at the UT Julian day. Empty where the
// library cannot serve: without its files (the folder missing, empty or unreadable: the
// program then keeps its own series), and wherever it flags an error for a body (beyond all
// its years, a damaged file), so that no such place is ever shown.
// Without `rotation` the sidereal time is left out (a search that measures the bodies alone needs
// none, and it costs a fifth of the places).
std::optional<TLibraryPlaces> LibraryPlaces(long double jdTt, long double jdUt, bool planets,
                                            bool rotation = true);
// The Greenwich apparent sidereal time of LibraryPlaces alone.
std::optional<long double> LibrarySidereal(long double jdTt, long double jdUt);

// The folder of the ephemeris files, for every thread from its next call on; empty: the one
// the installed data packages fill. The library's own environment variable SE_EPHE_PATH, when
// set, wins over both.
void UseEphemerisFolder(const std::string& folder);
}  // namespace astro
