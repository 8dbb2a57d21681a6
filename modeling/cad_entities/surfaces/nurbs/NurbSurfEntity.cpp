/*
 * Converts surface entities to working records and back, and runs the knot and degree operations
 * between the two. Each operation reads its source through NURB_SurfaceFromEntity, lets the record
 * routine fill a separate result, and hands that to MakeEntity. The form and pole words travel
 * beside the record in NurbSurfWords, since the record has no field for them. Success is 1 in the
 * entity routines but 0 in the record routines, so the two kinds of answer must not be mixed.
 */
#include "cad_entities/surfaces/nurbs/NurbSurfEntity.h"

#include <memory>
#include <new>
#include <utility>

#include "acis/AcisBinding.h"
#include "acis/TopologyIds.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SplineFaces.h"
#include "cad_entities/surfaces/SurfaceNurbs.h"
#include "cad_entities/surfaces/nurbs/NurbConvert.h"
#include "cad_entities/surfaces/nurbs/NurbElevate.h"
#include "cad_entities/surfaces/nurbs/NurbKnotInsert.h"
#include "kernel/NurbsSurface.h"
#include "kernel/Topology.h"

namespace {

// Row-major with v running fastest: with vCount 4, point (2, 1) is entry 2 x 4 + 1 = 9.
std::size_t At(int i, int j, int vCount) {
  return static_cast<std::size_t>(i) * static_cast<std::size_t>(vCount) + static_cast<std::size_t>(j);
}

// The parameter curve of the edge on the body's first face (x u, y v).
short EdgeCurveOf(EntData* surface, int edgeId, NurbCurveRec& out) {
  kern::Body* body = GetAcisEntity(surface);
  if (!body) return 0;
  const std::vector<kern::Ref> faces = kern::Faces(*body);
  const kern::Ref edge = FindEdgeById(body, edgeId, false);
  kern::NurbsCurve pcurve;
  // The tests run left to right, so faces.front() is reached only when there is a face.
  if (faces.empty() || edge.IsNull() || !kern::PcurveOf(faces.front(), edge, pcurve).ok()) return 0;
  NurbData data;
  data.degree = static_cast<std::int16_t>(pcurve.degree);
  data.rational = pcurve.rational ? 1 : 0;
  for (const kern::Pt& p : pcurve.poles) data.controlPoints.push_back({p.x, p.y, p.z});
  data.weights = pcurve.weights;
  data.knots = pcurve.knots;
  return NURB_CurveFromData(data, out);
}

// Turns an operation's status into an entity answer. A failing status passes through unchanged,
// and kNoMemory is 1 like success, so the caller tells them apart by *out, which the operations
// set to null beforehand.
short MakeEntity(int status, const NurbSurfRec& result, const NurbSurfWords& words, EntData** out) {
  if (status != NurbStatus::kOk) return static_cast<short>(status);
  return NURB_SurfaceEntityFromRec(result, words, out);
}

}  // namespace

int NURB_SurfRecFromData(const NurbSurfData& data, NurbSurfRec& out) {
  // This comes first because the loops below index the point and weight arrays by the counts
  // alone.
  if (!data.Problem().empty()) return NurbStatus::kCannotRefine;
  try {
    NurbSurfRec record;
    record.u = {data.degreeU, data.knotsU, {}};
    record.v = {data.degreeV, data.knotsV, {}};
    // The knots are taken over in whichever form the data has; nothing is stripped here, only the
    // runs are marked.
    NURB_MarkKnotRuns(record.u.knots, kNurbEntityRunTolerance, record.u.flags);
    NURB_MarkKnotRuns(record.v.knots, kNurbEntityRunTolerance, record.v.flags);
    record.rational = data.Rational() ? 1 : 0;
    const bool weighted = !data.weights.empty();
    record.rows.assign(static_cast<std::size_t>(data.countU), std::vector<Pt3D>(static_cast<std::size_t>(data.countV)));
    // Weights start at 1, so data without a weight array needs no separate path.
    record.weightRows.assign(static_cast<std::size_t>(data.countU),
                             std::vector<double>(static_cast<std::size_t>(data.countV), 1.0));
    for (int i = 0; i < data.countU; ++i)
      for (int j = 0; j < data.countV; ++j) {
        record.rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = data.controlPoints[At(i, j, data.countV)];
        if (weighted) record.weightRows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = data.weights[At(i, j, data.countV)];
      }
    std::swap(out, record);
  } catch (const std::bad_alloc&) {
    return NurbStatus::kNoMemory;
  }
  return NurbStatus::kOk;
}

short NURB_SurfaceFromEntity(EntData* surface, int edgeId, NurbSurfRec& out, NurbCurveRec* edgeCurve,
                             NurbSurfWords* words) {
  if (!surface) return 0;
  NurbSurfData data;
  if (SurfaceEntityToNurbData(surface, &data, nullptr) != 1) return 0;
  NurbCurveRec curve;
  // An id of -1 means no edge, which is an error only when an edge curve is wanted. Without that
  // request the id is not looked at.
  if (edgeCurve && (edgeId == -1 || EdgeCurveOf(surface, edgeId, curve) != 1)) return 0;
  NurbSurfRec record;
  if (NURB_SurfRecFromData(data, record) != NurbStatus::kOk) return 0;
  // Filled by position, so this order must follow the member order of NurbSurfWords. From here on
  // nothing can fail, which is why the outputs are written only now.
  if (words) *words = {data.formU, data.formV, data.poleU, data.poleV};
  std::swap(out, record);
  if (edgeCurve) std::swap(*edgeCurve, curve);
  return 1;
}

short NURB_SurfaceEntityFromRec(const NurbSurfRec& record, const NurbSurfWords& words, EntData** out) {
  if (!out) return 0;
  *out = nullptr;
  // The counts against the arrays here; the knots against the counts in
  // the data's own check before the kernel sees them.
  if (record.weightRows.size() != record.rows.size()) return 0;
  // The width comes from the first row; a shorter row would be read past its end in the copy loop
  // below.
  for (std::size_t i = 0; i < record.rows.size(); ++i)
    if (static_cast<int>(record.rows[i].size()) != record.VCount() ||
        record.weightRows[i].size() != record.rows[i].size())
      return 0;
  try {
    NurbSurfData data;
    // The record has one rational flag for the whole surface, so both directions receive the same
    // value.
    data.rationalU = data.rationalV = static_cast<std::int16_t>(record.rational ? 1 : 0);
    data.countU = record.UCount();
    data.countV = record.VCount();
    data.formU = words.formU;
    data.formV = words.formV;
    data.poleU = words.poleU;
    data.poleV = words.poleV;
    data.degreeU = static_cast<std::int16_t>(record.u.degree);
    data.degreeV = static_cast<std::int16_t>(record.v.degree);
    data.knotCountU = record.u.KnotCount();
    data.knotCountV = record.v.KnotCount();
    data.knotsU = record.u.knots;
    data.knotsV = record.v.knots;
    // Appending with j innermost gives the layout that At() reads, i x countV + j.
    for (int i = 0; i < data.countU; ++i)
      for (int j = 0; j < data.countV; ++j) {
        data.controlPoints.push_back(record.rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
        // A polynomial record writes 1 whatever its weight rows hold, and the weight array still
        // gets one entry per point.
        data.weights.push_back(record.rational ? record.weightRows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] : 1.0);
      }
    // The pointer owns the entity until release(), so a failed conversion or an exception deletes
    // it and *out stays null.
    auto entity = std::make_unique<ASurfClass>();
    entity->Header.SetSubType(ASURF_BODY);
    if (NurbDataToSurfaceEntity(&data, entity.get()) != 1) return 0;
    *out = entity.release();
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

short NURB_RestoreSurfDataEndKnots(NurbSurfData& data) {
  const auto isShort = [](const std::vector<double>& knots, int count, int degree) {
    return degree >= 1 && !knots.empty() && static_cast<long>(knots.size()) == static_cast<long>(count) + degree - 1;
  };
  // Both directions are tested before anything changes. For degree 3 and 4 points, 6 knots pass
  // and become 8; a vector that is already full is refused, so a second call returns 0.
  if (!isShort(data.knotsU, data.countU, data.degreeU) || !isShort(data.knotsV, data.countV, data.degreeV)) return 0;
  std::vector<double> u = data.knotsU, v = data.knotsV;
  // The flags serve only the call to NURB_RestoreEndKnots and are dropped afterwards.
  std::vector<int> uFlags, vFlags;
  try {
    NURB_MarkKnotRuns(u, kNurbEntityRunTolerance, uFlags);
    NURB_MarkKnotRuns(v, kNurbEntityRunTolerance, vFlags);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  // Any nonzero status is a failure. Both copies must succeed before the swaps, so u is never left
  // full beside a short v.
  if (NURB_RestoreEndKnots(data.degreeU, data.countU, u, uFlags, 1) ||
      NURB_RestoreEndKnots(data.degreeV, data.countV, v, vFlags, 1))
    return 0;
  data.knotsU.swap(u);
  data.knotsV.swap(v);
  data.knotCountU = static_cast<int>(data.knotsU.size());
  data.knotCountV = static_cast<int>(data.knotsV.size());
  return 1;
}

short NURB_AddKnotToSurfaceEntity(EntData* surface, int direction, double t, EntData** out) {
  if (!out) return 0;
  *out = nullptr;
  NurbSurfRec source;
  NurbSurfWords words;
  // No edge is involved, hence -1 and a null edge curve; the words are kept for the new entity.
  if (NURB_SurfaceFromEntity(surface, -1, source, nullptr, &words) != 1) return 0;
  NurbSurfRec result;
  // The insertion runs while the arguments are evaluated, and MakeEntity takes result by
  // reference, so it sees the filled record.
  return MakeEntity(NURB_AddKnotToSurfRec(source, direction, t, result), result, words, out);
}

short NURB_AddUniformKnotsToSurfaceEntity(EntData* surface, int intervals, EntData** out) {
  if (!out) return 0;
  *out = nullptr;
  NurbSurfRec source;
  NurbSurfWords words;
  if (NURB_SurfaceFromEntity(surface, -1, source, nullptr, &words) != 1) return 0;
  NurbSurfRec result;
  return MakeEntity(NURB_AddUniformKnotsToSurfRec(source, intervals, result), result, words, out);
}

short NURB_ElevateSurfaceEntity(EntData* surface, EntData** out) {
  if (!out) return 0;
  *out = nullptr;
  NurbSurfRec source;
  NurbSurfWords words;
  if (NURB_SurfaceFromEntity(surface, -1, source, nullptr, &words) != 1) return 0;
  NurbSurfRec result;
  // A negative status survives the cast to short and reaches the caller as it is.
  return MakeEntity(NURB_ElevateSurfRec(source, result), result, words, out);
}
