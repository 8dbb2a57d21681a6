#pragma once
// The program's side of an outside 2D constraint manager: the table of
// callbacks through which the manager asks for and moves the geometry of
// solver nodes, and its registration. The program links no constraint
// manager: registering stores the table and reports that none is attached.
//
// The table's entries are numbered by slot; a slot holds a callback of the
// type its Dcm...Fn alias below gives, stored as a plain function pointer.
#include <array>
#include <cstdint>

#include "cad_entities/curves/SketchSolve.h"

constexpr int kDcmSlotCount = 69;
using DcmEntry = void (*)();
using DcmFrustumTable = std::array<DcmEntry, kDcmSlotCount>;

// The slots the program fills, with what each answers.
namespace DcmSlot {
constexpr int kGeometryType = 0;     // DcmNodeIntFn: DcmGeometryType
constexpr int kPoint = 1;            // DcmNodePointFn: the node's point
constexpr int kPointAgain = 2;       // DcmNodePointFn: the same
constexpr int kDirection = 3;        // DcmNodePointFn: the node's direction
constexpr int kCircleCentre = 4;     // DcmNodePointFn
constexpr int kCircleRadius = 5;     // DcmNodeDoubleFn
constexpr int kEllipseCentre = 6;    // DcmNodePointFn
constexpr int kEllipseXAxis = 7;     // DcmNodePointFn
constexpr int kEllipseMajor = 8;     // DcmNodeDoubleFn
constexpr int kEllipseMinor = 9;     // DcmNodeDoubleFn
constexpr int kDimensionType = 10;   // DcmNodeIntFn: DcmDimensionType
constexpr int kNodeValue = 11;       // DcmNodeDoubleFn
constexpr int kZero12 = 12;          // DcmNodeIntFn: 0
constexpr int kNothing13 = 13;       // DcmNodeFn
constexpr int kHelpPoint = 14;       // DcmNodePointIntFn: a help point's point and 1
constexpr int kZero15 = 15;          // DcmNodeIntFn: 0
constexpr int kTransform = 18;       // DcmTransformFn
constexpr int kSetCircleRadius = 20; // DcmNodeSetFn, then the circle regenerates
constexpr int kSetEllipseMajor = 21; // DcmNodeSetFn
constexpr int kSetEllipseMinor = 22; // DcmNodeSetFn
constexpr int kParamLimits = 26;     // DcmLimitsFn: 1.0 and 0.0, answers 1
constexpr int kOne27 = 27;           // DcmNodeDoubleFn: 1.0
constexpr int kCurveDirection = 28;  // DcmNodePointFn: end minus start, unit
constexpr int kEvaluate = 29;        // DcmEvaluateFn: zeros
constexpr int kBeep = 32;            // DcmVoidFn
constexpr int kHelpParameter = 33;   // DcmHelpParamFn
constexpr int kStoreContact = 35;    // DcmStoreContactFn
constexpr int kVariableValue = 44;   // DcmVariableFn
constexpr int kZero45 = 45;          // DcmVariableIntFn: 0
constexpr int kSetVariable = 46;     // DcmSetVariableFn
constexpr int kIsVariable = 47;      // DcmVariableIntFn: kind 4 or 5
constexpr int kVariableValueAgain = 48;  // DcmVariableFn
constexpr int kFirstDouble = 49;     // DcmVariableFn
constexpr int kFixedValue = 50;      // DcmObjectOutFn
constexpr int kZeroPair = 51;        // DcmPairOutFn
constexpr int kZero67 = 67;          // DcmIntFn: 0
constexpr int kCallbackFlag = 68;    // DcmVoidFn: raises the callback flag
}  // namespace DcmSlot

using DcmNodeIntFn = int (*)(SolverNode* node);
using DcmNodePointFn = void (*)(SolverNode* node, double out[2]);
using DcmNodeDoubleFn = double (*)(SolverNode* node);
using DcmNodeFn = void (*)(SolverNode* node);
using DcmNodePointIntFn = int (*)(SolverNode* node, double out[2]);
// a, b, c, d, e, f: x becomes a x + b y + c, y becomes d x + e y + f.
using DcmTransformFn = void (*)(const double m[6], SolverNode* node);
using DcmNodeSetFn = void (*)(SolverNode* node, double value);
using DcmLimitsFn = int (*)(SolverNode* node, double* high, double* low);
// Fills count outputs (a point and its derivatives, two doubles each).
using DcmEvaluateFn = void (*)(SolverNode* node, double t, int count, double* out);
using DcmVoidFn = void (*)();
using DcmHelpParamFn = double (*)(SolverNode* constraint, SolverNode* geometry);
using DcmStoreContactFn = void (*)(EdgeConstraintItem* item, SolverNode* node, double parameter);
using DcmVariableFn = double (*)(const void* variable);
using DcmVariableIntFn = int (*)(const void* variable);
using DcmSetVariableFn = void (*)(void* variable, double value);
using DcmObjectOutFn = int (*)(const void* object, double* out);
using DcmPairOutFn = int (*)(const void* first, const void* second, double* out);
using DcmIntFn = int (*)();

// The callback of a slot, as its type.
template <typename Fn>
Fn DcmCallback(const DcmFrustumTable& table, int slot) {
  return reinterpret_cast<Fn>(table[static_cast<std::size_t>(slot)]);
}

// Stores the program's 37 callbacks; the other slots keep what they hold.
void FillDcmFrustumTable(DcmFrustumTable& table);
// The constraint manager's dimension system; none is linked.
struct DcmDimensionSystem;
// Asks the manager for its table, fills and registers it. Without a
// manager the filled table is kept and the answer is 0 with the log told
// "no constraint manager".
int RegisterDcmFrustum(DcmDimensionSystem* system);
// The table the last registration filled; null before one.
const DcmFrustumTable* RegisteredDcmFrustum();
// 1 once the manager called back through slot 68.
int DcmCallbackFlag();

// Geometry types by node kind: 8 → 0, 9 → 1, 10 → 2, 13 → 3, 11 or 40 → 4,
// 16 or 17 → 5; no node 0; any other beeps and answers 0.
int DcmGeometryType(const SolverNode* node);
// Dimension types by constraint code; an unknown code beeps and answers 0.
int DcmDimensionType(const SolverNode* constraint);

// Index 9999 asks for the last child (for a kind-17 subtype-1 spline
// entity, the child at its defining-point count minus 3); 0 outside.
std::int32_t ChildHandle(const SolverNode* node, int index, const EntData* entity);
int ChildPoint(const SolverNode* node, int index, Pt3D* out);
// Brings the children of a spline's or ellipse's node along with the
// transformed entity.
void UpdateChildPoints(SolverNode* node, const Xform3D& xform);
