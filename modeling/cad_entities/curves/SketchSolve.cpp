#include "cad_entities/curves/SketchSolve.h"

#include <array>
#include <memory>

#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/DCMClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/SketchGeometry.h"

namespace {

SketchSolverHooks gHooks;

void DropNode(EntData* e) {
  if (!e) return;
  delete e->ConstraintData;
  e->ConstraintData = nullptr;
}

bool StandsForSolidEdge(const EntData* e) {
  const auto* curve = dynamic_cast<const CurveClass*>(e);
  return curve && curve->edgeId > 0;
}

void AddGeometry(EntData* e, int flag) {
  if (gHooks.addGeometry) gHooks.addGeometry(e, flag);
}

void AddConstraintsOf(EntData* e) {
  EntityList constraints;
  CollectConstraints(e, kAnyConstraintType, constraints, false, false);
  for (EntData* c : constraints)
    if (gHooks.addConstraint) gHooks.addConstraint(c);
}

// A line from the origin along the direction.
std::unique_ptr<EntData> AxisLine(const Pt3D& direction) {
  std::unique_ptr<LineClass> line(LineClass::ConstructEmpty());
  if (!line) return nullptr;
  const Pt3D ends[2] = {{0, 0, 0}, direction};
  line->AssignPoints(ends, 2);
  return line;
}

}  // namespace

void SetSketchSolverHooks(const SketchSolverHooks& hooks) { gHooks = hooks; }
const SketchSolverHooks& GetSketchSolverHooks() { return gHooks; }

SolverNode* GetSolverNode(EntData* entity) {
  if (!entity) return nullptr;
  if (auto* node = dynamic_cast<SolverNode*>(entity->ConstraintData)) return node;
  if (gHooks.openSolver) gHooks.openSolver();
  delete entity->ConstraintData;
  auto* node = new SolverNode(entity);
  entity->ConstraintData = node;
  return node;
}

void StoreEdgeConstraintParams(EdgeConstraintItem* item, const SolverNode* node, double parameter) {
  if (!item || !node) return;
  if (item->kind != ConstraintCode::kTangent && item->kind != ConstraintCode::kCoincident &&
      item->kind != ConstraintCode::kPerpendicularLines && item->kind != ConstraintCode::kPerpendicular)
    return;
  auto* constraint = dynamic_cast<DCMClass*>(item->constraint);
  if (!constraint) return;
  EntData* first = nullptr;
  EntData* second = nullptr;
  if (!LINK_GetPLink(constraint->Links, LINK_CONSTRAINTS, 1, &first) ||
      !LINK_GetPLink(constraint->Links, LINK_CONSTRAINTS, 2, &second))
    return;
  EntData* edgeA = FindSolidEdge(first, constraint->GeomIdA);
  EntData* edgeB = FindSolidEdge(second, constraint->GeomIdB);
  if (!edgeA || !edgeB) return;
  if (GetSolverNode(edgeA) == node) {
    constraint->ParamA = parameter;
    item->first = parameter;
  }
  if (GetSolverNode(edgeB) == node) {
    constraint->ParamB = parameter;
    item->second = parameter;
  }
}

void DeleteSolverNodes(const EntityList& geometry) {
  if (gEntList)
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) DropNode(e->GetEnt());
  for (EntData* e : geometry) DropNode(e);
}

void SolveSketch(EntData* sketch, const EntityList& geometry) {
  if (gHooks.openSolver) gHooks.openSolver();
  DeleteSolverNodes(geometry);
  for (EntData* e : geometry) {
    const bool point = e && e->Header.Kind == EntKind::kPoint;
    AddGeometry(e, (GeometryClass(e) == 1 || point) && StandsForSolidEdge(e) ? 1 : 0);
  }
  std::array<EntData*, 2> axes{};
  for (int n = 1; n <= 2 && sketch; ++n) LINK_GetPLink(sketch->Links, LINK_SKETCH_AXIS, n, &axes[n - 1]);
  // Stand-in axes belong to no list and go with the pass.
  std::array<std::unique_ptr<EntData>, 2> standIns;
  if (!axes[0] || !axes[1]) {
    const Pt3D x = gWorkPlane ? gWorkPlane->GetXAxis() : Pt3D{1, 0, 0};
    const Pt3D y = gWorkPlane ? gWorkPlane->GetYAxis() : Pt3D{0, 1, 0};
    standIns = {AxisLine(x), AxisLine(y)};
    axes = {standIns[0].get(), standIns[1].get()};
  }
  for (EntData* axis : axes) {
    DropNode(axis);
    if (axis) AddGeometry(axis, 1);
  }
  for (EntData* e : geometry) AddConstraintsOf(e);
  for (EntData* axis : axes)
    if (axis) AddConstraintsOf(axis);
  for (auto& axis : standIns) DropNode(axis.get());
}
