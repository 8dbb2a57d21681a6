/*
 * Turns closed outlines into one planar region body and keeps that body in step with its parents.
 * CurveChain::Order is the centre: it splits the curves into closed chains, CoverCurveLoops puts a
 * face on each, and MergeRegionFaces combines the faces by kernel booleans on work copies before
 * the region's body is replaced. RegenRegionSurface gathers the linked parents, moves the curves
 * with the face they were drawn on, and runs Order again. RegionFromCurvesOnFace joins the same
 * path for planar surfaces and gives the region a copy of the surface's body for others. The
 * region's XAxis holds its plane normal.
 */
#include "cad_entities/curves/PlanarRegions.h"

#include <memory>

#include "acis/AcisBinding.h"
#include "acis/FaceEvaluation.h"
#include "acis/RegionOps.h"
#include "acis/SurfaceOps.h"
#include "base/ProgressReport.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/CurveChain.h"
#include "cad_entities/curves/CurveClosure.h"
#include "cad_entities/curves/EntityBooleans.h"
#include "cad_entities/curves/SurfaceCurveFits.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/FacetBodies.h"
#include "kernel/Topology.h"
#include "math/Xform3D.h"

namespace {

EntData* PlanarRegionsAt(zolList* list, int i) { return static_cast<EntData*>(list->Get(i)); }

void PlanarRegionsBusy() { ReportProgress(kProgressBusyCursor, nullptr, 0, 0, 0); }

// A work copy of a surface's body in an unlisted entity.
std::unique_ptr<ASurfClass> WorkCopy(EntData* surface) {
  kern::Body* body = GetAcisEntity(surface);
  if (!body) return nullptr;
  auto copy = std::make_unique<ASurfClass>();
  kern::BodyPtr copied;
  if (!kern::Copy(*body, copied).ok()) return nullptr;
  // The work entity takes the copied body over from the pointer, so booleans can change it while
  // the source surface keeps its own.
  copy->Body = copied.release();
  return copy;
}

// The unit normal of the surface's first face at its middle.
bool MiddleNormal(EntData* surface, Pt3D* normal) {
  Pt3D point;
  return EvaluateSurfaceEntity(surface, 0.5, 0.5, &point, normal, 1);
}

// The region's curves (and, drawn on a face, the face's owner first) that
// are not deleted.
std::vector<EntData*> ProfileParents(ASurfClass* region) {
  std::vector<EntData*> parents;
  EntData* parent = nullptr;
  for (int n = 1; LINK_GetPLink(region->Links, LINK_PROFILE, n, &parent); ++n)
    if (!parent->Header.IsDeleted(1)) parents.push_back(parent);
  return parents;
}

// The entity whose face a region was drawn on: its first parent that is
// no curve.
EntData* FaceOwner(const std::vector<EntData*>& parents) {
  for (EntData* parent : parents)
    if (parent->HasCurveBlock() != 1) return parent;
  return nullptr;
}

// Moves the region and its curves with the face it was drawn on.
void FollowFace(ASurfClass* region, const std::vector<EntData*>& parents) {
  EntData* owner = FaceOwner(parents);
  Pt3D f, n;
  if (!owner || !EvaluateEntityFace(owner, region->IntParams[0], region->RealParams[0], region->RealParams[1], &f, &n)) return;
  const Pt3D p = region->HasPoints() ? region->Pts[0] : Pt3D{};
  // q is the foot of the perpendicular from the model origin to the face's plane, which needs n to
  // be of unit length: f = (3, 4, 5) with n = (0, 0, 1) gives (0, 0, 5). It depends on the plane
  // alone, not on where in it f lies.
  const Pt3D q = Pt3DDot(f, n) * n;
  Xform3D toOrigin, toQ;
  toOrigin.Translate(-p.x, -p.y, -p.z);
  toQ.Translate(q.x, q.y, q.z);
  // Takes the stored point to the origin, turns the old normal onto the new one and carries the
  // result to q. The old XAxis and point go into this before the next two statements overwrite
  // them; the new values are then the starting position for the next rebuild, so the curves move
  // only by what changed in between.
  const Xform3D move = Xform3D::Multiply(Xform3D::Multiply(toOrigin, Xform3D::FromAxes(region->XAxis, n)), toQ);
  region->XAxis = n;
  region->AssignPoints(&q, 1);
  XformRequest request;
  request.mode = kXformAllPoints;
  request.xform = move;
  for (EntData* parent : parents)
    if (parent->HasCurveBlock() == 1) parent->Transform(request);
}

// Boxes of the work bodies: a region can lie inside, or overlap, another
// only when its box does.
constexpr double kBoxSlack = 1e-6;

kern::Box BoxOf(ASurfClass* surface) {
  kern::Box box;
  // A box that cannot be had is marked empty, and both box tests answer true for an empty box, so
  // the kernel's relation test decides instead of the pair being dropped.
  if (!surface->Body || !kern::BodyBox(*surface->Body, false, box).ok()) box.empty = true;
  return box;
}

bool BoxWithin(const kern::Box& a, const kern::Box& b) {
  if (a.empty || b.empty) return true;
  return a.low.x >= b.low.x - kBoxSlack && a.low.y >= b.low.y - kBoxSlack && a.low.z >= b.low.z - kBoxSlack &&
         a.high.x <= b.high.x + kBoxSlack && a.high.y <= b.high.y + kBoxSlack && a.high.z <= b.high.z + kBoxSlack;
}

bool BoxesMeet(const kern::Box& a, const kern::Box& b) {
  if (a.empty || b.empty) return true;
  return a.low.x <= b.high.x + kBoxSlack && b.low.x <= a.high.x + kBoxSlack && a.low.y <= b.high.y + kBoxSlack &&
         b.low.y <= a.high.y + kBoxSlack && a.low.z <= b.high.z + kBoxSlack && b.low.z <= a.high.z + kBoxSlack;
}

bool RebuildRegion(ASurfClass* region) { return RegenRegionSurface(region) != 0; }

}  // namespace

// Empty chains, chains headed by another kind and failed covers are skipped, so the result can be
// less than count. The list out can mix new covers with surfaces that were already in the chains,
// which is why Order looks in its source list before deleting.
int CoverCurveLoops(std::vector<zolList>& chains, int count, zolList* out) {
  if (!out) return 0;
  int made = 0;
  for (int c = 0; c < count && c < static_cast<int>(chains.size()); ++c) {
    PlanarRegionsBusy();
    zolList& chain = chains[static_cast<std::size_t>(c)];
    if (chain.Count() == 0) continue;
    EntData* first = PlanarRegionsAt(&chain, 0);
    const short kind = first->HasCurveBlock();
    if (kind == EntKind::kKernelSurface) {
      out->Add(first);
      ++made;
      continue;
    }
    if (kind != 1 && kind != EntKind::kPolygon) continue;
    auto cover = std::make_unique<ASurfClass>();
    if (!CoverEntityWire(&chain, cover.get())) continue;
    cover->Header.SetSubType(ASURF_PROFILE);
    Pt3D normal;
    if (MiddleNormal(cover.get(), &normal)) cover->XAxis = normal;
    out->Add(cover.release());
    ++made;
  }
  EndProgress(kProgressBusyCursor);
  return made;
}

// The booleans work on copies, so a failed copy or boolean leaves the region untouched. For input
// 0 with 1 inside it and 2 apart, the first sweep subtracts 1 from 0, the second finds nothing and
// the third unites 2 into 0; only present[0] is still true and work[0] holds the result.
short MergeRegionFaces(zolList* surfaces, ASurfClass* region) {
  if (!surfaces || !region || surfaces->Count() == 0) return 0;
  std::vector<std::unique_ptr<ASurfClass>> work;
  for (int i = 0; i < surfaces->Count(); ++i) {
    std::unique_ptr<ASurfClass> copy = WorkCopy(PlanarRegionsAt(surfaces, i));
    if (!copy) return 0;
    work.push_back(std::move(copy));
  }
  const std::size_t n = work.size();
  std::vector<bool> present(n, true);
  // A hole leaves a region's box as it is; a union grows it, and the box is
  // taken again.
  std::vector<kern::Box> boxes;
  for (const auto& w : work) boxes.push_back(BoxOf(w.get()));
  // One sweep over the pairs: where the test holds for (j, i), i takes j in
  // with the operation and j leaves. A failed boolean fails the merge.
  auto sweep = [&](auto test, short operation) {
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = 0; j < n && present[i]; ++j) {
        PlanarRegionsBusy();
        if (j == i || !present[j] || !test(j, i)) continue;
        if (!AcisBooleanEntities(work[i].get(), work[j].get(), operation, work[i].get())) return false;
        present[j] = false;
        if (operation == RegionBoolean::kUnite) boxes[i] = BoxOf(work[i].get());
      }
    }
    return true;
  };
  auto relation = [&](std::size_t a, std::size_t b, short wanted) {
    short code = RegionRelationCode::kApart;
    return RegionRelation(work[a].get(), work[b].get(), &code) && code == wanted;
  };
  auto inside = [&](std::size_t a, std::size_t b) {
    return BoxWithin(boxes[a], boxes[b]) && relation(a, b, RegionRelationCode::kInside);
  };
  auto crossing = [&](std::size_t a, std::size_t b) {
    return BoxesMeet(boxes[a], boxes[b]) && relation(a, b, RegionRelationCode::kCrossing);
  };
  // Holes must come out before anything is united: uniting a disk with a smaller one inside it
  // would give just the larger disk. The last sweep accepts every pair, so the first body still
  // present takes in all the rest, and a failed sweep stops the ones after it.
  const bool merged = sweep(inside, RegionBoolean::kSubtract) && sweep(crossing, RegionBoolean::kUnite) &&
                      sweep([](std::size_t, std::size_t) { return true; }, RegionBoolean::kUnite);
  EndProgress(kProgressBusyCursor);
  if (!merged) return 0;
  std::size_t last = n;
  for (std::size_t i = 0; i < n; ++i)
    if (present[i]) last = i;
  if (last == n) return 0;
  kern::Body* result = work[last]->Body;
  // The body is detached before it is handed on, so the work entity no longer refers to it when it
  // is destroyed on return.
  work[last]->Body = nullptr;
  if (!ReplaceAcisEntity(region, result, 0)) return 0;
  // An input that is no ASurfClass has no XAxis to take, so the merged region is measured at its
  // middle, and the region's earlier normal stands if that fails too.
  Pt3D normal;
  if (auto* first = dynamic_cast<ASurfClass*>(PlanarRegionsAt(surfaces, 0)))
    normal = first->XAxis;
  else if (!MiddleNormal(region, &normal))
    normal = region->XAxis;
  region->XAxis = normal;
  return 1;
}

int CollectSelectedCurves(zolList* out) {
  if (!out) return 0;
  std::vector<EntData*> selected;
  CollectSelectedCurves(0, &selected);
  int added = 0;
  for (EntData* e : selected)
    if (e && e->HasCurveBlock() == 1) {
      out->Add(e);
      ++added;
    }
  return added;
}

namespace CurveChain {

short Order(zolList* curves, ASurfClass* region, int* outValue, short loose) {
  if (!region) return 0;
  zolList selected;
  zolList* source = curves;
  if (!source) {
    CollectSelectedCurves(&selected);
    source = &selected;
  }
  // A failed sweep falls through to the chains below, which start again from the unsorted source
  // list.
  if (region->Options[0] == SurfConstruction::kSweptAndCovered) {
    zolList ordered;
    SortAll(source, &ordered);
    if (SweepAndCoverRegion(&ordered, region)) {
      Pt3D normal;
      if (MiddleNormal(region, &normal)) region->XAxis = normal;
      return 1;
    }
  }
  std::vector<zolList> chains;
  short n = 0;
  SplitClosedLoops(source, &chains, &n, loose);
  for (int i = 0; i < source->Count(); ++i) {
    EntData* e = PlanarRegionsAt(source, i);
    const short kind = e ? e->HasCurveBlock() : 0;
    if (kind != EntKind::kPolygon && kind != EntKind::kKernelSurface) continue;
    // The vector can hold more slots than the n chains in use, so a spare slot is cleared and
    // reused, and the vector grows only when it is too short. With n = 2 and three slots, a
    // polygon takes slot 2 and n becomes 3.
    if (static_cast<int>(chains.size()) <= n) chains.resize(static_cast<std::size_t>(n) + 1);
    chains[static_cast<std::size_t>(n)].Clear();
    chains[static_cast<std::size_t>(n)].Add(e);
    ++n;
  }
  if (n <= 0) return 0;
  zolList covers;
  CoverCurveLoops(chains, n, &covers);
  if (outValue) *outValue = 0;
  short built = 0;
  if (covers.Count() > 0 && MergeRegionFaces(&covers, region)) {
    region->Header.SetSubType(ASURF_PROFILE);
    built = 1;
  }
  // The covers made here go; surfaces of the source list stay.
  for (int i = 0; i < covers.Count(); ++i)
    if (!source->Find(covers.Get(i))) delete PlanarRegionsAt(&covers, i);
  return built;
}

}  // namespace CurveChain

short RegenRegionSurface(ASurfClass* region) {
  if (!region) return 0;
  const std::vector<EntData*> parents = ProfileParents(region);
  const bool onFace = region->Options[0] == SurfConstruction::kDrawnOnFace && region->IntParams[0] != 0;
  // This comes before the ordering so that the chains are built from the moved curves. A region on
  // a face is not deleted when its curves are gone: Order then gets an empty list, not null, and
  // answers 0 instead of turning to the selection.
  if (onFace) FollowFace(region, parents);
  if (!onFace && parents.empty()) {
    region->Header.SetDeleted(1);
    return 1;
  }
  if (region->Options[0] == SurfConstruction::kNotRebuilt) return 1;
  // The face's owner is no part of the outline.
  EntData* owner = onFace ? FaceOwner(parents) : nullptr;
  zolList curves;
  for (EntData* parent : parents)
    if (parent != owner) curves.Add(parent);
  int outValue = 0;
  return CurveChain::Order(&curves, region, &outValue, 0);
}

short RegionFromCurvesOnFace(EntData* surface, zolList* curves, zolList* fitted, ASurfClass* region, short loose) {
  if (!surface || !curves || !fitted || !region) return 0;
  const bool planar = IsPlanarSurfaceEntity(surface) != 0;
  if (fitted->Count() == 0) {
    for (int i = 0; i < curves->Count(); ++i) {
      EntData* curve = PlanarRegionsAt(curves, i);
      if (!curve || curve->HasCurveBlock() != 1) continue;
      CurveClass* made = nullptr;
      const short straight = planar && curve->Header.Kind == EntKind::kLine ? 1 : 0;
      if (FitCurveOnSurface(surface, curve, straight, &made) && made) fitted->Add(made);
    }
  }
  if (planar) return CurveChain::Order(fitted, region, nullptr, loose);
  const Xform3D identity;
  for (zolList* list : {curves, fitted})
    for (int i = 0; i < list->Count(); ++i) {
      EntData* curve = PlanarRegionsAt(list, i);
      // Without a current entity list no curves are copied, yet the region can still get its body.
      // A copy the list refuses is deleted, since nothing else holds it.
      if (!curve || curve->HasCurveBlock() != 1 || !gEntList) continue;
      if (EntData* copy = curve->Copy(identity)) {
        if (!gEntList->Append(copy)) delete copy;
      }
    }
  kern::BodyPtr body;
  if (CopyAcisBody(surface, body) == 0 || !body) return 0;
  return ReplaceAcisEntity(region, body.release(), 0) ? 1 : 0;
}

void InstallRegionRebuild() { ASurfClass::SetRegionRebuild(RebuildRegion); }
