#pragma once
// Kernel surface entities made from loose sheet bodies.
#include <cstdint>
#include <memory>
#include <vector>

#include "cad_entities/core/ASurfTypes.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Body.h"

class EntData;

// One body-only surface (ASURF_BODY) per body, in order, each
// taking its body over, with IntParams[1] its index in the list and the
// display settings of the model (pen, layer, display level and, from a
// kernel surface, its silhouette mode, isolines and Reversed mark), rebuilt.
// The surfaces go to out and are in no entity list: the caller appends
// those it keeps and frees the rest. The bodies list is emptied. 1 when
// every body got a surface; 0 at the first that cannot be made (the ones
// made before stay in out).
short MakeSurfacesFromAcisEntities(const EntData* model, std::vector<kern::BodyPtr>& bodies,
                                   std::vector<std::unique_ptr<ASurfClass>>& out);

// Splitting a solid's or surface's body into its faces; the source is left
// unchanged. Faces the kernel cannot take out on their own are left out.
// The new surfaces are of ASURF_BODY with IntParams[1] the
// face's index in the source's kernel order, the colour the solid kept for
// the face, and the current layer (with onCurrentLayer) or the source's.
// They are appended to the current entity list, recorded for undo,
// selected and drawn. 0 without a body or when a surface cannot be made.
short ExplodeToSurfaceEntities(EntData* source, short onCurrentLayer);
// One sheet per face of the source's body, with fresh ids, appended to out;
// a solid of a four-face spline form gives its two sheets (see
// ExplodeSplineFourFaces). 0 without a body.
short ExplodeToSheets(EntData* source, std::vector<kern::BodyPtr>& out);
// The spline form of the body must have exactly four faces: its first and
// third faces, rebuilt from their NURBS data, are appended to out. 1 or 0.
short ExplodeSplineFourFaces(const kern::Body& body, std::vector<kern::BodyPtr>& out);
