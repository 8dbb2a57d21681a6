/*
 * Turns a solid's defining points into an outline and hands it to AcisSweepSlab.
 */
#include "cad_entities/solids/SlabBody.h"

#include <vector>

#include "acis/SlabBodies.h"
#include "cad_entities/solids/SolidClass.h"

short BuildSlabBody(SolidClass* solid) {
  if (!solid || !solid->Pts || solid->NumDefPts < 3) return 0;
  std::vector<Pt3D> outline(solid->Pts, solid->Pts + solid->NumDefPts);
  // The last point is overwritten, not followed by another: A, B, C, D becomes A, B, C, A.
  outline.back() = outline.front();
  Pt3D axis = solid->data.yDir;
  if (axis.Length() >= 1e-14) axis.Normalize();
  return AcisSweepSlab(solid, outline, axis, solid->data.params[0], solid->data.params[1]);
}
