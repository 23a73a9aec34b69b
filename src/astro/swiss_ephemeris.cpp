#include "swiss_ephemeris.h"

#include <swephexp.h>

#include <atomic>
#include <mutex>
#include <utility>

#include "constants.h"

namespace astro {
namespace {

// The library keeps its state per thread: Debian builds it with thread-local storage (its
// sweodef.h makes TLS __thread, and libswe.so.2.0 carries a TLS segment of 35 kB: the folder,
// the open files, the caches). Two threads may call it at once, but each opens its own files
// and must be given the folder itself. So the folder chosen here is shared, and each thread
// hands it to its library on its next call.
std::mutex folderMutex;
std::string folder;  // guarded by folderMutex; empty: the installed one
std::atomic<int> folderVersion{0};

struct TThreadState {
  int Version = -1;  // of the folder this thread's library was given
  bool FilesFound = false;
  // The library keeps the files a thread opened open after the thread ends (two descriptors
  // lost per thread): they are closed with it. Its own thread-local data outlives this.
  ~TThreadState() {
    if (Version >= 0) swe_close();
  }
};
thread_local TThreadState threadState;

// Apparent places (the library's default), true equator and equinox of date, rectangular.
constexpr int32 PlaceFlags = SEFLG_SWIEPH | SEFLG_EQUATORIAL | SEFLG_XYZ;
constexpr double J2000 = 2451545.0;

// One body's place and the ephemeris the library took for it; nothing where it flagged an
// error. Where a file is missing it falls back to its analytical theory by itself.
std::optional<Ephemeris> Place(double jdTt, int body, TPlace& place) {
  double x[6];
  char error[AS_MAXCH];
  const int32 used = swe_calc(jdTt, body, PlaceFlags, x, error);
  if (used < 0) return std::nullopt;
  place = {x[0], x[1], x[2]};
  return (used & SEFLG_SWIEPH) ? Ephemeris::SwissFiles : Ephemeris::SwissAnalytical;
}

// Gives this thread's library the folder chosen last and finds out whether its files are
// there: those of the basic data package (1800 to 2400, on which the Debian package depends)
// serve J2000.0 for the Sun and the Moon.
bool FilesFound() {
  const int version = folderVersion.load();
  if (threadState.Version == version) return threadState.FilesFound;
  std::string path;
  {
    const std::lock_guard<std::mutex> lock(folderMutex);
    path = folder.empty() ? SYZYGY_EPHEMERIS_DIR : folder;
  }
  swe_set_ephe_path(path.c_str());
  TPlace probe;
  threadState.FilesFound = Place(J2000, SE_SUN, probe) == Ephemeris::SwissFiles &&
                           Place(J2000, SE_MOON, probe) == Ephemeris::SwissFiles;
  threadState.Version = version;
  return threadState.FilesFound;
}

// The true obliquity and the nutation in longitude of the date (kept from a call for the bodies
// at the same date).
bool Nutation(long double jdTt, double (&nutation)[6]) {
  char error[AS_MAXCH];
  return swe_calc(static_cast<double>(jdTt), SE_ECL_NUT, 0, nutation, error) >= 0;
}

// The apparent sidereal time: the mean one plus the equation of the equinoxes.
long double Sidereal(long double jdUt, const double (&nutation)[6]) {
  const double hours = swe_sidtime0(static_cast<double>(jdUt), nutation[0], nutation[2]);
  return hours * (Pi / 12);
}

}  // namespace

std::optional<TLibraryPlaces> LibraryPlaces(long double jdTt, long double jdUt, bool planets,
                                            bool rotation) {
  if (!FilesFound()) return std::nullopt;
  TLibraryPlaces p;
  const std::pair<int, TPlace*> bodies[] = {
      {SE_SUN, &p.Sun}, {SE_MOON, &p.Moon}, {SE_MERCURY, &p.Mercury}, {SE_VENUS, &p.Venus}};
  for (int i = 0; i < (planets ? 4 : 2); ++i) {
    const std::optional<Ephemeris> used = Place(static_cast<double>(jdTt), bodies[i].first,
                                                *bodies[i].second);
    if (!used) return std::nullopt;
    if (*used == Ephemeris::SwissAnalytical) p.Source = Ephemeris::SwissAnalytical;
  }
  double nutation[6];
  if (!Nutation(jdTt, nutation)) return std::nullopt;
  p.TrueObliquity = nutation[0] * Degree;
  if (rotation) p.GreenwichSidereal = Sidereal(jdUt, nutation);
  return p;
}

std::optional<long double> LibrarySidereal(long double jdTt, long double jdUt) {
  double nutation[6];
  if (!FilesFound() || !Nutation(jdTt, nutation)) return std::nullopt;
  return Sidereal(jdUt, nutation);
}

void UseEphemerisFolder(const std::string& path) {
  {
    const std::lock_guard<std::mutex> lock(folderMutex);
    folder = path;
  }
  ++folderVersion;
}
}  // namespace astro
