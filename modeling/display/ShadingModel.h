#pragma once
// The lighting of the shaded pictures the program computes itself: one
// material, lit by the display lights (SetUpDisplayLights), and the colour
// ramp of the draft display.
#include <array>

#include "math/pt3d.h"

class EntData;

struct ShadingMaterial {
  int Kind = 1;
  double Ambient = 0.3;
  double Specular = 1.0;
  double Unused1 = 0.0, Unused2 = 0.5;
  double Roughness = 0.5;
  double DiffuseColor[3] = {1.0, 1.0, 1.0};
  double SpecularColor[3] = {1.0, 1.0, 1.0};
};

// The one material the lighting uses, made on first use.
ShadingMaterial& SharedShadingMaterial();
// The defaults with the colour (three values 0..1) as the diffuse colour.
void SetShadingMaterial(const double color[3]);
// The defaults with the entity's colour; black becomes grey 0.5.
void SetMaterialFromEntity(const EntData* entity, ShadingMaterial* material);

// The lit colour of a point with unit normal seen along toViewer (a unit
// vector towards the viewer), in colour (0..1 each). A result of white is
// given as 0.9 grey, so that lit faces never wash out to the background.
void ShadePoint(const Pt3D& point, const Pt3D& normal, const Pt3D& toViewer, const double color[3], double out[3]);

// The display lights as the lighting needs them, looked up once for a
// picture: the colour, intensity and direction or place of each light that
// lights at all. Shading with it touches nothing shared, so that threads
// may shade at once.
class ShadingLights {
 public:
  // From the display lights set up last (SetUpDisplayLights).
  static ShadingLights FromDisplayLights();
  // As ShadePoint, with the defaults of the shared material.
  void Shade(const Pt3D& point, const Pt3D& normal, const Pt3D& toViewer, const double color[3],
             double out[3]) const;
  // The material colour as Shade lights it: each value passed through a
  // byte, as the picture stores it.
  static void ByteColor(const double color[3], double out[3]);
  // As Shade, with the colour passed through ByteColor already: for many
  // points of one colour.
  void ShadeByteColor(const Pt3D& point, const Pt3D& normal, const Pt3D& toViewer, const double byteColor[3],
                      double out[3]) const;

 private:
  enum class Kind { Ambient, Distant, Point };
  struct Light {
    Kind kind = Kind::Ambient;
    double colour[3] = {0, 0, 0};
    double intensity = 0;
    Pt3D towards;  // a distant light: the unit vector towards it
    Pt3D place;    // a point or spot light
  };
  std::array<Light, 32> lights_{};
  int count_ = 0;
};

// The draft ramp: red at 0 through green at 0.5 to blue at 1.
void DraftRampColor(double x, double out[3]);
