/*
 * Implements the coordinate type's members and a set of free functions that write their result
 * through an out pointer. Results are computed in full before they are stored, so an output may be
 * the same object as an input. The free functions do nothing when the out pointer is null, while
 * constructors and CopyFrom report a null source.
 */
#include "math/pt3d.h"

#include "base/msglog.h"
#include "math/MathUtil.h"
#include "math/TaggedRecord.h"
#include "math/dpt3d.h"

namespace {
// Names the source in assertion reports.
constexpr const char* kPt3DSource = "modeling/math/pt3d";
}

Pt3D::Pt3D(const Pt3D* p) {
  if (!p)
    AssertFailed("p", kPt3DSource, __LINE__);
  else
    *this = *p;
}

Pt3D::Pt3D(const DPt3D* p) {
  if (!p)
    AssertFailed("p", kPt3DSource, __LINE__);
  else
    FromFloat(*p);
}

// The arguments arrive as values, so callers may pass expressions of x, y and z, as Negate does,
// without reading a half-updated point.
Pt3D& Pt3D::Set(double px, double py, double pz) {
  x = px;
  y = py;
  z = pz;
  return *this;
}

Pt3D& Pt3D::FromFloat(const DPt3D& p) { return Set(p.x, p.y, p.z); }

Pt3D& Pt3D::CopyFrom(const Pt3D* p) {
  if (!p)
    AssertFailed("p", kPt3DSource, __LINE__);
  else
    *this = *p;
  return *this;
}

double Pt3D::Length() const { return MathSqrt(x * x + y * y + z * z); }

short Pt3D::Normalize() {
  const double s = x * x + y * y + z * z;
  // Compares the squared length: the header's limit of 1e-14 means a length of 1e-7.
  if (s < MathTol::kZero) {
    Set(0, 0, 0);
    return 0;
  }
  const double len = MathSqrt(s);
  Set(x / len, y / len, z / len);
  return 1;
}

// Drops Normalize's answer, so a vector without direction comes back as the origin.
Pt3D Pt3D::Normalized() const {
  Pt3D copy = *this;
  copy.Normalize();
  return copy;
}

// Changes this point and also returns a copy of it: (3, 4, 0) with length 10 becomes (6, 8, 0).
Pt3D Pt3D::WithLength(double length) {
  const double len = Length();
  if (len >= MathTol::kZero)
    Set(length * x / len, length * y / len, length * z / len);
  else
    Set(0, 0, 1);
  return *this;
}

Pt3D& Pt3D::Negate() { return Set(-x, -y, -z); }

Pt3D Pt3D::Negated() const { return {-x, -y, -z}; }

// A null pointer leaves its component as it is.
Pt3D& Pt3D::Offset(const double* dx, const double* dy, const double* dz) {
  if (dx) x += *dx;
  if (dy) y += *dy;
  if (dz) z += *dz;
  return *this;
}

short Pt3D::Write(ModelStream* stream, short kind) const {
  if (!stream) return 0;
  ModelWriteDouble(stream, kind, x);
  ModelWriteDouble(stream, kind, y);
  ModelWriteDouble(stream, kind, z);
  return 1;
}

// Must take the components in the order Write puts them out, with the same kind.
short Pt3D::Read(ModelStream* stream, short kind) {
  if (!stream) return 0;
  x = ModelReadDouble(stream, kind);
  y = ModelReadDouble(stream, kind);
  z = ModelReadDouble(stream, kind);
  return 1;
}

short Pt3D::WriteTagged(ModelStream* stream, short kind, const char* tag) const {
  return WriteTaggedRecord(*this, stream, kind, tag);
}

short Pt3D::ReadTagged(ModelStream* stream, short kind) { return ReadTaggedRecord(*this, stream, kind); }

// (0, 3, 4) scaled to -10 gives (0, -6, -8). Unlike WithLength, it leaves the source alone.
void Pt3DScaleTo(Pt3D* out, const Pt3D& vector, double length) {
  if (!out) return;
  Pt3D copy = vector;
  const double len = copy.Length();
  if (len >= MathTol::kZero) copy = (length / len) * copy;
  *out = copy;
}

void Pt3DScaleToLength(Pt3D* out, double length, const Pt3D& vector) { Pt3DScaleTo(out, vector, length); }

void Pt3DLengthSquared(const Pt3D& v, double* out) {
  if (out) *out = Pt3DDot(v, v);
}

double Pt3DDistance(const Pt3D& a, const Pt3D& b) { return (b - a).Length(); }

void Pt3DDistanceOut(const Pt3D& a, const Pt3D& b, double* out) {
  if (out) *out = Pt3DDistance(a, b);
}

void Pt3DDistanceSquared(const Pt3D& a, const Pt3D& b, double* out) { Pt3DLengthSquared(b - a, out); }

// With a.x 0 and b.x 10, t 1.5 extrapolates to 15. At t 1, rounding can leave the result slightly
// off b.
void Pt3DLerp(double t, const Pt3D& a, const Pt3D& b, Pt3D* out) {
  if (out) out->Set(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
}

void Pt3DInterpolate(Pt3D* out, double t, const Pt3D& a, const Pt3D& b) { Pt3DLerp(t, a, b, out); }

void Pt3DCombine(double s, const Pt3D& p, double r, const Pt3D& q, Pt3D* out) {
  if (out) *out = s * p + r * q;
}

void Pt3DScaleAdd(double s, const Pt3D& p, const Pt3D& q, Pt3D* out) {
  if (out) *out = s * p + q;
}

void Pt3DScaled(double s, const Pt3D& p, Pt3D* out) {
  if (out) *out = s * p;
}

void Pt3DScaleComponents(double s, const Pt3D& p, const Pt3D& q, Pt3D* out) {
  if (out) out->Set(s * p.x * q.x, s * p.y * q.y, s * p.z * q.z);
}

void Pt3DCrossComponents(Pt3D* out, double ax, double ay, double az, double bx, double by, double bz) {
  if (out) *out = Pt3DCross({ax, ay, az}, {bx, by, bz});
}
