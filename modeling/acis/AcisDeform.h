#pragma once
// Deformation of faces by pressure, point pulls and curve loads. This kernel
// has no deformable surfaces: every request is refused with a report and the
// bodies are left as they were.
#include <cstdint>

class EntData;
class zolList;

// Text shown when a deformation is refused.
constexpr std::uint32_t kDeformUnavailableText = 6301;

// 0: the target keeps its body; the refusal is reported.
short DeformEntityFace(EntData* source, EntData* target, zolList* loads, short flag);
// 0: deformable surfaces cannot be started.
short InitDeformableModeling();
// 0: nothing is refined; the refusal is reported for an entity with a body.
short RefineSurfaceEntity(EntData* entity, short level, double u, double v);
// Faces of this kernel are always bounded by their edges: nothing to trim.
// 0 without a body, else 1.
short TrimEntityBodyFaces(EntData* entity);
