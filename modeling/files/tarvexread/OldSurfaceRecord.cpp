/*
 * Reads and writes a NURBS surface record through one exchange routine for both directions, and
 * turns a record that was read into a surface entity. Reading checks the counts against the bytes
 * left, sizes the arrays, fills net and knots, and then gathers the trim curves into a collection
 * owned by the record or shared by a volume. Building divides the weights out of the points, tries
 * the trimmed-surface builder, then the kernel, and last a surface through the net's boundaries. A
 * surface that owns its trims is rebuilt bounded by them. The shared collection and the current
 * import context are global state, so nested reading sets them aside first.
 */
#include "files/tarvexread/OldSurfaceRecord.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "acis/AcisCheck.h"
#include "base/Log.h"
#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/NetSurfaces.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/curves/SurfaceCurveFits.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/NurbSurfData.h"
#include "cad_entities/surfaces/SplineFaces.h"
#include "cad_entities/surfaces/SurfaceNurbs.h"
#include "cad_entities/surfaces/TrimmedSurfaces.h"
#include "files/tarvexread/ExchangeFields.h"
#include "files/tarvexread/ImportContext.h"
#include "files/tarvexread/NestedReading.h"
#include "files/tarvexread/OldCurveRecords.h"
#include "files/tarvexread/OldFormatStream.h"
#include "files/tarvexread/RecordCatalogue.h"

namespace tarvex {
namespace {

constexpr std::uint8_t kSurfaceSubtype = 225;
constexpr std::uint16_t kOldSurfaceRecordWrittenVersion = 4;
// Neighbouring points closer than this count as one, both in the net repair and in the test for a
// collapsed boundary.
constexpr double kNetTolerance = 0.001;
constexpr std::uint8_t kSplineThroughPoints = 3;
// A net entry takes its flag byte and three coordinates at least; a weight
// and a knot a byte each.
constexpr std::int64_t kOldSurfaceRecordSmallestEntry = 4;
// A framed record takes its two packed header fields at least.
constexpr std::int64_t kOldSurfaceRecordSmallestRecord = 2;

// Points are divided by their weight in several places; taking a zero weight as 1 keeps those
// divisions finite. Other weights pass unchanged, negative ones too.
double UsableWeight(double w) { return w == 0 ? 1.0 : w; }

// Finite weights and knots, and every control point, as its weight places
// it, within the entity interface's limit, as the curve records' points: a
// net beyond it cannot be measured to the net's tolerance, and rebuilding a
// surface through its boundaries would sample its curves to the end.
bool AllUsable(const NurbSurfRecord& record) {
  for (const std::vector<double>* values : {&record.weights, &record.uKnots, &record.vKnots})
    for (double v : *values)
      if (!std::isfinite(v)) return false;
  // Compared before the loop, which indexes the weights by the points' index.
  if (record.weights.size() != record.points.size()) return false;
  for (std::size_t i = 0; i < record.points.size(); ++i)
    if (!IsUsablePoint((1.0 / UsableWeight(record.weights[i])) * record.points[i])) return false;
  return true;
}

// 0 stays 0; other values lose 2 and are held to 0 to 32767, so 1 and 2 give 0, 5 gives 3 and
// 40000 gives 32767. The subtraction is done in 64 bits because the lowest 32-bit value would
// overflow.
std::int16_t SurfaceSetting(std::int32_t value) {
  if (value == 0) return 0;
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(std::int64_t{value} - 2, 0, 32767));
}

// The subtype is set on whatever entity the builder made, the isoline counts only where it is an
// ASurfClass.
void ApplySettings(EntData* entity, const NurbSurfRecord& record) {
  entity->Header.SetSubType(kSurfaceSubtype);
  if (auto* surface = dynamic_cast<ASurfClass*>(entity)) {
    surface->IsoU = SurfaceSetting(record.setting5);
    surface->IsoV = SurfaceSetting(record.setting6);
  }
}

// Needs one weight per point, which AllUsable has checked for its callers. The record holds points
// multiplied by their weight: a stored (4, 6, 2) with weight 2 becomes the control point (2, 3,
// 1). Degrees are the orders less one.
NurbSurfData SurfaceData(const NurbSurfRecord& record) {
  NurbSurfData data;
  data.degreeU = static_cast<std::int16_t>(record.uOrder - 1);
  data.degreeV = static_cast<std::int16_t>(record.vOrder - 1);
  data.rationalU = data.rationalV = (record.surfFlags & SurfFlag::kRational) ? 1 : 0;
  data.countU = record.uCount;
  data.countV = record.vCount;
  data.knotCountU = static_cast<int>(record.uKnots.size());
  data.knotCountV = static_cast<int>(record.vKnots.size());
  data.knotsU = record.uKnots;
  data.knotsV = record.vKnots;
  data.weights.reserve(record.points.size());
  data.controlPoints.reserve(record.points.size());
  for (std::size_t i = 0; i < record.points.size(); ++i) {
    const double w = UsableWeight(record.weights[i]);
    data.weights.push_back(w);
    data.controlPoints.push_back((1.0 / w) * record.points[i]);
  }
  return data;
}

void DeleteEntities(zolList& list) {
  for (int i = 0; i < list.Count(); ++i) delete static_cast<EntData*>(list.Get(i));
  list.Clear();
}

// Tells whether a count just read can be real: with 10 bytes left and entries of at least 2 bytes,
// 5 pass and 6 do not. Dividing the bytes left avoids multiplying an unchecked count. smallest
// must be above 0.
bool CountFits(std::int32_t count, const OldFormatStream& stream, std::int64_t smallest) {
  return count >= 0 && count <= kMostTrimCount && count <= BytesLeft(stream) / smallest;
}

bool ReadTrimGroup(OldFormatStream& stream) {
  std::int32_t records = 0;
  return ExchangeFields(stream, "i", &records) >= 0 && CountFits(records, stream, kOldSurfaceRecordSmallestRecord) &&
         ReadRecordRun(stream, records);
}

bool ReadTrimLoop(OldFormatStream& stream) {
  std::int16_t loopFlag = 0;
  std::int32_t groups = 0;
  if (ExchangeFields(stream, "s", &loopFlag) < 0 || ExchangeFields(stream, "i", &groups) < 0 ||
      !CountFits(groups, stream, 1))
    return false;
  // Set before the groups are read so that it holds for every record of this loop; the next loop
  // sets it anew from the low bit of its own flag.
  CurrentImport().discardMode = static_cast<std::int16_t>(loopFlag & 1);
  for (std::int32_t g = 0; g < groups; ++g)
    if (!ReadTrimGroup(stream)) return false;
  return true;
}

// The kernel surface of the net bound to the entity; the entity keeps no
// body when the kernel refuses it.
void BindNet(const NurbSurfRecord& record, const std::vector<Pt3D>& points, ASurfClass& surface) {
  // The points passed in replace those worked out from the record, so they must already have their
  // weights divided out and keep the record's order and count.
  NurbSurfData data = SurfaceData(record);
  data.controlPoints = points;
  NurbDataToSurfaceEntity(&data, &surface);
}

}  // namespace

// The pointer returned stays good while more lists are added, since the vector moves only the
// owning pointers, not the lists. It ends with Clear.
zolList* TrimCollection::AddList() {
  lists_.push_back(std::make_unique<zolList>());
  return lists_.back().get();
}

// Curves still in a list are deleted with it, so one that is to live on elsewhere must leave its
// list first.
void TrimCollection::Clear() {
  for (auto& list : lists_) DeleteEntities(*list);
  lists_.clear();
}

// Returns a reference so that callers can set the pointer as well as read it. It owns nothing:
// whoever sets it keeps the collection alive and resets it.
TrimCollection*& VolumeTrims() {
  static TrimCollection* trims = nullptr;
  return trims;
}

void NurbSurfRecord::Init(std::int16_t code, NurbSurfRecord& record) {
  // Assigning a fresh record also drops trims left from earlier use, deleting their curves.
  record = NurbSurfRecord();
  GObjectHeader::Init(static_cast<std::uint16_t>(code), record.header);
}

bool NurbSurfRecord::Allocate(NurbSurfRecord& record, std::int32_t uOrder, std::int32_t vOrder, std::int32_t uCount,
                              std::int32_t vCount, std::int32_t setting5, std::int32_t setting6,
                              std::uint8_t surfFlags) {
  // Emptied before the checks, so a refusal leaves no points and MakeSurfaceEntity then returns
  // null.
  Free(record);
  if (uCount < 1 || vCount < 1 || uOrder < 1 || vOrder < 1 || uOrder > uCount || vOrder > vCount) return false;
  // Multiplied in 64 bits: 70000 by 70000 is 4.9 billion, which 32 bits cannot hold, and is
  // refused below.
  const std::int64_t entries = std::int64_t{uCount} * vCount;
  if (entries > std::numeric_limits<std::int32_t>::max()) return false;
  record.uOrder = uOrder;
  record.vOrder = vOrder;
  record.uCount = uCount;
  record.vCount = vCount;
  record.setting5 = setting5;
  record.setting6 = setting6;
  record.surfFlags = surfFlags;
  const auto n = static_cast<std::size_t>(entries);
  record.pointFlags.assign(n, 0);
  record.points.assign(n, Pt3D());
  record.weights.assign(n, 1.0);
  // A knot vector has count plus order values: 4 points of order 4 take 8 knots.
  record.uKnots.assign(static_cast<std::size_t>(uCount) + static_cast<std::size_t>(uOrder), 0.0);
  record.vKnots.assign(static_cast<std::size_t>(vCount) + static_cast<std::size_t>(vOrder), 0.0);
  return true;
}

bool NurbSurfRecord::Exchange(NurbSurfRecord& record, OldFormatStream& stream) {
  const std::uint16_t version = ClassVersion(stream, RecordCode::kNurbsSurface, kOldSurfaceRecordWrittenVersion);
  if (GObjectHeader::Exchange(record.header, stream) < 0) return false;
  // Exchanged through copies, so that values read reach the record only through Allocate, once
  // they are checked.
  std::int32_t uOrder = record.uOrder, vOrder = record.vOrder, uCount = record.uCount, vCount = record.vCount;
  std::int32_t setting5 = record.setting5, setting6 = record.setting6;
  auto flags = static_cast<std::int8_t>(record.surfFlags);
  if (ExchangeFields(stream, "iiiiiib", &uOrder, &vOrder, &uCount, &vCount, &setting5, &setting6, &flags) < 0)
    return false;
  const std::int64_t entries = std::int64_t{uCount} * vCount;
  if (stream.Reading()) {
    const bool rational = (static_cast<std::uint8_t>(flags) & SurfFlag::kRational) != 0;
    // The least the rest of the net can take. A 4 by 4 rational net of order 4 both ways needs 16
    // * 5 bytes for its entries and 16 for its knots, 96 in all.
    const std::int64_t needed = entries * (kOldSurfaceRecordSmallestEntry + (rational ? 1 : 0)) + std::int64_t{uCount} +
                                uOrder + std::int64_t{vCount} + vOrder;
    if (uCount < 1 || vCount < 1 || needed > BytesLeft(stream) ||
        !Allocate(record, uOrder, vOrder, uCount, vCount, setting5, setting6, static_cast<std::uint8_t>(flags)))
      return false;
  } else if (record.points.size() != static_cast<std::size_t>(std::max<std::int64_t>(entries, 0)) ||
             record.weights.size() != record.points.size() || record.pointFlags.size() != record.points.size() ||
             record.uKnots.size() != static_cast<std::size_t>(uCount + uOrder) ||
             record.vKnots.size() != static_cast<std::size_t>(vCount + vOrder)) {
    // When writing, the loops below run by the array sizes while a reader goes by the counts just
    // written, so the two must agree.
    return false;
  }
  // Taken from the record, where Allocate has stored the flags when reading. Weights of a surface
  // that is not rational are not in the stream and keep the 1.0 Allocate gave them.
  const bool rational = (record.surfFlags & SurfFlag::kRational) != 0;
  for (std::size_t k = 0; k < record.points.size(); ++k) {
    auto pointFlag = static_cast<std::int8_t>(record.pointFlags[k]);
    double xyz[3] = {record.points[k].x, record.points[k].y, record.points[k].z};
    if (ExchangeFields(stream, "b3d", &pointFlag, xyz) < 0) return false;
    if (rational && ExchangeFields(stream, "d", &record.weights[k]) < 0) return false;
    // Tested at each point, so a file that breaks off stops the loop there and does not fill the
    // net with values never read.
    if (stream.endOfData) return false;
    if (stream.Reading()) {
      record.pointFlags[k] = static_cast<std::uint8_t>(pointFlag);
      record.points[k] = Pt3D(xyz[0], xyz[1], xyz[2]);
    }
  }
  if (ExchangeFields(stream, "*d*d", static_cast<int>(record.uKnots.size()), record.uKnots.data(),
                     static_cast<int>(record.vKnots.size()), record.vKnots.data()) < 0 ||
      stream.endOfData)
    return false;
  // Writing ends with the knots; what follows only reads trims.
  if (!stream.Reading()) return true;
  TrimCollection* shared = VolumeTrims();
  if (!(record.surfFlags & SurfFlag::kTrimmed)) {
    // Inside a volume every face has its list, empty when untrimmed.
    if (shared) shared->AddList();
    return true;
  }
  TrimCollection* trims = shared;
  if (!trims) {
    record.ownTrims = std::make_unique<TrimCollection>();
    trims = record.ownTrims.get();
  }
  if (version < 4) {
    // Older trims are not read; the record loop skips them with the record.
    if (shared) shared->AddList();
    return true;
  }
  // A loop that cannot be read does not fail the surface: the curves gathered so far stay in the
  // list. Only running out of data fails the record.
  ReadTrimLoops(stream, *trims);
  return !stream.endOfData;
}

bool ReadTrimLoops(OldFormatStream& stream, TrimCollection& trims) {
  // Added before anything is read, so the surface has its list even if the loops fail, and later
  // faces of a volume keep their place in the order.
  zolList* list = trims.AddList();
  std::int32_t loops = 0;
  if (ExchangeFields(stream, "i", &loops) < 0 || !CountFits(loops, stream, 2)) return false;
  // Surfaces and curves of the enclosing reading (a volume's faces, an
  // edge's collection, another surface's trims) are set aside: every entity
  // the trim records make goes to the trim list, and a surface read among
  // the trims keeps trims of its own.
  CollectingScope scope;
  scope.context.uniqueList = list;
  // The list being filled was taken from trims beforehand, so clearing the shared pointer does not
  // lose it.
  VolumeTrims() = nullptr;
  for (std::int32_t l = 0; l < loops; ++l)
    if (!ReadTrimLoop(stream)) return false;
  return true;
}

// Exchange puts one list into a surface's own collection, hence list 0. If trimming fails, the
// untrimmed surface is kept.
bool NurbSurfRecord::ToEntity(NurbSurfRecord& record) {
  EntData* surface = MakeSurfaceEntity(record);
  if (surface && record.ownTrims && record.ownTrims->Count() > 0 && record.ownTrims->List(0)->Count() > 0) {
    EntData* trimmed = nullptr;
    if (MakeTrimmedSurface(surface, record.ownTrims->List(0), &trimmed) && trimmed) {
      // The isoline counts must be copied before the first surface is deleted.
      KeepIsolines(surface, trimmed);
      delete surface;
      surface = trimmed;
    }
  }
  // The trimmed surface is bounded by curves fitted from these, so the originals can be deleted
  // here.
  record.ownTrims.reset();
  return surface && ApplyGraphicAttributes(surface, record.header);
}

// Leaves the orders, counts, header and own trims as they are.
void NurbSurfRecord::Free(NurbSurfRecord& record) {
  record.pointFlags.clear();
  record.points.clear();
  record.weights.clear();
  record.uKnots.clear();
  record.vKnots.clear();
}

void KeepIsolines(const EntData* from, EntData* to) {
  const auto* source = dynamic_cast<const ASurfClass*>(from);
  auto* target = dynamic_cast<ASurfClass*>(to);
  // A null or any other kind of entity on either side fails the cast, and nothing is copied.
  if (!source || !target) return;
  target->IsoU = source->IsoU;
  target->IsoV = source->IsoV;
}

EntData* MakeSurfaceEntity(const NurbSurfRecord& record) {
  if (record.points.empty() || !AllUsable(record)) return nullptr;
  const NurbSurfData data = SurfaceData(record);
  EntData* made = nullptr;
  if (MakeTrimmedSurfaceViaIges(&data, nullptr, nullptr, &made, 0) == 1 && made) {
    ApplySettings(made, record);
    return made;
  }
  // The builder may have left an entity although it did not report success; deleting null does
  // nothing.
  delete made;
  return MakeKernelSurface(record);
}

// The net is first bound as it stands. If the kernel refuses it, the repaired points serve only
// the surface through the boundaries; the net itself is not bound again. A net in which the repair
// finds no close points is given up.
EntData* MakeKernelSurface(const NurbSurfRecord& record) {
  if (record.points.empty() || !AllUsable(record)) return nullptr;
  auto surface = std::make_unique<ASurfClass>();
  std::vector<Pt3D> points(record.points.size());
  for (std::size_t i = 0; i < points.size(); ++i) points[i] = (1.0 / UsableWeight(record.weights[i])) * record.points[i];
  BindNet(record, points, *surface);
  ApplySettings(surface.get(), record);
  if (surface->Body && CheckEntityAcisBody(surface.get()) == 1) return surface.release();
  if (!RepairControlNet(points, record.uCount, record.vCount) ||
      !RebuildFromBoundary(points, record.uCount, record.vCount, surface.get())) {
    Log::Info("NURBS surface record dropped: the kernel refuses its control net and a surface through its "
              "boundaries is not available (modeling/files/tarvexread)");
    return nullptr;
  }
  return surface.release();
}

bool RepairControlNet(std::vector<Pt3D>& points, int uCount, int vCount) {
  if (uCount < 1 || vCount < 1 || points.size() != static_cast<std::size_t>(uCount) * static_cast<std::size_t>(vCount))
    return false;
  // Rows lie one after another: with vCount 4, row 2 column 1 is entry 9.
  auto at = [&](int i, int j) -> Pt3D& {
    return points[static_cast<std::size_t>(i) * static_cast<std::size_t>(vCount) + static_cast<std::size_t>(j)];
  };
  bool changed = false;
  for (int i = 0; i + 1 < uCount; ++i)
    for (int j = 0; j < vCount; ++j) {
      if (Pt3DDistance(at(i, j), at(i + 1, j)) >= kNetTolerance) continue;
      changed = true;
      // The second point of a close pair is placed between the first and the point after it. The
      // last pair has no such point and stays put, though it still counts as found.
      if (i < uCount - 2) Pt3DLerp(0.1, at(i, j), at(i + 2, j), &at(i + 1, j));
    }
  for (int i = 0; i < uCount; ++i) {
    bool collapsed = true;
    // Judged from neighbour to neighbour, not against the first point. Such a row is made exactly
    // one point, and the next pass, blending equal points, leaves it so.
    for (int j = 0; j + 1 < vCount && collapsed; ++j) collapsed = Pt3DDistance(at(i, j), at(i, j + 1)) < kNetTolerance;
    if (collapsed)
      for (int j = 1; j < vCount; ++j) at(i, j) = at(i, 0);
  }
  for (int i = 0; i < uCount; ++i)
    for (int j = 0; j + 1 < vCount; ++j) {
      if (Pt3DDistance(at(i, j), at(i, j + 1)) >= kNetTolerance) continue;
      changed = true;
      // Inside a row the second point of the pair moves on towards the next. At the last pair the
      // first moves back instead, which keeps the row's end in place: with 4 columns, pair 2 and 3
      // moves point 2.
      if (j < vCount - 2) {
        Pt3DLerp(0.1, at(i, j), at(i, j + 2), &at(i, j + 1));
      } else if (j > 0) {
        Pt3DLerp(0.9, at(i, j - 1), at(i, j), &at(i, j));
      } else {
        // A row of two points has nothing before its first.
        Pt3DLerp(0.9, at(i, 1), at(i, 0), &at(i, 0));
      }
    }
  return changed;
}

EntData* MakeBoundaryCurve(const Pt3D* points, int n) {
  if (!points || n < 1) return nullptr;
  bool collapsed = true;
  // A single point never enters the loop and counts as collapsed, giving a point entity.
  for (int k = 0; k + 1 < n && collapsed; ++k) collapsed = Pt3DDistance(points[k], points[k + 1]) <= kNetTolerance;
  EntData* curve = nullptr;
  if (collapsed)
    curve = PointClass::ConstructAt(points[0]);
  else
    curve = BSplClass::ConstructFromPoints(points, n, kSplineThroughPoints);
  if (curve && !curve->Regenerate()) {
    delete curve;
    return nullptr;
  }
  return curve;
}

bool RebuildFromBoundary(const std::vector<Pt3D>& points, int uCount, int vCount, EntData* surface) {
  auto* target = dynamic_cast<ASurfClass*>(surface);
  if (!target || uCount < 2 || vCount < 2 ||
      points.size() != static_cast<std::size_t>(uCount) * static_cast<std::size_t>(vCount))
    return false;
  const auto rows = static_cast<std::size_t>(uCount), columns = static_cast<std::size_t>(vCount);
  std::vector<Pt3D> first(columns), last(columns), start(rows), end(rows);
  // In a net of 3 rows by 4 columns the last row starts at entry 8, and the last column is entries
  // 3, 7 and 11.
  for (std::size_t j = 0; j < columns; ++j) {
    first[j] = points[j];
    last[j] = points[(rows - 1) * columns + j];
  }
  for (std::size_t i = 0; i < rows; ++i) {
    start[i] = points[i * columns];
    end[i] = points[i * columns + columns - 1];
  }
  zolList u, v;
  for (EntData* c : {MakeBoundaryCurve(first.data(), vCount), MakeBoundaryCurve(last.data(), vCount)})
    if (c) u.Add(c);
  for (EntData* c : {MakeBoundaryCurve(start.data(), uCount), MakeBoundaryCurve(end.data(), uCount)})
    if (c) v.Add(c);
  // Curves that could not be made were left out of the lists, so a count below 2 keeps the builder
  // from running on an incomplete frame.
  const bool built = u.Count() == 2 && v.Count() == 2 && NetSurfaceFromCurves(&u, &v, target, false) == 1;
  // The curves only serve the building and are deleted whether it succeeds or not.
  DeleteEntities(u);
  DeleteEntities(v);
  return built;
}

bool MakeTrimmedSurface(EntData* surface, zolList* trims, EntData** result) {
  if (result) *result = nullptr;
  if (!surface || !trims || trims->Count() == 0 || !result) return false;
  NurbSurfData data;
  if (SurfaceEntityToNurbData(surface, &data, nullptr) != 1) return false;
  const bool planar = IsPlanarSurfaceEntity(surface) == 1;
  zolList boundary;
  for (int i = 0; i < trims->Count(); ++i) {
    auto* trim = static_cast<EntData*>(trims->Get(i));
    CurveClass* fitted = nullptr;
    // Asks for a straight fit only for a line on a planar surface; on a curved one, a line in the
    // parameter plane need not be straight in space.
    const short straight = planar && trim && trim->Header.IsType(EntKind::kLine) ? 1 : 0;
    if (!CurveClass::IsCurve(trim) || FitCurveOnSurface(surface, trim, straight, &fitted) != 1 || !fitted) {
      // One trim that is no curve or cannot be fitted gives up the whole boundary, and the curves
      // fitted before it are deleted.
      DeleteEntities(boundary);
      return false;
    }
    fitted->Regenerate();
    boundary.Add(fitted);
  }
  EntData* made = nullptr;
  if (MakeTrimmedSurfaceViaIges(&data, nullptr, &boundary, &made, 0) != 1 || !made) {
    delete made;
    DeleteEntities(boundary);
    return false;
  }
  CopyEntityData(surface, made);
  // Set after the copy, so that the subtype of the first surface stands whatever the copy does
  // with it.
  made->Header.SetSubType(surface->Header.SubType);
  if (auto* from = dynamic_cast<ASurfClass*>(surface))
    if (auto* to = dynamic_cast<ASurfClass*>(made)) {
      to->IsoU = from->IsoU;
      to->IsoV = from->IsoV;
    }
  zolList* target = CurrentImport().targetList;
  for (int i = 0; i < boundary.Count(); ++i) {
    auto* curve = static_cast<EntData*>(boundary.Get(i));
    CopyEntityData(surface, curve);
    curve->Header.Shown = 0;
    // A curve the import does not take is deleted and gets no link; the surface, already built, is
    // still returned.
    if (EntApi::AddToList(target, curve) != EntApi::kDone) {
      delete curve;
      continue;
    }
    LINK_AddLink(curve, made, LINK_PROFILE, 0, LinkFlag::kDependency);
  }
  // Each curve is by now in the import or deleted, so the list only lets go of its pointers.
  boundary.Clear();
  *result = made;
  return true;
}

}  // namespace tarvex
