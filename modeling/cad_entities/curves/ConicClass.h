#pragma once
// Conic arcs (kind 11): an arc from A to B whose end tangents meet in the
// slope-control point C, its fullness set by a shoulder point S on the arc
// or by the shape value Rho. Rho 0.75 is a parabola, smaller values elliptic
// and larger values hyperbolic arcs; the arc is the rational quadratic with
// control points A, C, B and weight w = (2 Rho - 1) / (2 - 2 Rho) on C.
// Regeneration derives C, S and Rho from the defining points by subtype.
#include <cstdint>
#include <memory>

#include "cad_entities/core/CurveClass.h"

namespace ConicSubType {
// A and B; C from the X axis (the start tangent) and the end tangent
// perpendicular to it; S from Rho.
constexpr std::uint8_t kTwoPoints = 1;
// A, B and C; S from Rho.
constexpr std::uint8_t kThreePoints = 2;
// A, B, C and S; Rho from S.
constexpr std::uint8_t kFourPoints = 3;
}  // namespace ConicSubType

// The conic's own data, copied, recorded for undo and taken over by a copy
// as one block.
struct ConicData {
  double Rho = 0;
  Pt3D SlopeControl{0, 0, 0};
  Pt3D Shoulder{0, 0, 0};
  Pt3D XAxis{1, 0, 0};
};

// 1 when 0.5 <= r <= 1. With clamp set, r is first moved inside: at most
// 0.5 becomes 0.501, at least 1 becomes 0.999.
short ClampRho(double* r, short clamp);
// The point of the arc over the chord midpoint: M + (2r - 1)(C - M).
void ConicShoulderPoint(Pt3D* out, double r, const Pt3D* a, const Pt3D* b, const Pt3D* c);

class ConicClass : public CurveClass {
 public:
  // The X axis from the work plane when there is one.
  ConicClass();

  // --- entity operations
  short SaveData(ModelStream* stream, short mode, short fileVersion) override;
  short LoadData(ModelStream* stream, short mode) override;
  void UndoAction(int command, long data) override;
  void BuildDisplayPoints(short mode, short a, short b) override;
  void Transform(XformRequest request) override;
  // Null for a conic without defining points.
  EntData* Copy(const Xform3D& xform) const override;
  bool Regenerate() override;
  // The conic's edge by its builder when it holds none (one read from a
  // file gets it when first asked).
  bool MakeKernelEdge() override { return kernelEntity || RemakeEdge(); }
  void DrawGeometry(short mode) override;

  // --- curve operations
  using CurveClass::Evaluate;
  using CurveClass::ReverseDirection;
  short Evaluate(short mode, double t, Pt3D* outPoint, Pt3D* outTangent) override;
  // Refuses t outside (0, 1); makes both pieces or none.
  void BreakAtPoint(int unused, double t, const Pt3D* point) override;
  // Cuts the conic back to the point's foot: the piece at the named end
  // (1 the start) goes with the conic. 2 when cut, 0 when nothing was done.
  short ExtendToPoint(const Pt3D* point, short end) override;
  void ReverseDirection(short mode) override;
  EntData* ProjectToPlane(const Pt3D* planePoint, const Pt3D* planeNormal, short mode) override;

  // --- plain accessors (none regenerates)
  double GetRho() const { return Data.Rho; }
  void SetRho(double r) { Data.Rho = r; }
  Pt3D* GetSlopeControl(Pt3D* out) const;
  void SetSlopeControl(const Pt3D* p);
  Pt3D* GetShoulder(Pt3D* out) const;
  void SetShoulder(const Pt3D* p);
  Pt3D* GetXAxis(Pt3D* out) const;
  void SetXAxis(const Pt3D* p);
  void CopyDataFrom(const ConicClass* other);
  void SetData(const void* block);
  const ConicData& GetData() const { return Data; }

  // The shoulder point of the conic's A, B and slope control for r.
  void GetShoulderPoint(Pt3D* out, double r) const;
  // Rho from the shoulder's place against A, C and B, clamped.
  double RhoFromShoulder() const;
  // Rho clamped, then: subtypes 1 and 2 store it, subtype 3 moves its
  // shoulder point. No regeneration. 1 done.
  short ChangeRho(double r);

  // Restores a block recorded by UndoAction; 0 for a wrong entity.
  static short RestoreData(EntData* entity, const void* block);

 private:
  bool RemakeEdge();
  bool DeriveFromPoints();
  // The weight on C; false when Rho makes no arc.
  bool Weight(double* w) const;
  ConicData Data;
};

// A new conic (subtype 3) through A, B with apex C and shoulder S,
// regenerated (even when that failed), not listed; null without memory.
ConicClass* CreateConicEntity(const Pt3D pts[4]);
// A new conic (subtype 2) on A, B, C with the Rho given, regenerated, not
// listed; null when it cannot be made.
ConicClass* CreateConicFromApex(const Pt3D pts[3], double r);
