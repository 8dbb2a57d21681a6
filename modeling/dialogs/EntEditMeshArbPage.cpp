/*
 * Shows one mesh's vertex and face counts and, when it has three or four definition points, lets
 * the user edit those points one at a time. Filling copies the points into a working list, and
 * selecting a line moves typed coordinates into the node being left before showing the next one.
 * The mesh itself changes only on Apply, and only if a node has moved. Inverted markers in the
 * drawing follow the current node, so each step that changes the node, hides the page or ends the
 * edit first takes the shown markers away.
 */
#include "dialogs/EntEditMeshArbPage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/NumberText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/MeshClass.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/EntEditDimPageParts.h"
#include "display/WindowDevice.h"
#include "display/Win2D.h"
#include "display/view/View.h"
#include "math/LengthUnitPoints.h"
#include "ui/DialogParts.h"
#include "ui/zolDialog.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"

namespace {

constexpr std::uint32_t kTextVertices = 2437, kTextFaces = 2438, kTextNodes = 2439, kTextNode = 2375;
constexpr std::uint32_t kEntEditMeshArbPageTextX = 134, kEntEditMeshArbPageTextY = 135, kEntEditMeshArbPageTextZ = 136;
// Compared with coordinate differences in inches, the unit the mesh points are held in, whatever
// unit the fields show.
constexpr double kNodeTolerance = 1e-6;
constexpr int kCoordinateWidth = 32;
constexpr int kEntEditMeshArbPageMarkerRadius = 3;

// Tests each axis on its own, not the distance: a shift of 0.000002 in x alone counts, while
// 0.0000005 on all three axes does not.
bool Moved(const Pt3D& a, const Pt3D& b) {
  return std::fabs(a.x - b.x) >= kNodeTolerance || std::fabs(a.y - b.y) >= kNodeTolerance ||
         std::fabs(a.z - b.z) >= kNodeTolerance;
}

// Only the text is converted to the document unit; the node keeps its inches.
std::string NodeLine(const Pt3D& inches) {
  Pt3D shown;
  InchesToUnitPt(&shown, inches, kDocumentUnit);
  char x[kCoordinateWidth] = {}, y[kCoordinateWidth] = {}, z[kCoordinateWidth] = {};
  FormatNumber(shown.x, x, kCoordinateWidth, false, 0);
  FormatNumber(shown.y, y, kCoordinateWidth, false, 0);
  FormatNumber(shown.z, z, kCoordinateWidth, false, 0);
  return std::string(x) + ", " + y + ", " + z;
}

}  // namespace

zolMeshArbEditPage::zolMeshArbEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  using namespace dimpage;
  zolDialog* d = GetDialog();
  if (!d || !d->GetSysObj()) return;
  AddLabel(*this, kVertexLabel, DialogRect(1, 9, 85, 22), kTextVertices);
  AddLabelText(*this, kVertexCount, DialogRect(90, 9, 142, 22), "999", kAlignRight);
  AddLabel(*this, kFaceLabel, DialogRect(1, 24, 85, 37), kTextFaces);
  AddLabelText(*this, kFaceCount, DialogRect(90, 24, 142, 37), "999", kAlignRight);
  if (zolControl* box = AddGroupBox(d, kNodeBox, DialogRect(0, 44, 194, 197), LanguageText(kTextNodes).c_str()))
    AddControl(box, 0);
  const std::int32_t labels[3] = {kLabelX, kLabelY, kLabelZ};
  const std::int32_t ids[3] = {kNodeX, kNodeY, kNodeZ};
  const std::uint32_t captions[3] = {kEntEditMeshArbPageTextX, kEntEditMeshArbPageTextY, kEntEditMeshArbPageTextZ};
  const int labelTops[3] = {64, 88, 112};
  const int fieldTops[3][2] = {{60, 83}, {85, 107}, {109, 132}};
  zolEditControl* edits[3] = {};
  for (int i = 0; i < 3; ++i) {
    AddLabel(*this, labels[i], DialogRect(26, labelTops[i], 38, labelTops[i] + 13), captions[i]);
    edits[i] = new zolEditControl(d, ids[i], 0, "", DialogRect(44, fieldTops[i][0], 190, fieldTops[i][1]));
    AddControl(edits[i], 0);
  }
  // The group reads and fills these three edits itself, so they must be passed in x, y, z order.
  fields.SetControls(edits[0], edits[1], edits[2]);
  AddControl(new zolListControl(d, kNodeList, 0, DialogRect(2, 136, 190, 193)), 0);
}

zolMeshArbEditPage::~zolMeshArbEditPage() {
  // Markers left in the drawing would stay there.
  HideMarkers();
}

// The subtype test alone would not prove the class; the cast lets callers treat an accepted entity
// as a MeshClass.
bool zolMeshArbEditPage::IsArbitraryMesh(const EntData* entity) {
  return entity && entity->Header.IsType(EntKind::kMesh) && entity->Header.SubType == MeshSubtype::kExplicit &&
         dynamic_cast<const MeshClass*>(entity) != nullptr;
}

// Null unless exactly one entity is held, so callers need only this one check for an empty page.
MeshClass* zolMeshArbEditPage::HeldMesh() const {
  if (Entities().size() != 1) return nullptr;
  return dynamic_cast<MeshClass*>(Entities().front());
}

zolListControl* zolMeshArbEditPage::NodeList() const {
  return dynamic_cast<zolListControl*>(FindControlById(kNodeList));
}

// The page takes a single mesh, so a second one is refused even if it is of the right kind.
bool zolMeshArbEditPage::AddEntity(EntData* entity) {
  if (!valid || !Entities().empty() || !IsArbitraryMesh(entity)) return Refuse();
  const int n = entity->GetNumDefPoints();
  // A mesh with, say, 12 definition points is still accepted, but it shows only its counts and its
  // node rows stay hidden.
  editable = entity->HasPoints() && (n == 3 || n == 4) ? 1 : 0;
  AppendEntity(entity);
  return true;
}

void zolMeshArbEditPage::Activate(std::int16_t show, std::int16_t focus) {
  zolEntEditCtlPage::Activate(show, focus);
  // The markers belong to the page shown: they leave with it.
  if (!show) {
    HideMarkers();
    return;
  }
  ShowNodeRows();
  // Must follow the base call, because markers are drawn only while the page counts as active. A
  // node selected while the page was hidden gets its markers here.
  DrawNodeMarkers(current);
}

void zolMeshArbEditPage::ShowNodeRows() {
  zolDialog* d = GetDialog();
  if (!d) return;
  // Relies on the ids from the node box to the node list being consecutive, 600 to 607. The count
  // labels start at 608 and so stay visible for every mesh.
  for (std::int32_t id = kNodeBox; id <= kNodeList; ++id) {
    if (zolControl* c = FindControlById(id))
      c->SetShown(editable);
    else
      d->ShowControl(id, editable);
  }
}

bool zolMeshArbEditPage::FillControls() {
  if (!zolEntEditCtlPage::FillControls()) return false;
  MeshClass* mesh = HeldMesh();
  if (!mesh) return true;
  zolDialog* d = GetDialog();
  if (d) {
    // A negative count is shown as 0; without the clamp the unsigned cast would turn -1 into a
    // huge number.
    const std::string vertices = std::to_string(static_cast<unsigned>(std::max(0, mesh->Data.NumVertices)));
    const std::string faces = std::to_string(static_cast<unsigned>(std::max(0, mesh->Data.NumFaces)));
    d->SetControlText(kVertexCount, vertices.c_str());
    d->SetControlText(kFaceCount, faces.c_str());
  }
  if (editable && BuildNodeList()) {
    FillNodeList();
    if (zolListControl* list = NodeList()) list->SetSelection(0);
    // Called directly so that the fields, caption and markers for the first line are set here,
    // without relying on a list event.
    SelectNode();
  }
  if (GetActive()) ShowNodeRows();
  return true;
}

bool zolMeshArbEditPage::BuildNodeList() {
  HideMarkers();
  current = -1;
  nodes.clear();
  MeshClass* mesh = HeldMesh();
  if (!mesh || !mesh->HasPoints()) return false;
  for (int i = 0; i < mesh->GetNumDefPoints(); ++i) {
    Pt3D p;
    mesh->GetPts(&p, i);
    // Both copies start equal; edits touch only the second, so the first keeps marking where the
    // node was loaded.
    nodes.push_back({p, p});
  }
  return true;
}

void zolMeshArbEditPage::FillNodeList() {
  zolListControl* list = NodeList();
  if (!list) return;
  list->Clear();
  if (!HeldMesh()) return;
  for (const Node& n : nodes) list->AddItem(NodeLine(n.edited).c_str());
}

// Leaves the old node before entering the new one: markers off, typed values stored, list text
// renewed, then the index moves and the new markers appear. With no valid line it blanks the
// fields and leaves no node current.
void zolMeshArbEditPage::SelectNode() {
  zolListControl* list = NodeList();
  zolDialog* d = GetDialog();
  std::int32_t line = -1;
  if (list && list->GetSelection(&line, nullptr, 0) && line >= 0 && line < static_cast<int>(nodes.size())) {
    if (line != current) {
      HideMarkers();
      // Has to run while the index still names the node being left, or its typed values would land
      // in the newly picked one. On the first selection the index is -1, nothing is read and the
      // list is not rebuilt.
      if (ReadNodeFields()) {
        std::int32_t top = 0;
        // Rebuilding clears the list, so the scroll position and the picked line are saved and put
        // back.
        list->GetTopIndex(&top);
        FillNodeList();
        list->SetTopIndex(top);
        list->SetSelection(line);
      }
      current = line;
      DrawNodeMarkers(current);
    }
    fields.Reset();
    fields.AddPoint(nodes[static_cast<std::size_t>(current)].edited);
    fields.Fill();
    fields.Show(1, kLabelX, kLabelY, kLabelZ);
    if (d) {
      char caption[160];
      const MeshClass* mesh = HeldMesh();
      std::snprintf(caption, sizeof caption, "%s %ld of %ld", LanguageText(kTextNode).c_str(),
                    static_cast<long>(current + 1), static_cast<long>(mesh ? mesh->GetNumDefPoints() : 0));
      d->SetControlText(kNodeBox, caption);
    }
    return;
  }
  if (d)
    for (std::int32_t id : {kNodeX, kNodeY, kNodeZ}) d->SetControlText(id, "");
  HideMarkers();
  current = -1;
  fields.Reset();
}

void zolMeshArbEditPage::InvertMarker(const Pt3D& point) {
  if (!globals || globals->CurDrawWindow < 0 || !gCurView) return;
  const WindowDevice device;
  if (!device) return;
  short x = 0, y = 0;
  gCurView->ModelToScreenPt(point.x, point.y, point.z, &x, &y);
  const short r = kEntEditMeshArbPageMarkerRadius;
  // The corners form a diamond around the projected point: for (100, 50) they are (97, 50), (100,
  // 47), (103, 50) and (100, 53).
  const short xs[4] = {static_cast<short>(x - r), x, static_cast<short>(x + r), x};
  const short ys[4] = {y, static_cast<short>(y - r), y, static_cast<short>(y + r)};
  FillPolygonPattern(1, 4, xs, ys, 2);
}

void zolMeshArbEditPage::DrawNodeMarkers(int index) {
  // Markers are drawn once, while the page is shown; what was drawn is
  // kept, so that taking them away inverts exactly the same places even
  // after the node was edited.
  if (!marked.empty() || !GetActive() || index < 0 || index >= static_cast<int>(nodes.size())) return;
  const Node& n = nodes[static_cast<std::size_t>(index)];
  marked.push_back(n.loaded);
  // An unmoved node gets one marker only; a second inversion at the same place would cancel the
  // first.
  if (Moved(n.edited, n.loaded)) marked.push_back(n.edited);
  for (const Pt3D& p : marked) InvertMarker(p);
}

void zolMeshArbEditPage::HideMarkers() {
  for (const Pt3D& p : marked) InvertMarker(p);
  // Emptying the list makes a repeated call harmless; inverting the same points again would bring
  // the markers back.
  marked.clear();
}

// Returns false and leaves the node untouched if no node is current or the fields cannot be read.
bool zolMeshArbEditPage::ReadNodeFields() {
  if (current < 0 || current >= static_cast<int>(nodes.size())) return false;
  Pt3D typed;
  std::int16_t same[3] = {1, 1, 1};
  if (!fields.ReadBack(&typed, &same[0], &same[1], &same[2])) return false;
  Pt3D& edited = nodes[static_cast<std::size_t>(current)].edited;
  // A coordinate flagged as unchanged keeps its stored value instead of taking the one read from
  // the fields.
  if (!same[0]) edited.x = typed.x;
  if (!same[1]) edited.y = typed.y;
  if (!same[2]) edited.z = typed.z;
  return true;
}

bool zolMeshArbEditPage::WriteNodes() {
  MeshClass* mesh = HeldMesh();
  if (!mesh || !mesh->HasPoints()) return false;
  bool wrote = false;
  // Bounded by both counts, so neither the working list nor the mesh is indexed past its end.
  const int n = std::min(static_cast<int>(nodes.size()), mesh->GetNumDefPoints());
  for (int i = 0; i < n; ++i) {
    Pt3D held;
    mesh->GetPts(&held, i);
    const Pt3D& edited = nodes[static_cast<std::size_t>(i)].edited;
    // Compares with the mesh as it is now, not with the loaded copy, and leaves nodes within the
    // tolerance exactly as they were.
    if (!Moved(edited, held)) continue;
    if (Pt3D* p = mesh->RefPts(i)) {
      *p = edited;
      wrote = true;
    }
  }
  return wrote;
}

void zolMeshArbEditPage::ApplyChanges() {
  HideMarkers();
  // The node still being edited has not been left through the list, so its typed values are
  // collected here, before the index is cleared.
  ReadNodeFields();
  current = -1;
  MeshClass* mesh = HeldMesh();
  if (!mesh) return;
  // Only a moved node records the mesh and marks it for a rebuild.
  bool moved = false;
  // This pass only looks. The undo snapshot has to be taken before the first write, so whether
  // anything will be written must be known beforehand.
  for (int i = 0; i < static_cast<int>(nodes.size()) && i < mesh->GetNumDefPoints(); ++i) {
    Pt3D held;
    mesh->GetPts(&held, i);
    if (Moved(nodes[static_cast<std::size_t>(i)].edited, held)) moved = true;
  }
  if (!moved) return;
  // Order matters: snapshot the old points, write the new ones, then mark the mesh out of date so
  // its rebuild uses them.
  mesh->UndoAction(kUndoSnapshot, 0);
  WriteNodes();
  LINK_MarkOutOfDate(1, mesh);
}

void zolMeshArbEditPage::ResetValues() {
  HideMarkers();
  current = -1;
  zolEntEditCtlPage::ResetValues();
  // Node rows count as unwanted until the next accepted mesh sets this again.
  editable = 0;
  nodes.clear();
  fields.Reset();
}

void zolMeshArbEditPage::HandleControlEvent(std::int32_t controlId, zolEvent* event) {
  // Other controls and other list events pass through with their handled flag untouched.
  if (!event || controlId != kNodeList || event->reason != LIST_SELCHANGE) return;
  SelectNode();
  event->handled = 1;
}
