// The trim of a kernel surface: its sheet divided along the cutting edges,
// and the surface replaced by the pieces its mode keeps, as one undo group.
// Pieces that are not kept never enter the model.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "acis/AcisPicks.h"
#include "acis/SheetFaces.h"
#include "base/IString.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/curves/CurveEdgeForms.h"
#include "cad_entities/curves/tools/TrimTools.h"
#include "cad_entities/surfaces/SurfacesFromBodies.h"
#include "display/view/View.h"
#include "ui/commands/DraftingAssistant.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kTrimSurfaceTrimTitle = 402;
constexpr std::uint32_t kTrimSurfaceNoPieceAtClick = 7432;
constexpr std::uint32_t kDeleteWholeSurface = 9661;
constexpr std::uint32_t kSurfaceUndoTitle = 407;
constexpr std::uint32_t kTrimSurfaceNoPieces = 405;
constexpr std::uint32_t kTrimSurfaceDeleteTitle = 9664;

using Surfaces = std::vector<std::unique_ptr<ASurfClass>>;

// The text is copied into a std::string so that it outlives the local LocalString; a null text
// becomes an empty string.
std::string TrimSurfaceText(std::uint32_t id) {
  const LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

// With no current view the direction falls back to straight down the z axis, so the cut and the
// hit tests still have one.
Pt3D TrimSurfaceViewDirection() { return gCurView ? gCurView->ViewDirection() : Pt3D{0, 0, -1}; }

// Half the assistant's hit radius as a model length in the current view.
double HalfHitRadius() {
  // Rounded down to whole pixels: a hit radius of 12 or 13 gives 6. In a view 800 pixels wide that
  // shows 80 units, 6 pixels become 0.6 units.
  const double pixels = std::floor((gSCData ? gSCData->HitRadius : 12) / 2.0);
  // An empty or reversed window would divide by zero or give a negative length; 0 leaves only the
  // bare line of sight to test with.
  if (!gCurView || gCurView->screenRight <= gCurView->screenLeft) return 0;
  return pixels * gCurView->ModelWindowWidth() / (gCurView->screenRight - gCurView->screenLeft);
}

// Whether the line of sight through the point meets the body, in front of
// the point or behind it.
bool SeenAt(kern::Body* body, const Pt3D& point, double radius) {
  const Pt3D along = TrimSurfaceViewDirection();
  return RayTestBody(body, point, along, radius, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) ||
         RayTestBody(body, point, -1 * along, radius, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

// The kernel bodies of the cutting edges: every visible selected entity but
// the surface, curves through edges made for the question.
std::vector<const kern::Body*> CutterBodies(EntData* surface, std::vector<std::unique_ptr<CurveEdgeForms>>* forms) {
  // The pointers are borrowed. The edge forms behind the curves' bodies go to the caller through
  // forms, which must live as long as the returned list is used.
  std::vector<const kern::Body*> bodies;
  if (!gEntList) return bodies;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* cutter = e->GetEnt();
    if (!cutter || cutter == surface || !cutter->Header.Selected || !cutter->IsVisible()) continue;
    // Despite its name the call answers with a category number, not yes or no. Entities of other
    // categories are skipped even when selected.
    const short category = cutter->HasCurveBlock();
    if (category == 1) {
      auto edges = std::make_unique<CurveEdgeForms>(cutter);
      for (const kern::Body* body : edges->Bodies()) bodies.push_back(body);
      forms->push_back(std::move(edges));
    } else if (category == EntKind::kSolid || category == EntKind::kKernelSurface) {
      if (const kern::Body* body = GetAcisEntity(cutter)) bodies.push_back(body);
    }
  }
  return bodies;
}

}  // namespace

// The first match in list order wins, even where another surface lies nearer to the viewer. Radius
// 0 allows no slack around the line of sight, unlike the test of the pieces after a cut.
EntData* KernelSurfaceAt(const Pt3D& point) {
  if (!gEntList) return nullptr;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    if (!entity || entity->HasCurveBlock() != EntKind::kKernelSurface || !entity->IsVisible()) continue;
    if (kern::Body* body = GetAcisEntity(entity); body && SeenAt(body, point, 0)) return entity;
  }
  return nullptr;
}

// The answer has one entry per piece at the same index, so a piece without a body must still add a
// false. Several entries can be true, as when the click lies within the radius of two neighbours.
std::vector<bool> MarkPickedSurfacePieces(const std::vector<EntData*>& pieces, const Pt3D& pick) {
  std::vector<bool> hit;
  const double radius = HalfHitRadius();
  for (EntData* piece : pieces) {
    kern::Body* body = GetAcisEntity(piece);
    hit.push_back(body && SeenAt(body, pick, radius));
  }
  return hit;
}

short TrimSurfaceByCurves(EntData* surface, const Pt3D& pick, std::int16_t mode) {
  if (!surface || !gEntList) return 0;
  // Held to the end of the function, because the cutters point to bodies made from these curves.
  std::vector<std::unique_ptr<CurveEdgeForms>> forms;
  const std::vector<const kern::Body*> cutters = CutterBodies(surface, &forms);
  std::vector<kern::BodyPtr> faces;
  SheetFromFaces(surface, cutters, TrimSurfaceViewDirection(), faces);
  Surfaces pieces;
  MakeSurfacesFromAcisEntities(surface, faces, pieces);
  if (pieces.empty()) {
    ShowMessageBox(kMessageBoxInformation, TrimSurfaceText(kTrimSurfaceNoPieces).c_str(),
                   TrimSurfaceText(kTrimSurfaceTrimTitle).c_str());
    return 0;
  }
  std::vector<EntData*> listed;
  for (auto& piece : pieces) listed.push_back(piece.get());
  const std::vector<bool> hit = MarkPickedSurfacePieces(listed, pick);
  // A click that misses every piece has to stop here: Relimit would otherwise keep nothing and
  // lose the whole surface, and Simple would keep all pieces.
  bool anyHit = false;
  for (const bool h : hit) anyHit = anyHit || h;
  if (!anyHit) {
    ShowMessageBox(kMessageBoxInformation, TrimSurfaceText(kTrimSurfaceNoPieceAtClick).c_str(),
                   TrimSurfaceText(kTrimSurfaceTrimTitle).c_str());
    return 0;
  }
  // Keeping everything is the rule of Segment, which needs no branch of its own below.
  std::vector<bool> keep(pieces.size(), true);
  if (pieces.size() == 1) {
    // The cutters do not divide it: only Simple removes it, and asks first.
    if (mode != kTrimSimple) return 0;
    if (!ShowMessageBox(kMessageBoxQuestion, TrimSurfaceText(kDeleteWholeSurface).c_str(),
                        TrimSurfaceText(kTrimSurfaceDeleteTitle).c_str()))
      return 0;
    // With nothing to keep, the loop below adds no piece and the surface is merely hidden.
    keep[0] = false;
  } else if (mode == kTrimSimple) {
    // With three pieces and the click on the middle one, hit is {0, 1, 0}: Simple keeps {1, 0, 1},
    // Relimit {0, 1, 0}.
    for (std::size_t i = 0; i < pieces.size(); ++i) keep[i] = !hit[i];
  } else if (mode == kTrimRelimit) {
    keep = hit;
  }
  surface->Draw(0);
  // Opened only after the last refusal, so a click that changes nothing opens no group.
  BeginTrimUndoGroup(kSurfaceUndoTitle);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (!keep[i]) continue;
    ASurfClass* piece = pieces[i].get();
    CopyEntityData(surface, piece);
    piece->Header.Selected = surface->Header.Selected;
    if (!gEntList->Append(piece)) continue;
    // Ownership is given up only once the list has taken the piece. Pieces not kept or not taken
    // stay with their unique_ptr and are destroyed on return.
    pieces[i].release();
    piece->UndoAction(3, 0);
    piece->Draw(1);
  }
  // Hiding comes after the loop because the pieces take their selection from the surface, and the
  // branch without a recorder clears it.
  if (gUndoRecorder) {
    surface->UndoAction(5, UndoFlag::kHide);
  } else {
    surface->Header.Selected = 0;
    surface->Header.Shown = 0;
  }
  EndTrimUndoGroup();
  return 1;
}
