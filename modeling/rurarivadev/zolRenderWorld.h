#pragma once
// A render world as a scene record: camera, projection, the primitives with
// their material and switches, the lights, background, foreground,
// environment and output. This system has no renderer yet: the world keeps
// what it is given, refuses what a renderer could not use, and its render
// answers 0.
#include <cstdint>
#include <string>
#include <vector>

#include "math/dpt3d.h"
#include "math/pt3d.h"

class IniFile;
class RenderParams;
class zolRenderMaterial;
class zolShaderInfo;

namespace RenderMode {
constexpr std::int32_t kPreviewNoShadowsNoAA = 1;  // RENMODE_PREVIEW_NOSH_NOAA
constexpr std::int32_t kRaytraceNoShadowsAA = 5;   // RENMODE_RAYTRACE_NOSH_AA
constexpr std::int32_t kIIRRaytraceShadows = 10;   // RENMODE_IIR_RAYTRACE_SH
}  // namespace RenderMode

constexpr std::int16_t kProjectionPerspective = 1;
constexpr std::int16_t kProjectionOrthographic = 2;
constexpr std::int16_t kRenderOutputBitmap = 19;  // the kit's bitmap driver
constexpr int kRenderOutputPathSize = 256;        // 255 characters

// The four switches every primitive carries.
struct RenderSwitches {
  std::int16_t shadowCast = 1;
  std::int16_t shadowReceive = 1;
  std::int16_t doubleSided = 0;
  std::int16_t backdrop = 0;
};

struct RenderPrimitive {
  enum class Kind { Sphere, Cone, Cylinder, Disk, Box };
  Kind kind = Kind::Sphere;
  Pt3D first;          // centre, first end, disk centre or box corner
  Pt3D second;         // second end; disk normal; box sizes
  double radius = 0;   // sphere, cylinder, first end of a cone, disk
  double radius2 = 0;  // second end of a cone
  zolRenderMaterial* material = nullptr;
  RenderSwitches switches;
};

struct RenderLight {
  std::string type;  // prototype: "distant", "ambient" or a light section's "Type"
  std::string name;
  double intensity = 1;
  double colour[3] = {1, 1, 1};
  Pt3D location;
  Pt3D to;
  std::int16_t flag = 0;
};

// The settings that render presets give (the preview fixes them).
struct RenderWorldSettings {
  std::int32_t maxReflections = 0;
  double sampleCutoff = 0;
  std::int16_t transparentShadows = 0;
  std::int16_t autoClip = 0;
};

class zolRenderWorld {
 public:
  zolRenderWorld();
  ~zolRenderWorld();
  zolRenderWorld(const zolRenderWorld&) = delete;
  zolRenderWorld& operator=(const zolRenderWorld&) = delete;

  // Refuses (0) points that are not finite, an eye on the reference point
  // and an up vector that is zero or along the view.
  std::int16_t SetViewCamera(const DPt3D& eye, const DPt3D& reference, const DPt3D& up);
  void GetViewCamera(DPt3D* eye, DPt3D* reference, DPt3D* up) const;
  // 1 perspective, 2 orthographic; any other kind is refused (0).
  std::int16_t SetProjection(std::int16_t kind);
  std::int16_t GetProjection() const { return projection_; }
  // A size of 0 or less is refused (0).
  std::int16_t SetOrthoFieldOfView(double size);
  double GetOrthoFieldOfView() const { return orthoSize_; }
  // An angle in degrees of 0 or less is ignored.
  void SetPerspFieldOfView(double angle);
  double GetPerspFieldOfView() const { return perspAngle_; }

  // 1 when the primitive was added; radii and points must be finite, radii
  // above 0 (a cone's second radius may be 0). Cones close each end whose
  // radius is above 0 with a disk, cylinders both ends. A box's negative
  // size moves its corner along that axis.
  std::int16_t AddSphere(const Pt3D& centre, double radius, zolRenderMaterial* material, const RenderSwitches& s);
  std::int16_t AddCone(const Pt3D& end1, double radius1, const Pt3D& end2, double radius2, zolRenderMaterial* material,
                       const RenderSwitches& s);
  std::int16_t AddCylinder(const Pt3D& end1, const Pt3D& end2, double radius, zolRenderMaterial* material,
                           const RenderSwitches& s);
  std::int16_t AddBox(const Pt3D& corner, double sizeX, double sizeY, double sizeZ, zolRenderMaterial* material,
                      const RenderSwitches& s);
  const std::vector<RenderPrimitive>& Primitives() const { return primitives_; }

  std::int16_t AddDistantLight(double intensity, const double colour[3], const Pt3D& location, const Pt3D& to,
                               std::int16_t flag = 0);
  std::int16_t AddAmbientLight(double intensity, const double colour[3], std::int16_t flag = 0);
  // With reset the lights go first; then each entry of the section names a
  // light section whose "Type" (63 characters at most) makes one light.
  // The number of lights added.
  int LoadLights(const IniFile& ini, const char* section, std::int16_t reset);
  void ResetLights() { lights_.clear(); }
  const std::vector<RenderLight>& Lights() const { return lights_; }

  // Null is refused (0).
  std::int16_t SetForeground(const zolShaderInfo* shader);
  std::int16_t SetBackground(const zolShaderInfo* shader);
  std::int16_t SetEnvironment(const RenderParams* settings, const zolShaderInfo* background);
  const zolShaderInfo* GetForeground() const { return foreground_; }
  const zolShaderInfo* GetBackground() const { return background_; }
  const RenderParams* GetEnvironment() const { return environment_; }

  // A path of more than 255 characters is refused (0), never cut.
  std::int16_t SetOutputFileName(const char* path);
  const std::string& GetOutputFileName() const { return outputFile_; }
  // 12, 19 to 23, 28 and 29 are stored; other types are refused (0).
  std::int16_t SetOutputFileType(std::int16_t type);
  std::int16_t GetOutputFileType() const { return outputType_; }
  // Answers 0: there is no renderer; logged once per run.
  std::int16_t RenderToFile();

  std::int32_t RenderModeCode = RenderMode::kPreviewNoShadowsNoAA;
  std::int32_t OutputWidth = 64;
  std::int32_t OutputHeight = 64;
  RenderWorldSettings Settings;

 private:
  std::int16_t AddPrimitive(const RenderPrimitive& primitive);

  DPt3D eye_{10, 10, 10};
  DPt3D reference_{0, 0, 0};
  DPt3D up_{0, 0, 1};
  std::int16_t projection_ = kProjectionPerspective;
  double orthoSize_ = 12.0;
  double perspAngle_ = 65.0;
  std::vector<RenderPrimitive> primitives_;
  std::vector<RenderLight> lights_;
  const zolShaderInfo* foreground_ = nullptr;
  const zolShaderInfo* background_ = nullptr;
  const RenderParams* environment_ = nullptr;
  std::string outputFile_;
  std::int16_t outputType_ = kRenderOutputBitmap;
};
