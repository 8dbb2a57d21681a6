#include "cad_entities/curves/PointClass.h"

#include <cmath>
#include <new>

#include "math/Xform3D.h"

std::uint8_t gDefaultPointStyle = PointStyle::kCross;

PointClass::PointClass() {
  Header.SetKind(EntKind::kPoint);
  Header.Pen.SetValue2(gDefaultPointStyle);
}

PointClass* PointClass::ConstructAt(const Pt3D& position) {
  auto* point = new (std::nothrow) PointClass;
  if (!point) return nullptr;
  point->SetPosition(position);
  point->Regenerate();
  return point;
}

void PointClass::SetPosition(const Pt3D& position) {
  if (NumDefPts == 1 && Pts) {
    Pts[0] = position;
  } else {
    AssignPoints(&position, 1);
  }
}

Pt3D PointClass::Position() const { return NumDefPts >= 1 && Pts ? Pts[0] : Pt3D{0, 0, 0}; }

EntData* PointClass::Copy(const Xform3D& xform) const {
  auto* copy = new (std::nothrow) PointClass;
  if (!copy) return nullptr;
  if (!CopyCommonData(*this, copy, xform)) {
    delete copy;
    return nullptr;
  }
  copy->countU = countU;
  copy->countV = countV;
  copy->Regenerate();
  return copy;
}

bool PointClass::Regenerate() {
  if (NumDefPts < 1 || !Pts) return false;
  const Pt3D p = Pts[0];
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

short PointClass::Evaluate(short, double, Pt3D* outPoint, Pt3D* outTangent) {
  if (NumDefPts < 1 || !Pts) return 0;
  if (outPoint) *outPoint = Pts[0];
  if (outTangent) *outTangent = {0, 0, 0};
  return 1;
}

short PointClass::ClosestPoint(short, Pt3D, Pt3D* outPoint, Pt3D* outTangent, double* ioParam) {
  if (NumDefPts < 1 || !Pts) return 0;
  if (outPoint) *outPoint = Pts[0];
  if (outTangent) *outTangent = {0, 0, 0};
  if (ioParam) *ioParam = 0;
  return 1;
}

EntData* PointClass::ProjectToPlane(const Pt3D* planePoint, const Pt3D* planeNormal, short) {
  if (!planePoint || !planeNormal || NumDefPts < 1 || !Pts) return nullptr;
  const double length = planeNormal->Length();
  if (!(length > 0)) return nullptr;
  const Pt3D n = (1.0 / length) * *planeNormal;
  const Pt3D p = Pts[0];
  const Pt3D foot = p - Pt3DDot(p - *planePoint, n) * n;
  auto* point = new (std::nothrow) PointClass;
  if (!point) return nullptr;
  EntHeader::InitForCopy(&Header, &point->Header);
  point->SetPosition(foot);
  point->Regenerate();
  return point;
}
