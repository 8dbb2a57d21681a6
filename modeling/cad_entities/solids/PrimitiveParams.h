#pragma once
// The centre and sizes of a primitive solid whatever its construction mode,
// read and written. Setters keep the defining points consistent with the
// new sizes; none rebuilds the solid or records undo (the caller does both).
// A solid of another family leaves point outputs and points untouched; the
// sizes stored for every subtype are still read or written.
#include <cstdint>

#include "math/pt3d.h"

class SolidClass;

// Prism (height, radius, second radius); pyramid adds the top radius.
struct PrismParams {
  double height = 0, radius = 0, radius2 = 0;
};
struct PyramidParams {
  double height = 0, radius = 0, radius2 = 0, topRadius = 0;
};
// Cylinder and cone as read: radius, base radius along yDir, top radius,
// height.
struct CylinderConeParams {
  double radius = 0, minorRadius = 0, topRadius = 0, height = 0;
};
// Cylinder, cone and pyramid as written; the prism leaves topRadius alone.
struct RoundParams {
  double height = 0, radius = 0, ratio = 1, topRadius = 0;
};
struct SphereParams {
  SolidClass* solid = nullptr;
  Pt3D centre;
  double radius = 0;
};
struct TorusParams {
  Pt3D centre;
  double major = 0, minor = 0;
};

void SolidPrimitiveGetParams(const SolidClass* solid, double* radius, Pt3D* centre);
void TorusGetParams(const SolidClass* solid, Pt3D* centre, double* major, double* minor);
void EllipsoidGetParams(const SolidClass* solid, double* a, double* b, double* c, Pt3D* centre);
void PrismGetParams(const SolidClass* solid, PrismParams* params, std::int16_t* sides, Pt3D* centre);
void PyramidGetParams(const SolidClass* solid, PyramidParams* params, std::int16_t* sides, Pt3D* centre);
void CylinderConeGetParams(const SolidClass* solid, CylinderConeParams* params, Pt3D* base, Pt3D* top);
void BlockGetParams(const SolidClass* solid, double* length, double* width, double* height, Pt3D* centre);

void BlockSetParams(SolidClass* solid, double length, double width, double height);
void CylinderSetParams(SolidClass* solid, const RoundParams& params);
void ConeSetParams(SolidClass* solid, const RoundParams& params);
void PyramidSetParams(SolidClass* solid, const RoundParams& params);
void PrismSetParams(SolidClass* solid, const RoundParams& params);
void SphereSetParams(const SphereParams& params);
void EllipsoidSetParams(SolidClass* solid, const Pt3D& centre, double a, double b, double c);
void TorusSetParams(SolidClass* solid, const TorusParams& params);
