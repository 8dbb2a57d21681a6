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
  // Set for the settings a user chose (the Mesh Parameters dialog): a
  // surface tolerance of 0 then sets no distance from the surface, and the
  // normal tolerance alone decides how finely curved faces are divided.
  // The display's own settings leave it clear, and a distance from the
  // body's size bounds them too.
  bool normalToleranceAlone = false;
};
