/*
 * Every call returns the same static array, so callers share its contents.
 */
#include "math/ScratchPoints.h"

Pt3D* MathScratchPoints() {
  static Pt3D points[kScratchPointCount];
  return points;
}
