#pragma once
// The solve pass that hands a sketch to the constraint solver: the sketch's
// geometry, its two axes and the constraints on them, in that order. The
// solver is not part of the program: its hooks start unset, the pass then
// reaches nothing, and no constraint is solved.
#include <cstdint>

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

// What an entity is to the solver; it lives on the entity (its constraint
// data) until a solve pass or the entity drops it.
class SolverNode : public EntConstraintData {
 public:
  explicit SolverNode(EntData* entity) : entity_(entity) {}
  EntData* Entity() const { return entity_; }

 private:
  EntData* entity_;
};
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
