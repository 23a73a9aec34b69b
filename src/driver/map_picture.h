// The world map of the event on the screen as a picture: the land and sea with the night side,
// the shadow or the regions of the event at the instant, the event's curves, the points under
// the Sun and the Moon, the place, and the frame's texts over it. Pure: nothing is painted here.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "driver_state.h"
#include "frame_layout.h"
#include "picture.h"

namespace driver {
// Where the day and night images are looked for, and the package that brings them.
std::string MapImageFolder();
extern const char* const MapImagePackage;
// Reads the images once (none when they are missing).
void ReadMapImages(MapImages& images);

// What a map picture shows besides the event: the instant's scene, the place (none:
// geocentric), and the texts over it.
struct MapView {
  const map::EventMap* Event = nullptr;
  const MapImages* Images = nullptr;
  const geometry::TScene* Scene = nullptr;
  astro::Second Now = 0;  // the instant shown
  std::optional<map::GeoPoint> Place;
  std::vector<PlacedText> Texts;
  // A block of rows (the contact panel) placed over the map in the corner where it covers least.
  std::vector<PlacedText> Panel;
};
console::Picture MapPicture(const MapView& view, const ScreenMetrics& m);

// The map of the session's instant, with the frame's texts, in the window as it is.
console::Picture SessionMapPicture(DriverSession& session, const ScreenMetrics& m);
}  // namespace driver
