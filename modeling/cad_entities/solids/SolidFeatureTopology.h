#pragma once
// The edges and faces that a solid's own operation created: the ids of the
// solid that its first input, when that is a solid, does not have.
#include <cstdint>
#include <vector>

class EntData;

// Rebuild idsA (edges) and idsB (faces) from scratch, in the order of the
// solid's own ids; a non-solid keeps nothing.
void RecordFeatureEdges(EntData* solid);
void RecordFeatureFaces(EntData* solid);
// Appends the face ids the solid created: all of its body's when it has no
// source, the deformed face of a deform, else those its first source lacks.
// Answers 1.
short CollectNewFaceIds(EntData* solid, std::vector<std::int32_t>& out);
