#pragma once
// The solve pass that hands a sketch to the constraint solver: the sketch's
// geometry, its two axes and the constraints on them, in that order. The
// solver is not part of the program: its hooks start unset, the pass then
// reaches nothing, and no constraint is solved.
#include <cstdint>
#include <memory>
#include <vector>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/SketchLinks.h"

struct SketchSolverHooks {
  void (*openSolver)() = nullptr;
  // flag 1: the entity is a curve or point standing for a solid edge, or an
  // axis.
  void (*addGeometry)(EntData* entity, int flag) = nullptr;
  void (*addConstraint)(EntData* constraint) = nullptr;
};
void SetSketchSolverHooks(const SketchSolverHooks& hooks);
const SketchSolverHooks& GetSketchSolverHooks();

// What an entity, a point or a constraint is to the solver; an entity's
// node lives on it (its constraint data) until a solve pass or the entity
// drops it. A node owns its children.
class SolverNode : public EntConstraintData {
 public:
  SolverNode() = default;
  explicit SolverNode(std::int32_t kind) : NodeKind(kind) {}
  // A point node.
  explicit SolverNode(const Pt3D& point) : NodeKind(EntKind::kPoint), NodePoint(point) {}
  // The node of the entity, of the entity's kind.
  explicit SolverNode(EntData* entity)
      : NodeKind(entity ? entity->Header.Kind : 0), NodeEntity(entity) {}
  EntData* Entity() const { return NodeEntity; }

  // The kind of the entity stood for; 8 for a point, kHelpPointNodeKinds for
  // a help point; 0 unset.
  std::int32_t NodeKind = 0;
  // The value of a dimension.
  double NodeValue = 0.0;
  // A constraint's contact parameters on its first and second geometry.
  double HelpParamA = 0.0, HelpParamB = 0.0;
  EntData* NodeEntity = nullptr;
  // The solver's handle; 0 when it has none.
  std::int32_t NodeHandle = 0;
  Pt3D NodePoint;
  Pt3D NodeDirection;
  // One per control point of a spline or construction point of an ellipse.
  std::vector<std::unique_ptr<SolverNode>> Children;
};
// The kinds of help-point nodes (the letters M and N).
constexpr std::int32_t kHelpPointNodeKinds[2] = {77, 78};
// Null for null; made on first use.
SolverNode* GetSolverNode(EntData* entity);

// What the solver reports of a constraint between two solid edges: the
// constraint, its kind and the contact parameters on its two geometries.
struct EdgeConstraintItem {
  EntData* constraint = nullptr;
  std::int16_t kind = 0;
  double first = 0.0;
  double second = 0.0;
};
// For a tangency, coincidence or perpendicularity (kinds 18, 20, 22, 34)
// whose two geometries resolve to solid edges: the parameter becomes the
// contact parameter on the end whose edge the node stands for.
void StoreEdgeConstraintParams(EdgeConstraintItem* item, const SolverNode* node, double parameter);

// Every entity of the current list and every listed one loses its node.
void DeleteSolverNodes(const EntityList& geometry);
// The geometry, the sketch's axes (the work plane's when the sketch has
// none) and the live constraints on them go to the solver. The sketch's
// equations are not applied: equations are not kept yet.
void SolveSketch(EntData* sketch, const EntityList& geometry);
