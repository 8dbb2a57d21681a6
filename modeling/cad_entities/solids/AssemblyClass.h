#pragma once
// The assembly solid (subtype 45): a copy of one part's body placed against
// another part by a rule. Every rebuild places the copy again from the
// current bodies of both parts, so the assembly follows changes of either.
//
// Fields: S1 the mode (1 mate, 2 align faces, 3 align axes, 4 align
// centres, 5 connect, 6 insert), S2 1 when the connect references are set;
// auxIndex and params[1], params[2] the reference on the moving part,
// auxValue and params[3], params[4] the one on the fixed part; params[0]
// the offset; params[5], params[6] the ids of the two faces whose axes an
// insert aligns first. A face reference is (face id, u, v); a connect
// reference is (edge id, t, 0) for a point on an edge, (edge id, 0.5, 0.5)
// for a circle's centre and (face id, 0, 1) for a sphere's centre.
#include <cstdint>

#include "cad_entities/solids/SolidClass.h"
#include "math/Xform3D.h"
#include "math/pt3d.h"

// The assembly's two parts hang on links of this kind: the first link the
// moving part, the second the part it is placed against.
constexpr std::uint8_t LINK_ASSEMBLY = 96;

namespace assembly_modes {
constexpr std::int16_t kMate = 1, kAlignFaces = 2, kAlignAxes = 3, kAlignCenters = 4, kConnect = 5, kInsert = 6;
}  // namespace assembly_modes

class AssemblyClass : public SolidClass {
 public:
  AssemblyClass();

  void SetReference1(int id, double a, double b);
  void SetReference2(int id, double a, double b);
  void GetReference1(int* id, double* a, double* b) const;
  void GetReference2(int* id, double* a, double* b) const;
  void SetOffset(double offset) { data.params[0] = offset; }
  double GetOffset() const { return data.params[0]; }
  // The names the assembly tools use for the same fields.
  void SetAssemblyType(std::int16_t type) { data.S1 = type; }
  void SetFirstReference(int id, double a, double b) { SetReference1(id, a, b); }
  void SetSecondReference(int id, double a, double b) { SetReference2(id, a, b); }
  void SetReferencesValid(std::int16_t valid) { data.S2 = valid; }

  // Places the moving part's body by the mode: 1 done, 0 failed. A mode
  // outside 1 to 6 places nothing and answers 1. The placement is worked
  // out on a copy of its own; the assembly's body changes only when the
  // whole placement succeeded.
  short Position();
  // The same for any solid of subtype 45 (a loaded assembly is a plain
  // solid). The mode operations place the copy held by work, which the
  // caller binds; PositionMate moves the given entity's body when one is
  // given, else the moving part's.
  static short Position(SolidClass* assembly);
  static short PositionMate(SolidClass* assembly, SolidClass* work, EntData* moving = nullptr);
  static short PositionAlignFaces(SolidClass* assembly, SolidClass* work);
  static short PositionAlignAxes(SolidClass* assembly, SolidClass* work);
  static short PositionAlignCenters(SolidClass* assembly, SolidClass* work);
  static short PositionConnect(SolidClass* assembly, SolidClass* work);
  static short PositionInsert(SolidClass* assembly, SolidClass* work);
};

// The parts of an assembly from its links; null when missing.
EntData* AssemblyMovingPart(EntData* assembly);
EntData* AssemblyFixedPart(EntData* assembly);

// The point of a connect reference (id, t, k) on the solid's body: a
// sphere's centre for (face id, 0, 1), a circle's centre for k = 0.5, else
// the point at the fraction t of the edge. 1 when found.
short AssemblyGetReferencePoint(EntData* solid, int id, Pt3D* point, double t, double k);

// The rigid motion that turns the direction from onto to about the centre:
// translate(-centre), rotate, translate(centre). Opposite directions give a
// half turn, never a mirror.
Xform3D AssemblyRotation(const Pt3D& centre, Pt3D from, Pt3D to);
// A plain translation.
Xform3D AssemblyTranslation(const Pt3D& by);
// The centroid of the entity's body; the origin when it has none.
Pt3D AssemblyCentroid(EntData* entity);

// The rebuild of subtype 45: 1 when the placement succeeded and the
// assembly holds a body, else 0 with the old body kept.
short RebuildAssembly(SolidClass* solid);
