#include "rurarivadev/zolRenderWorld.h"

#include <cmath>
#include <string>
#include <vector>

#include "base/IniFile.h"
#include "base/TextCopy.h"
#include "base/msglog.h"

namespace {

bool Finite(double v) { return std::isfinite(v); }
bool Finite(const Pt3D& p) { return Finite(p.x) && Finite(p.y) && Finite(p.z); }
bool Finite(const DPt3D& p) { return Finite(p.x) && Finite(p.y) && Finite(p.z); }

Pt3D Minus(const Pt3D& a, const Pt3D& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

double Length(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }

constexpr double kTiny = 1e-14;

}  // namespace

zolRenderWorld::zolRenderWorld() = default;
zolRenderWorld::~zolRenderWorld() = default;

std::int16_t zolRenderWorld::SetViewCamera(const DPt3D& eye, const DPt3D& reference, const DPt3D& up) {
  if (!Finite(eye) || !Finite(reference) || !Finite(up)) return 0;
  const double vx = double(reference.x) - eye.x, vy = double(reference.y) - eye.y, vz = double(reference.z) - eye.z;
  const double view = Length(vx, vy, vz);
  const double upLength = Length(up.x, up.y, up.z);
  if (view < kTiny || upLength < kTiny) return 0;
  // The up vector must leave the view direction to fix the picture's roll.
  const double cx = vy * up.z - vz * up.y, cy = vz * up.x - vx * up.z, cz = vx * up.y - vy * up.x;
  if (Length(cx, cy, cz) < 1e-9 * view * upLength) return 0;
  eye_ = eye;
  reference_ = reference;
  up_ = up;
  return 1;
}

void zolRenderWorld::GetViewCamera(DPt3D* eye, DPt3D* reference, DPt3D* up) const {
  if (eye) *eye = eye_;
  if (reference) *reference = reference_;
  if (up) *up = up_;
}

std::int16_t zolRenderWorld::SetProjection(std::int16_t kind) {
  if (kind != kProjectionPerspective && kind != kProjectionOrthographic) return 0;
  projection_ = kind;
  return 1;
}

std::int16_t zolRenderWorld::SetOrthoFieldOfView(double size) {
  if (!(size > 0) || !Finite(size)) return 0;
  orthoSize_ = size;
  return 1;
}

void zolRenderWorld::SetPerspFieldOfView(double angle) {
  if (angle > 0 && Finite(angle)) perspAngle_ = angle;
}

std::int16_t zolRenderWorld::AddPrimitive(const RenderPrimitive& primitive) {
  primitives_.push_back(primitive);
  return 1;
}

std::int16_t zolRenderWorld::AddSphere(const Pt3D& centre, double radius, zolRenderMaterial* material,
                                       const RenderSwitches& s) {
  if (!Finite(centre) || !Finite(radius) || !(radius > 0)) return 0;
  RenderPrimitive sphere{RenderPrimitive::Kind::Sphere, centre, {}, radius, 0, material, s};
  return AddPrimitive(sphere);
}

std::int16_t zolRenderWorld::AddCone(const Pt3D& end1, double radius1, const Pt3D& end2, double radius2,
                                     zolRenderMaterial* material, const RenderSwitches& s) {
  if (!Finite(end1) || !Finite(end2) || !Finite(radius1) || !Finite(radius2)) return 0;
  const Pt3D axis = Minus(end1, end2);
  if (axis.Length() < kTiny || radius1 < 0 || radius2 < 0 || !(radius1 > 0 || radius2 > 0)) return 0;
  const Pt3D normal = axis.Normalized();
  if (!AddPrimitive({RenderPrimitive::Kind::Cone, end1, end2, radius1, radius2, material, s})) return 0;
  if (radius1 > 0) AddPrimitive({RenderPrimitive::Kind::Disk, end1, normal, radius1, 0, material, s});
  if (radius2 > 0) AddPrimitive({RenderPrimitive::Kind::Disk, end2, normal.Negated(), radius2, 0, material, s});
  return 1;
}

std::int16_t zolRenderWorld::AddCylinder(const Pt3D& end1, const Pt3D& end2, double radius, zolRenderMaterial* material,
                                         const RenderSwitches& s) {
  if (!Finite(end1) || !Finite(end2) || !Finite(radius) || !(radius > 0)) return 0;
  const Pt3D axis = Minus(end1, end2);
  if (axis.Length() < kTiny) return 0;
  const Pt3D normal = axis.Normalized();
  if (!AddPrimitive({RenderPrimitive::Kind::Cylinder, end1, end2, radius, radius, material, s})) return 0;
  AddPrimitive({RenderPrimitive::Kind::Disk, end1, normal, radius, 0, material, s});
  AddPrimitive({RenderPrimitive::Kind::Disk, end2, normal.Negated(), radius, 0, material, s});
  return 1;
}

std::int16_t zolRenderWorld::AddBox(const Pt3D& corner, double sizeX, double sizeY, double sizeZ,
                                    zolRenderMaterial* material, const RenderSwitches& s) {
  if (!Finite(corner) || !Finite(sizeX) || !Finite(sizeY) || !Finite(sizeZ)) return 0;
  if (sizeX == 0 || sizeY == 0 || sizeZ == 0) return 0;
  Pt3D start = corner;
  if (sizeX < 0) start.x += sizeX;
  if (sizeY < 0) start.y += sizeY;
  if (sizeZ < 0) start.z += sizeZ;
  const Pt3D sizes{std::fabs(sizeX), std::fabs(sizeY), std::fabs(sizeZ)};
  return AddPrimitive({RenderPrimitive::Kind::Box, start, sizes, 0, 0, material, s});
}

std::int16_t zolRenderWorld::AddDistantLight(double intensity, const double colour[3], const Pt3D& location,
                                             const Pt3D& to, std::int16_t flag) {
  if (!colour || !Finite(intensity) || !Finite(location) || !Finite(to)) return 0;
  if (Minus(location, to).Length() < kTiny) return 0;
  RenderLight light{"distant", "", intensity, {colour[0], colour[1], colour[2]}, location, to, flag};
  lights_.push_back(light);
  return 1;
}

std::int16_t zolRenderWorld::AddAmbientLight(double intensity, const double colour[3], std::int16_t flag) {
  if (!colour || !Finite(intensity)) return 0;
  RenderLight light{"ambient", "", intensity, {colour[0], colour[1], colour[2]}, {}, {}, flag};
  lights_.push_back(light);
  return 1;
}

int zolRenderWorld::LoadLights(const IniFile& ini, const char* section, std::int16_t reset) {
  if (reset) ResetLights();
  if (!section) return 0;
  std::vector<std::string> entries;
  ini.GetSectionEntries(section, entries);
  int added = 0;
  for (const std::string& entry : entries) {
    const std::string type = CutText(ini.GetString(entry.c_str(), "Type"), 63);
    if (type.empty()) continue;
    RenderLight light;
    light.type = type;
    light.name = CutText(ini.GetString(section, entry.c_str()), 31);
    lights_.push_back(light);
    ++added;
  }
  return added;
}

std::int16_t zolRenderWorld::SetForeground(const zolShaderInfo* shader) {
  if (!shader) return 0;
  foreground_ = shader;
  return 1;
}

std::int16_t zolRenderWorld::SetBackground(const zolShaderInfo* shader) {
  if (!shader) return 0;
  background_ = shader;
  return 1;
}

std::int16_t zolRenderWorld::SetEnvironment(const RenderParams* settings, const zolShaderInfo* background) {
  if (!settings) return 0;
  environment_ = settings;
  if (background) background_ = background;
  return 1;
}

std::int16_t zolRenderWorld::SetOutputFileName(const char* path) {
  const std::string text = path ? path : "";
  if (text.size() >= static_cast<std::size_t>(kRenderOutputPathSize)) return 0;
  outputFile_ = text;
  return 1;
}

std::int16_t zolRenderWorld::SetOutputFileType(std::int16_t type) {
  const bool known = type == 12 || (type >= 19 && type <= 23) || type == 28 || type == 29;
  if (!known) return 0;
  outputType_ = type;
  return 1;
}

std::int16_t zolRenderWorld::RenderToFile() {
  static bool told = false;
  if (!told) {
    told = true;
    MSGLOG_Info("Rendering to a file is not available: this system has no renderer.", __FILE__, __LINE__);
  }
  return 0;
}
