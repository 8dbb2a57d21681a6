// The regular polygon tools (inscribed in or circumscribed about a circle)
// and the star tool: a centre and a vertex (a side's midpoint, a tip and an
// inner vertex), or typed centre, diameters and count.
#include <new>

#include "base/SystemLanguage.h"
#include "cad_entities/core/AppContext.h"
#include "drafting/PolyClass.h"
#include "drafting/tools/PolygonToolShared.h"
#include "drafting/tools/PolygonTools.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolCursor.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

// Drives the input loop, the live preview and the data-entry bar for regular polygons and stars.
// RunTool picks a row of settings by subtype and passes it to the drawing input, whose tracker
// shapes the shared preview and copies its measures into the bar. Entries typed there come back
// through a bar handler, which stores them as defaults and then finishes the polygon begun,
// changes the one being edited or makes a new one. The begun flag, the preview, the current
// polygon and PolygonToolDefaults are shared by these paths, so the order in which they are set
// and read matters.
constexpr std::uint8_t kRegularPolygonToolOutputField = 1;
constexpr std::uint32_t kTipDiameter = 5754, kInnerDiameter = 5755, kPointsLabel = 5760;

// Holds what differs between the three tools so that one loop serves them. The variant numbers
// here are the ones the tracker compares gVariant with (1 inscribed, 2 circumscribed, 3 star), so
// a change in one place needs the other. The cursor and prompt come in pairs: the first for the
// centre, the next for the point after it.
struct ToolRow {
  short points, variant, cursor, nextCursor;
  std::uint32_t firstPrompt, nextPrompt;
  DataEntryBarHandler handler;
  void (*fields)(PolyClass*);
};

// A subtype that is neither inscribed nor circumscribed gets the star row. The table is static, so
// the returned reference stays valid after the call.
const ToolRow& RowOf(std::uint8_t subtype) {
  static const ToolRow rows[3] = {
      {2, 1, 26, 27, 674, 672, RegularPolygonBarHandler, RegularPolygonBarFields},
      {2, 2, 26, 27, 675, 673, RegularPolygonBarHandler, RegularPolygonBarFields},
      {3, 3, 126, 127, 5757, 5759, StarBarHandler, StarBarFields},
  };
  if (subtype == PolyClass::kSubtypeInscribed) return rows[0];
  if (subtype == PolyClass::kSubtypeCircumscribed) return rows[1];
  return rows[2];
}

void RunTool(std::uint8_t subtype) {
  const ToolRow& row = RowOf(subtype);
  if (StatusLine* line = GetStatusLine()) {
    line->Init();
    // The output choice is set between Init and Draw, so the line is drawn with it already in
    // place; without a status line the choice is still made below.
    polytools::ShowOutputChoice(kRegularPolygonToolOutputField, polytools::kOutputTip);
    line->ClearSelection();
    line->Draw();
  } else {
    polytools::ShowOutputChoice(kRegularPolygonToolOutputField, polytools::kOutputTip);
  }
  // Lines and the current polygon of earlier work are dropped before the handler is installed, so
  // the first typed entry does not start from them.
  gPolygonLineList.clear();
  gCurrentPolygon = nullptr;
  // The inscribed and circumscribed tools share one bar handler, which reads this value to give a
  // typed polygon its subtype.
  PolygonToolDefaults.LastRegularKind = subtype;
  // With no polygon the bar shows the plane's origin and the stored default sizes.
  row.fields(nullptr);
  polytools::StartDrawingTool(row.handler);
  // Each pass is one input of the row's points; the loop ends only when ToolChanged is set.
  while (ToolChanged == 0) {
    polytools::RunDrawingInput(row.points, RegularPolygonTrack, row.variant, row.cursor, row.firstPrompt);
    polytools::ReadOutputChoice(kRegularPolygonToolOutputField);
    // A new output choice starts the input again.
    StatusLine::PollFieldChange();
  }
  polytools::EndDrawingTool();
  SetCursorIndex(polytools::kIdleCursor);
  if (StatusLine* line = GetStatusLine()) line->Clear();
}

// Count must not exceed six, the size of both local arrays. The strings own the characters the
// pointer array refers to, so they have to live until the bar has been given its fields.
void FieldsOf(int count, const std::uint32_t* labelIds, const double* values, const std::uint8_t* kinds) {
  std::string labels[6];
  const char* texts[6] = {};
  for (int i = 0; i < count; ++i) {
    labels[i] = polytools::Text(labelIds[i]);
    texts[i] = labels[i].c_str();
  }
  DataEntryBar_SetFields(count, texts, values, kinds);
  DataEntryBar_SetMode(3);
}

// The shape of a new polygon's typed values: the first point and its
// distance along the plane's X axis.
Pt3D AlongPlane(const Pt3D& p, double length) { return p + polytools::ScaledTo(polytools::PlaneXAxis(), length); }

// The way from the centre the polygon being drawn points (towards the
// pointer), when one is begun and has a size.
bool BegunDirection(Pt3D* direction) {
  if (!polytools::gInputBegun || !polytools::gPreview || !polytools::gPreview->Pts || polytools::gPreview->NumDefPts < 2) return false;
  *direction = polytools::gPreview->Pts[1] - polytools::gPreview->Pts[0];
  // A direction no longer than kSame has no usable heading, so it is refused before a caller
  // scales it. The output has been overwritten by then even though the result is false;
  // BegunCentre replaces it with the plane's X axis.
  return direction->Length() > polytools::kSame;
}

// Whether a polygon is begun (its centre placed), and the way it points: as
// drawn, else along the plane's X axis.
bool BegunCentre(Pt3D* direction) {
  if (!polytools::gInputBegun) return false;
  if (!BegunDirection(direction)) *direction = polytools::PlaneXAxis();
  return true;
}

}  // namespace

void RegularPolygonTool(std::uint8_t subtype) { RunTool(subtype); }
void StarTool(std::uint8_t subtype) { RunTool(subtype); }

// Count is the number of points already placed, and point is where the pointer is now. A redraw
// request is answered first and leaves prompts and bar alone; otherwise the preview is made if
// needed, given its points and then shown in the bar.
void RegularPolygonTrack(InputEvent* event, Pt3D point, short code) {
  if (!event || event->count < 1) return;
  // Set before the preview exists, so that values typed from here on finish the polygon at the
  // placed centre even if the pointer has not moved.
  polytools::gInputBegun = true;
  if (code == kPreviewRedraw) {
    if (polytools::gPreview && polytools::gPreview->HasPoints()) polytools::gPreview->Draw(2);
    return;
  }
  const bool star = polytools::gVariant == 3;
  const ToolRow& row = RowOf(star ? PolyClass::kSubtypeStar
                                  : (polytools::gVariant == 1 ? PolyClass::kSubtypeInscribed : PolyClass::kSubtypeCircumscribed));
  // Prompts and cursor change only when the call is not a plain pointer move, so moving does not
  // repeat them.
  if (code != kPreviewMoved && event->count == 1) {
    SetCursorIndex(row.nextCursor);
    ShowStatusText(1, static_cast<int>(row.nextPrompt));
    UnselectPolygonLines();
  }
  // The star row asks for three points, so one more prompt follows the second.
  if (code != kPreviewMoved && event->count == 2) ShowStatusText(1, 5758);
  if (!polytools::gPreview) {
    const std::uint8_t subtype = star ? PolyClass::kSubtypeStar
                                      : (polytools::gVariant == 1 ? PolyClass::kSubtypeInscribed : PolyClass::kSubtypeCircumscribed);
    // Made on the first call that needs it and kept for the following ones. If none can be made
    // the call ends here, with the input still counted as begun.
    polytools::gPreview = polytools::NewPolygon(subtype, true);
    if (!polytools::gPreview) return;
    polytools::gPreview->Own.ShapeValue = PolygonToolDefaults.SideCount;
    event->toolObject = 1;
  }
  const Pt3D first = event->GetPt(0);
  // A point equal to the centre would give a polygon without size, so the preview keeps its former
  // points and the function returns.
  if (!polytools::Differs(point, first)) {
    // No size yet: the bar starts at the centre placed, so that values typed
    // with the pointer still make the polygon there.
    if (code == kPreviewMovedHeld && event->count == 1 && !DataEntryBar_IsEditing())
      star ? StarBarFieldsAt(first, nullptr) : RegularPolygonBarFieldsAt(first, nullptr);
    return;
  }
  if (star) {
    if (event->count == 1) {
      // Before the tip is placed the preview is a regular star whose inner
      // vertices lie halfway out.
      polytools::gPreview->Own.FreeInnerPoint = 0;
      polytools::ShowPreview(polytools::gPreview, {first, point, first + 0.5 * (point - first)});
    } else {
      // Shift held alone while the inner vertex is placed keeps it where it is.
      const bool free = globals && globals->ShiftDownTime > 0;
      polytools::gPreview->Own.FreeInnerPoint = free ? 1 : 0;
      SetCursorIndex(free ? 129 : 128);
      // The tip is now the placed second point and the pointer moves the inner vertex.
      polytools::ShowPreview(polytools::gPreview, {first, event->GetPt(1), point});
    }
    // Refreshing the fields during an edit would overwrite what is being typed.
    if (!DataEntryBar_IsEditing()) StarBarFields(polytools::gPreview);
  } else {
    polytools::ShowPreview(polytools::gPreview, {first, point});
    if (!DataEntryBar_IsEditing()) RegularPolygonBarFields(polytools::gPreview);
  }
}

// A polygon with fewer than two defining points counts as none, which gives the plane's origin and
// the default sizes.
void RegularPolygonBarFields(PolyClass* polygon) {
  const bool shown = polygon && polygon->Pts && polygon->NumDefPts >= 2;
  RegularPolygonBarFieldsAt(shown ? polygon->Pts[0] : polytools::PlaneOrigin(), shown ? polygon : nullptr);
}

// The point is passed apart from the polygon so that the bar can show a placed centre together
// with default sizes. The field order is a contract with RegularPolygonBarHandler, which reads the
// diameter from text 3 and the count from text 4.
void RegularPolygonBarFieldsAt(const Pt3D& p, PolyClass* polygon) {
  const std::uint32_t labels[5] = {polytools::kX, polytools::kY, polytools::kZ, polytools::kDiameter, polytools::kSidesLabel};
  const std::uint8_t kinds[5] = {DataEntryKind::kPointX, DataEntryKind::kPointY, DataEntryKind::kPointZ,
                                 DataEntryKind::kLength, DataEntryKind::kInteger};
  const bool shown = polygon && polygon->Pts && polygon->NumDefPts >= 2;
  // Diameters are twice the distance from the centre: a second point 25 away shows 50, and a
  // default radius of 25 shows the same.
  const double values[5] = {p.x, p.y, p.z,
                            shown ? 2 * (polygon->Pts[1] - polygon->Pts[0]).Length()
                                  : 2 * PolygonToolDefaults.RegularRadius,
                            shown ? polygon->Own.ShapeValue : PolygonToolDefaults.SideCount};
  FieldsOf(5, labels, values, kinds);
}

// A star needs its centre, tip and inner vertex here; with fewer points the defaults are shown.
void StarBarFields(PolyClass* polygon) {
  const bool shown = polygon && polygon->Pts && polygon->NumDefPts >= 3;
  StarBarFieldsAt(shown ? polygon->Pts[0] : polytools::PlaneOrigin(), shown ? polygon : nullptr);
}

// Both diameters are measured from the point passed in, so a polygon given here must have that
// point as its centre. StarBarHandler relies on this order: tip diameter in text 3, inner diameter
// in 4, count in 5.
void StarBarFieldsAt(const Pt3D& p, PolyClass* polygon) {
  const std::uint32_t labels[6] = {polytools::kX, polytools::kY, polytools::kZ, kTipDiameter, kInnerDiameter, kPointsLabel};
  const std::uint8_t kinds[6] = {DataEntryKind::kPointX, DataEntryKind::kPointY, DataEntryKind::kPointZ,
                                 DataEntryKind::kLength, DataEntryKind::kLength, DataEntryKind::kInteger};
  const bool shown = polygon && polygon->Pts && polygon->NumDefPts >= 3;
  const double values[6] = {
      p.x,
      p.y,
      p.z,
      shown ? 2 * (polygon->Pts[1] - p).Length() : 2 * PolygonToolDefaults.StarOuterRadius,
      shown ? 2 * (polygon->Pts[2] - p).Length() : 2 * PolygonToolDefaults.StarInnerRadius,
      shown ? polygon->Own.ShapeValue : PolygonToolDefaults.SideCount};
  FieldsOf(6, labels, values, kinds);
}

// Works in stages: read all texts, check the count, store the defaults, and only then touch a
// polygon. An entry still pending stops after the defaults.
void RegularPolygonBarHandler(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t,
                              std::int16_t pending) {
  double v[4];
  int n = 0;
  bool read = polytools::ReadCount(texts[4], &n);
  // The call stands before "&& read", so the remaining texts are still read after one fails, while
  // a single failure keeps the result false.
  for (int i = 0; i < 4; ++i) read = polytools::ReadNumber(texts[i], &v[i]) && read;
  if (!read) {
    // A text that is no number changes nothing.
    BeepTimes(1);
    RegularPolygonBarFields(polytools::EditedPolygon(PolyClass::kSubtypeInscribed, PolyClass::kSubtypeCircumscribed));
    return;
  }
  // A count out of range is refused before any default is stored, and the bar goes back to the
  // defaults at the plane's origin.
  if (n < PolyClass::kMinSides || n > PolyClass::kMaxSides) {
    BeepTimes(1);
    RegularPolygonBarFields(nullptr);
    return;
  }
  const Pt3D p{v[0], v[1], v[2]};
  const double d = v[3];
  // The bar deals in diameters and the defaults in radii: a typed 50 is kept as 25.
  PolygonToolDefaults.RegularRadius = d / 2;
  PolygonToolDefaults.SideCount = static_cast<std::int16_t>(n);
  if (pending) return;
  // With a centre placed the values finish the polygon being drawn, pointing
  // towards the pointer once it has moved off the centre.
  Pt3D begun;
  const bool finishes = BegunCentre(&begun);
  // A polygon being drawn goes before one being edited, which is then not even looked up.
  PolyClass* polygon =
      finishes ? nullptr : polytools::EditedPolygon(PolyClass::kSubtypeInscribed, PolyClass::kSubtypeCircumscribed);
  if (polygon && polygon->Pts && polygon->NumDefPts >= 2) {
    // Taken before the centre is overwritten, so the polygon keeps its heading. With centre (0,0),
    // vertex (10,0), typed centre (5,5) and diameter 40, the vertex becomes (5,5) + (20,0) =
    // (25,5).
    const Pt3D direction = polygon->Pts[1] - polygon->Pts[0];
    const bool grouped = gUndo && gUndo->BeginGroup(polytools::Text(polytools::kRegularEditGroup).c_str(), 1);
    // The undo record and Draw(4) must come while the polygon still has its old points; Draw(1)
    // follows once Regenerate has worked on the new ones.
    polygon->UndoAction(6, 0);
    if (!polygon->Header.Deleted) polygon->Draw(4);
    polygon->Pts[0] = p;
    polygon->Pts[1] = p + polytools::ScaledTo(direction, d / 2);
    polygon->Own.ShapeValue = n;
    polygon->Regenerate();
    if (!polygon->Header.Deleted) polygon->Draw(1);
    RebuildPolygonLines(polygon);
    if (grouped) gUndo->CloseGroup();
    // The next entry without a bound polygon makes a new one.
    gCurrentPolygon = nullptr;
  } else {
    polygon = new (std::nothrow) PolyClass;
    if (!polygon) return;
    const Pt3D x = polytools::PlaneXAxis(), y = polytools::PlaneYAxis();
    polygon->SetAxes(&x, &y);
    if (!polytools::LinesOutput()) polygon->SetFillPattern(0);
    polygon->Header.SubType = PolygonToolDefaults.LastRegularKind;
    polygon->Own.ShapeValue = PolygonToolDefaults.SideCount;
    // A begun polygon points the way its preview did; one typed from nothing has its second point
    // along the plane's X axis.
    const Pt3D points[2] = {p, finishes ? p + polytools::ScaledTo(begun, d / 2) : AlongPlane(p, d / 2)};
    polygon->AssignPoints(points, 2);
    if (globals) polygon->SetColor(globals->GetPenColor());
    // A refused polygon still belongs to this function and is deleted. Nulling the pointer then
    // keeps the begun input running and makes the bar show defaults; an accepted one is still read
    // below.
    if (!CommitPolygon(polygon)) {
      delete polygon;
      polygon = nullptr;
    }
    if (polygon && finishes) polytools::EndBegunInputForTypedValues();
  }
  RegularPolygonBarFields(polygon);
}

// Follows the same stages as RegularPolygonBarHandler, with two diameters and the star's own
// limits on the count.
void StarBarHandler(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t pending) {
  double v[5];
  int n = 0;
  bool read = polytools::ReadCount(texts[5], &n);
  for (int i = 0; i < 5; ++i) read = polytools::ReadNumber(texts[i], &v[i]) && read;
  if (!read) {
    BeepTimes(1);
    StarBarFields(polytools::EditedPolygon(PolyClass::kSubtypeStar, PolyClass::kSubtypeStar));
    return;
  }
  if (n < PolyClass::kMinStarPoints || n > PolyClass::kMaxStarPoints) {
    BeepTimes(1);
    StarBarFields(nullptr);
    return;
  }
  const Pt3D p{v[0], v[1], v[2]};
  const double d1 = v[3], d2 = v[4];
  // Tip and inner diameters of 60 and 30 are kept as radii 30 and 15.
  PolygonToolDefaults.StarOuterRadius = d1 / 2;
  PolygonToolDefaults.StarInnerRadius = d2 / 2;
  PolygonToolDefaults.SideCount = static_cast<std::int16_t>(n);
  if (pending) return;
  // With a centre placed the values finish the star being drawn.
  Pt3D begun;
  const bool finishes = BegunCentre(&begun);
  PolyClass* polygon = finishes ? nullptr : polytools::EditedPolygon(PolyClass::kSubtypeStar, PolyClass::kSubtypeStar);
  if (polygon && polygon->Pts && polygon->NumDefPts >= 3) {
    // Both directions are saved before the centre moves. Each is scaled by itself, so an inner
    // vertex turned away from the tip keeps its angle and only its distance changes.
    const Pt3D tip = polygon->Pts[1] - polygon->Pts[0], inner = polygon->Pts[2] - polygon->Pts[0];
    const bool grouped = gUndo && gUndo->BeginGroup(polytools::Text(polytools::kRegularEditGroup).c_str(), 1);
    polygon->UndoAction(6, 0);
    if (!polygon->Header.Deleted) polygon->Draw(4);
    polygon->Pts[0] = p;
    polygon->Pts[1] = p + polytools::ScaledTo(tip, d1 / 2);
    polygon->Pts[2] = p + polytools::ScaledTo(inner, d2 / 2);
    polygon->Own.ShapeValue = n;
    polygon->Regenerate();
    if (!polygon->Header.Deleted) polygon->Draw(1);
    RebuildPolygonLines(polygon);
    if (grouped) gUndo->CloseGroup();
    gCurrentPolygon = nullptr;
  } else {
    polygon = new (std::nothrow) PolyClass;
    if (!polygon) return;
    const Pt3D x = polytools::PlaneXAxis(), y = polytools::PlaneYAxis();
    polygon->SetAxes(&x, &y);
    if (!polytools::LinesOutput()) polygon->SetFillPattern(0);
    polygon->Header.SubType = PolyClass::kSubtypeStar;
    polygon->Own.ShapeValue = PolygonToolDefaults.SideCount;
    // Tip and inner vertex lie on one ray from the centre: with diameters 60 and 30 from (0,0)
    // along X they are (30,0) and (15,0).
    const Pt3D points[3] = {p, finishes ? p + polytools::ScaledTo(begun, d1 / 2) : AlongPlane(p, d1 / 2),
                            finishes ? p + polytools::ScaledTo(begun, d2 / 2) : AlongPlane(p, d2 / 2)};
    polygon->AssignPoints(points, 3);
    if (globals) polygon->SetColor(globals->GetPenColor());
    if (!CommitPolygon(polygon)) {
      delete polygon;
      polygon = nullptr;
    }
    // The begun input is ended only after a successful commit; after a refusal the drawing goes
    // on.
    if (polygon && finishes) polytools::EndBegunInputForTypedValues();
  }
  StarBarFields(polygon);
}
