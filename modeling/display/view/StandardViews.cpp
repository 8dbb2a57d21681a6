#include <array>
#include <cmath>

#include "display/view/View.h"

namespace {

struct Preset {
  Pt3D eye, alternateEye, up;
};

constexpr double kIsoX = 0.764351, kIsoY = -0.5124, kIsoZ = 0.391424;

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
    {{500 * kIsoX, 500 * kIsoY, 500 * kIsoZ}, {500 * kIsoX, 500 * kIsoY, 500 * kIsoZ}, {0, 0, 1}},
}};

// The preset of a view code, -1 for none.
int PresetOfCode(int code) {
  switch (code) {
    case 1: return 3;
    case 2: return 0;
    case 3: return 4;
    case 4: return 2;
    case 5: return 1;
    case 6: return 5;
    case 7: return 6;
    case 8: return 14;
    case 30: return 7;
    case 31: return 6;
    case 32: return 11;
    case 33: return 10;
    case 34: return 8;
    case 35: return 9;
    case 36: return 13;
    case 37: return 12;
    case 39: return 14;
    default: return -1;
  }
}

double Dot(const Pt3D& a, const Pt3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Pt3D Unit(Pt3D v) {
  const double length = std::sqrt(Dot(v, v));
  if (length == 0) return v;
  return {v.x / length, v.y / length, v.z / length};
}

// The up axis of a camera at eye looking at the origin: the given up made
// square to the viewing direction; one lying almost along it is replaced.
Pt3D UpAxis(const Pt3D& eye, const Pt3D& up) {
  const Pt3D f = Unit({-eye.x, -eye.y, -eye.z});
  Pt3D u = Unit(up);
  if (Dot(f, u) > 0.99) u = f.x > 0.99 ? Pt3D{0, 1, 0} : Pt3D{1, 0, 0};
  const double along = Dot(u, f);
  return Unit({u.x - along * f.x, u.y - along * f.y, u.z - along * f.z});
}

}  // namespace

bool ViewClass::SetStandardOrientation(int code, bool alternate) {
  const int preset = PresetOfCode(code);
  if (preset < 0) return false;
  RememberPlacement();
  const Preset& p = kPresets[static_cast<std::size_t>(preset)];
  eye = alternate ? p.alternateEye : p.eye;
  target = {0, 0, 0};
  up = UpAxis(eye, p.up);
  subType = static_cast<std::uint8_t>(code);
  return true;
}
