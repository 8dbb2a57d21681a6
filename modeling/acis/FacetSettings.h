#pragma once
// The settings of one faceting request.

struct FacetSettings {
  double gridAspectRatio = 0;
  // Largest distance of a facet from its surface; 0 and -1 keep the kernel's meaning.
  double surfaceTolerance = 0;
  // Largest angle between neighbouring facet normals, in degrees.
  double normalTolerance = 0;
  // Longest facet edge; 0 sets none.
  double maxEdgeLength = 0;
  // Carried with the request; faceting does not read it.
  double extra = 0;
};
