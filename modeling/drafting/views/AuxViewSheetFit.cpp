/*
 * Fits the views of a sheet into the space left by its other boxes and gives the axis-aligned ones
 * a common scale. Each frame is first cut clear of the keep-out boxes, and the content of each
 * view is measured. Views that line up along a sheet axis then share room and content on that
 * axis, so the same model point falls at the same place in all of them. The tightest ratio of room
 * to content sets the scale, which is rounded to a standard one before the views are placed. Views
 * at an oblique angle, or without a content box, are fitted one by one.
 */
#include "drafting/views/AuxViewSheetFit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "cad_entities/core/OwnedRescale.h"
#include "display/view/View.h"
#include "drafting/PictClass.h"
#include "drafting/views/AuxViewClass.h"
#include "drafting/views/StandardScales.h"

namespace {

// A frame seldom overlaps more than a title block and a note or two; past
// this many cuts the frame is left as the cuts made it.
constexpr int kMostCuts = 8;
// As cosines, this allows a view direction about 0.26 degrees off an axis, and the next constant
// allows two sheet axes to differ by about 0.8 degrees.
constexpr double kAlongAxis = 0.99999;
constexpr double kSameDirection = 0.9999;
constexpr double kLeastContent = 1e-9;
constexpr short kAuxViewSheetFitFullExtents = 17;

double Area(const SheetBox& b) { return b.HasSize() ? (b.right - b.left) * (b.top - b.bottom) : 0.0; }

// Boxes that do not meet give an inverted result, so the overlap has to be tested before the call.
SheetBox Intersection(const SheetBox& a, const SheetBox& b) {
  return {std::max(a.left, b.left), std::max(a.bottom, b.bottom), std::min(a.right, b.right), std::min(a.top, b.top)};
}

// What the view shows along the sheet's x (axis 0) and y (axis 1): the
// model direction of each and where the camera plane's origin lies on it.
struct PlaneAxes {
  std::array<Pt3D, 2> direction;
  std::array<double, 2> offset{};
};

// Projecting the origin and the three unit points shows how much each model axis adds to sheet x
// and sheet y. A model point P then has the plane coordinate direction . P + offset, which lets
// views from different cameras be compared in model terms.
PlaneAxes AxesOf(const ViewClass& camera) {
  Pt3D p[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  ViewClass::Project(&camera, 4, p, 0);
  PlaneAxes axes;
  axes.direction[0] = Pt3D(p[1].x - p[0].x, p[2].x - p[0].x, p[3].x - p[0].x);
  axes.direction[1] = Pt3D(p[1].y - p[0].y, p[2].y - p[0].y, p[3].y - p[0].y);
  axes.offset = {p[0].x, p[0].y};
  return axes;
}

bool LooksAlongAnAxis(const ViewClass& camera) {
  const Pt3D d = camera.ViewDirection().Normalized();
  return std::max({std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)}) > kAlongAxis;
}

// A principal view as the fit sees it: its frame, and its content along
// each sheet axis in model coordinates (the camera plane's less its offset).
struct Principal {
  AuxViewClass* view;
  SheetBox frame;
  PlaneAxes axes;
  std::array<double, 2> low{}, high{};
  double FrameLow(int a) const { return a == 0 ? frame.left : frame.bottom; }
  double FrameHigh(int a) const { return a == 0 ? frame.right : frame.top; }
};

// A group's root is the entry that is its own parent; the walk ends there.
int Root(const std::vector<int>& parent, int i) {
  while (parent[static_cast<std::size_t>(i)] != i) i = parent[static_cast<std::size_t>(i)];
  return i;
}

// Along one sheet axis, the room the content of each view has and the
// content it must show there: a lined-up group shares the room of all its
// frames and shows the content of all its views.
struct AxisRoom {
  std::vector<double> low, high, contentLow, contentHigh;
};

// Views are grouped pair by pair, and groups chain: if the first lines up with the second and the
// second with the third, all three are one group even when the first and third frames do not
// overlap.
AxisRoom RoomAlong(const std::vector<Principal>& views, int a) {
  const int n = static_cast<int>(views.size());
  std::vector<int> parent(static_cast<std::size_t>(n));
  std::iota(parent.begin(), parent.end(), 0);
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      const Principal& u = views[static_cast<std::size_t>(i)];
      const Principal& v = views[static_cast<std::size_t>(j)];
      // The sign counts: two views whose axes run in opposite directions are not grouped.
      const bool sameAxis = Pt3DDot(u.axes.direction[static_cast<std::size_t>(a)].Normalized(),
                                    v.axes.direction[static_cast<std::size_t>(a)].Normalized()) > kSameDirection;
      // Frames that only touch, such as 0 to 10 and 10 to 20, do not count as side by side.
      const bool sideBySide = u.FrameLow(a) < v.FrameHigh(a) && v.FrameLow(a) < u.FrameHigh(a);
      if (sameAxis && sideBySide) parent[static_cast<std::size_t>(Root(parent, j))] = Root(parent, i);
    }
  // The room is the overlap of the group's frames and the content is the union of its contents,
  // hence the opposite starting values. Frames 0 to 100 and 20 to 120 give the room 20 to 100;
  // contents 0 to 50 and 10 to 60 give 0 to 60.
  std::vector<double> low(static_cast<std::size_t>(n), -HUGE_VAL), high(static_cast<std::size_t>(n), HUGE_VAL);
  std::vector<double> contentLow(static_cast<std::size_t>(n), HUGE_VAL),
      contentHigh(static_cast<std::size_t>(n), -HUGE_VAL);
  for (int i = 0; i < n; ++i) {
    const Principal& v = views[static_cast<std::size_t>(i)];
    const auto r = static_cast<std::size_t>(Root(parent, i));
    low[r] = std::max(low[r], v.FrameLow(a));
    high[r] = std::min(high[r], v.FrameHigh(a));
    contentLow[r] = std::min(contentLow[r], v.low[static_cast<std::size_t>(a)]);
    contentHigh[r] = std::max(contentHigh[r], v.high[static_cast<std::size_t>(a)]);
  }
  AxisRoom room;
  // The group's values are written back per view, so entry i of the room belongs to views[i].
  for (int i = 0; i < n; ++i) {
    const Principal& v = views[static_cast<std::size_t>(i)];
    const auto r = static_cast<std::size_t>(Root(parent, i));
    // Frames that stand side by side but share no room are not lined up.
    const bool shared = high[r] > low[r];
    room.low.push_back(shared ? low[r] : v.FrameLow(a));
    room.high.push_back(shared ? high[r] : v.FrameHigh(a));
    room.contentLow.push_back(shared ? contentLow[r] : v.low[static_cast<std::size_t>(a)]);
    room.contentHigh.push_back(shared ? contentHigh[r] : v.high[static_cast<std::size_t>(a)]);
  }
  return room;
}

// Point 0 becomes the top left corner and point 1 the bottom right, each keeping its z. The camera
// is refitted because the frame has changed.
void SetFrame(AuxViewClass& view, const SheetBox& frame) {
  view.Pts[0] = Pt3D(frame.left, frame.top, view.Pts[0].z);
  view.Pts[1] = Pt3D(frame.right, frame.bottom, view.Pts[1].z);
  view.FitCameraToFrame();
}

// The principal views at scale s, each axis's content centred in its room.
void PlacePrincipalViews(const std::vector<Principal>& views, const std::array<AxisRoom, 2>& rooms, double s) {
  for (std::size_t i = 0; i < views.size(); ++i) {
    AuxViewClass& view = *views[i].view;
    std::array<double, 2> centre{}, half{};
    for (std::size_t a = 0; a < 2; ++a) {
      const AxisRoom& room = rooms[a];
      const double target = (room.low[i] + room.high[i]) / 2;
      // The group's content is held without any camera offset, so this view's own offset is added
      // back to get its plane coordinate.
      const double shown = (room.contentLow[i] + room.contentHigh[i]) / 2 + views[i].axes.offset[a];
      const int axis = static_cast<int>(a);
      const double frameCentre = (views[i].FrameLow(axis) + views[i].FrameHigh(axis)) / 2;
      // The sheet shows plane coordinate t at frameCentre + (t - centre) s.
      centre[a] = shown - (target - frameCentre) / s;
      // A frame 100 wide at scale 0.5 shows 200 model units, so half is 100.
      half[a] = (views[i].FrameHigh(axis) - views[i].FrameLow(axis)) / (2 * s);
    }
    // This has to run before the new scale is stored, since it needs the old one as well.
    if (s != view.data.Scale) RescaleOwnedEntities(view.Header.EntityId, s, view.data.Scale);
    view.data.Scale = s;
    view.data.ModelLeft = centre[0] - half[0];
    view.data.ModelRight = centre[0] + half[0];
    view.data.ModelBottom = centre[1] - half[1];
    view.data.ModelTop = centre[1] + half[1];
    if (view.data.Image) {
      view.data.Image->OffsetX = 0;
      view.data.Image->OffsetY = 0;
    }
    // The camera is fitted only once the scale and the model window are both set, and the extents
    // are computed last.
    view.FitCameraToFrame();
    if (view.data.Pass2Mode == 17 || view.data.Pass2Mode == 19) view.Regenerate();
    view.ComputeExtents(kAuxViewSheetFitFullExtents);
  }
}

}  // namespace

// The two points may be any opposite corners; the result has left below right and bottom below top
// unless they coincide on an axis.
SheetBox FrameBoxOf(const AuxViewClass& view) {
  if (!view.Pts || view.NumDefPts < 2) return {};
  const Pt3D& a = view.Pts[0];
  const Pt3D& b = view.Pts[1];
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

SheetBox FrameClearOf(SheetBox frame, const SheetBox& area, const std::vector<SheetBox>& keepOut) {
  // A frame wholly outside the area is left where it is instead of being turned into an inverted
  // box.
  if (area.HasSize() && frame.Overlaps(area)) frame = Intersection(frame, area);
  for (int cut = 0; cut < kMostCuts; ++cut) {
    bool overlapped = false;
    SheetBox all{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const SheetBox& box : keepOut) {
      if (!frame.Overlaps(box)) continue;
      overlapped = true;
      all = {std::min(all.left, box.left), std::min(all.bottom, box.bottom), std::max(all.right, box.right),
             std::max(all.top, box.top)};
    }
    if (!overlapped) break;
    // The candidates are the strips above, below, left and right of the box around all overlapping
    // boxes. For a frame 0 to 100 both ways and a box from (60, 0) to (120, 20), the strip above
    // has area 8000 and the left one 6000, so the frame becomes 0 to 100 by 20 to 100.
    const SheetBox sides[4] = {{frame.left, all.top, frame.right, frame.top},
                               {frame.left, frame.bottom, frame.right, all.bottom},
                               {frame.left, frame.bottom, all.left, frame.top},
                               {all.right, frame.bottom, frame.right, frame.top}};
    const SheetBox* best = nullptr;
    // On equal areas the earlier strip stays, as the comparison is strict.
    for (const SheetBox& side : sides)
      if (Area(side) > 0 && (!best || Area(side) > Area(*best))) best = &side;
    // No strip has any area when the boxes cover the frame, and the frame is then returned still
    // overlapping.
    if (!best) break;
    frame = *best;
  }
  return frame;
}

void FitSheetViews(const std::vector<AuxViewClass*>& views, const SheetBox& area,
                   const std::vector<SheetBox>& keepOut, double margin) {
  std::vector<Principal> principal;
  std::vector<AuxViewClass*> others;
  for (AuxViewClass* view : views) {
    if (!view || !view->data.Camera || !view->Pts || view->NumDefPts < 2 || !view->FacesWindow()) continue;
    const SheetBox frame = FrameClearOf(FrameBoxOf(*view), area, keepOut);
    // A view whose frame comes out without size keeps its old frame and takes no part in the fit.
    if (!frame.HasSize()) continue;
    SetFrame(*view, frame);
    double left = 0, bottom = 0, right = 0, top = 0;
    if (!LooksAlongAnAxis(*view->data.Camera) || !view->ContentPlaneBox(&left, &bottom, &right, &top)) {
      others.push_back(view);
      continue;
    }
    Principal p{view, frame, AxesOf(*view->data.Camera)};
    // Taking off the offset puts the content of all principal views in the same model coordinates,
    // which the grouping needs to combine them.
    p.low = {left - p.axes.offset[0], bottom - p.axes.offset[1]};
    p.high = {right - p.axes.offset[0], top - p.axes.offset[1]};
    principal.push_back(p);
  }
  const std::array<AxisRoom, 2> rooms = {RoomAlong(principal, 0), RoomAlong(principal, 1)};
  // The smallest ratio over all views and both axes wins: rooms of 80 and 100 for contents of 60
  // and 200 give 1.33 and 0.5, so s is 0.5. Content of almost no extent sets no limit.
  double s = HUGE_VAL;
  for (std::size_t i = 0; i < principal.size(); ++i)
    for (const AxisRoom& room : rooms) {
      const double content = room.contentHigh[i] - room.contentLow[i];
      if (content > kLeastContent) s = std::min(s, (room.high[i] - room.low[i]) / content);
    }
  // Without a principal view that has content, s is still infinite and nothing is placed. The
  // margin is applied before rounding: 0.5 with a margin of 0.9 asks for a standard scale of at
  // most 0.45.
  if (std::isfinite(s) && s > 1e-6) PlacePrincipalViews(principal, rooms, StandardScaleAtOrBelow(s * margin));
  for (AuxViewClass* view : others) {
    view->ScaleToFit(margin);
    view->CentreOnContent(0);
    view->ComputeExtents(kAuxViewSheetFitFullExtents);
  }
}
