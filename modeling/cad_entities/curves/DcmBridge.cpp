/*
 * Gives a 2D constraint manager plain functions for reading and moving the geometry behind solver
 * nodes. FillDcmFrustumTable puts them into numbered slots, and RegisterDcmFrustum keeps the
 * filled table in a file-wide variable that RegisteredDcmFrustum hands out. The callbacks find the
 * entity through the node and answer zeros when it is absent or of another class. TransformNode
 * moves an entity first and then has UpdateChildPoints bring the child nodes along. The type
 * functions translate node kinds and constraint codes into the manager's numbers.
 */
#include "cad_entities/curves/DcmBridge.h"

#include <cmath>

#include "base/DocumentVariables.h"
#include "base/EquationSolverHooks.h"
#include "base/Log.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/DCMClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/EllipseClass.h"
#include "math/Xform3D.h"

namespace {

constexpr int kUnknownBeep = 7;
// An index with a special meaning, resolved in ChildAt before the range check.
constexpr int kLastChild = 9999;
constexpr std::int16_t kVariableKinds[2] = {4, 5};

// Callers of RegisteredDcmFrustum hold a pointer to this very table, so registering again changes
// what they see.
DcmFrustumTable gRegistered{};
bool gHasRegistered = false;
int gCallbackFlag = 0;

// The 0 is also a valid type (a point, or constraint code 24), so the beep is the only sign that
// the kind or code was unknown.
int Unknown() {
  Beep(kUnknownBeep);
  return 0;
}

EntData* EntityOf(const SolverNode* node) { return node ? node->NodeEntity : nullptr; }
// dynamic_cast gives null both for a missing entity and for one of another class, so the callbacks
// need a single check.
CircleClass* CircleOf(const SolverNode* node) { return dynamic_cast<CircleClass*>(EntityOf(node)); }
EllipseClass* EllipseOf(const SolverNode* node) { return dynamic_cast<EllipseClass*>(EntityOf(node)); }

// The manager works in the plane, so z is dropped.
void Out(const Pt3D& p, double out[2]) {
  out[0] = p.x;
  out[1] = p.y;
}
void Zero(double out[2]) { out[0] = out[1] = 0.0; }

// --- the callbacks, in slot order ---------------------------------------------------------------

int GeometryType(SolverNode* node) { return DcmGeometryType(node); }
void NodePoint(SolverNode* node, double out[2]) { node ? Out(node->NodePoint, out) : Zero(out); }
void NodeDirection(SolverNode* node, double out[2]) { node ? Out(node->NodeDirection, out) : Zero(out); }
// A point the entity of the node answers, or zeros.
template <typename Entity>
void EntityPoint(Entity* entity, Pt3D* (Entity::*get)(Pt3D*) const, double out[2]) {
  Pt3D p;
  // The condition is the whole && expression: a null entity or a getter that answers null gives
  // zeros.
  entity && (entity->*get)(&p) ? Out(p, out) : Zero(out);
}
void CircleCentre(SolverNode* node, double out[2]) { EntityPoint(CircleOf(node), &CircleClass::GetCenter, out); }
double CircleRadius(SolverNode* node) {
  CircleClass* circle = CircleOf(node);
  return circle ? circle->GetRadius() : 0.0;
}
void EllipseCentre(SolverNode* node, double out[2]) { EntityPoint(EllipseOf(node), &EllipseClass::GetCenter, out); }
void EllipseXAxis(SolverNode* node, double out[2]) { EntityPoint(EllipseOf(node), &EllipseClass::GetXAxis, out); }
double EllipseMajor(SolverNode* node) {
  EllipseClass* ellipse = EllipseOf(node);
  return ellipse ? ellipse->GetMajorRadius() : 0.0;
}
double EllipseMinor(SolverNode* node) {
  EllipseClass* ellipse = EllipseOf(node);
  return ellipse ? ellipse->GetMinorRadius() : 0.0;
}
int DimensionType(SolverNode* node) { return DcmDimensionType(node); }
double NodeValue(SolverNode* node) { return node ? node->NodeValue : 0.0; }
int AnswerZero(SolverNode*) { return 0; }
void DoNothing(SolverNode*) {}
// On 0 the output is left untouched, unlike the point callbacks, which write zeros.
int HelpPoint(SolverNode* node, double out[2]) {
  const bool help = node && (node->NodeKind == kHelpPointNodeKinds[0] || node->NodeKind == kHelpPointNodeKinds[1]);
  if (!help) return 0;
  Out(node->NodePoint, out);
  return 1;
}
void TransformNode(const double m[6], SolverNode* node) {
  if (!node) return;
  Xform3D xform = Xform3D::FromColumns(Pt3D{m[0], m[1], 0}, Pt3D{m[3], m[4], 0}, Pt3D{0, 0, 1});
  xform.Translate(m[2], m[5], 0);
  if (EntData* entity = node->NodeEntity) {
    // The entity must move before its children: for splines UpdateChildPoints copies the defining
    // points, which have to be the transformed ones by then.
    entity->Transform(XformRequest{2, xform});
    UpdateChildPoints(node, xform);
  } else {
    // The source is a temporary copy, so writing the result cannot disturb the point still being
    // read.
    Xform3D::ApplyToPoint(&node->NodePoint, xform, Pt3D(node->NodePoint));
  }
}
void SetCircleRadius(SolverNode* node, double radius) {
  if (CircleClass* circle = CircleOf(node)) {
    // The radius has to be in place before Regenerate runs.
    circle->SetRadius(radius);
    circle->Regenerate();
  }
}
void SetEllipseMajor(SolverNode* node, double radius) {
  if (EllipseClass* ellipse = EllipseOf(node)) ellipse->SetMajorRadius(radius);
}
void SetEllipseMinor(SolverNode* node, double radius) {
  if (EllipseClass* ellipse = EllipseOf(node)) ellipse->SetMinorRadius(radius);
}
// The upper limit comes first in the argument list, and either pointer may be null.
int ParamLimits(SolverNode*, double* high, double* low) {
  if (high) *high = 1.0;
  if (low) *low = 0.0;
  return 1;
}
double AnswerOne(SolverNode*) { return 1.0; }
// Gives the direction of the chord, not a tangent; the tangents are fetched but not used. From (0,
// 0, 0) to (3, 4, 0) it is (0.6, 0.8). A closed curve has no chord and keeps the zeros.
void CurveDirection(SolverNode* node, double out[2]) {
  Zero(out);
  EntData* curve = EntityOf(node);
  Pt3D start, end, tangent;
  if (!curve || !CurveClass::Evaluate(curve, 0.0, 2, &start, &tangent) ||
      !CurveClass::Evaluate(curve, 1.0, 2, &end, &tangent))
    return;
  const double dx = end.x - start.x, dy = end.y - start.y, dz = end.z - start.z;
  // The length includes z, so a chord that leaves the plane gives a pair shorter than 1.
  const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (length > 0) out[0] = dx / length, out[1] = dy / length;
}
// Two doubles for each output: a count of 3 clears 6.
void EvaluateCurve(SolverNode*, double, int count, double* out) {
  for (int i = 0; out && i < 2 * count; ++i) out[i] = 0.0;
}
void BeepOnce() { Beep(kUnknownBeep); }
// Answers where along the given geometry a tangent, coincident or perpendicular constraint touches
// it. The constraint's first link goes with HelpParamA and its second with HelpParamB; geometry
// that is neither gets 0. Other constraint codes answer the node's own value.
double HelpParameter(SolverNode* constraint, SolverNode* geometry) {
  auto* c = dynamic_cast<DCMClass*>(EntityOf(constraint));
  if (!c) return 0.0;
  const std::int16_t code = c->ConstraintCode;
  if (code != ConstraintCode::kTangent && code != ConstraintCode::kCoincident &&
      code != ConstraintCode::kPerpendicular)
    return constraint->NodeValue;
  EntData* first = LinkSource(c, LINK_CONSTRAINTS, 1);
  EntData* second = LinkSource(c, LINK_CONSTRAINTS, 2);
  EntData* entity = EntityOf(geometry);
  if (!first || !second || !entity) return 0.0;
  // The second link is tested first, so when both links are the same entity HelpParamB is the
  // answer.
  if (entity == second) return constraint->HelpParamB;
  if (entity == first) return constraint->HelpParamA;
  return 0.0;
}
void StoreContact(EdgeConstraintItem* item, SolverNode* node, double parameter) {
  StoreEdgeConstraintParams(item, node, parameter);
}
double VariableValue(const void* variable) {
  return variable ? static_cast<const Equation*>(variable)->value : 0.0;
}
int VariableZero(const void*) { return 0; }
void SetVariable(void* variable, double value) {
  if (variable) static_cast<Equation*>(variable)->value = value;
}
int IsVariable(const void* variable) {
  if (!variable) return 0;
  const std::int16_t kind = static_cast<const Equation*>(variable)->kind;
  return kind == kVariableKinds[0] || kind == kVariableKinds[1] ? 1 : 0;
}
double FirstDouble(const void* object) { return object ? *static_cast<const double*>(object) : 0.0; }
// The return value is 0 whether or not a value was written.
int FixedValue(const void* object, double* out) {
  if (object && out) *out = EQN_FixedValue();
  return 0;
}
int ZeroPair(const void* first, const void* second, double* out) {
  if (first && second && out) {
    std::int32_t words[2] = {};
    EQN_ZeroPair(words);
    *out = 0.0;
  }
  return 1;
}
int NothingToAsk() { return 0; }
void RaiseCallbackFlag() { gCallbackFlag = 1; }

// Stores any function pointer under one common type. It must be cast back to its real type, as
// DcmCallback does, before it is called, because a call through another function type is undefined
// behaviour.
template <typename Fn>
void Put(DcmFrustumTable& table, int slot, Fn fn) {
  table[static_cast<std::size_t>(slot)] = reinterpret_cast<DcmEntry>(fn);
}

}  // namespace

// Put accepts every signature, so the compiler does not notice a callback of the wrong type in a
// slot. Check a new entry against the Dcm...Fn alias that DcmSlot names for it.
void FillDcmFrustumTable(DcmFrustumTable& t) {
  using namespace DcmSlot;
  Put(t, kGeometryType, &GeometryType);
  Put(t, kPoint, &NodePoint);
  Put(t, kPointAgain, &NodePoint);
  Put(t, kDirection, &NodeDirection);
  Put(t, kCircleCentre, &CircleCentre);
  Put(t, kCircleRadius, &CircleRadius);
  Put(t, kEllipseCentre, &EllipseCentre);
  Put(t, kEllipseXAxis, &EllipseXAxis);
  Put(t, kEllipseMajor, &EllipseMajor);
  Put(t, kEllipseMinor, &EllipseMinor);
  Put(t, kDimensionType, &DimensionType);
  Put(t, kNodeValue, &NodeValue);
  Put(t, kZero12, &AnswerZero);
  Put(t, kNothing13, &DoNothing);
  Put(t, kHelpPoint, &HelpPoint);
  Put(t, kZero15, &AnswerZero);
  Put(t, kTransform, &TransformNode);
  Put(t, kSetCircleRadius, &SetCircleRadius);
  Put(t, kSetEllipseMajor, &SetEllipseMajor);
  Put(t, kSetEllipseMinor, &SetEllipseMinor);
  Put(t, kParamLimits, &ParamLimits);
  Put(t, kOne27, &AnswerOne);
  Put(t, kCurveDirection, &CurveDirection);
  Put(t, kEvaluate, &EvaluateCurve);
  Put(t, kBeep, &BeepOnce);
  Put(t, kHelpParameter, &HelpParameter);
  Put(t, kStoreContact, &StoreContact);
  Put(t, kVariableValue, &VariableValue);
  Put(t, kZero45, &VariableZero);
  Put(t, kSetVariable, &SetVariable);
  Put(t, kIsVariable, &IsVariable);
  Put(t, kVariableValueAgain, &VariableValue);
  Put(t, kFirstDouble, &FirstDouble);
  Put(t, kFixedValue, &FixedValue);
  Put(t, kZeroPair, &ZeroPair);
  Put(t, kZero67, &NothingToAsk);
  Put(t, kCallbackFlag, &RaiseCallbackFlag);
}

int RegisterDcmFrustum(DcmDimensionSystem*) {
  // No manager to enquire: the table starts empty.
  gRegistered.fill(nullptr);
  FillDcmFrustumTable(gRegistered);
  gHasRegistered = true;
  Log::Warning("Constraint sketches: no constraint manager is attached; constraints are kept but not solved.");
  return 0;
}

const DcmFrustumTable* RegisteredDcmFrustum() { return gHasRegistered ? &gRegistered : nullptr; }
int DcmCallbackFlag() { return gCallbackFlag; }

int DcmGeometryType(const SolverNode* node) {
  // A missing node answers 0 without a beep, whereas DcmDimensionType beeps when it has no
  // constraint entity.
  if (!node) return 0;
  switch (node->NodeKind) {
    case EntKind::kPoint: return 0;
    case EntKind::kLine: return 1;
    case EntKind::kCircle: return 2;
    case EntKind::kEllipse: return 3;
    case EntKind::kConic:
    case 40: return 4;
    case EntKind::kKernelCurve:
    case EntKind::kBSpline: return 5;
    default: return Unknown();
  }
}

// The numbers do not follow the order of the codes (27 gives 2, 26 gives 3), and seven codes share
// 4, so a type cannot be turned back into its code.
int DcmDimensionType(const SolverNode* constraint) {
  const auto* c = dynamic_cast<const DCMClass*>(EntityOf(constraint));
  if (!c) return Unknown();
  switch (c->ConstraintCode) {
    case 24: return 0;
    case 25: return 1;
    case 27: return 2;
    case 26: return 3;
    case 21:
    case 23:
    case 28:
    case 29:
    case 32:
    case 42:
    case 43: return 4;
    case 22: return 5;
    case 20: return 6;
    case 18: return 7;
    case 30: return 9;
    case 38: return 10;
    case 39: return 11;
    case 33: return 12;
    case 31: return 13;
    case 11: return 14;
    case 41: return 15;
    case 34: return 18;
    default: return Unknown();
  }
}

namespace {

// Null for a node without children or an index out of range. The special index is resolved first
// and then checked like any other: a subtype-1 spline with 7 defining points asks for child 4,
// which is null if the node has only 3 children.
const SolverNode* ChildAt(const SolverNode* node, int index, const EntData* entity) {
  if (!node || node->Children.empty()) return nullptr;
  const int count = static_cast<int>(node->Children.size());
  if (index == kLastChild) {
    const bool spline = entity && entity->Header.Kind == EntKind::kBSpline && entity->Header.SubType == 1;
    index = spline ? entity->NumDefPts - 3 : count - 1;
  }
  if (index < 0 || index >= count) return nullptr;
  return node->Children[static_cast<std::size_t>(index)].get();
}

}  // namespace

// A missing child answers 0, which a caller cannot tell from a handle that is 0.
std::int32_t ChildHandle(const SolverNode* node, int index, const EntData* entity) {
  const SolverNode* child = ChildAt(node, index, entity);
  return child ? child->NodeHandle : 0;
}

int ChildPoint(const SolverNode* node, int index, Pt3D* out) {
  // No entity is passed, so the special index means the very last child here, even for a spline.
  const SolverNode* child = ChildAt(node, index, nullptr);
  if (!child || !out) return 0;
  *out = child->NodePoint;
  return 1;
}

// Spline children are copied from the entity's points, so a repeated call changes nothing. Ellipse
// children are moved by the transform itself, so the call must come exactly once for each
// transform. Other kinds keep their children as they are.
void UpdateChildPoints(SolverNode* node, const Xform3D& xform) {
  EntData* entity = EntityOf(node);
  if (!entity) return;
  const int subtype = entity->Header.SubType;
  const auto count = static_cast<int>(node->Children.size());
  if (entity->Header.Kind == EntKind::kBSpline && (subtype == 4 || subtype == 1)) {
    // Stops at the shorter of the two lists, since a node may have more or fewer children than the
    // spline has defining points.
    for (int i = 0; i < count && entity->Pts && i < entity->NumDefPts; ++i)
      node->Children[static_cast<std::size_t>(i)]->NodePoint = entity->Pts[i];
    return;
  }
  if (entity->Header.Kind != EntKind::kEllipse) return;
  // An index past the last child is ignored, so an ellipse node with few children is no error.
  auto move = [&](int i) {
    if (i >= count) return;
    Pt3D& p = node->Children[static_cast<std::size_t>(i)]->NodePoint;
    const Pt3D before = p;
    Xform3D::ApplyToPoint(&p, xform, before);
  };
  // The subtype decides which children move; the rest keep their points. Subtype 2, for instance,
  // moves child 2 and leaves 0 and 1.
  switch (subtype) {
    case 1: move(0), move(1); break;
    case 2: move(2); break;
    case 4: move(0), move(1), move(2); break;
    case 6: move(1); break;
    default: break;
  }
}
