// Cutting the parent's sources with the section plane: the profile curves
// where the plane meets them, and the solids behind the plane as pieces for
// the view's shading or its hidden lines.
#include <memory>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisHiddenLine.h"
#include "acis/AcisPicks.h"
#include "acis/AcisSplits.h"
#include "base/Log.h"
#include "base/zolList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/IntersectionRecords.h"
#include "cad_entities/curves/SurfaceSections.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/solids/SolidHistory.h"
#include "drafting/views/AuxViewClass.h"
#include "drafting/views/AuxViewGenerate.h"
#include "drafting/views/AuxViewSection.h"
#include "hlm/d3ehl.h"
#include "math/Pt3DGeometry.h"

namespace {

constexpr double kSliceTolerance = 0.0001;
constexpr std::uint8_t kAuxViewSectionSliceFeatureSolidSubtype = 53;
constexpr std::uint8_t kHalfSolidSubtype = 204;

bool AuxViewSectionSliceIsExactHiddenLineMode(int mode) { return mode == 7 || mode == 10 || mode == 11; }

// The list is cleared after the deletes so that no pointer to a deleted entity stays in it.
void AuxViewSectionSliceDeleteAll(zolList& list) {
  for (int i = 0; i < list.Count(); ++i) delete static_cast<EntData*>(list.Get(i));
  list.Clear();
}

// The colour a piece of the source shows: a feature's is its top solid's.
RGBColor SourceColour(EntData* source) {
  // When no history or top solid is found, the source's own pen colour is used.
  if (source->Header.SubType == kAuxViewSectionSliceFeatureSolidSubtype) {
    EntData* history = nullptr;
    if (LINK_GetPLink(source->Links, LINK_SOLID_HISTORY, 1, &history) && history)
      if (EntData* top = FindTopSolid(history, 0, 0)) return top->Header.Pen.GetColor();
  }
  return source->Header.Pen.GetColor();
}

// The pieces of one solid behind the plane, appended to solids.
void CutSolid(EntData* source, const Pt3D& planePoint, const Pt3D& planeNormal, zolList* solids) {
  std::vector<kern::BodyPtr> bodies;
  const RGBColor colour = SourceColour(source);
  // Only a result of 1 with at least one body counts as a cut; anything else goes on to the test
  // for a whole solid below.
  if (AcisSeparateBody(source, planePoint, planeNormal, bodies, 1, 1) == 1 && !bodies.empty()) {
    for (kern::BodyPtr& body : bodies) {
      auto* half = new SolidClass;
      half->Header.SetSubType(kHalfSolidSubtype);
      // A piece that cannot take its body is dropped, and the remaining pieces are still made.
      if (ReplaceAcisEntity(half, body.release(), 1) != 1) {
        delete half;
        continue;
      }
      half->Header.Pen.SetColor(colour);
      CopyRenderProps(source, half, 0);
      solids->Add(half);
    }
    return;
  }
  // The plane misses the solid: it is shown whole when it lies behind.
  Pt3D nearest;
  // A solid the plane misses lies on one side of it, so one point of its faces settles which. The
  // normal points towards the camera, so a distance of zero or more means the solid is in front
  // and is left out.
  double u = 0, v = 0;
  int face = -1;
  if (ClosestPointOnEntityFaces(source, planePoint, &nearest, &u, &v, &face) != 1) return;
  if (Pt3DPlaneDistance(nearest, planeNormal, planePoint) >= 0) return;
  // A copy goes into the list, since the list's entities are later deleted or handed to the view
  // while the source must stay as it is.
  if (EntData* whole = source->Copy(Xform3D())) {
    whole->Header.Pen.SetColor(colour);
    solids->Add(whole);
  }
}

}  // namespace

// Each curve is put in both content and profiles as the same pointer, so the two lists share the
// entities. A source the plane misses adds no profile; with three sources and the second one
// missed, profiles[1] belongs to the third.
void SliceSourcesByPlane(const AuxViewClass& parent, AuxViewClass& view, const Pt3D& planePoint,
                         const Pt3D& planeNormal, zolList* content, ProfileLists* profiles) {
  if (!content || !profiles) return;
  zolList sources;
  parent.ForEachSourceLink(LINK_AUXVIEW_PARENT, &sources);
  const std::uint8_t pen = view.data.LineStyles[0];
  for (int n = 0; n < sources.Count(); ++n) {
    auto* source = static_cast<EntData*>(sources.Get(n));
    const int kind = source->Header.Kind;
    std::vector<EntData*> curves;
    if (kind == EntKind::kMesh) {
      SectionMeshByPlane(planePoint, planeNormal, source, curves);
    } else if (kind == EntKind::kSolid || kind == EntKind::kKernelSurface) {
      zolList slice;
      SliceEntityByPlane(source, planePoint, planeNormal, kSliceTolerance, &slice);
      for (int i = 0; i < slice.Count(); ++i) curves.push_back(static_cast<EntData*>(slice.Get(i)));
    } else {
      // Sources of other kinds have no section here and are passed over.
      continue;
    }
    for (EntData* curve : curves) {
      ApplyEdgePen(curve, pen);
      curve->Header.SetBits(EntBits::kDrawingViewMark);
      content->Add(curve);
    }
    // The curves are moved out only after the loop above has marked and added them. Empty groups
    // are kept out, so every profile has at least one curve.
    if (!curves.empty()) profiles->push_back(std::move(curves));
  }
}

// Returns 0 only when the hidden line computation fails or is stopped; having nothing to show
// still returns 1. Content receives hidden line results only, as picture modes put their solids in
// view.Content.
short BuildSectionSolids(const AuxViewClass& parent, AuxViewClass& view, const Pt3D& planePoint,
                         const Pt3D& planeNormal, zolList* content) {
  zolList sources, solids;
  parent.ForEachSourceLink(LINK_AUXVIEW_PARENT, &sources);
  for (int n = 0; n < sources.Count(); ++n) {
    auto* source = static_cast<EntData*>(sources.Get(n));
    if (source->Header.Kind == EntKind::kSolid) CutSolid(source, planePoint, planeNormal, &solids);
  }
  // The view owns its half-solids: the ones of the last generation go.
  AuxViewSectionSliceDeleteAll(view.Content);
  // This test comes after the old solids are deleted, so a view whose plane no longer leaves
  // anything behind it does not go on showing them.
  if (solids.Count() == 0) return 1;
  const short mode = view.data.Mode;
  if (AuxMode::IsPicture(mode)) {
    // The pieces change owner here: the view now holds them, so this path must not delete them.
    for (int i = 0; i < solids.Count(); ++i) view.Content.Add(solids.Get(i));
    return 1;
  }
  zolList results;
  // Starting at 1 lets a mode that matches neither computation below finish normally with no
  // results.
  short computed = 1;
  if (mode == AuxMode::kKernelHiddenLines)
    computed = AcisHiddenLineView(view.data.Camera, mode, 0.0, 0, &solids, &results, 0);
  else if (AuxViewSectionSliceIsExactHiddenLineMode(mode))
    computed = HLM_ComputeDrawingView(view.data.Camera, 1, 0.0, 0, &solids, &results, view.data.LineStyles.data(),
                                      static_cast<int>(view.data.Simplify));
  // The pieces were only input to the computation. Deleting them before the outcome is looked at
  // covers the failing and the successful path alike.
  AuxViewSectionSliceDeleteAll(solids);
  // 0: failed or stopped; -1: nothing to see.
  if (computed != 1) {
    // Whatever was produced before a failure is deleted, so content never receives part of a
    // result.
    AuxViewSectionSliceDeleteAll(results);
    return computed == 0 ? 0 : 1;
  }
  for (int i = 0; i < results.Count(); ++i) {
    auto* e = static_cast<EntData*>(results.Get(i));
    e->Header.SetBits(EntBits::kDrawingViewMark);
    content->Add(e);
  }
  return 1;
}
