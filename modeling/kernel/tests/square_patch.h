#pragma once
// The flat patch the trimmed-face tests cut: size by size in the z = 0
// plane, u along x and v along y over [0, 1] each.
#include "kernel/NurbsSurface.h"

inline kern::NurbsSurface SquarePatch(double size) {
  kern::NurbsSurface s;
  s.uDegree = s.vDegree = 1;
  s.uCount = s.vCount = 2;
  s.poles = {kern::Pt{0, 0, 0}, kern::Pt{0, size, 0}, kern::Pt{size, 0, 0}, kern::Pt{size, size, 0}};
  s.uKnots = s.vKnots = {0, 0, 1, 1};
  return s;
}
