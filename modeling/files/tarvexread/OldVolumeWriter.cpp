/*
 * Turns the faces and edges of an entity's body into NURBS and spline records and plans one volume
 * block that holds them. The conversion happens at once in PlanVolumeRecord; the writing happens
 * later, when the function it adds to the plan is called with a stream. Between the two, the
 * converted data lives in shared vectors, so the writing step does not go back to the body. Each
 * face is written as its net followed by its trim loops, all inside the face's own block.
 */
#include "files/tarvexread/OldVolumeWriter.h"

#include <algorithm>
#include <memory>

#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/curves/FourSidedFaces.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfaceNurbs.h"
#include "files/tarvexread/BlockFraming.h"
#include "files/tarvexread/ExchangeFields.h"
#include "files/tarvexread/OldCurveRecords.h"
#include "files/tarvexread/OldFormatStream.h"
#include "files/tarvexread/OldGroupRecords.h"
#include "files/tarvexread/OldSplineWriter.h"
#include "files/tarvexread/OldSurfaceRecord.h"
#include "kernel/NurbsCurve.h"
#include "kernel/NurbsSurface.h"
#include "kernel/Topology.h"

namespace tarvex {
namespace {

constexpr std::int16_t kOldVolumeWriterVolumeCode = 74;
constexpr std::int16_t kSurfaceCode = 72;
constexpr std::int16_t kOldVolumeWriterSplineCode = 69;
constexpr std::int16_t kOldVolumeWriterLineCode = 27;
// The entity's own isoline counts: in the volume a count of 3 or less is
// written as 4; in each face as the count plus 2 (which the reader takes
// off again), 0 as 3.
std::int32_t VolumeIsolines(std::int16_t count) { return count > 3 ? count : 4; }
// Both 0 and 1 give 3, so a count of 0 comes back as 1 once the reader has taken off the 2.
std::int32_t FaceIsolines(std::int16_t count) { return count != 0 ? count + 2 : 3; }

struct Isolines {
  std::int16_t u = 0, v = 0;
};

// Any other entity gets counts of 0, which are written as 4 in the volume and 3 in the faces.
Isolines IsolinesOf(EntData* entity) {
  if (auto* solid = dynamic_cast<SolidClass*>(entity)) return {solid->data.isoU, solid->data.isoV};
  if (auto* surface = dynamic_cast<ASurfClass*>(entity)) return {surface->IsoU, surface->IsoV};
  return {};
}

using SplinePtr = std::shared_ptr<SplineRecord>;
using TrimLoop = std::vector<SplinePtr>;

// A face ready to be written: its net and its trim loops as spline records.
struct FaceRecord {
  // Stays false when no valid net could be made; the face then still takes its place in the
  // volume, as an empty block.
  bool usable = false;
  NurbSurfData nurbs;
  std::vector<TrimLoop> loops;
};

// The curve's spline record, its poles mapped.
template <typename Map>
SplinePtr CurveSpline(const kern::NurbsCurve& curve, const Map& map, const RecordHead& head) {
  BSplineData data;
  data.degree = curve.degree;
  data.rational = curve.rational;
  for (const kern::Pt& p : curve.poles) data.points.push_back(map(p));
  if (curve.rational) data.weights = curve.weights;
  data.knots = curve.knots;
  auto unconverted = std::make_unique<SplineRecord>();
  SplineRecord::Init(kOldVolumeWriterSplineCode, *unconverted);
  // Callers leave out a curve that gives null and carry on with the others.
  if (!FillSplineRecord(data, *unconverted)) return nullptr;
  head.ApplyTo(unconverted->header);
  SplinePtr bezier = ToBezierForm(std::move(unconverted));
  // Applied again because ToBezierForm hands back the record that is really written; its header
  // must carry the entity's attributes too.
  head.ApplyTo(bezier->header);
  return bezier;
}

// A trim curve's poles in the unit square the normalised surface spans.
struct InSquare {
  const UnitSquareMap& map;
  Pt3D operator()(const kern::Pt& p) const { return map.Apply(p.x, p.y); }
};

// Twice the area the loop's control polygons enclose: positive when the
// loop runs counter-clockwise in the parameter plane.
double Turning(const std::vector<kern::NurbsCurve>& loop, const UnitSquareMap& map) {
  // Sums the cross products of successive poles. The unit square run counter-clockwise gives 2,
  // clockwise -2. Only the sign is used, and it is meaningful when each curve starts where the
  // previous one ends.
  double twice = 0;
  for (const kern::NurbsCurve& c : loop)
    for (std::size_t i = 1; i < c.poles.size(); ++i) {
      const Pt3D a = map.Apply(c.poles[i - 1].x, c.poles[i - 1].y), b = map.Apply(c.poles[i].x, c.poles[i].y);
      twice += a.x * b.y - b.x * a.y;
    }
  return twice;
}

// Turning a loop round takes both steps: the order of the curves and the direction of each curve.
// Doing only one would break the chain of end points.
void Reverse(std::vector<kern::NurbsCurve>& loop) {
  std::reverse(loop.begin(), loop.end());
  for (kern::NurbsCurve& c : loop) {
    std::reverse(c.poles.begin(), c.poles.end());
    std::reverse(c.weights.begin(), c.weights.end());
    if (c.knots.empty()) continue;
    const double sum = c.knots.front() + c.knots.back();
    std::reverse(c.knots.begin(), c.knots.end());
    // Mirrors the knots within their own range, so they ascend again: 0 0 1 3 3 is reversed to 3 3
    // 1 0 0 and becomes 0 0 2 3 3.
    for (double& k : c.knots) k = sum - k;
  }
}

FaceRecord TakeFace(const kern::Ref& given, const RecordHead& head) {
  FaceRecord out;
  // The format wants cones, spheres and tori as four-sided patches over
  // their own edges.
  kern::BodyPtr holder;
  // Holder is declared outside the call so that a body stored in it lasts as long as face is used
  // in this function.
  const kern::Ref face = FaceSplineForTrim(given, holder);
  UnitSquareMap map;
  if (!FaceToNurbData(face, out.nurbs, true, &map) || !out.nurbs.Problem().empty()) return out;
  out.nurbs = out.nurbs.WithFullKnots();
  // Set before the loops are fetched: if that fails, the face is still written, only untrimmed.
  out.usable = true;
  std::vector<std::vector<kern::NurbsCurve>> loops;
  if (!kern::FaceTrimLoops(face, loops).ok()) return out;
  for (std::size_t n = 0; n < loops.size(); ++n) {
    // The outer loop (the kernel's first) runs counter-clockwise, holes the
    // other way.
    std::vector<kern::NurbsCurve>& loop = loops[n];
    // Reverses an outer loop that does not run counter-clockwise and a hole that does. A loop of
    // zero area counts as not counter-clockwise, so it is reversed only as the outer one.
    if ((Turning(loop, map) > 0) != (n == 0)) Reverse(loop);
    TrimLoop splines;
    for (const kern::NurbsCurve& curve : loop)
      if (SplinePtr s = CurveSpline(curve, InSquare{map}, head)) splines.push_back(std::move(s));
    // A loop whose curves all failed to convert is left out, so a group is never written empty.
    if (!splines.empty()) out.loops.push_back(std::move(splines));
  }
  return out;
}

bool PutGroup(OldFormatStream& stream, const TrimLoop& loop) {
  auto count = static_cast<std::int32_t>(loop.size());
  bool ok = ExchangeFields(stream, "i", &count) >= 0;
  // The call comes before "&& ok" so that the number of blocks still matches the count written
  // above, even after one has failed.
  for (const SplinePtr& s : loop) ok = PutRecordBlock(stream, kOldVolumeWriterSplineCode, *s) && ok;
  return ok;
}

// Loop 0 (discarded on reading): the unit square of the parameter plane and
// the last loop; loop 1: every loop; loop 2 (with several loops, discarded
// too): every loop but the last.
bool PutTrimLoops(OldFormatStream& stream, const FaceRecord& face, const RecordHead& head) {
  // Must not be empty, since back() is used below; PutFace calls this only for a face with loops.
  const std::vector<TrimLoop>& loops = face.loops;
  auto count = static_cast<std::int32_t>(loops.size() == 1 ? 2 : 3);
  std::int16_t discarded = 1, kept = 0;
  // Two is the number of groups in loop 0, four the number of lines in the first of them. For
  // loops A, B, C the file gets the square and C, then A, B, C, then A, B; for a single loop A it
  // gets the square and A, then A.
  std::int32_t two = 2, four = 4;
  bool ok = ExchangeFields(stream, "isii", &count, &discarded, &two, &four) >= 0;
  // The first corner is repeated at the end, so side i runs from corner i to corner i + 1 and the
  // square closes, counter-clockwise.
  const Pt3D square[5] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}, {1, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    LineRecord line;
    LineRecord::Init(kOldVolumeWriterLineCode, line);
    head.ApplyTo(line.header);
    line.start = square[i];
    line.end = square[i + 1];
    ok = PutRecordBlock(stream, kOldVolumeWriterLineCode, line) && ok;
  }
  ok = PutGroup(stream, loops.back()) && ok;
  auto groups = static_cast<std::int32_t>(loops.size());
  ok = ExchangeFields(stream, "si", &kept, &groups) >= 0 && ok;
  for (const TrimLoop& loop : loops) ok = PutGroup(stream, loop) && ok;
  if (count == 3) {
    groups = static_cast<std::int32_t>(loops.size() - 1);
    ok = ExchangeFields(stream, "si", &discarded, &groups) >= 0 && ok;
    for (std::size_t i = 0; i + 1 < loops.size(); ++i) ok = PutGroup(stream, loops[i]) && ok;
  }
  return ok;
}

bool PutFace(OldFormatStream& stream, const FaceRecord& face, const RecordHead& head, Isolines iso) {
  NurbSurfRecord record;
  NurbSurfRecord::Init(kSurfaceCode, record);
  head.ApplyTo(record.header);
  BeginBlock(stream, static_cast<std::uint32_t>(FindClass(stream, kSurfaceCode, true)));
  bool ok = true;
  const NurbSurfData& n = face.nurbs;
  std::uint8_t flags = n.Rational() ? SurfFlag::kRational : 0;
  if (!face.loops.empty()) flags |= SurfFlag::kTrimmed;
  // A face without its net is an empty block.
  if (face.usable && NurbSurfRecord::Allocate(record, n.degreeU + 1, n.degreeV + 1, n.countU, n.countV,
                                              FaceIsolines(iso.u), FaceIsolines(iso.v), flags)) {
    record.points = n.controlPoints;
    // A net that is not rational still gets one weight per pole, all 1, so the weights match the
    // points in number.
    record.weights = n.Rational() ? n.weights : std::vector<double>(n.controlPoints.size(), 1.0);
    record.uKnots = n.knotsU;
    record.vKnots = n.knotsV;
    ok = NurbSurfRecord::Exchange(record, stream);
    // The loops follow the net within the same block and are skipped when the net could not be
    // written.
    if (ok && !face.loops.empty()) ok = PutTrimLoops(stream, face, head);
  }
  // Reached on each path, also after a failure, because the block opened above has to be closed.
  EndBlock(stream, true);
  NurbSurfRecord::Free(record);
  return ok;
}

}  // namespace

void PlanVolumeRecord(EntData* entity, RecordPlan& plan) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return;
  const RecordHead head = FillRecordHead(entity);
  const Isolines iso = IsolinesOf(entity);
  auto faces = std::make_shared<std::vector<FaceRecord>>();
  for (const kern::Ref& face : kern::Faces(*body)) faces->push_back(TakeFace(face, head));
  // Leaves both the plan and the export counters untouched.
  if (faces->empty()) return;
  // The boundary curves: the body's edges, on which the faces' trims lie.
  auto edges = std::make_shared<std::vector<SplinePtr>>();
  for (const kern::Ref& edge : kern::Edges(*body)) {
    kern::NurbsCurve curve;
    // An edge without a curve is skipped; the volume is still written with the remaining ones.
    if (!kern::NurbsOfEdge(edge, curve).ok()) continue;
    if (SplinePtr s = CurveSpline(curve, [](const kern::Pt& p) { return Pt3D(p.x, p.y, p.z); }, head))
      edges->push_back(std::move(s));
  }
  ExportState& state = CurrentExport();
  // Counted when the record is planned, not when it is written.
  ++state.asVolumes[ExportKindName(entity)];
  state.volumeFaces += static_cast<int>(faces->size());
  state.volumeEdges += static_cast<int>(edges->size());
  // Captures by value: the shared pointers keep faces and edges alive until the plan is carried
  // out, long after this function has returned.
  plan.push_back([head, faces, edges, iso](OldFormatStream& stream) {
    VolumeRecord volume;
    VolumeRecord::Init(kOldVolumeWriterVolumeCode, volume);
    head.ApplyTo(volume.header);
    volume.valueA = VolumeIsolines(iso.u);
    volume.valueB = VolumeIsolines(iso.v);
    bool ok = true;
    // The entries refer to ok, to the closure's head and to the vector elements. They are valid
    // only while this closure runs, so volume must not be kept beyond it.
    for (const SplinePtr& edge : *edges)
      volume.entries.push_back({true, [&edge, &ok](OldFormatStream& out) {
                                  ok = PutRecordBlock(out, kOldVolumeWriterSplineCode, *edge) && ok;
                                }});
    for (const FaceRecord& face : *faces)
      volume.entries.push_back({false, [&face, &head, iso, &ok](OldFormatStream& out) { ok = PutFace(out, face, head, iso) && ok; }});
    BeginBlock(stream, static_cast<std::uint32_t>(FindClass(stream, kOldVolumeWriterVolumeCode, true)));
    // Exchange has to stand on the left: the entry functions clear ok when a block fails, and ok
    // must be read after they have run.
    ok = VolumeRecord::Exchange(volume, stream) && ok;
    EndBlock(stream, true);
    return ok;
  });
}

}  // namespace tarvex
