#include "map_picture.h"

#include <cmath>
#include <cstdlib>

#include "constants.h"
#include "draw_frame.h"
#include "horizon_curves.h"
#include "local_time.h"

namespace driver {
using namespace console;
namespace {
constexpr double Radian = 0.017453292519943295769;

std::shared_ptr<const map::Pixels> ReadImage(const std::string& name) {
  auto pixels = std::make_shared<map::Pixels>();
  if (!ReadImageFile(name, pixels->Width, pixels->Height, pixels->Argb)) return nullptr;
  return pixels;
}

struct CurveStyle {
  Colour Ink;
  int Width;
};
CurveStyle StyleOf(map::CurveKind kind) {
  using map::CurveKind;
  switch (kind) {
    case CurveKind::CentralLineTotal: return {Colour::LightRed, 2};
    case CurveKind::CentralLineAnnular: return {Colour::Yellow, 2};
    case CurveKind::CentralNorth:
    case CurveKind::CentralSouth:
    case CurveKind::CentralAtHorizon: return {Colour::LightMagenta, 2};
    case CurveKind::PartialNorth:
    case CurveKind::PartialSouth: return {Colour::LightCyan, 2};
    case CurveKind::EqualMagnitude: return {Colour::LightGreen, 1};
    case CurveKind::GreatestAtSunrise:
    case CurveKind::GreatestAtSunset: return {Colour::White, 1};
    case CurveKind::MoonriseAt:
    case CurveKind::SunriseAt: return {Colour::LightCyan, 1};
    case CurveKind::MoonsetAt:
    case CurveKind::SunsetAt: return {Colour::Yellow, 1};
    default: return {Colour::LightBlue, 2};
  }
}

// The panel's rows moved together to the corner of the map where they cover the fewest points of
// the event's curves and marks and of the place: bottom left (the southern ocean) unless
// another covers less, then bottom right, top left, top right; the top corners right below the
// frame's other texts (down to `top`), over the band above the map where there is one.
std::vector<PlacedText> PanelOverMap(std::vector<PlacedText> rows, const map::MapFrame& frame,
                                     const MapView& view, int top, const ScreenMetrics& m) {
  if (rows.empty()) return rows;
  TextBox block{m.MaxX, m.MaxY, 0, 0};
  for (const PlacedText& t : rows) {
    const TextBox b = BoxOf(t, m.LineHeight, m.CharWidth);
    block = {std::min(block.Left, b.Left), std::min(block.Top, b.Top),
             std::max(block.Right, b.Right), std::max(block.Bottom, b.Bottom)};
  }
  const int w = block.Right - block.Left + m.CharWidth, h = block.Bottom - block.Top;
  const int lowest = static_cast<int>(frame.Y + frame.Height) - h;
  const int highest = std::min(top, lowest);
  const int right = m.MaxX + 1 - w;
  const TPoint corners[] = {{0, lowest}, {right, lowest}, {0, highest}, {right, highest}};
  auto covered = [&](const TPoint& c) {
    int count = 0;
    auto inside = [&](const map::GeoPoint& p, int weight) {
      const double x = frame.PixelX(p.Longitude), y = frame.PixelY(p.Latitude);
      if (x >= c.X && x < c.X + w && y >= c.Y && y < c.Y + h) count += weight;
    };
    for (const map::MapCurve& curve : view.Event->Curves)
      for (const map::GeoPoint& p : curve.Points) inside(p, 1);
    constexpr int Mark = 100;  // a mark counts as much as this many points of a curve
    for (const map::MapMark& mark : view.Event->CentralMarks) inside(mark.Point, Mark);
    if (view.Event->Greatest) inside(view.Event->Greatest->Point, Mark);
    if (view.Place) inside(*view.Place, Mark);
    return count;
  };
  const TPoint* best = &corners[0];
  for (const TPoint& c : corners)
    if (covered(c) < covered(*best)) best = &c;
  for (PlacedText& t : rows) {
    t.X += best->X + m.CharWidth / 2 - block.Left;
    t.Y += best->Y - block.Top;
  }
  return rows;
}

// The texts over the map, as the picture paints them: each on a black box.
void AddTextsOnBoxes(std::vector<PictureElement>& elements, const std::vector<PlacedText>& texts) {
  for (const PlacedText& t : texts) {
    if (t.Text.empty()) continue;
    elements.push_back(PictureText{t.X, t.Y, t.RightAligned ? AlignH::Right : AlignH::Left,
                                   AlignV::Bottom, t.Text, t.Ink, Colour::Black});
  }
}
}  // namespace

const char* const MapImagePackage = "xplanet-images";

std::string MapImageFolder() {
  const char* folder = std::getenv("SYZYGY_MAP_IMAGES");
  return folder && *folder ? folder : "/usr/share/xplanet/images";
}

void ReadMapImages(MapImages& images) {
  if (images.Read) return;
  images.Read = true;
  images.Day = ReadImage(MapImageFolder() + "/earth.jpg");
  images.Night = images.Day ? ReadImage(MapImageFolder() + "/night.jpg") : nullptr;
}

Picture MapPicture(const MapView& view, const ScreenMetrics& m) {
  const int width = m.MaxX + 1, height = m.MaxY + 1;
  Picture picture{width, height, {}};
  auto& e = picture.Elements;
  e.push_back(FilledBox{0, 0, width, height, {Colour::Black, 255}});
  // The map twice as wide as high, as wide as the window allows, at its foot: a taller window
  // keeps its band over the map for the frame's texts.
  const int mapWidth = std::min(width, 2 * height) / 2 * 2, mapHeight = mapWidth / 2;
  const map::MapFrame frame{static_cast<double>((width - mapWidth) / 2),
                            static_cast<double>(height - mapHeight),
                            static_cast<double>(mapWidth), static_cast<double>(mapHeight)};
  map::MapScene scene;
  scene.Sky = view.Scene->Sky;
  if (view.Images && view.Images->Day) {
    scene.Day = view.Images->Day.get();
    scene.Night = view.Images->Night.get();
  }
  const map::EventMap& event = *view.Event;
  const double now = static_cast<double>(view.Now);
  if (event.Shadow && now >= event.Shadow->Begin() && now <= event.Shadow->End())
    scene.Shadow = event.Shadow->At(now);
  scene.First = event.First;
  scene.Last = event.Last;
  auto pixels = std::make_shared<map::Pixels>(MapPixels(mapWidth, mapHeight, scene));
  e.push_back(PictureImage{static_cast<int>(frame.X), static_cast<int>(frame.Y), mapWidth,
                           mapHeight, pixels->Width, pixels->Height,
                           std::shared_ptr<const std::vector<uint32_t>>(pixels, &pixels->Argb)});
  auto pixel = [&](const map::GeoPoint& p) {
    return TPoint{static_cast<int>(std::lround(frame.PixelX(p.Longitude))),
                  static_cast<int>(std::lround(frame.PixelY(p.Latitude)))};
  };
  for (const map::MapCurve& curve : event.Curves) {
    const CurveStyle style = StyleOf(curve.Kind);
    for (const map::GeoLine& piece : map::SplitAtDateLine(curve.Points)) {
      Polyline line{{}, style.Ink, style.Width};
      // Points that fall on the pixel before add nothing but work for the pen's joins.
      for (const map::GeoPoint& p : piece) {
        const TPoint q = pixel(p);
        if (line.Points.empty() || q.X != line.Points.back().X || q.Y != line.Points.back().Y)
          line.Points.push_back(q);
      }
      if (line.Points.size() > 1) e.push_back(std::move(line));
    }
  }
  for (const map::MapMark& mark : event.CentralMarks) {
    const TPoint p = pixel(mark.Point);
    e.push_back(FilledDisc{p.X, p.Y, 2, PlainFill{Colour::White, 255}, Colour::Black});
  }
  if (event.Greatest) {
    const TPoint p = pixel(event.Greatest->Point);
    e.push_back(FilledDisc{p.X, p.Y, 5, PlainFill{Colour::Yellow, 255}, Colour::Red});
  }
  // The points under the Sun and the Moon, and the place.
  const TPoint sun = pixel(map::PointBelow(scene.Sky, map::HorizonBody::Sun));
  e.push_back(FilledDisc{sun.X, sun.Y, 6, PlainFill{Colour::Yellow, 255}, Colour::Brown});
  const TPoint moon = pixel(map::PointBelow(scene.Sky, map::HorizonBody::Moon));
  e.push_back(FilledDisc{moon.X, moon.Y, 5, PlainFill{Colour::LightGray, 255}, Colour::DarkGray});
  if (view.Place) {
    const TPoint p = pixel(*view.Place);
    e.push_back(Polyline{{{p.X - 6, p.Y}, {p.X + 7, p.Y}}, Colour::LightMagenta, 2});
    e.push_back(Polyline{{{p.X, p.Y - 6}, {p.X, p.Y + 7}}, Colour::LightMagenta, 2});
  }
  std::vector<PlacedText> texts = view.Texts;
  int top = 0;  // below the frame's texts at the top
  for (const PlacedText& t : texts)
    if (t.Y < height / 2) top = std::max(top, t.Y + m.LineHeight / 4);
  for (const PlacedText& t : PanelOverMap(view.Panel, frame, view, top, m)) texts.push_back(t);
  if (!(view.Images && view.Images->Day))
    texts.push_back({0, height - 1 - m.LineHeight, false,
                     std::string(" ohne Land und Meer: das Paket ") + MapImagePackage +
                         " fehlt",
                     Colour::LightRed});
  AddTextsOnBoxes(e, texts);
  return picture;
}

Picture SessionMapPicture(DriverSession& session, const ScreenMetrics& m) {
  // The texts of the frame: the event rows and the column, the step, the panels and the help.
  ReadMapImages(session.Images);
  const FrameLayout layout = ScreenLayout(session);
  MapView view;
  view.Event = &EventMapOf(session.Event);
  view.Images = &session.Images;
  view.Scene = &session.Scene;
  view.Now = session.Now.Ut();
  if (!session.Options.Geocentric && session.Answers.ObserverPlaced) {
    const geometry::TObserverCoordinates& site = session.Answers.ObserverCoordinates;
    view.Place = map::GeoPoint{static_cast<double>(site.Latitude) / Radian,
                               static_cast<double>(site.Longitude) / Radian};
  }
  view.Texts = layout.Texts;
  view.Texts.push_back(layout.Step);
  view.Texts.push_back(layout.Hint);
  view.Texts.insert(view.Texts.end(), layout.Help.begin(), layout.Help.end());
  view.Panel = layout.Contacts;
  return MapPicture(view, m);
}
}  // namespace driver
