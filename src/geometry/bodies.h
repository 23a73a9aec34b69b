// Positions of the Sun, Moon, Mercury and Venus at one instant, equatorial frame of date.
#pragma once
#include <optional>
#include <string>

#include "constants.h"
#include "instant.h"
#include "swiss_ephemeris.h"
#include "vectors.h"

namespace geometry {
using astro::EarthRadiiPerAU;
using astro::Ephemeris;

// T in Julian centuries from J2000.0; sinEps, cosEps of the mean obliquity of the same T.
// The Sun, Mercury and Venus are corrected for light-time. The exact model also gives Mercury
// and Venus the aberration that the Sun's light-time contains, so that a planet stands where
// it is seen against the Sun, and the Moon its light-time.
void ComputeBodies(long double T, long double sinEps, long double cosEps, BodyVector& sun,
                   BodyVector& moon, BodyVector& mercury, BodyVector& venus,
                   astro::TimeModel model = astro::TimeModel::Program);

// The sky at one instant: the obliquity and the four bodies, the instant and the time model
// they were computed for, the ephemeris that gave them and the Earth's rotation of their
// frame. The program's own model: its series at UT, mean equator and equinox of date, the
// mean sidereal time. Times as they happen: the Swiss Ephemeris at TT, true equator and
// equinox of date, the apparent sidereal time; without the library's files (or where it
// refuses an instant) the series at TT in the program's frame. Whatever uses a sky takes
// the frame from it and need not know where the positions came from.
struct TSky {
  long double SinObliquity = 0, CosObliquity = 1;
  BodyVector Sun, Moon, Mercury, Venus;
  astro::TInstant At;
  astro::TimeModel Model = astro::TimeModel::Program;
  Ephemeris Source = Ephemeris::ProgramSeries;
  // The Greenwich apparent sidereal time (radians) of the library's frame; none: the program's
  // mean sidereal time of the instant At.
  std::optional<long double> ApparentSidereal;
  TEarthRotation Earth() const {
    return ApparentSidereal ? TEarthRotation::Greenwich(*ApparentSidereal)
                            : TEarthRotation::Mean(At);
  }
};

// deltaTShift: seconds added to the exact model's ΔT.
TSky SkyAt(const astro::TInstant& at, astro::TimeModel model = astro::TimeModel::Program,
           long double deltaTShift = 0);
// The Sun and the Moon alone, computed as SkyAt computes them (Mercury and Venus left zero):
// enough for eclipses, which the Moon decides before any planet.
TSky SunAndMoonAt(const astro::TInstant& at, astro::TimeModel model = astro::TimeModel::Program,
                  long double deltaTShift = 0);
// The bodies alone at a UT Julian day (the instant left at its default), for what follows a
// body between whole seconds.
// Without `rotation` the library's sky has no sidereal time (WithRotation adds it).
TSky BodiesAtUt(long double jdUt, bool planets, astro::TimeModel model,
                long double deltaTShift = 0, bool rotation = true);
// A sky of BodiesAtUt at the UT Julian day with its Earth's rotation.
TSky WithRotation(TSky sky, long double jdUt, long double deltaTShift = 0);

// The Earth's rotation of a sky from BodiesAtUt at its UT Julian day: the library's apparent
// sidereal time where it gave the places, else the program's mean sidereal time of that day.
TEarthRotation EarthAtUt(const TSky& sky, long double jdUt);

// The ephemeris of a sky in a few German words, for the text column.
std::string EphemerisName(const TSky& sky);
}  // namespace geometry
