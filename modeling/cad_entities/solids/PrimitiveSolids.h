#pragma once
// The primitive solids. Each class only constructs: it fills the subtype,
// defining points, frame and sizes for one construction mode and rebuilds.
// Everything a primitive does afterwards is SolidClass behaviour chosen by
// the subtype, so a saved and loaded primitive is a plain SolidClass.
//
// Subtypes by mode (0, 1, 2): sphere 100-102, slab 110, block 120-122,
// pyramid 130-132, prism 135-137, cylinder 140-142, torus 150-152, cone
// 160-162, ellipsoid 163-165. Mode 2 constructors take two base corners, a
// height and the base frame; their third point is p1 + height along the
// frame's normal.
#include <cstdint>

#include "cad_entities/solids/AssemblyClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "math/pt3d.h"

namespace primitive_subtypes {
constexpr std::uint8_t kSphere = 100, kSlab = 110, kBlock = 120, kPyramid = 130, kPrism = 135, kCylinder = 140,
                       kTorus = 150, kCone = 160, kEllipsoid = 163, kAssembly = 45;
}  // namespace primitive_subtypes

// The construction mode 0, 1 or 2 of a primitive subtype; -1 for others.
int PrimitiveMode(int subtype);
// The first subtype (mode 0) of the primitive family of the subtype; -1 for
// others.
int PrimitiveFamily(int subtype);

class SphereClass : public SolidClass {
 public:
  SphereClass();
  explicit SphereClass(std::uint8_t subtype);
  SphereClass(Pt3D centre, double radius);            // 100
  SphereClass(Pt3D centre, Pt3D toSurface);           // 101: c, c + v
  // 102: opposite corners of the rectangle the sphere rests on.
  struct OnRectangle {};
  SphereClass(Pt3D cornerA, Pt3D cornerB, OnRectangle);

  // False for a solid that is no sphere.
  static bool GetCenterAndRadius(const SolidClass* solid, Pt3D* centre, double* radius);
  Pt3D GetCenter() const;
  double GetRadius() const;
  double GetDiameter() const { return 2 * GetRadius(); }
};

class SlabClass : public SolidClass {
 public:
  SlabClass();
  // The outline is closed when its ends are more than 0.001 apart; fewer
  // than three points or no plane normal give a slab without points and
  // without body.
  SlabClass(int count, const Pt3D* outline, double thickness, double angle);
};

class BlockClass : public SolidClass {
 public:
  explicit BlockClass(std::uint8_t subtype);
  BlockClass(const Pt3D* p0, double length, double width, double height);                       // 120
  BlockClass(const Pt3D* p0, const Pt3D* p1, double length, double width);                      // 121
  BlockClass(const Pt3D* p0, const Pt3D* p1, double height, const Pt3D* xdir, const Pt3D* ydir);  // 122
};

class PyramidClass : public SolidClass {
 public:
  PyramidClass();
  explicit PyramidClass(std::uint8_t subtype);
  PyramidClass(Pt3D centre, double radius, double height, std::int16_t sides);        // 130
  PyramidClass(const Pt3D* p0, const Pt3D* p1, double radius, std::int16_t sides);  // 131
  PyramidClass(const Pt3D* p0, const Pt3D* p1, double height, const Pt3D* xdir, const Pt3D* ydir,
               std::int16_t sides);  // 132
};

class PrismClass : public SolidClass {
 public:
  PrismClass();
  explicit PrismClass(std::uint8_t subtype);
  PrismClass(Pt3D centre, double radius, double radius2, double height, std::int16_t sides);       // 135
  PrismClass(const Pt3D* p0, const Pt3D* p1, double radius, double radius2, std::int16_t sides);  // 136
  PrismClass(const Pt3D* p0, const Pt3D* p1, double height, const Pt3D* xdir, const Pt3D* ydir,
             std::int16_t sides);  // 137
};

class CylinderClass : public SolidClass {
 public:
  CylinderClass();
  explicit CylinderClass(std::uint8_t subtype);
  CylinderClass(Pt3D centre, double radius, double topRadius, double height);                    // 140
  CylinderClass(const Pt3D* p0, const Pt3D* p1, double radius, double topRadius);                // 141
  CylinderClass(const Pt3D* p0, const Pt3D* p1, double height, const Pt3D* xdir, const Pt3D* ydir);  // 142

  double GetRadius() const { return data.params[0]; }
  double GetRatio() const { return data.params[1]; }
  double GetMinorRadius() const { return data.params[1] * data.params[0]; }
  Pt3D GetBaseCenter() const;
  Pt3D GetTopCenter() const;
};

class TorusClass : public SolidClass {
 public:
  TorusClass();
  explicit TorusClass(std::uint8_t subtype);
  TorusClass(Pt3D centre, double major, double minor);  // 150
  TorusClass(Pt3D centre, Pt3D toMajorCircle);          // 151: c, c + v
  TorusClass(const Pt3D* p0, const Pt3D* p1, double height, const Pt3D* xdir, const Pt3D* ydir);  // 152

  double GetMajorRadius() const { return data.params[0]; }
  double GetMinorRadius() const { return data.params[1]; }
  Pt3D GetCenter() const;
  Pt3D GetNormal() const;
  bool GetCenterAndRadii(Pt3D* centre, double* major, double* minor) const;
};

class ConeClass : public SolidClass {
 public:
  ConeClass();
  explicit ConeClass(std::uint8_t subtype);
  ConeClass(Pt3D centre, double radius, double height);                                      // 160
  ConeClass(const Pt3D* p0, const Pt3D* apex, double radius);                                // 161
  ConeClass(const Pt3D* p0, const Pt3D* p1, double height, const Pt3D* xdir, const Pt3D* ydir);  // 162

  double GetBaseRadius() const { return data.params[0]; }
  double GetRatio() const { return data.params[1]; }
  double GetBaseMinorRadius() const { return data.params[1] * data.params[0]; }
  double GetTopRadius() const { return data.params[2]; }
  double GetTopMinorRadius() const { return data.params[1] * data.params[2]; }
  Pt3D GetBaseCenter() const;
  Pt3D GetTopCenter() const;
};

class EllipsoidClass : public SolidClass {
 public:
  EllipsoidClass();
  explicit EllipsoidClass(std::uint8_t subtype);
  EllipsoidClass(Pt3D centre, double a, double b, double c);  // 163: radii not above 0 become 1
  // 164: the semi-axis vector comes first, then the centre.
  EllipsoidClass(Pt3D axis, Pt3D centre, double b, double c);
  // 165: base corners and the height point; axes, when given, are the frame.
  EllipsoidClass(Pt3D p0, Pt3D p1, Pt3D p2, const Pt3D* axes);

  Pt3D GetCenter() const;
  // The frame of a subtype-164 ellipsoid from its two points and the work
  // plane; false with fewer than two points.
  static bool ComputeAxes(const SolidClass* solid, Pt3D* x, Pt3D* y, Pt3D* z);
  static bool UpdateAxes(SolidClass* solid);
};

// Construction-only classes without geometry of their own.
class BlendSolidClass : public SolidClass {};
class ShellSolidClass : public SolidClass {};
class TaperSolidClass : public SolidClass {};

// Shared readers of the primitive geometry (also used by the parameter
// functions and the rebuild).
namespace primitive_geometry {
// The frame normal xDir x yDir (not normalised).
Pt3D Normal(const SolidClass* solid);
// The vector scaled to the length; a vector without direction gives
// (0, 0, length).
Pt3D WithLength(Pt3D v, double length);
// The vector scaled to the length; a vector without direction is unchanged.
Pt3D ScaleTo(const Pt3D& v, double length);
Pt3D Mid(const Pt3D& a, const Pt3D& b);
// Distance of m from the line through a along d.
double LineDistance(const Pt3D& m, const Pt3D& a, const Pt3D& d);
// Defining point i, or the origin when the solid has fewer.
Pt3D Point(const SolidClass* solid, int i);
// Where an ellipsoid's body is centred (any solid of its subtypes).
Pt3D EllipsoidCenter(const SolidClass* solid);
}  // namespace primitive_geometry
