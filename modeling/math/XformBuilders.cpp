#include "math/XformBuilders.h"

#include <cmath>

#include "math/MathUtil.h"

namespace {

Xform3D Translation(const Pt3D& v) { return Xform3D().Translate(v.x, v.y, v.z); }

Xform3D InverseOf(const Xform3D& xf) {
  Xform3D inverse;
  xf.InverseByCofactors(&inverse);
  return inverse;
}

Xform3D Product(std::initializer_list<Xform3D> factors) {
  Xform3D r;
  bool first = true;
  for (const Xform3D& f : factors) {
    r = first ? f : Xform3D::Multiply(r, f);
    first = false;
  }
  return r;
}

Pt3D Mapped(const Pt3D& p, const Xform3D& xf) {
  Pt3D out;
  Xform3D::TransformPoint(&out, p, xf);
  return out;
}

// Code of the coordinate axis a unit axis lies along (negative when
// reversed), 0 for any other axis.
int CoordinateAxis(const Pt3D& a) {
  constexpr double e = MathTol::kParallelSegments;
  const double c[3] = {a.x, a.y, a.z};
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3, k = (i + 2) % 3;
    if (std::fabs(c[i]) - 1 < e && std::fabs(c[j]) < e && std::fabs(c[k]) < e)
      return c[i] < 0 ? -(i + 1) : i + 1;
  }
  return 0;
}

}  // namespace

Xform3D& Xform3D::SetAxisRotation(short axisCode, double degrees) {
  Reset();
  type_ = XformType::kRotation;
  const double c = MathCos(degrees * kDegToRad), s = MathSin(degrees * kDegToRad);
  switch (axisCode) {
    case 1: m[1][1] = c, m[1][2] = -s, m[2][1] = s, m[2][2] = c; break;
    case 2: m[0][0] = c, m[0][2] = s, m[2][0] = -s, m[2][2] = c; break;
    case 3: m[0][0] = c, m[0][1] = -s, m[1][0] = s, m[1][1] = c; break;
    default: break;
  }
  return *this;
}

Xform3D Xform3D::SetRotationX(double c, double s) {
  m[1][1] = c, m[1][2] = s, m[2][1] = -s, m[2][2] = c;
  return *this;
}

Xform3D Xform3D::SetRotationY(double c, double s) {
  m[0][0] = c, m[0][2] = s, m[2][0] = -s, m[2][2] = c;
  return *this;
}

Xform3D Xform3D::SetRotationZ(double c, double s) {
  m[0][0] = c, m[0][1] = s, m[1][0] = -s, m[1][1] = c;
  return *this;
}

Xform3D Xform3D::SetRotationXInverse(double c, double s) {
  m[1][1] = c, m[1][2] = -s, m[2][1] = s, m[2][2] = c;
  return *this;
}

Xform3D Xform3D::SetRotationYInverse(double c, double s) {
  m[0][0] = c, m[0][2] = -s, m[2][0] = s, m[2][2] = c;
  return *this;
}

Xform3D Xform3D::FromAxes(Pt3D a, Pt3D b) {
  Xform3D r;
  r.type_ = XformType::kRotation;
  a.Normalize();
  b.Normalize();
  Pt3D k = Pt3DCross(a, b);
  const double s = k.Length();
  const double c = Pt3DDot(a, b);
  if (s >= MathTol::kPoint) {
    if (1 - c < MathTol::kPoint) return r;
    k = (1 / s) * k;
    const double t = 1 - c;
    r.m[0][0] = t * k.x * k.x + c, r.m[0][1] = t * k.x * k.y + s * k.z, r.m[0][2] = t * k.x * k.z - s * k.y;
    r.m[1][0] = t * k.x * k.y - s * k.z, r.m[1][1] = t * k.y * k.y + c, r.m[1][2] = t * k.y * k.z + s * k.x;
    r.m[2][0] = t * k.x * k.z + s * k.y, r.m[2][1] = t * k.y * k.z - s * k.x, r.m[2][2] = t * k.z * k.z + c;
    return r;
  }
  if (c > 0.99999) return r;
  r.origin_ = Pt3D();
  Pt3D normal = a;
  if (std::fabs(a.x) > 0.9999)
    normal = {1, 0, 0};
  else if (std::fabs(a.y) > 0.9999)
    normal = {0, 1, 0};
  else if (std::fabs(a.z) > 0.9999)
    normal = {0, 0, 1};
  Xform3DMirror(normal, &r);
  r.type_ = XformType::kMirror;
  r.xAxis_ = normal;
  return r;
}

void Xform3DRotation(const Pt3D& pivot, const Pt3D& axis, double degrees, Xform3D* out) {
  if (!out) return;
  const Pt3D a = axis.Normalized();
  const double e = MathSqrt(a.y * a.y + a.z * a.z);
  const double r = degrees * kDegToRad;
  Xform3D rx, ry, rz, ryi, rxi;
  if (e > MathTol::kCoarse) rx.SetRotationX(a.z / e, a.y / e);
  ry.SetRotationY(e, a.x);
  // A quarter turn is exact, so that right angles stay right angles.
  if (degrees == 90.0)
    rz.SetRotationZ(0, 1);
  else
    rz.SetRotationZ(MathCos(r), MathSin(r));
  ryi.SetRotationYInverse(e, a.x);
  if (e > MathTol::kCoarse) rxi.SetRotationXInverse(a.z / e, a.y / e);
  *out = Product({Translation(pivot.Negated()), rx, ry, rz, ryi, rxi, Translation(pivot)});
  out->SetType(XformType::kRotation);
  out->SetOrigin(pivot);
  out->SetXAxis(a);
  out->SetAngle(degrees);
}

void Xform3DTranslationBy(const Pt3D& offset, Xform3D* out) {
  if (!out) return;
  *out = Translation(offset);
  out->SetType(XformType::kTranslation);
  out->SetOrigin(offset);
}

void Xform3DScaleAbout(const Pt3D& centre, double sx, double sy, double sz, Xform3D* out) {
  if (!out) return;
  Xform3D t = Translation(centre.Negated());
  t.Scale(sx, sy, sz);
  t.Translate(centre.x, centre.y, centre.z);
  t.SetType(XformType::kScale);
  t.SetOrigin(centre);
  t.SetScale(sx);
  *out = t;
}

void Xform3DMirrorAbout(const Pt3D& point, const Pt3D& normal, Xform3D* out) {
  if (!out) return;
  Xform3D reflect;
  reflect.SetIdentity();
  Xform3DMirror(normal, &reflect);
  *out = Product({Translation(point.Negated()), reflect, Translation(point)});
  out->SetType(XformType::kMirror);
  out->SetOrigin(point);
  out->SetXAxis(normal);
}

Pt3D Pt3DRotatedAbout(const Pt3D& point, const Pt3D& pivot, const Pt3D& axis, double degrees) {
  Xform3D turn;
  Xform3DRotation(pivot, axis, degrees, &turn);
  Pt3D out;
  Xform3D::TransformPoint(&out, point, turn);
  return out;
}

void Xform3DRotationClockwise(Xform3D* out, const Pt3D& pivot, const Pt3D& axis, double degrees) {
  if (!out) return;
  const Pt3D a = axis.Normalized();
  const Xform3D t = Translation(pivot.Negated());
  const int code = CoordinateAxis(a);
  if (code != 0) {
    Xform3D r;
    r.SetAxisRotation(static_cast<short>(std::abs(code)), code < 0 ? -degrees : degrees);
    *out = Product({t, r, InverseOf(t)});
    return;
  }
  const double w = std::sqrt(a.y * a.y + a.z * a.z);
  const double rxRows[4][4] = {{1, 0, 0, 0}, {0, a.z / w, a.y / w, 0}, {0, -a.y / w, a.z / w, 0}, {0, 0, 0, 1}};
  const double ryRows[4][4] = {{w, 0, a.x, 0}, {0, 1, 0, 0}, {-a.x, 0, w, 0}, {0, 0, 0, 1}};
  const double* const rxPtr[4] = {rxRows[0], rxRows[1], rxRows[2], rxRows[3]};
  const double* const ryPtr[4] = {ryRows[0], ryRows[1], ryRows[2], ryRows[3]};
  const Xform3D rx = Xform3D::FromRows(rxPtr), ry = Xform3D::FromRows(ryPtr);
  Xform3D rz;
  rz.SetAxisRotation(3, degrees);
  *out = Product({t, rx, ry, rz, InverseOf(ry), InverseOf(rx), InverseOf(t)});
}

short Xform3DMirror(const Pt3D& n, Xform3D* xf) {
  if (!xf) return 0;
  if (std::fabs(n.x) == 1) {
    xf->m[0][0] = -xf->m[0][0];
    return 1;
  }
  if (std::fabs(n.y) == 1) {
    xf->m[1][1] = -xf->m[1][1];
    return 1;
  }
  if (std::fabs(n.z) == 1) {
    xf->m[2][2] = -xf->m[2][2];
    return 1;
  }
  Pt3D columns[3];
  const double lengthSquared = Pt3DDot(n, n);
  if (lengthSquared > MathTol::kCoarse) {
    const Pt3D units[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i) {
      Pt3D along;
      Pt3DScaleTo(&along, n, 2 * Pt3DDot(n, units[i]) / lengthSquared);
      columns[i] = units[i] - along;
    }
  }
  *xf = Xform3D::FromColumns(columns[0], columns[1], columns[2]).Transpose();
  return 1;
}

void Xform3DMirrorAboutLine(Xform3D* out, const Pt3D& point, const Pt3D& direction, const Pt3D& normal) {
  if (!out) return;
  const Xform3D u = Xform3D::FromAxes(normal, {0, 0, 1});
  Xform3D ui;
  Xform3DInverse(u, &ui);
  const Xform3D l = Xform3D::FromAxes(Mapped(direction, u), {1, 0, 0});
  Xform3D li;
  Xform3DInverse(l, &li);
  Xform3D y;
  y.m[1][1] = -1;
  *out = Product({Translation(point.Negated()), u, l, y, li, ui});
  out->Translate(point.x, point.y, point.z);
}

short Xform3DAlignFrames(const Pt3D& fromOrigin, const Pt3D fromAxes[3], const Pt3D& toOrigin, const Pt3D toAxes[3],
                         Xform3D* out) {
  if (!out || !fromAxes || !toAxes) return 0;
  const Pt3D origin;
  Xform3D r1 = Xform3D::FromAxes(fromAxes[2], toAxes[2]);
  if (Pt3DDot(fromAxes[2], toAxes[2]) < -0.9999) Xform3DRotation(origin, fromAxes[0], 180, &r1);
  const Pt3D x = Mapped(fromAxes[0], r1);
  Xform3D r2 = Xform3D::FromAxes(x, toAxes[0]);
  if (Pt3DDot(x, toAxes[0]) < -0.9999) Xform3DRotation(origin, Mapped(fromAxes[2], r1), 180, &r2);
  *out = Product({Translation(fromOrigin.Negated()), r1, r2});
  out->Translate(toOrigin.x, toOrigin.y, toOrigin.z);
  return 1;
}

// The rotations turn about the origin, so the point plays no part.
void Xform3DAlignAxes(const Pt3D&, const Pt3D fromAxes[3], const Pt3D&, const Pt3D toAxes[3], Xform3D* out) {
  if (!out || !fromAxes || !toAxes) return;
  const Xform3D r1 = Xform3D::FromAxes(fromAxes[0], toAxes[0]);
  const Xform3D r2 = Xform3D::FromAxes(Mapped(fromAxes[1], r1), toAxes[1]);
  *out = Xform3D::Multiply(r1, r2);
}

namespace {

// u = W x n and v = n x u, with W chosen by how close n lies to the z axis.
void FrameAxes(const Pt3D& n, double nearZ, Pt3D* u, Pt3D* v) {
  const Pt3D w = (std::fabs(n.x) < nearZ && std::fabs(n.y) < nearZ) ? Pt3D(0, 1, 0) : Pt3D(0, 0, 1);
  *u = Pt3DCross(w, n).Normalized();
  *v = Pt3DCross(n, *u).Normalized();
}

}  // namespace

short Xform3DFromNormal(const Pt3D& normal, Xform3D* out) {
  if (!out) return 0;
  const Pt3D n = normal.Normalized();
  Pt3D u, v;
  FrameAxes(n, MathTol::kCoarse, &u, &v);
  *out = Xform3D::FromColumns(u, v, n);
  return 1;
}

void Pt3DArbitraryAxes(const Pt3D& normal, Pt3D* xAxis, Pt3D* yAxis, Xform3D* xf, short transpose) {
  Pt3D u, v;
  FrameAxes(normal, 1.0 / 64, &u, &v);
  if (xAxis) *xAxis = u;
  if (yAxis) *yAxis = v;
  if (xf) {
    *xf = Xform3D::FromColumns(u, v, normal);
    if (transpose) xf->Transpose();
  }
}

short Pt3DAxesFromDirection(Pt3D d, Pt3D* axis1, Pt3D* axis2) {
  constexpr double e = MathTol::kPoint;
  d.Normalize();
  Pt3D a1;
  if (std::fabs(d.z) > 1 - e)
    a1 = {1, 0, 0};
  else if (d.y < e - 1)
    a1 = {1, 0, 0};
  else if (d.y > 1 - e)
    a1 = {-1, 0, 0};
  else if (d.x < e - 1)
    a1 = {0, -1, 0};
  else if (d.x > 1 - e)
    a1 = {0, 1, 0};
  else if (std::fabs(d.x) < e && std::fabs(d.y) < e)
    a1 = Pt3DCross({0, 1, 0}, d);
  else
    a1 = Pt3DCross({0, 0, 1}, d);
  a1.Normalize();
  const Pt3D a2 = Pt3DCross(d, a1).Normalized();
  if (axis1) *axis1 = a1;
  if (axis2) *axis2 = a2;
  return 1;
}

void Xform3DFromDirection(Pt3D direction, Pt3D* axis1, Pt3D* axis2, Xform3D* xf, short transpose) {
  Pt3D a1, a2;
  Pt3DAxesFromDirection(direction, &a1, &a2);
  if (axis1) *axis1 = a1;
  if (axis2) *axis2 = a2;
  if (!xf) return;
  const Pt3D from[3] = {a1, a2, direction};
  const Pt3D world[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Xform3DAlignFrames(Pt3D(), from, Pt3D(), world, xf);
  if (transpose) xf->Transpose();
}
