/*
 * Keeps a dimension on the solid edges it measures while their ids change. StoreEdgeRefs records
 * the shape, faces and id of each edge, and ReattachEdges looks that record up again to correct
 * EdgeId1 and EdgeId2. Both take their curves from FindMeasuredCurves, so the first curve pairs
 * with EdgeId1 and EdgeRef1, the second with EdgeId2 and EdgeRef2. DimenClass::Regenerate
 * reattaches before it measures and stores afterwards.
 */
#include "dimensions/DimenEdges.h"

#include <memory>
#include <new>

#include "acis/EdgeFaceIds.h"
#include "acis/EdgeShapes.h"
#include "cad_entities/core/LinkRecord.h"
#include "dimensions/DimenClass.h"

namespace {

constexpr std::uint8_t kLinkMeasuredCurve = 78;
constexpr std::uint8_t kLinkMeasuredArc = 11;

bool MeasuresArcs(int subType) { return subType == 83 || (subType >= 92 && subType <= 95); }

// An entity stands for a solid edge when it carries a body whose edges the ids name.
bool StandsForEdge(EntData* curve) {
  kern::Body** body = curve ? curve->KernelBodySlot() : nullptr;
  return body && *body;
}

void Reattach(EntData* curve, std::int32_t& id, const FeatureRef* ref) {
  if (!StandsForEdge(curve) || id <= 0 || !ref) return;
  const std::int32_t found = FindEdgeIdByShape(curve, static_cast<short>(ref->Type), ref->P0, ref->P1, ref->P2,
                                               ref->P3, ref->Size);
  if (found > 0) {
    id = found;
    return;
  }
  // No edge of that shape was found. The recorded id is taken only if it still borders the same
  // two faces in the same order; otherwise the id stays as it was.
  int face1 = 0, face2 = 0;
  if (ref->TopoId > 0 && GetEntityEdgeFaceIds(curve, ref->TopoId, &face1, &face2) == 1 && face1 == ref->Id1 &&
      face2 == ref->Id2)
    id = ref->TopoId;
}

void Store(EntData* curve, std::int32_t& id, std::unique_ptr<FeatureRef>& ref) {
  if (!StandsForEdge(curve)) return;
  if (id < 1) {
    id = 0;
    return;
  }
  if (!ref) ref.reset(new (std::nothrow) FeatureRef);
  if (!ref) return;
  // The record is filled in a local first, so a failed shape or face query leaves the previous
  // contents of ref whole.
  FeatureRef shape;
  short type = 0;
  int count = 0;
  if (!GetEdgeShape(curve, id, &type, &shape.P0, &shape.P1, &shape.P2, &shape.P3, &shape.Size, &count)) return;
  if (GetEntityEdgeFaceIds(curve, id, &shape.Id1, &shape.Id2) != 1) return;
  shape.Type = type;
  shape.TopoId = id;
  shape.Count = count;
  *ref = shape;
}

}  // namespace

void FindMeasuredCurves(const DimenClass* dimension, EntData** first, EntData** second) {
  EntData* found[2] = {nullptr, nullptr};
  int n = 0;
  if (dimension) {
    // Subtype 93, for example, follows links of kind 11, while 77 follows kind 78.
    const std::uint8_t kind = MeasuresArcs(dimension->Header.SubType) ? kLinkMeasuredArc : kLinkMeasuredCurve;
    for (const LinkRecord* r = dimension->Links; r && n < 2; r = r->next)
      if (r->kind == kind && r->direction == LinkDirection::kToParent && r->other && !r->other->Header.Deleted)
        found[n++] = r->other;
  }
  if (first) *first = found[0];
  if (second) *second = found[1];
}

void ReattachEdges(DimenClass* dimension) {
  EntData *first = nullptr, *second = nullptr;
  FindMeasuredCurves(dimension, &first, &second);
  if (!dimension) return;
  Reattach(first, dimension->EdgeId1, dimension->EdgeRef1.get());
  Reattach(second, dimension->EdgeId2, dimension->EdgeRef2.get());
}

void StoreEdgeRefs(DimenClass* dimension) {
  EntData *first = nullptr, *second = nullptr;
  FindMeasuredCurves(dimension, &first, &second);
  if (!dimension) return;
  Store(first, dimension->EdgeId1, dimension->EdgeRef1);
  Store(second, dimension->EdgeId2, dimension->EdgeRef2);
}
