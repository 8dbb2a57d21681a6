// The rectangle tool: four input modes chosen in the status line (centre
// and corner, two corners, centre and two points, three corners), typed
// values that make or reshape a rectangle.
#include <cmath>
#include <new>

#include "base/LastToolOptions.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/SketchState.h"
#include "drafting/PolyClass.h"
#include "drafting/tools/PolygonToolShared.h"
#include "drafting/tools/PolygonTools.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolCursor.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr short kDrawCursor = 24, kPreviewCursor = 25;
// Follows the four mode buttons, which take fields 0 to 3. A PressedField of 3 or less is
// therefore a mode, and 4 is the output choice.
constexpr std::uint8_t kRectangleToolOutputField = 4;
constexpr std::uint8_t kDefaultMode = 1;

struct ModeRow {
  short icon;
  std::uint32_t tip;
  std::uint32_t firstPrompt;
};
// Indexed by input mode, 0 to 3. The variant that RunInput and the track callbacks use is the mode
// plus 1, hence the variant - 1 there.
constexpr ModeRow kModes[4] = {{177, 658, 666}, {179, 659, 665}, {178, 660, 671}, {180, 661, 665}};

void ShowRectangleFields(const Pt3D& corner, double width, double height);

// Repeats one input mode until ToolChanged is set, one rectangle per pass. gCurrentPolygon is
// cleared first, so that values typed before the first rectangle make a new one instead of
// reshaping an earlier tool's polygon. The bar then offers the plane's origin and the default
// sizes.
void RunInput(short points, void (*track)(InputEvent*, Pt3D, short), short variant) {
  gCurrentPolygon = nullptr;
  RectangleBarFields(nullptr);
  polytools::StartDrawingTool(RectangleBarHandler);
  const std::uint32_t prompt = kModes[variant - 1].firstPrompt;
  while (ToolChanged == 0) polytools::RunDrawingInput(points, track, variant, kDrawCursor, prompt);
  polytools::EndDrawingTool();
}

}  // namespace

std::uint8_t RectangleInputMode() {
  // Only an edited settings file holds another mode: the tool then starts
  // with two corners instead of waiting for no input at all.
  if (LastPolygonSelect > 3) LastPolygonSelect = kDefaultMode;
  return LastPolygonSelect;
}

void RectangleStatusFields(std::uint8_t mode) {
  StatusLine* line = GetStatusLine();
  if (!line) {
    // Without a status line ShowOutputChoice is not reached, so the lines output that sketch mode
    // demands is set here.
    if (SketchModeActive()) gPolySmartType = 1;
    return;
  }
  line->Init();
  line->PressedField = mode;
  for (std::uint8_t i = 0; i < 4; ++i) {
    const std::string tip = polytools::Text(kModes[i].tip);
    line->SetField(kStatusIconButton, i, 1, kModes[i].icon, 0, "", tip.c_str());
  }
  polytools::ShowOutputChoice(kRectangleToolOutputField, polytools::kOutputTip);
  line->ClearSelection();
  line->Draw();
}

void RectangleTool() {
  // Forgets the lines of an earlier polygon tool, so that UnselectPolygonLines and
  // RebuildPolygonLines do not act on them.
  gPolygonLineList.clear();
  while (ToolChanged == 0) {
    // Read afresh on each turn, because the status line handling at the end of the loop may have
    // stored another mode.
    const std::uint8_t mode = RectangleInputMode();
    RectangleStatusFields(mode);
    switch (mode) {
      case 0: RectangleCentreInput(); break;
      case 1: RectangleCornerInput(); break;
      case 2: RectangleCentre3Input(); break;
      default: RectangleCorner3Input(); break;
    }
    // A click in the status line restarts the input, it does not end the tool.
    if (ToolChanged == kStatusFieldChanged) ToolChanged = 0;
    // Runs after an input ends for whatever reason, so a choice is stored even when the tool is
    // about to close. With field 2 pressed, the next turn runs the centre and two points mode;
    // with field 4 pressed, the mode stays and the output choice is read.
    if (StatusLine* line = GetStatusLine()) {
      if (line->PressedField == kRectangleToolOutputField)
        polytools::ReadOutputChoice(kRectangleToolOutputField);
      else if (line->PressedField <= 3)
        LastPolygonSelect = line->PressedField;
    }
  }
  if (StatusLine* line = GetStatusLine()) line->Clear();
  SetCursorIndex(polytools::kIdleCursor);
}

void RectangleCentreInput() { RunInput(2, RectangleTwoPointTrack, 1); }
void RectangleCornerInput() { RunInput(2, RectangleTwoPointTrack, 2); }
void RectangleCentre3Input() { RunInput(3, RectangleThreePointTrack, 3); }
void RectangleCorner3Input() { RunInput(3, RectangleThreePointTrack, 4); }

// Does nothing until the first point is placed. From then on it marks the input as begun, which
// makes RectangleBarHandler treat typed values as finishing this rectangle. The preview is created
// on the first call that gets past the redraw check and is reused for the rest of the pass.
void RectangleTwoPointTrack(InputEvent* event, Pt3D point, short code) {
  if (!event || event->count < 1) return;
  polytools::gInputBegun = true;
  // A redraw request draws the existing preview again without changing its points or the bar.
  if (code == kPreviewRedraw) {
    if (polytools::gPreview && polytools::gPreview->HasPoints()) polytools::gPreview->Draw(2);
    return;
  }
  if (code == kPreviewMovedHeld) {
    UnselectPolygonLines();
    ShowStatusText(1, polytools::gVariant == 2 ? 663 : 664);
    // The bar starts at the first corner: typed sizes finish from there.
    if (event->count == 1) RectangleBarFieldsAt(event->GetPt(0));
  }
  if (!polytools::gPreview) {
    polytools::gPreview = polytools::NewPolygon(polytools::gVariant == 2 ? PolyClass::kSubtypeCornerRect : PolyClass::kSubtypeCentreRect, true);
    if (!polytools::gPreview) return;
    event->toolObject = 1;
    SetCursorIndex(kPreviewCursor);
  }
  const Pt3D first = event->GetPt(0);
  // A pointer still on the first point would give a rectangle without size, so the last preview,
  // if there is one, stays as it is.
  if (!polytools::Differs(point, first)) return;
  polytools::ShowPreview(polytools::gPreview, {first, point});
  // Left alone while the user is typing in the bar, since new fields would replace the half-typed
  // text.
  if (!DataEntryBar_IsEditing()) RectangleBarFields(polytools::gPreview);
}

void RectangleThreePointTrack(InputEvent* event, Pt3D point, short code) {
  if (!event || event->count < 1) return;
  polytools::gInputBegun = true;
  if (code == kPreviewRedraw) {
    if (polytools::gPreview && polytools::gPreview->HasPoints()) polytools::gPreview->Draw(2);
    return;
  }
  if (code == kPreviewMovedHeld) {
    if (event->count == 1) {
      ShowStatusText(1, polytools::gVariant == 3 ? 667 : 668);
      RectangleBarFieldsAt(event->GetPt(0));
    }
    if (event->count == 2) ShowStatusText(1, polytools::gVariant == 3 ? 669 : 670);
    UnselectPolygonLines();
  }
  // Two placed points and the pointer are needed for a shape. With one point placed only the
  // cursor changes, and gPreview stays null, which tells RectangleBarHandler that no side is fixed
  // yet.
  if (event->count < 2) {
    SetCursorIndex(kPreviewCursor);
    return;
  }
  if (!polytools::gPreview) {
    polytools::gPreview =
        polytools::NewPolygon(polytools::gVariant == 3 ? PolyClass::kSubtypeCentreRect3 : PolyClass::kSubtypeCornerRect3, true);
    if (!polytools::gPreview) return;
    event->toolObject = 1;
    SetCursorIndex(kPreviewCursor);
  }
  const Pt3D first = event->GetPt(0), second = event->GetPt(1);
  // Both the pointer and the second point must be off the first one; otherwise the previous
  // preview is kept.
  if (!polytools::Differs(point, first) || !polytools::Differs(second, first)) return;
  polytools::ShowPreview(polytools::gPreview, {first, second, point});
  if (!DataEntryBar_IsEditing()) RectangleBarFields(polytools::gPreview);
}

void RectangleBarFields(PolyClass* polygon) {
  const bool shown = polygon && polygon->HasPoints();
  ShowRectangleFields(shown ? polygon->Pts[0] : polytools::PlaneOrigin(), shown ? polygon->Own.Width : PolygonToolDefaults.RectWidth,
                      shown ? polygon->Own.Height : PolygonToolDefaults.RectHeight);
}

// Keeps the placed point in the bar but offers the remembered sizes, as no preview has a size yet.
void RectangleBarFieldsAt(const Pt3D& corner) {
  ShowRectangleFields(corner, PolygonToolDefaults.RectWidth, PolygonToolDefaults.RectHeight);
}

namespace {

// The order X, Y, Z, width, height is the one RectangleBarHandler reads back as v[0] to v[4], so
// the two must change together.
void ShowRectangleFields(const Pt3D& p, double width, double height) {
  const std::string labels[5] = {polytools::Text(polytools::kX), polytools::Text(polytools::kY), polytools::Text(polytools::kZ), polytools::Text(polytools::kWidthLabel), polytools::Text(polytools::kHeightLabel)};
  // These pointers refer into the labels array, which therefore has to live until
  // DataEntryBar_SetFields has been called.
  const char* texts[5] = {labels[0].c_str(), labels[1].c_str(), labels[2].c_str(), labels[3].c_str(),
                          labels[4].c_str()};
  const std::uint8_t kinds[5] = {DataEntryKind::kPointX, DataEntryKind::kPointY, DataEntryKind::kPointZ,
                                 DataEntryKind::kLength, DataEntryKind::kLength};
  const double values[5] = {p.x, p.y, p.z, width, height};
  DataEntryBar_SetMode(3);
  DataEntryBar_SetFields(5, texts, values, kinds);
}

}  // namespace

PolyClass* RectangleFromValues(const Pt3D& corner, double width, double height) {
  return RectangleFromValues(corner, width, height, polytools::PlaneXAxis(), polytools::PlaneYAxis());
}

PolyClass* RectangleFromValues(const Pt3D& corner, double width, double height, Pt3D x, Pt3D y) {
  // Only an exact zero is refused. A negative size is accepted and puts the rectangle on the other
  // side of the corner.
  if (width == 0.0 || height == 0.0) {
    BeepTimes(1);
    return nullptr;
  }
  auto* polygon = new (std::nothrow) PolyClass;
  if (!polygon) return nullptr;
  polygon->SetAxes(&x, &y);
  polygon->Header.SubType = PolyClass::kSubtypeCornerRect;
  // On axes (1, 0, 0) and (0, 1, 0), corner (1, 1, 0) with width 3 and height 2 gives the opposite
  // corner (4, 3, 0); width -3 gives (-2, 3, 0).
  const Pt3D points[2] = {corner, corner + polytools::ScaledTo(x, width) + polytools::ScaledTo(y, height)};
  polygon->AssignPoints(points, 2);
  if (globals) polygon->SetColor(globals->GetPenColor());
  if (!CommitPolygon(polygon)) {
    delete polygon;
    return nullptr;
  }
  return polygon;
}

// Applies the five typed values in one of two ways: they make a new rectangle when none can be
// edited or an input is begun, and otherwise reshape the one EditedPolygon finds. A rectangle
// committed by the running tool stays gCurrentPolygon, so typing again before the next first point
// reshapes it. Nothing happens while pending is not 0.
void RectangleBarHandler(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t pending) {
  if (pending) return;
  double v[5];
  PolyClass* polygon = polytools::EditedPolygon(PolyClass::kSubtypeCentreRect, PolyClass::kSubtypeCornerRect3);
  // The five texts are read before anything is changed, so one bad field cannot leave a rectangle
  // half updated.
  for (int i = 0; i < 5; ++i)
    if (!polytools::ReadNumber(texts[i], &v[i])) {
      // A text that is no number changes nothing.
      BeepTimes(1);
      RectangleBarFields(polygon);
      return;
    }
  const Pt3D p{v[0], v[1], v[2]};
  const double w = v[3], h = v[4];
  // With a corner placed the values finish the rectangle being drawn; in
  // the centre modes the point placed is its centre.
  if (!polygon || polytools::gInputBegun) {
    const bool centred = polytools::gInputBegun && (polytools::gVariant == 1 || polytools::gVariant == 3);
    // Once a three-point rectangle's first side is placed, the values size
    // it along that side.
    const PolyClass* band = polytools::gInputBegun ? polytools::gPreview : nullptr;
    const bool alongSide = band && band->HasPoints() && (polytools::gVariant == 3 || polytools::gVariant == 4);
    // The side already drawn sets the direction, so a tilted three-point rectangle stays tilted.
    // Before that the work plane's axes are used.
    const Pt3D x = alongSide ? band->Own.XAxis : polytools::PlaneXAxis();
    const Pt3D y = alongSide ? band->Own.YAxis : polytools::PlaneYAxis();
    // Turns a centre into a corner: centre (5, 5, 0) with width 4 and height 2 on the default axes
    // gives half (2, 1, 0) and corner (3, 4, 0), so the opposite corner falls at (7, 6, 0).
    const Pt3D half = polytools::ScaledTo(x, w / 2) + polytools::ScaledTo(y, h / 2);
    const Pt3D corner = centred ? p - half : p;
    // The result is a two-point corner rectangle in all four modes, which is why the centre was
    // converted. The axes are passed by value, so the new polygon does not depend on the preview,
    // which is deleted later.
    PolyClass* made = RectangleFromValues(corner, w, h, x, y);
    RectangleBarFields(made);
    // The running input is ended only once a rectangle exists. After a failure the drawing goes on
    // with its preview.
    if (made) polytools::EndBegunInputForTypedValues();
    return;
  }
  // Unlike the new rectangle case, a zero size here makes no sound: the bar goes back to the
  // polygon's present values and no undo step is opened.
  if (w == 0.0 || h == 0.0) {
    RectangleBarFields(polygon);
    return;
  }
  const bool grouped = gUndo && gUndo->BeginGroup(polytools::Text(polytools::kRectangleEditGroup).c_str(), 1);
  // Recorded before the points and sizes change, so that the undo step holds the old shape.
  polygon->UndoAction(6, 0);
  if (gSelect) gSelect->DeselectAll(1);
  // The old picture is dealt with while the old points are still in place. A polygon that drives
  // lines is marked deleted and is not drawn, here or after the change.
  if (!polygon->Header.Deleted) polygon->Draw(4);
  // The polygon's own axes are used, not the current work plane's, so a reshape keeps its
  // orientation.
  const Pt3D& x = polygon->Own.XAxis;
  const Pt3D& y = polygon->Own.YAxis;
  const std::uint8_t subtype = polygon->Header.SubType;
  if (polygon->Pts && polygon->NumDefPts >= 2) {
    Pt3D* pts = polygon->Pts;
    if (subtype == PolyClass::kSubtypeCentreRect) {
      pts[0] = p;
      // This subtype stores its centre and one corner, hence the halves: centre (0, 0, 0), width 6
      // and height 4 on the default axes give (3, 2, 0).
      pts[1] = p + polytools::ScaledTo(x, w / 2) + polytools::ScaledTo(y, h / 2);
    } else if (subtype == PolyClass::kSubtypeCornerRect) {
      pts[0] = p;
      // Here the points are opposite corners, so the full sizes apply: the same values give (6, 4,
      // 0).
      pts[1] = p + polytools::ScaledTo(x, w) + polytools::ScaledTo(y, h);
    } else if (subtype == PolyClass::kSubtypeCentreRect3 && polygon->NumDefPts >= 3) {
      pts[0] = p;
      // Stores the centre, the middle of a side and a corner of that side: (0, 0, 0), (3, 0, 0)
      // and (3, 2, 0) for width 6 and height 4.
      pts[1] = p + polytools::ScaledTo(x, w / 2);
      pts[2] = pts[1] + polytools::ScaledTo(y, h / 2);
    } else if (subtype == PolyClass::kSubtypeCornerRect3 && polygon->NumDefPts >= 3) {
      pts[0] = p;
      // Stores three corners in turn, the second at the end of the width and the third above it:
      // (0, 0, 0), (6, 0, 0) and (6, 4, 0) for the same sizes.
      pts[1] = p + polytools::ScaledTo(x, w);
      pts[2] = pts[1] + polytools::ScaledTo(y, h);
    }
  }
  polygon->Own.Width = w;
  polygon->Own.Height = h;
  polygon->Regenerate();
  if (!polygon->Header.Deleted) polygon->Draw(1);
  // Needs the regenerated outline, so it follows Regenerate. It stays inside the undo group so
  // that the replaced lines and the reshaped polygon are undone in one step. Under polygon output
  // it returns at once.
  RebuildPolygonLines(polygon);
  if (grouped) gUndo->CloseGroup();
  RectangleBarFields(polygon);
}
