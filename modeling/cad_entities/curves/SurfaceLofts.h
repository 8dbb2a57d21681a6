#pragma once
// Lofted construction surfaces: from a ring of edges to a point (type 64)
// and through section curves or edges (type 25), each section with its
// weight and end flag.
#include <cstdint>

#include "base/zolList.h"

class ASurfClass;
class EntData;

// Texts of the refusals made before the kernel is asked.
constexpr std::uint32_t kLoftTooManyEdgesText = 6386;
constexpr std::uint32_t kLoftTooFewSectionsText = 6387;

// The edges named by the surface's ten stored ids (IntParams[1], IntParams[0],
// RealParams[2] .. [5], Options[0] .. [3], one per input in order), found
// on copies of the inputs' bodies, lofted to the surface's defining point 0;
// the edges' section has weight RealParams[0], the point's RealParams[1] and
// the direction law vec(cos(t),sin(t),0) over 0 .. 2 pi. Inputs whose edge
// is not found are skipped; more than ten inputs are refused with a report.
short LoftEdgesToPoint(ASurfClass* surface, zolList* inputs);

// One section per input that gives an edge (the first input's id
// RealParams[2], the others' RealParams[3]; curves give their own edge):
// weight RealParams[0] for the first, RealParams[1] for the last, 1 between;
// the end flag of the first section is set when Options[0] is 0, of the
// last when Options[1] is 0. Any number of sections; fewer than two are
// refused with a report.
short LoftCurveSections(zolList* inputs, ASurfClass* surface);

// The loft between the edges of two inputs with the settings above, tangent
// to the faces the edges bound (for a solid input the face named by its face
// id, RealParams[4] for the first input and RealParams[5] for the second, which
// it must hold). 0 without a report when an edge or that face is missing.
short LoftBetweenTwoEdges(EntData* first, EntData* second, ASurfClass* surface);

