/*
 * Edits the height and draft angle of all selected slabs, and the polygon vertices when one slab
 * is held alone. AddEntity merges the values, FillControls shows them and builds the vertex list,
 * and each list selection runs SelectVertex, which stores typed coordinates before moving on.
 * Edits stay in the page's own vertex copies until ApplyChanges writes them to the slab. The index
 * of the current vertex ties the coordinate fields to one list line, and the marks drawn by
 * inversion are erased by drawing them a second time, so drawing and erasing must stay paired.
 */
#include "dialogs/EntEditSlabPage.h"

#include <cmath>
#include <cstdio>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/MessageBoxDlg.h"
#include "base/NumberText.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/EntEditDlg.h"
#include "display/FeedbackRedraw.h"
#include "display/Win2D.h"
#include "display/WindowDevice.h"
#include "display/view/View.h"
#include "math/MathUtil.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"

namespace {

constexpr std::uint32_t kEntEditSlabPageTextHeight = 1139, kEntEditSlabPageTextAngle = 1030,
                        kEntEditSlabPageTextVertices = 2447, kEntEditSlabPageTextX = 134, kEntEditSlabPageTextY = 135,
                        kEntEditSlabPageTextZ = 136, kTextVertex = 2375;
constexpr double kEntEditSlabPageAngleTolerance = 0.0001, kEntEditSlabPageMoved = 1e-6;
constexpr std::uint16_t kDegreesInUnitStyle = 6;
constexpr int kEntEditSlabPageMarkerRadius = 4;

// Tests each axis on its own, in the stored inches. A shift of 9e-7 on all three axes counts as
// unmoved although the distance is about 1.56e-6; 1e-6 on one axis is a move.
bool EntEditSlabPageMoved(const Pt3D& a, const Pt3D& b) {
  return std::fabs(a.x - b.x) >= kEntEditSlabPageMoved || std::fabs(a.y - b.y) >= kEntEditSlabPageMoved ||
         std::fabs(a.z - b.z) >= kEntEditSlabPageMoved;
}

// An inverted diamond at the point on the current device: drawn twice it is
// gone. A GL window keeps it over each new picture.
void InvertDiamond(const Pt3D& p) {
  short x = 0, y = 0;
  gCurView->ModelToScreenPt(p.x, p.y, p.z, &x, &y);
  // Only the centre is tested: a point on or beyond the window's edge gets no mark, while one just
  // inside may have corners that reach over it.
  if (x <= gCurView->screenLeft || x >= gCurView->screenRight || y <= gCurView->screenTop ||
      y >= gCurView->screenBottom)
    return;
  const short r = kEntEditSlabPageMarkerRadius;
  // A point at screen (100, 50) gives the corners (96, 50), (100, 46), (104, 50) and (100, 54).
  const short xs[4] = {static_cast<short>(x - r), x, static_cast<short>(x + r), x};
  const short ys[4] = {y, static_cast<short>(y - r), y, static_cast<short>(y + r)};
  FillPolygonPattern(1, 4, xs, ys, 2);
}

}  // namespace

// Strips whole half turns from the magnitude and measures what is left against 90. For 270, k is 1
// and 270 - 180 - 90 is 0, so it is refused; for 45, k is 0 and the distance is 45, so it passes.
// The sign plays no part: -90 is refused like 90.
bool zolSolSlabEditPage::AngleRefused(double degrees) {
  const double a = std::fabs(degrees);
  const double k = std::trunc(a / 180);
  return std::fabs(a - 180 * k - 90) < kEntEditSlabPageAngleTolerance;
}

zolSolSlabEditPage::zolSolSlabEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolSolidEditPage(owner, kPageId, pageName, pageFlags) {
  // Without a usable owner no control is created and the pointers stay null, which is why the
  // other methods test them before use.
  if (!owner || !owner->GetSysObj()) return;
  heightField =
      AddLabelAndField(kEntEditSlabPageTextHeight, DialogRect(1, 9, 62, 22), kHeight, DialogRect(68, 6, 194, 29));
  angleField =
      AddLabelAndField(kEntEditSlabPageTextAngle, DialogRect(1, 34, 62, 47), kAngle, DialogRect(68, 31, 194, 54));
  vertexBox =
      AddGroupBox(owner, kVertexBox, DialogRect(0, 56, 194, 217), LanguageText(kEntEditSlabPageTextVertices).c_str());
  if (vertexBox) AddControl(vertexBox, 0);
  const std::int32_t labelIds[3] = {kXLabel, kYLabel, kZLabel};
  const std::uint32_t texts[3] = {kEntEditSlabPageTextX, kEntEditSlabPageTextY, kEntEditSlabPageTextZ};
  const int labelTops[3] = {76, 99, 122};
  const int fieldTops[3][2] = {{72, 95}, {96, 118}, {119, 142}};
  const std::int32_t fieldIds[3] = {kX, kY, kZ};
  zolEditControl* axes[3] = {};
  // Labels fill slots 0 to 2 and edit fields slots 3 to 5. SelectVertex relies on this split to
  // blank only the fields, while Activate hides all six.
  for (int i = 0; i < 3; ++i) {
    vertexControls[i] = AddLabel(labelIds[i], texts[i], DialogRect(26, labelTops[i], 38, labelTops[i] + 13));
    axes[i] = new zolEditControl(owner, fieldIds[i], 0, "", DialogRect(44, fieldTops[i][0], 190, fieldTops[i][1]));
    AddControl(axes[i], 0);
    vertexControls[3 + i] = axes[i];
  }
  point.SetControls(axes[0], axes[1], axes[2]);
  list = new zolListControl(owner, kVertexList, kCtlTabStop, DialogRect(2, 144, 190, 213));
  AddControl(list, 0);
}

// The redraw callback captures this page, so it has to be removed, together with the marks, before
// the page is gone.
zolSolSlabEditPage::~zolSolSlabEditPage() { EraseMarkers(); }

// Null unless exactly one entity is held. This is the switch for vertex editing: with several
// slabs the list stays empty and no vertex is written.
SolidClass* zolSolSlabEditPage::Slab() const {
  return Entities().size() == 1 ? dynamic_cast<SolidClass*>(Entities().front()) : nullptr;
}

bool zolSolSlabEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  auto* solid = entity->Header.Kind == EntKind::kSolid ? dynamic_cast<SolidClass*>(entity) : nullptr;
  if (!IsValid() || !solid || entity->Header.SubType != kSlab) return Refuse();
  // Taken before AppendEntity, which would make the first slab look like a later one and merge it
  // with the empty slots.
  const bool first = Entities().empty();
  height.Merge(solid->data.params[0], first);
  angle.Merge(solid->data.params[1], first);
  AppendEntity(entity);
  return IsValid();
}

void zolSolSlabEditPage::ResetValues() {
  zolSolidEditPage::ResetValues();
  EraseMarkers();
  height = {};
  angle = {};
  current = -1;
  vertices.clear();
  point.Reset();
}

bool zolSolSlabEditPage::FillControls() {
  const bool result = zolSolidEditPage::FillControls();
  ShowSlot(heightField, height, SolidFieldUnit::kLength);
  // The empty field stands for differing angles. ApplyChanges looks at the mixed flag, not at the
  // placeholder value, to decide how to read the field.
  if (angle.mixed) {
    angle.value = kMixedAngle;
    if (angleField) angleField->SetText("");
  } else if (angleField) {
    angleField->SetAngle(angle.value, kDegreesInUnitStyle);
  }
  if (BuildVertexList()) {
    FillVertexList();
    if (list) list->SetSelection(0);
    SelectVertex();
  }
  return result;
}

// Hiding the page takes the marks out of the drawing but keeps the current vertex, so that showing
// it again can restore them. With no single slab held, the whole vertex part is hidden.
void zolSolSlabEditPage::Activate(std::int16_t show, std::int16_t focus) {
  zolSolidEditPage::Activate(show, focus);
  if (!show) {
    EraseMarkers();
    return;
  }
  if (!Slab()) {
    for (zolControl* c : vertexControls)
      if (c) c->SetShown(0);
    if (vertexBox) vertexBox->SetShown(0);
    if (list) list->SetShown(0);
    return;
  }
  // Shown again: the current vertex is marked once more.
  if (marked.empty()) DrawVertexMarkers(current);
}

bool zolSolSlabEditPage::BuildVertexList() {
  vertices.clear();
  SolidClass* slab = Slab();
  if (!slab || !slab->HasPoints()) return false;
  const int n = slab->GetNumDefPoints();
  // Stops one short because the last defining point repeats the first: five points give four
  // vertices, and a single point gives none.
  for (int i = 0; i + 1 < n; ++i) {
    Pt3D p;
    slab->GetPts(&p, i);
    // Both copies start equal. Only the edited one changes later; the loaded one keeps the
    // original place for the marks.
    vertices.push_back({p, p});
  }
  return !vertices.empty();
}

void zolSolSlabEditPage::FillVertexList() {
  if (!list || !Slab()) return;
  list->Clear();
  for (const Vertex& v : vertices) {
    char x[32], y[32], z[32];
    FormatNumber(InchesToUnit(v.edited.x, kDocumentUnit), x, sizeof x, false, 0);
    FormatNumber(InchesToUnit(v.edited.y, kDocumentUnit), y, sizeof y, false, 0);
    FormatNumber(InchesToUnit(v.edited.z, kDocumentUnit), z, sizeof z, false, 0);
    // Room for the longest case: three texts of 31 characters, two separators of 2 and the
    // terminator make 98.
    char line[112];
    std::snprintf(line, sizeof line, "%s, %s, %s", x, y, z);
    list->AddItem(line);
  }
}

// Requires a valid current index, which it does not test. The caption counts from one: index 2 of
// four vertices shows 3 / 4.
void zolSolSlabEditPage::ShowCurrentVertex() {
  point.Reset();
  point.AddPoint(vertices[static_cast<std::size_t>(current)].edited);
  point.Fill();
  if (vertexBox) {
    char caption[160];
    std::snprintf(caption, sizeof caption, "%s %d / %d", LanguageText(kTextVertex).c_str(), current + 1,
                  static_cast<int>(vertices.size()));
    vertexBox->SetText(caption);
  }
}

// Handles a newly picked line, the same line picked again, and no selection. A new line first
// stores what was typed for the old vertex, then moves the marks.
void zolSolSlabEditPage::SelectVertex() {
  std::int32_t line = -1;
  if (list && list->GetSelection(&line, nullptr, 0) && line >= 0 && line < static_cast<std::int32_t>(vertices.size())) {
    if (line != current) {
      EraseMarkers();
      // Has to run while the current index still names the old vertex, or the typed coordinates
      // would land on the newly picked one.
      if (ReadVertexFields()) {
        std::int32_t top = 0;
        list->GetTopIndex(&top);
        // The old vertex's line now shows outdated numbers, so the list is rebuilt, then its
        // scroll position and selection are put back.
        FillVertexList();
        list->SetTopIndex(top);
        list->SetSelection(line);
      }
      current = line;
      DrawVertexMarkers(current);
    }
    ShowCurrentVertex();
    return;
  }
  EraseMarkers();
  for (int i = 3; i < 6; ++i)
    if (vertexControls[i]) vertexControls[i]->SetText("");
  current = -1;
  point.Reset();
}

void zolSolSlabEditPage::DrawVertexMarkers(int index) {
  // Marks already drawn block a second drawing, which would invert them away instead of showing
  // them.
  if (index < 0 || index >= static_cast<int>(vertices.size()) || !marked.empty()) return;
  const WindowDevice device;
  if (!device || !gCurView) return;
  const Vertex& v = vertices[static_cast<std::size_t>(index)];
  marked.push_back(v.loaded);
  // An unmoved vertex gets one mark only, since two at the same place would cancel each other.
  if (EntEditSlabPageMoved(v.edited, v.loaded)) marked.push_back(v.edited);
  for (const Pt3D& p : marked) InvertDiamond(p);
  // A repaint that loses the marks puts them back, so that erasing them
  // later leaves no trace.
  redrawKey = AddFeedbackRedraw([this] {
    const WindowDevice again;
    if (again && gCurView)
      for (const Pt3D& p : marked) InvertDiamond(p);
  });
}

void zolSolSlabEditPage::EraseMarkers() {
  if (marked.empty()) return;
  // Unregistered before the marks are inverted back, so the callback cannot draw them again once
  // they are erased.
  RemoveFeedbackRedraw(redrawKey);
  redrawKey = 0;
  {
    const WindowDevice device;
    if (device && gCurView)
      for (const Pt3D& p : marked) InvertDiamond(p);
  }
  marked.clear();
}

// Stores the typed coordinates in the current vertex and answers whether it moved. A coordinate
// whose keep flag is still set retains its stored value.
bool zolSolSlabEditPage::ReadVertexFields() {
  if (current < 0 || current >= static_cast<int>(vertices.size())) return false;
  Pt3D typed;
  std::int16_t keep[3] = {1, 1, 1};
  if (!point.ReadBack(&typed, &keep[0], &keep[1], &keep[2])) return false;
  Pt3D& edited = vertices[static_cast<std::size_t>(current)].edited;
  const Pt3D before = edited;
  if (!keep[0]) edited.x = typed.x;
  if (!keep[1]) edited.y = typed.y;
  if (!keep[2]) edited.z = typed.z;
  return EntEditSlabPageMoved(before, edited);
}

bool zolSolSlabEditPage::WriteVertices(SolidClass* slab) const {
  // Also turns away every slab when several are held, because Slab() is then null.
  if (!slab || Slab() != slab) return false;
  const int n = slab->GetNumDefPoints();
  bool written = false;
  for (int i = 0; i < static_cast<int>(vertices.size()) && i < n; ++i) {
    Pt3D own;
    slab->GetPts(&own, i);
    // Compared with the slab's present point, not the loaded copy, so points already in place are
    // not written.
    if (!EntEditSlabPageMoved(vertices[static_cast<std::size_t>(i)].edited, own)) continue;
    slab->SetPts(i, vertices[static_cast<std::size_t>(i)].edited);
    // The closing point repeats the first vertex: the polygon stays closed.
    if (i == 0 && n > 1) slab->SetPts(n - 1, vertices[0].edited);
    written = true;
  }
  return written;
}

void zolSolSlabEditPage::HandleControlEvent(std::int32_t controlId, zolEvent* event) {
  if (!event || controlId != kVertexList || event->reason != LIST_SELCHANGE) return;
  SelectVertex();
  event->handled = 1;
}

void zolSolSlabEditPage::ApplyChanges() {
  EraseMarkers();
  // The vertex being typed has not passed through SelectVertex yet, so its fields are read here,
  // before the current index is dropped.
  ReadVertexFields();
  current = -1;
  double newHeight = 0, newAngle = 0;
  const bool heightChanged = ReadSlot(heightField, height, SolidFieldUnit::kLength, true, &newHeight);
  bool angleChanged = false;
  if (angleField && angleField->GetType() == kTypeEdit) {
    // With differing angles any number typed counts; otherwise only one that differs from the
    // angle shown.
    angleChanged = angle.mixed ? angleField->GetValueFromText(&newAngle, nullptr, nullptr, nullptr) != 0
                               : ReadChangedAngle(angleField, angle.value, &newAngle);
    angleChanged = angleChanged && std::isfinite(newAngle);
  }
  if (angleChanged && AngleRefused(newAngle)) {
    ShowMessageBox(kMessageBoxInformation, LanguageText(kTextTooSmall).c_str(),
                   LanguageText(kTextBadAngleTitle).c_str());
    // Only the angle is dropped; a changed height or moved vertices are still applied.
    angleChanged = false;
  }
  bool verticesMoved = false;
  // Looks for moves before anything is written, because WriteEachSolid records an undo step for
  // each solid it visits.
  if (SolidClass* slab = Slab()) {
    const int n = slab->GetNumDefPoints();
    for (int i = 0; i < static_cast<int>(vertices.size()) && i < n; ++i) {
      Pt3D own;
      slab->GetPts(&own, i);
      verticesMoved = verticesMoved || EntEditSlabPageMoved(vertices[static_cast<std::size_t>(i)].edited, own);
    }
  }
  // Nothing changed: no undo step and no rebuild.
  if (!heightChanged && !angleChanged && !verticesMoved) return;
  WriteEachSolid([&](SolidClass* slab) {
    if (heightChanged) slab->data.params[0] = newHeight;
    if (angleChanged) slab->data.params[1] = newAngle;
    WriteVertices(slab);
    return true;
  });
}
