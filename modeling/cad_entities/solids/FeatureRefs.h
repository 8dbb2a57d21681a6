#pragma once
// Picked edges and faces of solid features described by their shape
// (FeatureRef), taken from a source body and found again on it after a
// rebuild. SolidClass::EnsureFeatureRefs and SolidClass::RestoreFeatureRefs
// decide by the solid's subtype which source and which ids are concerned.
#include <vector>

#include "cad_entities/core/FeatureRef.h"

class EntData;

// False when the source has no such edge or face.
bool CaptureEdgeRef(EntData* source, int edgeId, FeatureRef* out);
bool CaptureFaceRef(EntData* source, int faceId, double u, double v, FeatureRef* out);
// The id of the edge or face of the source that the reference describes; 0
// when none. A face is searched for by its id, the nearest face, a face
// through the stored point, and the faces that fit the stored frame (ties
// broken by how few of the other references a face also fits).
int MatchEdgeRef(EntData* source, const FeatureRef& ref);
int MatchFaceRef(EntData* source, const FeatureRef& ref, const std::vector<FeatureRef>& others);

// The rebuild's names for the two steps on a solid: recording the references
// of its feature from its source after a rebuild, and resolving them into
// the feature's ids before one. True for other entities and when nothing is
// to be done.
bool FeatureRef_RecordFromBody(EntData* solid);
bool FeatureRef_ResolveInputs(EntData* solid);
