#include "map_pixels.h"

#include <algorithm>
#include <cmath>

namespace map {
namespace {
constexpr double Radian = 0.017453292519943295769;
constexpr double E2 = 0.006694384999587949606;
// The day ends where the Sun's centre is 50' below the horizon (refraction and its radius) and
// the night begins at astronomical twilight's end, 18 degrees down; between, the twilight.
const double SunsetSin = std::sin(-0.833 * Radian);
const double NightSin = std::sin(-18 * Radian);
// The Moon is up from its geometric altitude of its parallax less the refraction on: the
// horizon of its centre's apparent altitude 0, about 57' - 34'.
const double MoonUpSin = std::sin((57.0 - 34.0) / 60 * Radian);
const double SunUpSin = std::sin(-34.0 / 60 * Radian);

// Plain colours for a map without its images: sea by day and by night.
constexpr uint32_t PlainDay = 0xFF3A6EA5, PlainNight = 0xFF0B1A30;

uint32_t Mix(uint32_t a, uint32_t b, int weightOfB) {  // weight 0 to 256
  const int wa = 256 - weightOfB;
  const uint32_t r = (((a >> 16) & 0xFF) * wa + ((b >> 16) & 0xFF) * weightOfB) >> 8;
  const uint32_t g = (((a >> 8) & 0xFF) * wa + ((b >> 8) & 0xFF) * weightOfB) >> 8;
  const uint32_t bl = ((a & 0xFF) * wa + (b & 0xFF) * weightOfB) >> 8;
  return 0xFF000000u | (r << 16) | (g << 8) | bl;
}

// A body's direction for the separable altitude: sin h = sin(phi) sin(dec) + cos(phi) cos(dec)
// cos(H), H the hour angle, which per column is the Greenwich one plus the longitude.
struct Direction {
  double SinDec = 0, CosDec = 1, GreenwichHourAngle = 0;
};
Direction DirectionOf(const geometry::TSky& sky, const geometry::BodyVector& b) {
  const double r = std::sqrt(static_cast<double>(b.X * b.X + b.Y * b.Y + b.Z * b.Z));
  Direction d;
  d.SinDec = static_cast<double>(b.Z) / r;
  d.CosDec = std::sqrt(std::max(0.0, 1 - d.SinDec * d.SinDec));
  d.GreenwichHourAngle = static_cast<double>(sky.Earth().At(0)) - std::atan2(b.Y, b.X);
  return d;
}

// cos(H) for every column of the map.
std::vector<double> CosHourAngles(const Direction& d, int width) {
  std::vector<double> c(width);
  for (int x = 0; x < width; ++x)
    c[x] = std::cos(d.GreenwichHourAngle + ((x + 0.5) / width * 360 - 180) * Radian);
  return c;
}

// The image's pixel for a map pixel: the nearest.
struct Sampler {
  const Pixels* Image = nullptr;
  std::vector<int> Column;
  Sampler(const Pixels* image, int width) : Image(image) {
    if (!image || image->Width <= 0) return;
    for (int x = 0; x < width; ++x)
      Column.push_back(std::min(image->Width - 1, static_cast<int>((x + 0.5) * image->Width / width)));
  }
  const uint32_t* Row(int y, int height) const {
    if (Column.empty()) return nullptr;
    const int row = std::min(Image->Height - 1, static_cast<int>((y + 0.5) * Image->Height / height));
    return Image->Argb.data() + static_cast<std::size_t>(row) * Image->Width;
  }
};
}  // namespace

Pixels MapPixels(int width, int height, const MapScene& scene) {
  Pixels out{width, height, std::vector<uint32_t>(static_cast<std::size_t>(width) * height)};
  if (width <= 0 || height <= 0) return out;
  const Direction sun = DirectionOf(scene.Sky, scene.Sky.Sun);
  const std::vector<double> sunCos = CosHourAngles(sun, width);
  const Sampler day(scene.Day, width), night(scene.Night, width);
  // The shadow: the hour angle of the plane's axis per column.
  std::vector<double> shadowSin, shadowCos;
  if (scene.Shadow) {
    for (int x = 0; x < width; ++x) {
      const double h = scene.Shadow->Mu + ((x + 0.5) / width * 360 - 180) * Radian;
      shadowSin.push_back(std::sin(h));
      shadowCos.push_back(std::cos(h));
    }
  }
  // The regions that see the body at the first and last contact.
  std::optional<Direction> first, last;
  std::vector<double> firstCos, lastCos;
  double upSin = 0;
  if (scene.First && scene.Last) {
    const bool moon = scene.First->Moon;
    first = DirectionOf(scene.First->Sky, moon ? scene.First->Sky.Moon : scene.First->Sky.Sun);
    last = DirectionOf(scene.Last->Sky, moon ? scene.Last->Sky.Moon : scene.Last->Sky.Sun);
    firstCos = CosHourAngles(*first, width);
    lastCos = CosHourAngles(*last, width);
    upSin = moon ? MoonUpSin : SunUpSin;
  }
  for (int y = 0; y < height; ++y) {
    const double phi = (90 - (y + 0.5) / height * 180) * Radian;
    const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
    const double sunA = sinPhi * sun.SinDec, sunB = cosPhi * sun.CosDec;
    const uint32_t* dayRow = day.Row(y, height);
    const uint32_t* nightRow = night.Row(y, height);
    // The ground point's distance from the Earth's axis and height over the equator, for the
    // plane.
    const double c = 1 / std::sqrt(1 - E2 * sinPhi * sinPhi);
    const double rc = c * cosPhi, rs = c * (1 - E2) * sinPhi;
    uint32_t* row = out.Argb.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      const uint32_t dayColour = dayRow ? dayRow[day.Column[x]] : PlainDay;
      const uint32_t nightColour =
          nightRow ? nightRow[night.Column[x]] : dayRow ? Mix(dayColour, 0xFF000000u, 200)
                                                        : PlainNight;
      const double sunSin = sunA + sunB * sunCos[x];
      uint32_t colour = dayColour;
      if (sunSin <= NightSin) {
        colour = nightColour;
      } else if (sunSin < SunsetSin) {
        colour = Mix(dayColour, nightColour,
                     static_cast<int>(256 * (SunsetSin - sunSin) / (SunsetSin - NightSin)));
      }
      if (scene.Shadow && sunSin > 0) {
        const Elements& e = *scene.Shadow;
        const double xi = rc * shadowSin[x];
        const double eta = rs * e.CosD - rc * shadowCos[x] * e.SinD;
        const double zeta = rs * e.SinD + rc * shadowCos[x] * e.CosD;
        const double l1 = e.L1 - zeta * e.TanF1, l2 = e.L2 - zeta * e.TanF2;
        // Squares compared first: the root only inside the penumbra.
        const double dx = xi - e.X, dy = eta - e.Y, squared = dx * dx + dy * dy;
        if (squared < l2 * l2) {
          colour = l2 < 0 ? 0xFF000000u : Mix(colour, 0xFF401000u, 200);
        } else if (squared < l1 * l1) {
          const double magnitude = (l1 - std::sqrt(squared)) / (l1 + l2);
          // Tinted as well as darkened, so that it shows over the dark sea too.
          colour = Mix(colour, 0xFF5A2080u, static_cast<int>(60 + 170 * magnitude));
        }
      }
      if (first) {
        const bool upFirst = sinPhi * first->SinDec + cosPhi * first->CosDec * firstCos[x] > upSin;
        const bool upLast = sinPhi * last->SinDec + cosPhi * last->CosDec * lastCos[x] > upSin;
        if (upFirst && upLast) colour = Mix(colour, 0xFF00C000u, 80);
        else if (upFirst || upLast) colour = Mix(colour, 0xFFE0C000u, 60);
      }
      row[x] = colour;
    }
  }
  return out;
}
}  // namespace map
