// Capturing the picked faces and edges of a solid feature from its source
// body, and finding them again after the source was rebuilt.
#include "cad_entities/solids/FeatureRefs.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "acis/FaceEvaluation.h"
#include "acis/FeatureQueries.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"

namespace {

constexpr std::uint8_t LINK_SHELL_SOURCE = 79;
constexpr std::uint8_t LINK_SECOND_FACE_SOURCE = 92;
// Passed as both u and v when most faces are captured, and again in the third step of
// MatchFaceRef. The two uses must agree: with another value, P0 of references already stored would
// no longer lie at the parameters tried.
constexpr double kFixedParameter = 1000.0;
constexpr double kFeatureRefsSamePoint = 0.001;
constexpr double kSameDirection = 1e-6;

// The family decides which ids a reference stands for: featureId of each record for Edges,
// ShellFaces and RecordFaces, int1 of each record for SecondEdges, and auxIndex for SingleFace and
// FaceByPoint. Capture and restore both switch on it, so a new subtype needs its place in FamilyOf
// only if one of these layouts suits it.
enum class Family { None, Edges, SecondEdges, SingleFace, ShellFaces, RecordFaces, FaceByPoint };

Family FamilyOf(const SolidClass& s) {
  switch (s.Header.SubType) {
    case 211:
      // A chamfer by points keeps one record per point, its edge the second
      // value.
      return s.data.S2 == 22 ? Family::SecondEdges : Family::Edges;
    case 175: case 176: case 222: case 235:
      return Family::Edges;
    case 236:
      // A blend by radius points (method 3) keeps one record per point, its
      // edge the second value, as a chamfer by points does.
      return s.data.S1 == 3 || s.data.S2 == 3 ? Family::SecondEdges : Family::None;
    case 221: case 225: case 243: case 244:
      return Family::SingleFace;
    case 230:
      return Family::ShellFaces;
    case 231: case 233: case 234: case 239: case 247: case 251: case 252: case 253: case 254:
      return Family::RecordFaces;
    case 237:
      return Family::FaceByPoint;
    default:
      return Family::None;
  }
}

EntData* ParentOfKind(EntData* e, std::uint8_t kind, int n = 1) {
  EntData* found = nullptr;
  return LINK_GetPLink(e->Links, kind, n, &found) ? found : nullptr;
}

EntData* HistoryParent(EntData* e) {
  EntData* found = nullptr;
  return LINK_GetFlaggedPLink(e, 1, &found) ? found : nullptr;
}

// FaceByPoint takes two steps: from the solid to its sketch, then from the sketch to its own
// parent over the same kind of link. A break in either step gives null, which callers treat as no
// source.
EntData* CaptureSource(SolidClass& s) {
  switch (FamilyOf(s)) {
    case Family::Edges:
    case Family::SecondEdges: return ParentOfKind(&s, LINK_SOLID_FILLET);
    case Family::SingleFace:
    case Family::RecordFaces: return HistoryParent(&s);
    case Family::ShellFaces: return ParentOfKind(&s, LINK_SHELL_SOURCE);
    case Family::FaceByPoint: {
      EntData* sketch = ParentOfKind(&s, LINK_SKETCH);
      return sketch ? ParentOfKind(sketch, LINK_SKETCH) : nullptr;
    }
    default: return nullptr;
  }
}

// RecordFaces is the one family whose references are matched through a different link than they
// were captured through: LINK_ALL instead of the flagged history link.
EntData* MatchSource(SolidClass& s) {
  if (FamilyOf(s) == Family::RecordFaces) return ParentOfKind(&s, LINK_ALL);
  return CaptureSource(s);
}

// Compares axis by axis, so two points may lie up to about 1.7 tolerances apart along a diagonal
// and still pass. For directions the sign counts: (0,0,1) and (0,0,-1) differ by 2 in z and fail.
bool Near(const Pt3D& a, const Pt3D& b, double tolerance) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}

// Whether the face with the id fits the reference's frame: the same kind and
// direction, and its reference point in the reference's plane.
bool FitsFrame(EntData* source, int faceId, const FeatureRef& r) {
  FaceFrameInfo frame;
  if (DescribeEntityFace(source, faceId, &frame, nullptr) != r.Type) return false;
  if (!Near(frame.direction, r.P3, kSameDirection)) return false;
  // Apart from the plane on either side counts: a face on the other side of
  // the reference plane is a different face.
  return std::fabs(Pt3DDot(frame.point - r.P2, r.P3)) < kFeatureRefsSamePoint;
}

}  // namespace

// The slots of a FeatureRef mean different things for edges and faces. Here P0 and P1 are the end
// points and P2 and P3 the tangents; CaptureFaceRef puts a surface point and normal in the first
// two and the face's frame in the last two. On failure the output is left untouched.
bool CaptureEdgeRef(EntData* source, int edgeId, FeatureRef* out) {
  EdgeShapeInfo shape;
  int edges = 0, face1 = 0, face2 = 0;
  if (!DescribeEntityEdge(source, edgeId, &shape, &edges) || !GetEntityEdgeFaceIds(source, edgeId, &face1, &face2))
    return false;
  *out = FeatureRef{};
  out->P0 = shape.start;
  out->P1 = shape.end;
  out->P2 = shape.startTangent;
  out->P3 = shape.endTangent;
  out->Id1 = face1;
  out->Id2 = face2;
  out->Size = shape.length;
  out->Type = shape.curveType;
  out->TopoId = edgeId;
  out->Count = edges;
  return true;
}

bool CaptureFaceRef(EntData* source, int faceId, double u, double v, FeatureRef* out) {
  FaceFrameInfo frame;
  int faces = 0;
  const int kind = DescribeEntityFace(source, faceId, &frame, &faces);
  if (kind == 0) return false;
  Pt3D point, normal;
  if (!EvaluateEntityFace(source, faceId, u, v, &point, &normal)) return false;
  int firstEdge = 0, neighbour = 0;
  // The answer is not tested, so a face without such an edge or neighbour still gets a reference.
  // MatchFaceRef does require the call to succeed in its first step, and otherwise goes on to the
  // geometric ones.
  FindFaceFirstEdgeAndNeighbour(source, faceId, &firstEdge, &neighbour);
  *out = FeatureRef{};
  out->P0 = point;
  out->P1 = normal;
  out->P2 = frame.point;
  out->P3 = frame.direction;
  out->Id1 = firstEdge;
  out->Id2 = neighbour;
  out->Size = frame.size1;
  out->Type = kind;
  out->TopoId = faceId;
  out->Count = faces;
  return true;
}

int MatchEdgeRef(EntData* source, const FeatureRef& r) {
  EdgeShapeInfo shape;
  shape.curveType = r.Type;
  shape.start = r.P0;
  shape.end = r.P1;
  shape.startTangent = r.P2;
  shape.endTangent = r.P3;
  shape.length = r.Size;
  // Shape comes before id because a rebuild may renumber edges. The id is only the fallback, and
  // then its mere presence is enough; the shape is not compared again.
  if (const int found = FindEntityEdgeByShape(source, shape)) return found;
  return EntityHasEdgeId(source, r.TopoId) ? r.TopoId : 0;
}

// The steps run from the strictest test to the loosest and the first hit wins, so their order
// decides the result whenever several faces would pass.
int MatchFaceRef(EntData* source, const FeatureRef& r, const std::vector<FeatureRef>& others) {
  // 1. The stored face still is what it was.
  int faces = 0, firstEdge = 0, neighbour = 0;
  // The kind found here is used twice: with the edge, neighbour and face count in this step, and
  // alone as the last resort in step 5.
  const int storedKind = DescribeEntityFace(source, r.TopoId, nullptr, &faces);
  if (storedKind != 0 && storedKind == r.Type && FindFaceFirstEdgeAndNeighbour(source, r.TopoId, &firstEdge, &neighbour) &&
      firstEdge == r.Id1 && neighbour == r.Id2 && faces == r.Count)
    return r.TopoId;
  // 2. The face nearest to the stored point.
  int nearestFace = 0;
  Pt3D nearest;
  if (ClosestPointOnEntityFacesByRecord(source, r.P0, &nearestFace, &nearest, nullptr, nullptr) &&
      Pt3DDistance(nearest, r.P0) <= kFeatureRefsSamePoint && DescribeEntityFace(source, nearestFace, nullptr, nullptr) == r.Type)
    return nearestFace;
  std::vector<int> ids;
  GetEntityFaceIds(source, ids);
  // 3. A face whose surface passes through the stored point at the fixed
  // parameters.
  for (int id : ids) {
    Pt3D point;
    if (EvaluateEntityFace(source, id, kFixedParameter, kFixedParameter, &point, nullptr) &&
        Pt3DDistance(point, r.P0) <= kFeatureRefsSamePoint && DescribeEntityFace(source, id, nullptr, nullptr) == r.Type)
      return id;
  }
  // 4. The faces that fit the stored frame.
  std::vector<int> candidates;
  for (int id : ids)
    if (FitsFrame(source, id, r)) candidates.push_back(id);
  if (candidates.size() == 1) return candidates.front();
  if (candidates.size() > 1) {
    // Among several fitting faces the one that still has the stored id wins before any scoring.
    for (int id : candidates)
      if (id == r.TopoId) return id;
    int best = 0;
    std::size_t bestScore = 0;
    // The score counts how many other references a face also fits, and the lowest score wins,
    // since such a face is least likely to belong to another reference. If face 7 fits one other
    // reference and face 9 none, 9 is returned; on a tie the earlier face stays. Comparing
    // addresses leaves out the reference itself, which callers pass as an element of the same
    // list.
    for (int id : candidates) {
      std::size_t score = 0;
      for (const FeatureRef& other : others)
        if (&other != &r && FitsFrame(source, id, other)) ++score;
      if (best == 0 || score < bestScore) {
        best = id;
        bestScore = score;
      }
    }
    return best;
  }
  // 5. The stored face is still of the kind.
  if (storedKind != 0 && storedKind == r.Type) return r.TopoId;
  return 0;
}

// Captures afresh only in Mode 0; any other Mode keeps the stored references. A missing source is
// a failure for SecondEdges alone, the other families then simply have no references. Present is
// set as soon as a source exists, even if no face or edge can be captured from it.
bool SolidClass::EnsureFeatureRefs() {
  if (Header.SubType == 53 || Header.SubType == 205 || data.featureRefs.Mode != 0) return true;
  data.featureRefs.Clear();
  const Family family = FamilyOf(*this);
  EntData* source = CaptureSource(*this);
  if (family == Family::SecondEdges && !source) return false;
  if (!source) return true;
  data.featureRefs.Present = true;
  FeatureRef ref;
  switch (family) {
    case Family::Edges:
    case Family::SecondEdges:
      for (const SolidFeature& f : data.features) {
        const int edge = family == Family::Edges ? f.featureId : f.int1;
        // A record whose edge cannot be described gets no reference; the
        // lists then differ in length and matching refuses.
        if (CaptureEdgeRef(source, edge, &ref)) data.featureRefs.Add(ref);
      }
      break;
    case Family::SingleFace:
      if (CaptureFaceRef(source, data.auxIndex, kFixedParameter, kFixedParameter, &ref)) data.featureRefs.Add(ref);
      if (Header.SubType == 225) {
        // The second face may lie on another body, found as parent number 2 of its link kind;
        // without one it is looked up on the first source.
        EntData* second = ParentOfKind(this, LINK_SECOND_FACE_SOURCE, 2);
        if (CaptureFaceRef(second ? second : source, data.auxValue, kFixedParameter, kFixedParameter, &ref))
          data.featureRefs.Add(ref);
      }
      break;
    case Family::ShellFaces:
    case Family::RecordFaces:
      for (const SolidFeature& f : data.features) {
        // Stopping, not skipping, keeps reference i paired with record i. If the third of four
        // records fails, two references remain, and RestoreFeatureRefs updates the first two
        // records and leaves the others.
        if (!CaptureFaceRef(source, f.featureId, kFixedParameter, kFixedParameter, &ref)) break;
        data.featureRefs.Add(ref);
      }
      if (family == Family::RecordFaces && !data.features.empty()) data.auxIndex = data.features.back().featureId;
      break;
    case Family::FaceByPoint:
      // This family is captured at the feature's own surface parameters, so P0 is the real point
      // on the face and can be projected again on restore.
      if (CaptureFaceRef(source, data.auxIndex, data.params[5], data.params[6], &ref)) data.featureRefs.Add(ref);
      break;
    case Family::None:
      break;
  }
  return true;
}

// Works in Mode 0 and Mode 2, while capturing runs in Mode 0 only: references in Mode 2 are
// resolved but not renewed. Without a source the stored ids stay and the answer is true. Ids are
// written as they are found, so records ahead of a failing one already hold their new values when
// false is returned.
bool SolidClass::RestoreFeatureRefs() {
  if (Header.SubType == 53 || Header.SubType == 205) return true;
  if (data.featureRefs.Mode != 0 && data.featureRefs.Mode != 2) return true;
  const Family family = FamilyOf(*this);
  EntData* source = MatchSource(*this);
  if (family == Family::None || !source) return true;
  const std::vector<FeatureRef>& refs = data.featureRefs.Refs;
  switch (family) {
    case Family::Edges:
    case Family::SecondEdges: {
      // References that do not pair up with the feature records cannot say
      // which record an edge belongs to: the feature is reported.
      // Chamfers by points stored by earlier builds referenced the edges
      // whose ids were the points' numbers (those that had one): such
      // references say nothing of the records' edge, which is kept.
      const bool byPoints = family == Family::SecondEdges && Header.SubType == 211;
      if (refs.size() != data.features.size()) return byPoints;
      for (std::size_t i = 0; i < refs.size(); ++i) {
        // A record with featureId 3 and int1 41 whose reference has TopoId 3 is such a case: int1
        // stays 41. Where int1 is 3 as well, the reference is matched normally.
        if (byPoints && refs[i].TopoId == data.features[i].featureId && refs[i].TopoId != data.features[i].int1)
          continue;
        const int edge = MatchEdgeRef(source, refs[i]);
        if (edge == 0) return false;
        SolidFeature& f = data.features[i];
        (family == Family::Edges ? f.featureId : f.int1) = edge;
        // The ids of the faces beside the edge are renewed with it, as they too belong to the
        // source body of before the rebuild.
        GetEntityEdgeFaceIds(source, edge, &f.int3, &f.int4);
      }
      return true;
    }
    case Family::SingleFace: {
      if (refs.empty()) return true;
      const int face = MatchFaceRef(source, refs[0], refs);
      if (face == 0) return false;
      data.auxIndex = face;
      if (Header.SubType == 225 && refs.size() > 1) {
        EntData* second = ParentOfKind(this, LINK_SECOND_FACE_SOURCE, 2);
        // The whole list goes along so that the scoring in MatchFaceRef can tell the two faces
        // apart when both fit the same frame.
        const int face2 = MatchFaceRef(second ? second : source, refs[1], refs);
        if (face2 == 0) return false;
        data.auxValue = face2;
      }
      return true;
    }
    case Family::ShellFaces:
    case Family::RecordFaces:
      for (std::size_t i = 0; i < refs.size() && i < data.features.size(); ++i) {
        const int face = MatchFaceRef(source, refs[i], refs);
        // An unmatched face fails a ShellFaces feature at once, while a RecordFaces record keeps
        // its former id and the loop goes on.
        if (face != 0) {
          data.features[i].featureId = face;
        } else if (family == Family::ShellFaces) {
          return false;
        }
      }
      return true;
    case Family::FaceByPoint: {
      // Unlike SingleFace, which accepts an empty list, this family cannot be placed without its
      // reference.
      if (refs.empty()) return false;
      const FeatureRef& r = refs[0];
      int faces = 0, firstEdge = 0, neighbour = 0;
      // The test runs on the id now held in auxIndex, not on the TopoId of the reference. If it
      // passes, the parameters are kept as well.
      const int kind = DescribeEntityFace(source, data.auxIndex, nullptr, &faces);
      if (kind != 0 && kind == r.Type && FindFaceFirstEdgeAndNeighbour(source, data.auxIndex, &firstEdge, &neighbour) &&
          firstEdge == r.Id1 && neighbour == r.Id2 && faces == r.Count)
        return true;
      int face = 0;
      Pt3D nearest;
      double u = 0, v = 0;
      // No distance limit applies here: the nearest face is accepted however far it has moved,
      // provided its kind and direction agree. Face id and parameters are then replaced together,
      // since u and v have meaning only on their own face.
      if (!ClosestPointOnEntityFacesByRecord(source, r.P0, &face, &nearest, &u, &v)) return false;
      FaceFrameInfo frame;
      if (DescribeEntityFace(source, face, &frame, nullptr) != r.Type || !Near(frame.direction, r.P3, kSameDirection))
        return false;
      data.auxIndex = face;
      data.params[5] = u;
      data.params[6] = v;
      return true;
    }
    case Family::None:
      break;
  }
  return true;
}

bool FeatureRef_RecordFromBody(EntData* entity) {
  auto* solid = dynamic_cast<SolidClass*>(entity);
  return !solid || solid->EnsureFeatureRefs();
}

bool FeatureRef_ResolveInputs(EntData* entity) {
  auto* solid = dynamic_cast<SolidClass*>(entity);
  // Present is tested here because RestoreFeatureRefs does not look at it; a FaceByPoint solid
  // without references would otherwise be reported as failed.
  return !solid || !solid->data.featureRefs.Present || solid->RestoreFeatureRefs();
}
