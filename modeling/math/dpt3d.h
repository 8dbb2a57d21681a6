#pragma once
// Single-precision twin of Pt3D: display points, facet data and the float
// records of the model file. Arrays are contiguous float triples.
#include "files/stream/ModelStream.h"
#include "math/pt3d.h"

struct DPt3D {
  float x = 0, y = 0, z = 0;

  DPt3D() = default;
  DPt3D(float px, float py, float pz) : x(px), y(py), z(pz) {}
  explicit DPt3D(const DPt3D* p);

  DPt3D& CopyFrom(const DPt3D* p);
  DPt3D& FromDouble(const Pt3D& p);
  float* Data() { return &x; }
  const float* Data() const { return &x; }

  float Length() const;
  short Normalize();
  DPt3D Normalized() const;
  DPt3D WithLength(float length);
  DPt3D& Negate();
  DPt3D Negated() const;

  short Write(ModelStream* stream, short kind) const;
  short Read(ModelStream* stream, short kind);
  short WriteTagged(ModelStream* stream, short kind, const char* tag) const;
  short ReadTagged(ModelStream* stream, short kind);
};

static_assert(sizeof(DPt3D) == 3 * sizeof(float), "DPt3D arrays are contiguous triples");

inline DPt3D operator-(const DPt3D& a, const DPt3D& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

void DPt3DScaleToLength(DPt3D* out, const DPt3D& vector, float length);
void DPt3DLengthSquared(const DPt3D& vector, float* out);

// Per-coordinate match within 0.0001, each difference taken in double.
short Pt3DMatchesDPt3D(const Pt3D* p, const DPt3D* q);
short DPt3DMatchesPt3D(const DPt3D* q, const Pt3D* p);
short Pt3DDiffersFromDPt3D(const Pt3D* p, const DPt3D* q);
short DPt3DDiffersFromPt3D(const DPt3D* q, const Pt3D* p);

void DPt3DPlaneNormal(DPt3D* out, const DPt3D& origin, const DPt3D& a, const DPt3D& b);
float DPt3DFootOnLine(const DPt3D& point, const DPt3D& a, const DPt3D& b, DPt3D* out);
short DPt3DCollinear(const DPt3D& a, const DPt3D& b, const DPt3D& c);

void DPt3DListBounds(const DPt3D* points, int count, short reset, int flags, Pt3D* min, Pt3D* max);
// A packed list: element 0's x holds the number of polylines, each polyline
// an element whose x holds its point count followed by its points. The
// caller initialises min and max.
void DPt3DPolylineListBounds(const DPt3D* list, int flags, Pt3D* min, Pt3D* max);
