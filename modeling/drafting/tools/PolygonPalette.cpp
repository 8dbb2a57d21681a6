// The polygon palette, its dispatcher and what its drawing tools share:
// committing a polygon (or its lines), rebuilding the lines after an edit
// and placing copies while Ctrl is held.
#include <new>

#include "base/LengthUnits.h"
#include "cad_entities/core/ActiveContext.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/tools/CtrlCopyMode.h"
#include "drafting/PolyClass.h"
#include "drafting/tools/PolygonToolShared.h"
#include "drafting/tools/PolygonTools.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/MainPalette.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ToolInput.h"
#include "ui/commands/ToolPaletteBuild.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

PolygonToolDefaultsRecord PolygonToolDefaults;
PopUpClass* gPolygonPalette = nullptr;
PolyClass* gCurrentPolygon = nullptr;
std::vector<EntData*> gPolygonLineList;

namespace {

constexpr short kPaletteItem = 5;  // the main palette's item, also the palette's number
constexpr std::uint32_t kPolygonPalettePaletteTitle = 676;
constexpr int kNoSuchItem = 687;

constexpr ToolPaletteItem kPolygonPaletteItems[] = {
    {9000, 677, 678, "Rectangle"},       {9001, 679, 680, "Inscribed"},    {9002, 681, 682, "Circumscibed"},
    {910, 5764, 5763, "Star"},           {9003, 683, 684, "Arbitrary Points"}, {9004, 685, 686, "From Curves"},
};

// The CtrlDownTime of the key press last acted on, so that one long press starts copy placement
// once. The start value differs from the -1 that PolygonCtrlKeyHook handles apart.
int gToolCtrlStamp = -2;

// Looks the palette up by its number and compares pointers. The argument is not dereferenced, so a
// pointer to a palette that has since gone can be passed.
bool PolygonPaletteRegistered(PopUpClass* palette) {
  PopUpClass* found = nullptr;
  return palette && PopUpClass::Find(kPaletteItem, &found) && found == palette;
}

// The lines of the outline, listed, each recorded as made.
void MakeOutlineLines(PolyClass* polygon, bool select) {
  std::vector<Pt3D> outline;
  polygon->ComputeOutline(&outline);
  // Joins neighbouring points without a closing line from last to first: 5 points give 4 lines, so
  // a closed shape needs its first point repeated at the end. Adding 1 to i, rather than
  // subtracting 1 from size(), keeps an empty outline from wrapping round to a huge unsigned
  // count.
  for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
    LineClass* line = LineClass::ConstructEmpty();
    if (!line) continue;
    const Pt3D ends[2] = {outline[i], outline[i + 1]};
    line->AssignPoints(ends, 2);
    line->Header.Pen = polygon->Header.Pen;
    line->Header.LayerId = polygon->Header.LayerId;
    line->Regenerate();
    // A line the list does not take still belongs to this loop and is deleted here. The remaining
    // edges are still made.
    if (!gEntList || !gEntList->Append(line)) {
      delete line;
      continue;
    }
    AttachToActiveView(line);
    line->Draw(1);
    line->UndoAction(3, 0);
    if (select && gSelect) gSelect->Select(line, 0, 1, 0);
    // Reached by listed lines alone. The vector does not own them, so its readers ask
    // gEntList->Find before they touch an entry.
    gPolygonLineList.push_back(line);
  }
}

}  // namespace

void BuildPolygonPalette() {
  // Creation is skipped while the palette is still registered, but the default sizes further down
  // are set again on each call.
  if (!PolygonPaletteRegistered(gPolygonPalette)) {
    gPolygonPalette = PopUpClass::Create(kHorizontalPalette, POPUP_SKINNED, 3, 1, 100, 100);
    if (gPolygonPalette) {
      gPolygonPalette->SetButtonSize(1, 30, 24);
      gPolygonPalette->AttachToMenu(kMainPaletteGroup, kPaletteItem, kPaletteItem);
      for (const ToolPaletteItem& item : kPolygonPaletteItems)
        gPolygonPalette->AddTool(item.icon, polytools::Text(item.title).c_str(), polytools::Text(item.tip).c_str(), item.name);
      gPolygonPalette->Title = polytools::Text(kPolygonPalettePaletteTitle);
      gPolygonPalette->EnglishTitle = "Polygon:";
      gPolygonPalette->Layout(0);
    }
  }
  const LengthUnit unit = GetDocumentUnit();
  // Stays 0 for units other than millimetre and centimetre, which leaves the default sizes as they
  // are.
  double factor = 0;
  if (unit == kUnitMillimetre) factor = 1.0;
  if (unit == kUnitCentimetre) factor = 0.1;
  if (factor > 0) {
    // The same length in either unit: 10 in a millimetre document, 10 * 0.1 = 1 in a centimetre
    // one. Both come to about 0.3937 inches, the unit the defaults are kept in.
    const double tenMillimetres = UnitToInches(10 * factor, unit);
    PolygonToolDefaults.RegularRadius = PolygonToolDefaults.StarOuterRadius = tenMillimetres;
    PolygonToolDefaults.StarInnerRadius = tenMillimetres;
    PolygonToolDefaults.RectWidth = PolygonToolDefaults.RectHeight = tenMillimetres;
  }
}

void RunPolygonTool() {
  // Without a registered palette there is no selection to read, so the rectangle tool runs.
  const short item = PolygonPaletteRegistered(gPolygonPalette) ? gPolygonPalette->Selection : static_cast<short>(kRectangleItem);
  if (gSelect) gSelect->DeselectAll(1);
  switch (item) {
    case kRectangleItem: RectangleTool(); break;
    case kInscribedItem: RegularPolygonTool(PolyClass::kSubtypeInscribed); break;
    case kCircumscribedItem: RegularPolygonTool(PolyClass::kSubtypeCircumscribed); break;
    case kStarItem: StarTool(PolyClass::kSubtypeStar); break;
    case kPointPolygonItem: PointPolygonTool(); break;
    case kFromCurvesItem: PolygonFromCurvesTool(); break;
    default:
      ShowStatusText(1, kNoSuchItem);
      WaitForToolChange();
      break;
  }
}

// A result of 0 leaves the polygon with the caller, who has to delete it. After a result of 1 the
// entity list holds it, and gCurrentPolygon points to it for later edits and copies.
int CommitPolygon(PolyClass* polygon) {
  if (!polygon || polygon->GetNumDefPoints() == 0 || !gEntList) return 0;
  const bool grouped = gUndo && gUndo->BeginGroup(polytools::Text(polytools::kCommitGroup).c_str(), 1);
  polygon->Regenerate();
  if (!gEntList->Append(polygon)) {
    if (grouped) gUndo->CloseGroup();
    return 0;
  }
  AttachToActiveView(polygon);
  // Comes before the output branch because ExplodePolygonToLines selects the lines it makes, and a
  // later deselect would drop them again.
  if (gSelect) gSelect->DeselectAll(1);
  if (polytools::LinesOutput()) {
    ExplodePolygonToLines(polygon);
    // The polygon stays listed, deleted, to drive its lines.
    polygon->Header.SetDeleted(2);
  } else {
    polygon->Draw(1);
    polygon->UndoAction(3, 0);
    DataEntryBar_Update(polygon);
  }
  gCurrentPolygon = polygon;
  if (grouped) gUndo->CloseGroup();
  return 1;
}

void ExplodePolygonToLines(PolyClass* polygon) {
  if (!polygon) return;
  // Must run before the clear, since it walks the same vector. The earlier lines stay in the
  // drawing, but once off the vector they no longer follow any polygon's edits.
  UnselectPolygonLines();
  gPolygonLineList.clear();
  MakeOutlineLines(polygon, true);
}

void UnselectPolygonLines() {
  if (!polytools::LinesOutput() || !gSelect) return;
  // Lines may have left the entity list since they were made, so each is looked up before it is
  // used.
  for (EntData* line : gPolygonLineList)
    if (gEntList && gEntList->Find(line)) gSelect->Unselect(line, 0, 1, 0);
}

void RebuildPolygonLines(PolyClass* polygon) {
  if (!polytools::LinesOutput() || !polygon) return;
  for (EntData* line : gPolygonLineList) {
    if (!gEntList || !gEntList->Find(line)) continue;
    // The undo record is taken before the deleted flag is set, so that it holds the line as it
    // was.
    line->UndoAction(5, 1);
    line->Header.Deleted = 1;
    LINK_VisitLinks(line, true, false);
  }
  gPolygonLineList.clear();
  // The new lines are made unselected and the selection is then emptied, unlike after a commit,
  // where the fresh lines end up selected.
  MakeOutlineLines(polygon, false);
  if (gSelect) gSelect->DeselectAll(1);
}

PolyClass* PlacePolygonCopyAt(const Pt3D& point) {
  // The pointer is checked against the entity list before it is dereferenced, as the polygon may
  // have been removed since its commit.
  PolyClass* source = polytools::Listed(gCurrentPolygon) ? gCurrentPolygon : nullptr;
  if (!source || !source->HasPoints()) return nullptr;
  Xform3D shift;
  // The shift takes the first point onto the click: with Pts[0] at (1, 1, 0) and a click at (4, 5,
  // 0) the whole polygon moves by (3, 4, 0).
  const Pt3D d = point - source->Pts[0];
  shift.Translate(d.x, d.y, d.z);
  auto* copy = dynamic_cast<PolyClass*>(source->Copy(shift));
  if (!copy) return nullptr;
  // Under lines output the source is itself marked deleted, so the copy's flags are reset before
  // it is committed.
  copy->Header.Deleted = 0;
  copy->Header.Selected = 0;
  // Success makes the copy the new gCurrentPolygon, so the next click copies this one. On failure
  // the copy is still owned here.
  if (!CommitPolygon(copy)) {
    delete copy;
    return nullptr;
  }
  copy->Draw(1);
  if (polytools::LinesOutput()) {
    DataEntryBar_ShowEntity(0);
  } else {
    const std::string x = polytools::Text(polytools::kX), y = polytools::Text(polytools::kY), z = polytools::Text(polytools::kZ);
    const char* labels[3] = {x.c_str(), y.c_str(), z.c_str()};
    const double values[3] = {copy->Pts[0].x, copy->Pts[0].y, copy->Pts[0].z};
    const std::uint8_t kinds[3] = {DataEntryKind::kPointX, DataEntryKind::kPointY, DataEntryKind::kPointZ};
    DataEntryBar_SetFields(3, labels, values, kinds);
  }
  return copy;
}

short PolygonCopyPlacement() {
  PlaceCopiesWhileCtrl([](const Pt3D& point) { PlacePolygonCopyAt(point); });
  return ToolChanged;
}

short PolygonCtrlKeyHook(short) {
  if (!globals) return 1;
  const int stamp = globals->CtrlDownTime;
  if (stamp == -1) {
    ShowStatusMessage(5, 0, "");
  } else if (stamp != gToolCtrlStamp && !DataEntryBar_HasKeyboard()) {
    gToolCtrlStamp = stamp;
    // The hook is taken off while copies are placed, so that Ctrl handling during the placement
    // does not enter this function again. It is put back afterwards.
    globals->SetControlKeyHook(nullptr);
    if (polytools::Listed(gCurrentPolygon)) {
      ShowStatusText(4, polytools::kCopyHint);
      PolygonCopyPlacement();
    }
    globals->SetControlKeyHook(PolygonCtrlKeyHook);
  }
  return 1;
}
