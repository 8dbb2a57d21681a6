#pragma once
// The exact NURBS form of a circle or arc: rational quadratic spans of at
// most a quarter turn each.
class CircleClass;
struct NurbData;

// 1 with the record filled; 0 for a circle without a radius or sweep.
short CircleToNurbData(const CircleClass& circle, NurbData* out);
