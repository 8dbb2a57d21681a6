#pragma once
// The program's coordinate type: a point or a free vector of three doubles.
// A vector whose squared length is below 1e-14 has no direction and length 0.
#include "files/stream/ModelStream.h"

struct DPt3D;

struct Pt3D {
  double x = 0, y = 0, z = 0;

  Pt3D() = default;
  Pt3D(double px, double py, double pz) : x(px), y(py), z(pz) {}
  // A null source is reported and leaves the point at the origin.
  explicit Pt3D(const Pt3D* p);
  explicit Pt3D(const DPt3D* p);

  Pt3D& Set(double px, double py, double pz);
  Pt3D& FromFloat(const DPt3D& p);
  // A null source is reported and keeps the old value.
  Pt3D& CopyFrom(const Pt3D* p);

  double Length() const;
  // 0 and the origin for a vector without direction.
  short Normalize();
  Pt3D Normalized() const;
  // Rescales the point itself; a vector without direction becomes (0, 0, 1).
  Pt3D WithLength(double length);
  Pt3D& Negate();
  Pt3D Negated() const;
  Pt3D& Offset(const double* dx, const double* dy, const double* dz);
  Pt3D& operator+=(const Pt3D& other) { return Set(x + other.x, y + other.y, z + other.z); }
  Pt3D& operator-=(const Pt3D& other) { return Set(x - other.x, y - other.y, z - other.z); }

  short Write(ModelStream* stream, short kind) const;
  short Read(ModelStream* stream, short kind);
  short WriteTagged(ModelStream* stream, short kind, const char* tag) const;
  short ReadTagged(ModelStream* stream, short kind);
};

static_assert(sizeof(Pt3D) == 3 * sizeof(double), "Pt3D arrays are contiguous triples");

inline Pt3D operator+(const Pt3D& a, const Pt3D& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Pt3D operator-(const Pt3D& a, const Pt3D& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
// out = a - b; answers out.
inline Pt3D* Pt3DSub(Pt3D* out, const Pt3D& a, const Pt3D& b) {
  *out = a - b;
  return out;
}
inline Pt3D operator*(double s, const Pt3D& p) { return {s * p.x, s * p.y, s * p.z}; }
inline double Pt3DDot(const Pt3D& a, const Pt3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Pt3D Pt3DCross(const Pt3D& a, const Pt3D& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Copy of the vector scaled to the length (negative reverses it); a vector
// without direction is copied unchanged.
void Pt3DScaleTo(Pt3D* out, const Pt3D& vector, double length);
void Pt3DScaleToLength(Pt3D* out, double length, const Pt3D& vector);
void Pt3DLengthSquared(const Pt3D& vector, double* out);
double Pt3DDistance(const Pt3D& a, const Pt3D& b);
void Pt3DDistanceOut(const Pt3D& a, const Pt3D& b, double* out);
void Pt3DDistanceSquared(const Pt3D& a, const Pt3D& b, double* out);
// out = a + (b - a) * t, t not clamped.
void Pt3DLerp(double t, const Pt3D& a, const Pt3D& b, Pt3D* out);
void Pt3DInterpolate(Pt3D* out, double t, const Pt3D& a, const Pt3D& b);
// out = s*p + r*q
void Pt3DCombine(double s, const Pt3D& p, double r, const Pt3D& q, Pt3D* out);
// out = s*p + q
void Pt3DScaleAdd(double s, const Pt3D& p, const Pt3D& q, Pt3D* out);
void Pt3DScaled(double s, const Pt3D& p, Pt3D* out);
// out = s * (p.x*q.x, p.y*q.y, p.z*q.z)
void Pt3DScaleComponents(double s, const Pt3D& p, const Pt3D& q, Pt3D* out);
// out = a x b with a and b given as six doubles.
void Pt3DCrossComponents(Pt3D* out, double ax, double ay, double az, double bx, double by, double bz);
