#include "cad_entities/curves/SketchGeometry.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/LanguageText.h"
#include "base/SystemLanguage.h"
#include "base/zolList.h"
#include "cad_entities/core/SketchState.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/DCMClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CurveChain.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "math/Xform3D.h"

namespace {

constexpr double kSketchGeometryCentreTolerance = 0.001;
constexpr double kCurveTolerance = 0.001;
constexpr double kSketchGeometryPointTolerance = 0.0005;
constexpr double kProfileTolerance = 0.0001;
constexpr std::uint32_t kConstructionLayerText = kSketchConstructionLayerText;
constexpr int kNoSketchBeep = 7;

bool Live(const EntData* e) { return e && e->Header.Deleted == 0; }
bool LiveSolid(const EntData* e) { return Live(e) && e->Header.Kind == EntKind::kSolid; }

bool CentreNear(EntData* entity, const Pt3D& point) {
  Pt3D centre;
  if (auto* circle = dynamic_cast<CircleClass*>(entity)) {
    centre = circle->GetCircleData().Center;
  } else if (auto* ellipse = dynamic_cast<EllipseClass*>(entity); ellipse && !ellipse->IsWhole()) {
    ellipse->GetCenter(&centre);
  } else {
    return false;
  }
  return Pt3DDistance(centre, point) <= kSketchGeometryCentreTolerance;
}

bool NearParam(double t, double at) { return std::fabs(t - at) <= 1e-9; }

bool OnConstructionLayer(const EntData* curve) {
  if (!gLayers) return false;
  char name[256] = {};
  gLayers->GetLayerName(static_cast<LayerId>(curve->Header.LayerId), name, 255);
  const std::string construction = LanguageText(kConstructionLayerText);
  return !construction.empty() && std::string(name).find(construction) != std::string::npos;
}

}  // namespace

std::int32_t KeyPointCode(EntData* entity, const Pt3D& point) {
  if (!entity) return kKeyPointElsewhere;
  if (CentreNear(entity, point)) return kKeyPointCentre;
  if (auto* curve = dynamic_cast<CurveClass*>(entity)) {
    Pt3D foot;
    double t = 0;
    if (curve->ClosestPoint(0, point, &foot, nullptr, &t) && Pt3DDistance(foot, point) <= kCurveTolerance) {
      if (NearParam(t, 0.0)) return kKeyPointStart;
      if (NearParam(t, 1.0)) return kKeyPointEnd;
      if (NearParam(t, 0.5) && entity->Header.Kind == EntKind::kLine) return kKeyPointMiddle;
    }
  }
  for (int i = 0; entity->Pts && i < entity->NumDefPts; ++i)
    if (Pt3DDistance(entity->Pts[i], point) <= kSketchGeometryPointTolerance) return i;
  return kKeyPointElsewhere;
}

EntData* FindSolidEdge(EntData* solid, std::int32_t edgeId) {
  auto* s = solid && solid->Header.Kind == EntKind::kSolid ? dynamic_cast<SolidClass*>(solid) : nullptr;
  // Ids below 1 name no edge: curves that stand for none (isolines) carry 0.
  if (!s || edgeId < 1) return nullptr;
  s->EnsureBuilt();
  if (s->data.edgeCurves.empty()) s->BuildDisplayPoints(1, 0, 0);
  EntData* found = nullptr;
  for (const auto& edge : s->data.edgeCurves)
    if (auto* curve = dynamic_cast<CurveClass*>(edge.get()); curve && curve->edgeId == edgeId) found = curve;
  return found;
}

namespace {
DimensionEdgeIdReader gDimensionEdgeId = nullptr;
}  // namespace

void SetDimensionEdgeIdReader(DimensionEdgeIdReader reader) { gDimensionEdgeId = reader; }

EntData* ResolveDimensionEnd(EntData* dimension, EntData* geometry, int end, bool* isEdge) {
  if (isEdge) *isEdge = false;
  if (!geometry) return nullptr;
  const int kind = geometry->Header.Kind;
  if (GeometryClass(geometry) == 1 || kind == EntKind::kPoint || kind == EntKind::kSurface) return geometry;
  if (kind != EntKind::kSolid) return nullptr;
  if (isEdge) *isEdge = true;
  const std::int32_t edgeId = dimension && gDimensionEdgeId ? gDimensionEdgeId(dimension, end) : 0;
  return FindSolidEdge(geometry, edgeId);
}

void CollectSketchDimensionEdges(EntityList& list, EntData* sketch) {
  EntityList dimensions;
  if (!sketch) {
    Beep(kNoSketchBeep);
  } else {
    for (int n = 1;; ++n) {
      EntData* s = LinkSource(sketch, LINK_SKETCH, n);
      if (!s) break;
      if (GeometryClass(s) == EntKind::kDimension) AddUnique(dimensions, s);
    }
  }
  const EntityList listed = list;
  for (EntData* e : listed) CollectAttachedDimensions(e, dimensions);
  for (EntData* d : dimensions) {
    if (!Live(d)) continue;
    for (int end = 1; end <= 2; ++end) {
      EntData* source = LinkSource(d, LINK_DIMENSION, end);
      if (!source) source = LinkSource(d, LINK_DIM_TEXT, end);
      bool isEdge = false;
      if (LiveSolid(source))
        if (EntData* edge = ResolveDimensionEnd(d, source, end, &isEdge)) AddUnique(list, edge);
    }
  }
}

void CollectConstraintEdges(EntityList& list) {
  const EntityList listed = list;
  for (EntData* e : listed) {
    EntityList constraints;
    CollectConstraints(e, kAnyConstraintType, constraints, true, false);
    for (EntData* c : constraints) {
      const auto* constraint = dynamic_cast<const DCMClass*>(c);
      if (!constraint) continue;
      EntData* first = LinkSource(c, LINK_CONSTRAINTS, 1);
      EntData* second = LinkSource(c, LINK_CONSTRAINTS, 2);
      if (LiveSolid(first))
        if (EntData* edge = FindSolidEdge(first, constraint->GeomIdA)) AddUnique(list, edge);
      if (LiveSolid(second))
        if (EntData* edge = FindSolidEdge(second, constraint->GeomIdB)) AddUnique(list, edge);
    }
  }
}

bool CollectSketchContents(EntData* entity, EntityList& list, bool withEdges) {
  EntData* sketch = CollectSketchMembers(list, entity);
  if (sketch && withEdges) {
    CollectSketchDimensionEdges(list, sketch);
    CollectConstraintEdges(list);
  }
  return sketch != nullptr;
}

void GetLinkedProfileCurves(EntData* sketch, EntityList& list) {
  zolList taken;
  EntityList gathered;
  for (int n = 1; sketch; ++n) {
    EntData* s = LinkSource(sketch, LINK_SKETCH, n);
    if (!s) break;
    if (!Live(s) || s->Header.Member || GeometryClass(s) != 1 || s->Header.Pen.GetPattern() != 0 ||
        OnConstructionLayer(s))
      continue;
    taken.Add(s);
    gathered.push_back(s);
  }
  if (gathered.empty()) return;
  zolList ordered;
  CurveChain::Sort(&taken, &ordered, kProfileTolerance, 1);
  for (int i = 0; i < ordered.Count(); ++i) AddUnique(list, static_cast<EntData*>(ordered.Get(i)));
  for (EntData* curve : gathered) AddUnique(list, curve);
}

int CopySketchConstraints(const EntityList& originals, const EntityList& copies, EntityList& out) {
  if (originals.size() != copies.size()) return 0;
  EntityList constraints;
  for (EntData* original : originals)
    CollectConstraints(original, ConstraintCode::kCoincident, constraints, true, false);
  for (EntData* c : constraints) {
    EntData* copy = c->Copy(Xform3D().SetIdentity());
    if (!copy) continue;
    for (int end = 1; end <= 2; ++end)
      if (EntData* geometry = MapToCopy(originals, copies, LinkSource(c, LINK_CONSTRAINTS, end)))
        LINK_AddLink(geometry, copy, LINK_CONSTRAINTS, 0, LinkFlag::kDependency);
    out.push_back(copy);
    copy->Regenerate();
  }
  return static_cast<int>(out.size());
}
