#include "math/dpt3d.h"

#include <cmath>
#include <vector>

#include "base/msglog.h"
#include "math/MathUtil.h"
#include "math/TaggedRecord.h"
#include "math/Pt3DGeometry.h"

namespace {
constexpr const char* kDPt3DSource = "modeling/math/dpt3d";

float Dot(const DPt3D& a, const DPt3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

bool Near(const DPt3D& p, const DPt3D& q, float tolerance) {
  return std::fabs(p.x - q.x) < tolerance && std::fabs(p.y - q.y) < tolerance && std::fabs(p.z - q.z) < tolerance;
}
}  // namespace

DPt3D::DPt3D(const DPt3D* p) {
  if (!p)
    AssertFailed("p", kDPt3DSource, __LINE__);
  else
    *this = *p;
}

DPt3D& DPt3D::CopyFrom(const DPt3D* p) {
  if (!p)
    AssertFailed("p", kDPt3DSource, __LINE__);
  else
    *this = *p;
  return *this;
}

DPt3D& DPt3D::FromDouble(const Pt3D& p) {
  x = static_cast<float>(p.x);
  y = static_cast<float>(p.y);
  z = static_cast<float>(p.z);
  return *this;
}

float DPt3D::Length() const { return static_cast<float>(MathSqrt(Dot(*this, *this))); }

short DPt3D::Normalize() {
  const float s = Dot(*this, *this);
  if (s < MathTol::kZero) {
    *this = DPt3D();
    return 0;
  }
  const auto len = static_cast<float>(MathSqrt(s));
  x /= len;
  y /= len;
  z /= len;
  return 1;
}

DPt3D DPt3D::Normalized() const {
  DPt3D copy = *this;
  copy.Normalize();
  return copy;
}

DPt3D DPt3D::WithLength(float length) {
  const float len = Length();
  if (len >= MathTol::kZero) {
    x = length * x / len;
    y = length * y / len;
    z = length * z / len;
  } else {
    *this = DPt3D(0, 0, 1);
  }
  return *this;
}

DPt3D& DPt3D::Negate() {
  x = -x;
  y = -y;
  z = -z;
  return *this;
}

DPt3D DPt3D::Negated() const { return {-x, -y, -z}; }

short DPt3D::Write(ModelStream* stream, short kind) const {
  if (!stream) return 0;
  ModelWriteFloat(stream, kind, x);
  ModelWriteFloat(stream, kind, y);
  ModelWriteFloat(stream, kind, z);
  return 1;
}

short DPt3D::Read(ModelStream* stream, short kind) {
  if (!stream) return 0;
  x = ModelReadFloat(stream, kind);
  y = ModelReadFloat(stream, kind);
  z = ModelReadFloat(stream, kind);
  return 1;
}

short DPt3D::WriteTagged(ModelStream* stream, short kind, const char* tag) const {
  return WriteTaggedRecord(*this, stream, kind, tag);
}

short DPt3D::ReadTagged(ModelStream* stream, short kind) { return ReadTaggedRecord(*this, stream, kind); }

void DPt3DScaleToLength(DPt3D* out, const DPt3D& vector, float length) {
  if (!out) return;
  DPt3D copy = vector;
  const float len = copy.Length();
  if (len > 0) {
    copy.x *= length / len;
    copy.y *= length / len;
    copy.z *= length / len;
  }
  *out = copy;
}

void DPt3DLengthSquared(const DPt3D& v, float* out) {
  if (out) *out = Dot(v, v);
}

short Pt3DMatchesDPt3D(const Pt3D* p, const DPt3D* q) {
  if (!p || !q) return 0;
  return std::fabs(p->x - q->x) < MathTol::kCoarse && std::fabs(p->y - q->y) < MathTol::kCoarse &&
                 std::fabs(p->z - q->z) < MathTol::kCoarse
             ? 1
             : 0;
}

short DPt3DMatchesPt3D(const DPt3D* q, const Pt3D* p) { return Pt3DMatchesDPt3D(p, q); }
short Pt3DDiffersFromDPt3D(const Pt3D* p, const DPt3D* q) { return Pt3DMatchesDPt3D(p, q) ? 0 : 1; }
short DPt3DDiffersFromPt3D(const DPt3D* q, const Pt3D* p) { return Pt3DMatchesDPt3D(p, q) ? 0 : 1; }

void DPt3DPlaneNormal(DPt3D* out, const DPt3D& origin, const DPt3D& a, const DPt3D& b) {
  if (!out) return;
  const DPt3D u = a - origin, v = b - origin;
  *out = DPt3D(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
  out->Normalize();
}

float DPt3DFootOnLine(const DPt3D& point, const DPt3D& a, const DPt3D& b, DPt3D* out) {
  DPt3D foot;
  float t = 0;
  if (Near(point, a, static_cast<float>(MathTol::kCoarse))) {
    foot = a;
  } else if (Near(point, b, static_cast<float>(MathTol::kCoarse))) {
    foot = b;
    t = 1;
  } else {
    const DPt3D d = b - a;
    const float l = Dot(d, d);
    if (l > MathTol::kLineDirectionF) t = Dot(d, point - a) / l;
    foot = DPt3D(a.x + t * d.x, a.y + t * d.y, a.z + t * d.z);
  }
  if (out) *out = foot;
  return t;
}

short DPt3DCollinear(const DPt3D& a, const DPt3D& b, const DPt3D& c) {
  constexpr float kTol = 1e-6f;
  if ((a - b).Length() < kTol || (c - b).Length() < kTol) return 1;
  DPt3D foot;
  DPt3DFootOnLine(b, a, c, &foot);
  return Pt3DDistance(Pt3D(&b), Pt3D(&foot)) < kTol ? 1 : 0;
}

void DPt3DListBounds(const DPt3D* points, int count, short reset, int flags, Pt3D* min, Pt3D* max) {
  if (!points || count <= 0) return;
  std::vector<Pt3D> wide(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) wide[static_cast<size_t>(i)].FromFloat(points[i]);
  Pt3DListBounds(wide.data(), count, reset, flags, min, max);
}

void DPt3DPolylineListBounds(const DPt3D* list, int flags, Pt3D* min, Pt3D* max) {
  if (!list) return;
  const int n = static_cast<int>(list[0].x);
  int i = 1;
  for (int k = 0; k < n; ++k) {
    const int c = static_cast<int>(list[i].x);
    if (c > 0) DPt3DListBounds(list + i + 1, c, 0, flags, min, max);
    i += (c > 0 ? c : 0) + 1;
  }
}
