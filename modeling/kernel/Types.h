#pragma once
// Value types shared by the kernel layer's interface.
#include <array>

namespace kern {

struct Pt {
  double x = 0, y = 0, z = 0;
  friend bool operator==(const Pt&, const Pt&) = default;
};

// Rendering colour, each component within 0..1.
struct Rgb {
  double r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Affine map of model space: a 3x3 linear part and a translation; a point p
// maps to m * p + t.
struct Xform {
  std::array<std::array<double, 3>, 3> m{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  Pt t;
};

struct Box {
  Pt low, high;
  bool empty = true;
};

// What a top-level body stands for: a body of solids, sheets and wires, a free
// edge (kernel curve entities) or a free point.
enum class BodyKind { Body = 0, Edge = 1, Point = 2 };

enum class RefKind { None = 0, Face, Edge, Vertex, Wire, Shell, Lump };

}  // namespace kern
