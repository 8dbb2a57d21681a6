#include "rurarivadev/zolRenderDecal.h"

#include <cmath>

#include "base/AsciiCase.h"

namespace {

constexpr zolRenderDecal::ModeTable kWrapModes = {{{1, "Shader", ""},
                                                   {2, "Planar", "arbitrary plane"},
                                                   {3, "Cylindrical", "cylindrical"},
                                                   {4, "Spherical", "spherical"},
                                                   {5, "Normal", "auto axis"}}};
// The mask and logo tables have three entries; the rest stay empty.
constexpr zolRenderDecal::ModeTable kMaskModes = {
    {{101, "Shader", ""}, {103, "Stencil", "wrapped mask"}, {104, "Factor", "plain"}, {0, "", ""}, {0, "", ""}}};
constexpr zolRenderDecal::ModeTable kLogoModes = {
    {{1001, "Shader", ""}, {1002, "Image", "wrapped image"}, {1003, "Color", "plain"}, {0, "", ""}, {0, "", ""}}};

// Stores a mode of the table; whether its shader was built.
bool StoreMode(const zolRenderDecal::ModeTable& table, std::int16_t code, bool force, std::int16_t* stored,
               bool* known) {
  const zolRenderDecal::ModeEntry* entry = zolRenderDecal::FindCode(table, code);
  *known = entry != nullptr;
  if (!entry) return false;
  if (code == *stored && !force) return true;
  *stored = code;
  // Entries that keep a shader of their own need none built; the others'
  // shaders come with the render library.
  return entry->shader[0] == '\0';
}

}  // namespace

const zolRenderDecal::ModeTable& zolRenderDecal::WrapModes() { return kWrapModes; }
const zolRenderDecal::ModeTable& zolRenderDecal::MaskModes() { return kMaskModes; }
const zolRenderDecal::ModeTable& zolRenderDecal::LogoModes() { return kLogoModes; }

bool zolRenderDecal::FindMode(const ModeTable& table, const std::string& name, std::int16_t* code) {
  if (name.empty()) return false;
  for (const ModeEntry& e : table) {
    if (e.name[0] == '\0' || !AsciiEqualNoCase(e.name, name)) continue;
    if (code) *code = e.code;
    return true;
  }
  return false;
}

const zolRenderDecal::ModeEntry* zolRenderDecal::FindCode(const ModeTable& table, std::int16_t code) {
  for (const ModeEntry& e : table)
    if (e.name[0] != '\0' && e.code == code) return &e;
  return nullptr;
}

bool zolRenderDecal::IsPlainFileName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

zolRenderDecal::zolRenderDecal() { Header.Kind = EntKind::kRenderDecal; }

bool zolRenderDecal::SetWrapMode(std::int16_t code, bool force) {
  bool known = false;
  return StoreMode(kWrapModes, code, force, &wrapMode, &known);
}

bool zolRenderDecal::SetMaskMode(std::int16_t code, bool force) {
  bool known = false;
  return StoreMode(kMaskModes, code, force, &maskMode, &known);
}

bool zolRenderDecal::SetLogoMode(std::int16_t code, bool force) {
  bool known = false;
  return StoreMode(kLogoModes, code, force, &logoMode, &known);
}

bool zolRenderDecal::SetStencilFile(const std::string& name) {
  if (!IsPlainFileName(name)) return false;
  maskMode = kMaskStencil;
  stencilFile = name;
  return true;
}

void zolRenderDecal::SetFactor(double value) {
  maskMode = kMaskFactor;
  factor = std::isfinite(value) ? std::fmin(1.0, std::fmax(0.0, value)) : factor;
}

bool zolRenderDecal::SetImageFile(const std::string& name) {
  if (!IsPlainFileName(name)) return false;
  logoMode = kLogoImage;
  imageFile = name;
  return true;
}

void zolRenderDecal::SetLogoColor(RGBColor color) {
  logoMode = kLogoColor;
  logoColor = color;
}

double zolRenderDecal::GetWrapRadius() const {
  if (NumDefPts < 2) return 1.0;
  Pt3D p0, p1;
  GetPts(&p0, 0);
  GetPts(&p1, 1);
  return std::sqrt((p1.x - p0.x) * (p1.x - p0.x) + (p1.y - p0.y) * (p1.y - p0.y) + (p1.z - p0.z) * (p1.z - p0.z));
}

bool zolRenderDecal::SetWrapRadius(double radius) {
  if (!(radius > kSmallest) || NumDefPts < 2) return false;
  Pt3D p0, p1;
  GetPts(&p0, 0);
  GetPts(&p1, 1);
  const double d = GetWrapRadius();
  // Two points in one place give no direction: point 1 goes along X.
  const Pt3D dir = d > 1e-12 ? Pt3D{(p1.x - p0.x) / d, (p1.y - p0.y) / d, (p1.z - p0.z) / d} : Pt3D{1, 0, 0};
  SetPts(1, Pt3D{p0.x + dir.x * radius, p0.y + dir.y * radius, p0.z + dir.z * radius});
  return true;
}
