#pragma once
// The "nurbsurf" record of the older format (72): a NURBS surface with its
// control net, optional weights, two knot vectors and, for trimmed
// surfaces, loops of trim curves read as records inside the record. The
// surface becomes a kernel surface entity, bounded by its trims when it
// stands alone; inside a volume its trims are kept for the volume.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/zolList.h"
#include "files/tarvexread/GObjectHeader.h"
#include "math/pt3d.h"

class EntData;

namespace tarvex {

struct OldFormatStream;

namespace SurfFlag {
constexpr std::uint8_t kRational = 0x01;
constexpr std::uint8_t kTrimmed = 0x02;
}  // namespace SurfFlag

// Trim reading gives up on a loop, group or record count above this.
constexpr std::int32_t kMostTrimCount = 65520;

// The trim curves of surfaces read in a row (one surface alone, or the
// faces of a volume): one list per surface, in reading order. The curves
// are owned here until they are used or deleted with the collection.
class TrimCollection {
 public:
  TrimCollection() = default;
  ~TrimCollection() { Clear(); }
  TrimCollection(const TrimCollection&) = delete;
  TrimCollection& operator=(const TrimCollection&) = delete;

  zolList* AddList();
  std::size_t Count() const { return lists_.size(); }
  // Null past the end.
  zolList* List(std::size_t i) const { return i < lists_.size() ? lists_[i].get() : nullptr; }
  // Deletes every curve and the lists.
  void Clear();

 private:
  std::vector<std::unique_ptr<zolList>> lists_;
};

// The collection the faces of the volume being read add to; null outside
// a volume (each trimmed surface then keeps its own).
TrimCollection*& VolumeTrims();

struct NurbSurfRecord {
  GObjectHeader header;
  std::uint8_t surfFlags = 0;
  std::int32_t uOrder = 0, vOrder = 0;
  std::int32_t uCount = 0, vCount = 0;
  std::int32_t setting5 = 0, setting6 = 0;
  // uCount x vCount entries, row by row.
  std::vector<std::uint8_t> pointFlags;
  std::vector<Pt3D> points;
  std::vector<double> weights;
  std::vector<double> uKnots, vKnots;
  // The trims of a surface read outside a volume.
  std::unique_ptr<TrimCollection> ownTrims;

  static void Init(std::int16_t code, NurbSurfRecord& record);
  // False (the record left empty) for orders outside 1 to their counts, or a
  // net larger than the file could hold.
  static bool Allocate(NurbSurfRecord& record, std::int32_t uOrder, std::int32_t vOrder, std::int32_t uCount,
                       std::int32_t vCount, std::int32_t setting5, std::int32_t setting6, std::uint8_t surfFlags);
  // Reading refuses a net the file cannot hold, and reads the trim loops
  // of class version 4 on. Writing writes no trim loops. False on failure.
  static bool Exchange(NurbSurfRecord& record, OldFormatStream& stream);
  // The surface entity (bounded by its own trims), placed; false when none.
  static bool ToEntity(NurbSurfRecord& record);
  static void Free(NurbSurfRecord& record);
};

// The reading direction's trim loops: a list of the current trim
// collection takes the curves of every loop but the discarded ones.
bool ReadTrimLoops(OldFormatStream& stream, TrimCollection& trims);

// The surface entity of the net (subtype 225, its isoline counts from the
// two settings): through the trimmed-surface builder, else through the
// kernel with the net repaired. Null when neither builds it.
EntData* MakeSurfaceEntity(const NurbSurfRecord& record);
// A surface made again from another (trimmed, bound by edges) keeps the
// isoline counts the record gave the first.
void KeepIsolines(const EntData* from, EntData* to);
EntData* MakeKernelSurface(const NurbSurfRecord& record);

// Moves control points off each other where neighbours lie within 0.001 and
// collapses rows whose points all do; true when anything was found. points
// holds uCount rows of vCount.
bool RepairControlNet(std::vector<Pt3D>& points, int uCount, int vCount);
// The surface through the four boundaries of the net (first and last row,
// first and last column) bound to the entity; false when it cannot be, as
// for a boundary collapsed to a point, which the net builder leaves out.
bool RebuildFromBoundary(const std::vector<Pt3D>& points, int uCount, int vCount, EntData* surface);
// A point entity where the n points all lie within 0.001 of each other,
// else a spline through them; regenerated, owned by the caller.
EntData* MakeBoundaryCurve(const Pt3D* points, int n);

// The surface bounded by the trim curves (given in its parameter plane, x
// and y being fractions of u and v): the new surface in result, its
// boundary curves hidden, added to the import and linked to it. False (and
// nothing made) when the trims are empty or do not bound it.
bool MakeTrimmedSurface(EntData* surface, zolList* trims, EntData** result);

}  // namespace tarvex
