#pragma once
// The NURBS records of kernel faces and of surface entities, read from
// converted copies: neither the face nor the entity's body is changed.
#include "cad_entities/surfaces/NurbSurfData.h"
#include "kernel/Body.h"

class EntData;

// Fills the record (when given) from the first face of the entity's body
// and writes its text dump to the path (when given and it opens; LF line
// ends). 1 when the face was read; 0 when it was not or both outputs are
// null.
short SurfaceEntityToNurbData(EntData* entity, NurbSurfData* record, const char* dumpPath);

// The face's record; with normalise set in the normalised form (planes
// enlarged), and *map (when given) where the surface's parameters land in
// the unit square. 1 or 0.
short FaceToNurbData(const kern::Ref& face, NurbSurfData& record, bool normalise, UnitSquareMap* map);
