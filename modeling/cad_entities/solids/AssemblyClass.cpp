/*
 * Places a copy of the moving part's body against the fixed part and makes it the assembly's own
 * body. Position picks the operation for the mode; the operation measures references on both
 * linked parts, copies the moving body into a local work solid, turns it where the mode aligns
 * directions, and then translates it. After a turn the reference is measured again on the work
 * body, since the turn has moved it. Insert runs align axes and then mate on the same work body,
 * lending the assembly's reference fields to the first step.
 */
#include "cad_entities/solids/AssemblyClass.h"

#include <cmath>
#include <limits>

#include "acis/AcisBinding.h"
#include "acis/AcisCheck.h"
#include "acis/AcisMeasures.h"
#include "acis/AcisReport.h"
#include "acis/AcisTransforms.h"
#include "acis/EdgeReferencePoints.h"
#include "acis/FaceEvaluation.h"
#include "acis/SurfaceOps.h"
#include "base/LanguageText.h"
#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "math/Pt3DGeometry.h"

namespace {

// Both limits are cosines between unit vectors. Directions within about 0.26 degrees of opposite
// or parallel count as lined up already, and the face and axis placements then skip the turn.
constexpr double kFacing = -0.99999;
constexpr double kParallel = 0.99999;
constexpr short kPlanar = 1, kAxial = 2, kSpherical = 3;
constexpr std::uint32_t kInvalidBodyText = 8421;

// A vector of length zero comes back as it is, which avoids a division by zero.
Pt3D Unit(Pt3D v) {
  const double length = v.Length();
  return length > 0 ? (1.0 / length) * v : v;
}

struct Reference {
  int id = 0;
  double a = 0, b = 0;
};

Reference First(const SolidClass* s) { return {s->data.auxIndex, s->data.params[1], s->data.params[2]}; }
Reference Second(const SolidClass* s) { return {s->data.auxValue, s->data.params[3], s->data.params[4]}; }
void SetFirst(SolidClass* s, const Reference& r) {
  s->data.auxIndex = r.id;
  s->data.params[1] = r.a;
  s->data.params[2] = r.b;
}
void SetSecond(SolidClass* s, const Reference& r) {
  s->data.auxValue = r.id;
  s->data.params[3] = r.a;
  s->data.params[4] = r.b;
}

bool Move(EntData* work, const Xform3D& xform) { return TransformEntityAcis(work, xform) != 0; }

// The work entity takes a copy of the moving part's body, ids kept.
bool CopyMoving(EntData* moving, SolidClass* work) {
  // In the second step of an insert the moving entity is the work solid itself. It already holds
  // the body to be moved, so nothing is copied.
  if (moving == work) return GetAcisEntity(work) != nullptr;
  CopyAcisEntity(moving, work, 0);
  return GetAcisEntity(work) != nullptr;
}

// A face of another kind answers false, so the placement fails instead of going on with a frame of
// the wrong sort.
bool FaceFrame(EntData* part, int faceId, short kind, Pt3D* point, Pt3D* direction) {
  return GetFaceReferenceFrame(part, faceId, point, direction, nullptr, nullptr, nullptr) == kind;
}

// An id held as a double, truncated toward zero; false when it is no id.
bool IdFromDouble(double value, int* id) {
  // The range is tested before the cast, because converting a double that does not fit an int is
  // undefined. 12.9 gives 12 and -3.7 gives -3; NaN and infinity are refused.
  if (!std::isfinite(value) || std::fabs(value) >= std::numeric_limits<int>::max()) return false;
  *id = static_cast<int>(std::trunc(value));
  return true;
}

// Checks the work body but reports a failure against the assembly, since the work solid is only a
// local of Position.
bool BodyValid(SolidClass* assembly, SolidClass* work) {
  if (CheckEntityAcisBody(work)) return true;
  AcisReportOutcome(kern::Fail(kern::err::BadArgument, LanguageText(kInvalidBodyText)), assembly, nullptr);
  return false;
}

// Turns the moving normal against the fixed one for a mate, or along it for an align, then slides
// the part along the fixed normal only. With the fixed plane z = 0, normal (0, 0, 1), offset 2 and
// the turned point at (3, 4, 7), the foot is (3, 4, 0) and the shift (0, 0, -5), so the point ends
// at (3, 4, 2). Its sideways position is kept.
short MateOrAlignFaces(SolidClass* assembly, SolidClass* work, EntData* moving, bool mate) {
  EntData* fixed = AssemblyFixedPart(assembly);
  if (!moving || !fixed) return 0;
  const Reference ra = First(assembly), rb = Second(assembly);
  Pt3D pA, nA, pB, nB;
  if (!EvaluateEntityFace(moving, ra.id, ra.a, ra.b, &pA, &nA) ||
      !EvaluateEntityFace(fixed, rb.id, rb.a, rb.b, &pB, &nB))
    return 0;
  nA = Unit(nA);
  nB = Unit(nB);
  const Pt3D centre = AssemblyCentroid(moving);
  if (!CopyMoving(moving, work)) return 0;
  const double dot = Pt3DDot(nA, nB);
  // A mate wants the normals opposite, so it is the reversed moving normal that is turned onto the
  // fixed one. Two equal normals have a dot of 1 and get a half turn.
  if (mate && dot > kFacing && !Move(work, AssemblyRotation(centre, -1.0 * nA, nB))) return 0;
  if (!mate && dot < kParallel && !Move(work, AssemblyRotation(centre, nA, nB))) return 0;
  Pt3D moved, movedNormal;
  // The same id and face parameters are used on the work body, which relies on the copy having
  // kept its ids.
  if (!EvaluateEntityFace(work, ra.id, ra.a, ra.b, &moved, &movedNormal)) return 0;
  Pt3D foot;
  Pt3DProjectToPlane(&foot, moved, nB, pB);
  return Move(work, AssemblyTranslation((foot - moved) + assembly->data.params[0] * nB)) ? 1 : 0;
}

}  // namespace

AssemblyClass::AssemblyClass() { Header.SetSubType(primitive_subtypes::kAssembly); }

void AssemblyClass::SetReference1(int id, double a, double b) { SetFirst(this, {id, a, b}); }
void AssemblyClass::SetReference2(int id, double a, double b) { SetSecond(this, {id, a, b}); }

void AssemblyClass::GetReference1(int* id, double* a, double* b) const {
  const Reference r = First(this);
  if (id) *id = r.id;
  if (a) *a = r.a;
  if (b) *b = r.b;
}

void AssemblyClass::GetReference2(int* id, double* a, double* b) const {
  const Reference r = Second(this);
  if (id) *id = r.id;
  if (a) *a = r.a;
  if (b) *b = r.b;
}

short AssemblyClass::Position() { return Position(this); }

short AssemblyClass::Position(SolidClass* assembly) {
  if (!assembly) return 0;
  const std::int16_t mode = assembly->data.S1;
  // This range test also lets the default branch below stand for insert alone.
  if (mode < assembly_modes::kMate || mode > assembly_modes::kInsert) return 1;
  SolidClass work;
  short placed = 0;
  switch (mode) {
    case assembly_modes::kMate: placed = PositionMate(assembly, &work); break;
    case assembly_modes::kAlignFaces: placed = PositionAlignFaces(assembly, &work); break;
    case assembly_modes::kAlignAxes: placed = PositionAlignAxes(assembly, &work); break;
    case assembly_modes::kAlignCenters: placed = PositionAlignCenters(assembly, &work); break;
    case assembly_modes::kConnect: placed = PositionConnect(assembly, &work); break;
    default: placed = PositionInsert(assembly, &work); break;
  }
  // The assembly keeps its old body unless the whole placement succeeded.
  if (!placed || !GetAcisEntity(&work)) return 0;
  kern::Body* body = GetAcisEntity(&work);
  // The body is unbound from the work solid first, so that the assembly is its one holder when the
  // work solid goes out of scope.
  SetAcisEntity(&work, nullptr);
  return ReplaceAcisEntity(assembly, body, 0) ? 1 : 0;
}

short AssemblyClass::PositionMate(SolidClass* assembly, SolidClass* work, EntData* moving) {
  return MateOrAlignFaces(assembly, work, moving ? moving : AssemblyMovingPart(assembly), true);
}

short AssemblyClass::PositionAlignFaces(SolidClass* assembly, SolidClass* work) {
  return MateOrAlignFaces(assembly, work, AssemblyMovingPart(assembly), false);
}

// Makes the axes parallel, then moves the part straight across onto the fixed axis. Its position
// along that axis is left alone and the offset is not used: with the fixed axis on z and the
// turned point at (1, 2, 9), the shift is (-1, -2, 0).
short AssemblyClass::PositionAlignAxes(SolidClass* assembly, SolidClass* work) {
  EntData* moving = AssemblyMovingPart(assembly);
  EntData* fixed = AssemblyFixedPart(assembly);
  if (!moving || !fixed) return 0;
  const Reference ra = First(assembly), rb = Second(assembly);
  Pt3D pA, aA, pB, aB;
  if (!FaceFrame(moving, ra.id, kAxial, &pA, &aA) || !FaceFrame(fixed, rb.id, kAxial, &pB, &aB)) return 0;
  aA = Unit(aA);
  aB = Unit(aB);
  // The part keeps the nearer of its axis's two senses.
  if (Pt3DDot(aA, aB) < 0) aA = -1.0 * aA;
  const Pt3D centre = AssemblyCentroid(moving);
  if (!CopyMoving(moving, work)) return 0;
  if (Pt3DDot(aA, aB) < kParallel && !Move(work, AssemblyRotation(centre, aA, aB))) return 0;
  Pt3D moved, movedAxis;
  if (!GetFaceReferenceFrame(work, ra.id, &moved, &movedAxis, nullptr, nullptr, nullptr)) return 0;
  Pt3D foot;
  Pt3DFootOnLine(moved, pB, pB + aB, &foot);
  return Move(work, AssemblyTranslation(foot - moved)) ? 1 : 0;
}

// The part is only translated and keeps its orientation, so the centre measured on the moving part
// also holds for the copy.
short AssemblyClass::PositionAlignCenters(SolidClass* assembly, SolidClass* work) {
  EntData* moving = AssemblyMovingPart(assembly);
  EntData* fixed = AssemblyFixedPart(assembly);
  if (!moving || !fixed) return 0;
  const Reference ra = First(assembly), rb = Second(assembly);
  Pt3D pA, pB, direction;
  if (!FaceFrame(moving, ra.id, kSpherical, &pA, &direction) || !FaceFrame(fixed, rb.id, kSpherical, &pB, &direction))
    return 0;
  if (!CopyMoving(moving, work)) return 0;
  return Move(work, AssemblyTranslation(pB - pA)) ? 1 : 0;
}

short AssemblyClass::PositionConnect(SolidClass* assembly, SolidClass* work) {
  EntData* moving = AssemblyMovingPart(assembly);
  EntData* fixed = AssemblyFixedPart(assembly);
  // Connect needs S2 to be 1; with any other value the references do not count as set and the
  // placement fails.
  if (!moving || !fixed || assembly->data.S2 != 1) return 0;
  const Reference ra = First(assembly), rb = Second(assembly);
  Pt3D pA, pB;
  if (!AssemblyGetReferencePoint(moving, ra.id, &pA, ra.a, ra.b) ||
      !AssemblyGetReferencePoint(fixed, rb.id, &pB, rb.a, rb.b))
    return 0;
  if (!CopyMoving(moving, work)) return 0;
  return Move(work, AssemblyTranslation(pB - pA)) ? 1 : 0;
}

short AssemblyClass::PositionInsert(SolidClass* assembly, SolidClass* work) {
  const Reference ra = First(assembly), rb = Second(assembly);
  int axisA = 0, axisB = 0;
  if (!IdFromDouble(assembly->data.params[5], &axisA) || !IdFromDouble(assembly->data.params[6], &axisB)) return 0;
  // PositionAlignAxes reads its face ids from the assembly's reference fields, so the two axis
  // faces are put there for that one call. The saved references go back before the result is
  // looked at, so a failed alignment leaves them unchanged too, and the mate below needs them.
  SetFirst(assembly, {axisA, 0, 0});
  SetSecond(assembly, {axisB, 0, 0});
  short result = PositionAlignAxes(assembly, work);
  SetFirst(assembly, ra);
  SetSecond(assembly, rb);
  if (result && !BodyValid(assembly, work)) result = 0;
  // The aligned body is mated onto the fixed stop face in place.
  if (result) result = PositionMate(assembly, work, work);
  if (result && !BodyValid(assembly, work)) result = 0;
  return result;
}

EntData* AssemblyMovingPart(EntData* assembly) {
  EntData* part = nullptr;
  return assembly && LINK_GetPLink(assembly->Links, LINK_ASSEMBLY, 1, &part) ? part : nullptr;
}

EntData* AssemblyFixedPart(EntData* assembly) {
  EntData* part = nullptr;
  return assembly && LINK_GetPLink(assembly->Links, LINK_ASSEMBLY, 2, &part) ? part : nullptr;
}

short AssemblyGetReferencePoint(EntData* solid, int id, Pt3D* point, double t, double k) {
  if (!solid) return 0;
  if (t == 0.0 && k == 1.0) {
    Pt3D centre, direction;
    if (!FaceFrame(solid, id, kSpherical, &centre, &direction)) return 0;
    if (point) *point = centre;
    return 1;
  }
  // The order of the tests decides the kind of reference: k = 0.5 means a circle's centre whatever
  // t is. Exact comparison works because 0, 0.5 and 1 are held exactly in a double.
  if (k == 0.5) return EdgeCircleCentre(solid, id, point);
  return EdgePointAtFraction(solid, id, t, point);
}

Xform3D AssemblyTranslation(const Pt3D& by) {
  Xform3D move;
  move.Translate(by.x, by.y, by.z);
  move.SetType(XformType::kTranslation);
  return move;
}

Xform3D AssemblyRotation(const Pt3D& centre, Pt3D from, Pt3D to) {
  from = Unit(from);
  to = Unit(to);
  Xform3D turn;
  // For nearly opposite directions the cross product of the two is close to zero and gives no
  // usable axis, so one is chosen across the from direction. The 0.9 test picks a coordinate axis
  // that is well away from being parallel to it.
  if (Pt3DDot(from, to) < kFacing) {
    // A half turn about an axis across the direction.
    Pt3D axis = Pt3DCross(from, std::fabs(from.x) < 0.9 ? Pt3D{1, 0, 0} : Pt3D{0, 1, 0});
    axis = Unit(axis);
    const double k[3] = {axis.x, axis.y, axis.z};
    // This is the half turn 2kk' - I, which needs a unit axis. For from = (0, 0, 1) the axis is
    // (0, 1, 0) and the diagonal -1, 1, -1, which takes z to -z and is a rotation, not a mirror.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) turn.m[i][j] = 2 * k[i] * k[j] - (i == j ? 1.0 : 0.0);
    turn.SetType(XformType::kRotation);
  } else {
    turn = Xform3D::FromAxes(from, to);
  }
  // The factors stand in the order in which they act, so the centre itself stays where it is.
  const Xform3D there = Xform3D::Multiply(AssemblyTranslation(-1.0 * centre), turn);
  return Xform3D::Multiply(there, AssemblyTranslation(centre));
}

// When the measure fails, the part turns about the origin instead. The mate, align faces and align
// axes steps still reach their plane or axis, because they work out the translation after the
// turn.
Pt3D AssemblyCentroid(EntData* entity) {
  MassPropertiesRecord mass;
  if (!entity || !GetAcisEntity(entity) || !GetEntityMassProperties(entity, &mass)) return Pt3D{0, 0, 0};
  return Pt3D{mass.centroid[0], mass.centroid[1], mass.centroid[2]};
}

short RebuildAssembly(SolidClass* solid) {
  if (!solid) return 0;
  // Position also answers 1 for a mode it does not place, so the body is tested as well.
  return AssemblyClass::Position(solid) && GetAcisEntity(solid) ? 1 : 0;
}
