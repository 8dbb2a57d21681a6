#pragma once
// Light entities as the OpenGL light set-up reads them, and the set-up itself.
#include <cstdint>
#include <vector>

#include "cad_entities/core/EntList.h"
#include "cad_entities/core/Pen.h"
#include "math/gl/GLState.h"
#include "math/pt3d.h"

constexpr short kEntKindLight = EntKind::kLight;

class LightClass : public EntData {
 public:
  enum Subtype : std::uint8_t { kDistant = 0, kPoint = 1, kSpot = 2, kAmbient = 4, kLine = 5, kArea = 6 };

  LightClass() { Header.SetKind(kEntKindLight); }

  std::uint8_t subtype = kDistant;
  double intensity = 1.0;
  short attenuation = 1;
  double coneAngle = 45.0;  // degrees
  double exponent = 0.0;
  Pt3D areaDirection{0, 0, -1};
  Pen pen;
  // Position first; a line light's other end last; an area light's corners at 0 and 2.
  std::vector<Pt3D> points;
  Pt3D targetPoint;
  bool shown = true;

  void GetColor(RGBColor* out) const;
  int GetNumDefPoints() const { return static_cast<int>(points.size()); }
  // An index out of range is reported and gives the origin.
  void GetPts(Pt3D* out, int index) const;
  // Unit direction from the position to the target point.
  void GetDirection(Pt3D* out) const;
  // The light as OpenGL takes it.
  GLLight ToGLLight() const;
};

// With on = 1: every GL light off, then one GL light for each shown light of
// the document, and a default ambient light when the document has none.
void SetupGLLights(short on);

// Adds the light to the pass's OpenGL lights (GL_AddLight).
short GL_AddLight(const LightClass* light);
