#pragma once
// The solve pass that hands a sketch to the constraint solver: the sketch's
// geometry, its two axes and the constraints on them, in that order. The
// solver is not part of the program: its hooks start unset, the pass then
// reaches nothing, and no constraint is solved.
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

// Every entity of the current list and every listed one loses its node.
void DeleteSolverNodes(const EntityList& geometry);
// The geometry, the sketch's axes (the work plane's when the sketch has
// none) and the live constraints on them go to the solver. The sketch's
// equations are not applied: equations are not kept yet.
void SolveSketch(EntData* sketch, const EntityList& geometry);
