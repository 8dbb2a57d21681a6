/*
 * Rebuilds surfaces that derive from other entities: offsets, blends, drafts and covers.
 * InstallSurfaceFeatureBuilders chains one builder per surface type; each collects the live
 * parents of its link kind and hands them to the operation that makes the sheet. With no parents
 * the builders pass the surface on to the earlier one, except the draft, which fails. The
 * surface's parameter arrays carry settings and results alike: the offset keeps its tracked face
 * there, and a blend stores the ids that LoftBetweenTwoEdges then reads.
 */
#include "cad_entities/curves/SurfaceFeatureBuilders.h"

#include <cmath>
#include <limits>

#include "acis/AcisBinding.h"
#include "acis/AcisReport.h"
#include "acis/FaceEvaluation.h"
#include "acis/FeatureQueries.h"
#include "acis/SurfaceOps.h"
#include "acis/TopologyIds.h"
#include "base/zolList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/FourSidedFill.h"
#include "cad_entities/curves/NetSurfaces.h"
#include "cad_entities/curves/OffsetSurfaces.h"
#include "cad_entities/curves/SurfaceBuilderChain.h"
#include "cad_entities/curves/SurfaceLofts.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfaceBuilders.h"
#include "kernel/DraftSheets.h"
#include "kernel/FaceQueries.h"
#include "kernel/Topology.h"

namespace {

EntData* SurfaceFeatureBuildersAt(zolList& list, int i) { return i < list.Count() ? static_cast<EntData*>(list.Get(i)) : nullptr; }

// Cuts toward zero, so 7.9 gives 7. NaN, infinity and values out of int range give 0, since
// casting them would be undefined.
int Whole(double value) {
  return std::isfinite(value) && std::fabs(value) < std::numeric_limits<int>::max() ? static_cast<int>(value) : 0;
}

bool SurfaceFeatureBuildersIsSolid(const EntData* e) { return e && e->Header.Kind == EntKind::kSolid; }

int FrameKind(EntData* entity, int faceId) {
  Pt3D point, direction;
  double a = 0, b = 0;
  return GetFaceReferenceFrame(entity, faceId, &point, &direction, &a, &b, nullptr);
}

bool FaceMiddle(EntData* entity, int faceId, Pt3D* point) {
  // Halfway in both parameters, shifted by kFaceFractionOffset, is the middle of the face's
  // parameter box, the point that RecordOffsetFace stores and TrackOffsetFace compares.
  const double middle = kFaceFractionOffset + 0.5;
  return EvaluateEntityFace(entity, faceId, middle, middle, point, nullptr) != 0;
}

bool BuildOffset(ASurfClass* surface) {
  zolList parents = LiveParents(surface, LINK_SURFACE_OFFSET);
  EntData* parent = SurfaceFeatureBuildersAt(parents, 0);
  if (!parent) return BuildWithFallback(ASURF_OFFSET, surface);
  // Tracking must come before the offset because it may change the face id in RealParams[1].
  // Recording waits for success, so a failed build stores no new point or kind.
  if (SurfaceFeatureBuildersIsSolid(parent)) TrackOffsetFace(surface, parent);
  if (OffsetSurfaceFaces(parent, surface) != 1) return false;
  if (SurfaceFeatureBuildersIsSolid(parent)) {
    RecordOffsetFace(surface, parent);
    CopyOffsetFaceColor(surface, parent);
  }
  return true;
}

// Between edges the lofts of the curve inputs' builder do the work.
bool BuildBlend(ASurfClass* surface) {
  zolList parents = LiveParents(surface, LINK_BLEND_SURF);
  if (parents.Count() == 0 || surface->IntParams[1] == 0) return BuildWithFallback(ASURF_BLEND, surface);
  // A blend of entities needs exactly two; one or three live parents fail here without going to
  // the earlier builder.
  if (parents.Count() != 2) return false;
  return BlendTwoEntities(SurfaceFeatureBuildersAt(parents, 0), SurfaceFeatureBuildersAt(parents, 1), surface) == 1;
}

bool BuildDraft(ASurfClass* surface) {
  zolList parents = LiveParents(surface, LINK_TANGENT_SURF);
  EntData* main = SurfaceFeatureBuildersAt(parents, 0);
  if (!main) return false;
  auto& r = surface->RealParams;
  // An edge id below 1 is replaced by a nonzero Options[0] and written back, so the next rebuild
  // finds it in RealParams[4]: with 0 there and 3 in Options[0], edge 3 is used from then on.
  if (r[4] < 1 && surface->Options[0] != 0) r[4] = surface->Options[0];
  // With a single parent the second argument is null, which tells DraftSurfaceFromCurve to take
  // edge and face from the main input.
  return DraftSurfaceFromCurve(main, SurfaceFeatureBuildersAt(parents, 1), Whole(r[4]), r[0], r[2], r[3], surface) == 1;
}

bool BuildTangentCover(ASurfClass* surface) {
  zolList parents = LiveParents(surface, LINK_COONS_SURF);
  if (parents.Count() == 0) return BuildWithFallback(ASURF_TANGENT_COVER, surface);
  return BuildFourSidedFill(surface, &parents) == 1;
}

bool BuildLawCover(ASurfClass* surface) {
  zolList parents = LiveParents(surface, LINK_COONS_SURF);
  if (parents.Count() == 0) return BuildWithFallback(ASURF_LAW_COVER, surface);
  return LoftEdgesToPoint(surface, &parents) == 1;
}

// The edge of the entity's body whose middle lies nearest the other body
// (of edges touching it equally, the one that faces it); null when none
// gives a distance.
kern::Ref NearestEdge(kern::Body* body, const kern::Body& other) {
  kern::Ref nearest;
  double best = std::numeric_limits<double>::infinity();
  for (const kern::Ref& edge : kern::Edges(*body)) {
    kern::Pt middle, foot;
    double distance = 0;
    // Only the edge's middle is measured. An edge of length 10 that touches a flat side end-on at
    // a right angle counts as 5 away and loses to an edge whose middle is 3 away. Edges that
    // cannot be evaluated are passed over.
    if (!kern::EdgePointAt(edge, 0.5, middle).ok() || !kern::PointDistance(other, middle, foot, distance).ok())
      continue;
    if (distance < best) {
      best = distance;
      nearest = edge;
    }
  }
  return nearest;
}

}  // namespace

void TrackOffsetFace(ASurfClass* surface, EntData* solid) {
  auto& r = surface->RealParams;
  const int kind = Whole(r[5]);
  if (kind <= 0) return;
  const Pt3D reference(r[2], r[3], r[4]);
  Pt3D middle;
  // The stored id is kept only when kind and middle both still agree, so an id that now names
  // another face does not pass on its number alone.
  if (FrameKind(solid, Whole(r[1])) == kind && FaceMiddle(solid, Whole(r[1]), &middle) &&
      Pt3DDistance(middle, reference) <= kOffsetFaceTolerance)
    return;
  int found = 0;
  Pt3D nearest;
  double u = 0, v = 0;
  // Here any point of the face may lie near the reference, not just its middle. A face cut from
  // width 10 to 8 moves its middle from 5 to 4 but still passes through 5, so it is found again.
  if (ClosestPointOnEntityFacesByRecord(solid, reference, &found, &nearest, &u, &v) &&
      Pt3DDistance(nearest, reference) <= kOffsetFaceTolerance && FrameKind(solid, found) == kind)
    r[1] = found;
}

void RecordOffsetFace(ASurfClass* surface, EntData* solid) {
  auto& r = surface->RealParams;
  const int face = Whole(r[1]);
  // A kind of 0 is not stored, so an earlier recorded kind survives a face whose frame cannot be
  // had.
  if (const int kind = FrameKind(solid, face); kind != 0) r[5] = kind;
  Pt3D middle;
  // Without a middle the earlier reference point stays as it was.
  if (!FaceMiddle(solid, face, &middle)) return;
  r[2] = middle.x;
  r[3] = middle.y;
  r[4] = middle.z;
}

void CopyOffsetFaceColor(ASurfClass* surface, EntData* solid) {
  const auto* owner = dynamic_cast<const SolidClass*>(solid);
  RGBColor color;
  // The id is read from RealParams[1], so this has to follow the tracking. An entity that is not a
  // SolidClass, or a face without a colour, leaves the surface's colour alone.
  if (owner && owner->GetFaceColor(Whole(surface->RealParams[1]), &color)) surface->SetColor(color);
}

short BlendTwoEntities(EntData* first, EntData* second, ASurfClass* surface) {
  kern::Body* a = first ? GetAcisEntity(first) : nullptr;
  kern::Body* b = second ? GetAcisEntity(second) : nullptr;
  if (!a || !b || !surface) return 0;
  EntData* inputs[2] = {first, second};
  // Each edge is measured against the whole other body, not against the other chosen edge.
  const kern::Ref edges[2] = {NearestEdge(a, *b), NearestEdge(b, *a)};
  for (int i = 0; i < 2; ++i) {
    if (edges[i].IsNull()) return 0;
    // The second input (i = 1) fills RealParams[3] with its edge and, when a solid, RealParams[5]
    // with the face. These are the places LoftBetweenTwoEdges reads, so the ids must be stored
    // before it is called.
    surface->RealParams[2 + i] = GetTopologyId(edges[i]);
    if (!SurfaceFeatureBuildersIsSolid(inputs[i])) continue;
    const std::vector<kern::Ref> faces = kern::EdgeFaces(edges[i]);
    // The loft demands a face for a solid input, so a solid's edge without one ends the blend
    // here.
    if (faces.empty()) return 0;
    surface->RealParams[4 + i] = GetTopologyId(faces.front());
  }
  return LoftBetweenTwoEdges(first, second, surface);
}

short DraftSurfaceFromCurve(EntData* main, EntData* second, int edgeId, double distance, double angle,
                            double alternative, ASurfClass* surface) {
  kern::Body* body = main ? GetAcisEntity(main) : nullptr;
  if (!body || !surface) return 0;
  // Holds the body that may come with the edge, and so has to outlive the DraftSheet call.
  kern::BodyPtr keep;
  zolList edgeOwner;
  edgeOwner.Add(second ? second : main);
  const kern::Ref edge = NetSectionEdge(&edgeOwner, 0, edgeId, 0, keep);
  if (edge.IsNull()) return 0;
  kern::Ref face;
  if (!second) {
    const std::vector<kern::Ref> faces = kern::EdgeFaces(edge);
    if (!faces.empty()) face = faces.front();
  } else {
    face = FindFaceById(body, Whole(surface->RealParams[5]), false);
    // Only a kernel surface may fall back to its first face; a solid without the named face fails
    // rather than being drafted from an arbitrary one.
    if (face.IsNull() && main->Header.IsType(EntKind::kKernelSurface) && !kern::Faces(*body).empty())
      face = kern::Faces(*body).front();
  }
  if (face.IsNull()) return 0;
  kern::BodyPtr sheet;
  const kern::Outcome made = kern::DraftSheet(edge, face, distance, angle, alternative != 0, sheet);
  if (!made.ok()) {
    AcisReportOutcome(made, surface, nullptr);
    return 0;
  }
  return BindTwoSidedSheet(surface, std::move(sheet)) ? 1 : 0;
}

void InstallSurfaceFeatureBuilders() {
  const auto put = [](std::uint8_t type, SurfaceBuilder builder) {
    // The getter and setter let the chain reach the builder already in place, so the builders for
    // curve inputs have to be installed before this runs.
    ChainSurfaceBuilder(type, builder, SurfaceBuilderFor, SetSurfaceBuilder);
  };
  put(ASURF_OFFSET, BuildOffset);
  put(ASURF_BLEND, BuildBlend);
  put(ASURF_DRAFT, BuildDraft);
  put(ASURF_TANGENT_COVER, BuildTangentCover);
  put(ASURF_LAW_COVER, BuildLawCover);
}
