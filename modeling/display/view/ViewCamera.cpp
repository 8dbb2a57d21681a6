#include "display/view/ViewCamera.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "base/IString.h"
#include "math/FinitePoint.h"

namespace {

constexpr double kNearlyAlong = 0.99;
constexpr double kSameDirection = 1e-6;
constexpr double kTrimetricX = 0.764351, kTrimetricY = -0.5124, kTrimetricZ = 0.391424;
// The name of a direction that is no standard view.
constexpr unsigned kOtherViewText = 6621;

struct Preset {
  Pt3D eye, alternateEye, up;
};

// Every preset looks at the model origin.
const std::array<Preset, 15> kPresets = {{
    {{0, -500, 0}, {-500, 0, 0}, {0, 0, 1}},
    {{0, 500, 0}, {500, 0, 0}, {0, 0, 1}},
    {{-500, 0, 0}, {0, -500, 0}, {0, 0, 1}},
    {{500, 0, 0}, {0, 500, 0}, {0, 0, 1}},
    {{0, 0, 500}, {0, 0, 500}, {0, 1, 0}},
    {{0, 0, -500}, {0, 0, -500}, {0, 1, 0}},
    {{500, -500, 500}, {-500, -500, 500}, {0, 0, 1}},
    {{500, 500, 500}, {-500, 500, 500}, {0, 0, 1}},
    {{-500, 500, 500}, {500, 500, 500}, {0, 0, 1}},
    {{-500, -500, 500}, {500, -500, 500}, {0, 0, 1}},
    {{500, -500, -500}, {-500, -500, -500}, {0, 0, 1}},
    {{500, 500, -500}, {-500, 500, -500}, {0, 0, 1}},
    {{-500, -500, -500}, {500, -500, -500}, {0, 0, 1}},
    {{-500, 500, -500}, {500, 500, -500}, {0, 0, 1}},
    {{500 * kTrimetricX, 500 * kTrimetricY, 500 * kTrimetricZ},
     {500 * kTrimetricX, 500 * kTrimetricY, 500 * kTrimetricZ},
     {0, 0, 1}},
}};

struct CodeRow {
  int code;
  int preset;
  unsigned nameId;
};

constexpr CodeRow kCodes[] = {
    {1, 3, 4013},   {2, 0, 566},    {3, 4, 565},    {4, 2, 4012},   {5, 1, 4014},   {6, 5, 2139},
    {7, 6, 567},    {8, 14, 568},   {30, 7, 4016},  {31, 6, 4015},  {32, 11, 4018}, {33, 10, 4017},
    {34, 8, 4020},  {35, 9, 4019},  {36, 13, 4021}, {37, 12, 4022}, {39, 14, 568},
};

const CodeRow* FindCode(int code) {
  for (const CodeRow& row : kCodes)
    if (row.code == code) return &row;
  return nullptr;
}

bool Same(const Pt3D& a, const Pt3D& b) {
  return std::fabs(a.x - b.x) <= kSameDirection && std::fabs(a.y - b.y) <= kSameDirection &&
         std::fabs(a.z - b.z) <= kSameDirection;
}

Pt3D Unit(const Pt3D& v) {
  const double length = v.Length();
  return length > 0 ? (1.0 / length) * v : v;
}

bool AimAtOrigin(ViewCamera& camera, int preset, bool alternate) {
  if (preset < 0 || preset >= static_cast<int>(kPresets.size())) return false;
  const Preset& p = kPresets[static_cast<std::size_t>(preset)];
  const Pt3D eye = alternate ? p.alternateEye : p.eye;
  camera.position = eye;
  if (!SetCameraFromDirection(camera, Pt3D{0, 0, 0}, p.up)) return false;
  camera.position = {0, 0, 0};
  return true;
}

}  // namespace

Pt3D ViewCamera::GetViewVector() const { return (-distance) * GetBackAxis(); }

Xform3D ViewCamera::ToMatrix() const {
  Xform3D m = Xform3D::FromColumns(GetRightAxis(), GetUpAxis(), GetBackAxis());
  m.m[3][0] = position.x;
  m.m[3][1] = position.y;
  m.m[3][2] = position.z;
  return m;
}

bool SetCameraFromDirection(ViewCamera& camera, const Pt3D& point, const Pt3D& up) {
  if (!IsFinitePoint(point) || !IsFinitePoint(up) || !IsFinitePoint(camera.position)) return false;
  const Pt3D d = point - camera.position;
  const double distance = d.Length();
  const double upLength = up.Length();
  if (!(distance > 0) || !(upLength > 0)) return false;
  const Pt3D f = (1.0 / distance) * d;
  Pt3D u = (1.0 / upLength) * up;
  // An up direction close to the line of sight, looking along it or against
  // it, leaves no sound right axis.
  if (std::fabs(Pt3DDot(f, u)) > kNearlyAlong) u = std::fabs(f.x) > kNearlyAlong ? Pt3D{0, 1, 0} : Pt3D{1, 0, 0};
  u = Unit(u - Pt3DDot(u, f) * f);
  const Pt3D right = Unit(Pt3DCross(f, u));
  const Pt3D back = (-1.0) * f;
  const Pt3D upAxis = Pt3DCross(back, right);
  const Pt3D columns[3] = {right, upAxis, back};
  for (int c = 0; c < 3; ++c) {
    camera.rotation[0][c] = columns[c].x;
    camera.rotation[1][c] = columns[c].y;
    camera.rotation[2][c] = columns[c].z;
  }
  camera.distance = distance;
  return true;
}

bool SetStandardView(ViewCamera& camera, int preset) { return AimAtOrigin(camera, preset, false); }
bool SetStandardViewAlt(ViewCamera& camera, int preset) { return AimAtOrigin(camera, preset, true); }

int StandardViewPreset(int code) {
  const CodeRow* row = FindCode(code);
  return row ? row->preset : -1;
}

unsigned StandardViewNameId(int code) {
  const CodeRow* row = FindCode(code);
  return row ? row->nameId : 0;
}

short ClassifyStandardView(const Pt3D& eye, const Pt3D& reference, const Pt3D& up, short& code, std::string* name) {
  const Pt3D v = Unit(eye - reference);
  const Pt3D u = Unit(up);
  code = -1;
  // Up is +z as given, or as a camera keeps it: made square to the line of
  // sight.
  const Pt3D z{0, 0, 1};
  const Pt3D zSquare = z - Pt3DDot(z, v) * v;
  const bool zUp = Same(u, z) || (zSquare.Length() > kSameDirection && Same(u, Unit(zSquare)));
  if (zUp) {
    struct Direction {
      Pt3D v;
      short code;
    };
    const double s = 1.0 / std::sqrt(3.0);
    const Direction table[] = {
        {{-1, 0, 0}, 4},   {{1, 0, 0}, 1},    {{0, -1, 0}, 2},   {{0, 1, 0}, 5},    {{s, -s, s}, 31},
        {{s, s, s}, 30},   {{s, -s, -s}, 33}, {{s, s, -s}, 32},  {{-s, -s, s}, 35}, {{-s, s, s}, 34},
        {{-s, s, -s}, 36}, {{-s, -s, -s}, 37}, {Unit({kTrimetricX, kTrimetricY, kTrimetricZ}), 39},
    };
    for (const Direction& d : table)
      if (Same(v, d.v)) {
        code = d.code;
        break;
      }
  } else if (Same(u, {0, 1, 0}) || Same(u, {0, -1, 0})) {
    if (Same(v, {0, 0, 1})) code = 3;
    if (Same(v, {0, 0, -1})) code = 6;
  } else {
    // Any other up: the axis views by their direction alone, coded as with
    // the z axis up.
    struct Direction {
      Pt3D v;
      short code;
    };
    const Direction table[] = {{{0, 0, 1}, 3}, {{0, 0, -1}, 6}, {{1, 0, 0}, 1},
                               {{-1, 0, 0}, 4}, {{0, -1, 0}, 2}, {{0, 1, 0}, 5}};
    for (const Direction& d : table)
      if (Same(v, d.v)) {
        code = d.code;
        break;
      }
  }
  if (name) {
    const LocalString text(code >= 0 ? StandardViewNameId(static_cast<int>(code)) : kOtherViewText);
    *name = text.c_str() ? text.c_str() : "";
  }
  return 1;
}

short GetStandardViewName(char* name, std::size_t size, unsigned char code) {
  const unsigned id = StandardViewNameId(code);
  if (id == 0 || !name || size == 0) return 0;
  const LocalString text(id);
  const char* s = text.c_str() ? text.c_str() : "";
  const std::size_t n = std::min(std::strlen(s), size - 1);
  std::memcpy(name, s, n);
  name[n] = '\0';
  return 1;
}
