#pragma once
// A point in the coordinate plane an outline is projected onto.
struct PlanePoint {
  double u = 0;
  double v = 0;
};
