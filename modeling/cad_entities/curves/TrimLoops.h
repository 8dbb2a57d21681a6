#pragma once
// Trimmed NURBS data of a face: its normalised record and its trimming loops
// as curve entities in the record's unit square (z = 0).
#include <memory>
#include <vector>

#include "cad_entities/curves/NurbData.h"
#include "cad_entities/surfaces/NurbSurfData.h"
#include "kernel/Body.h"

class EntData;

// The curve entities of one loop in loop order; the caller owns them.
using TrimLoop = std::vector<std::unique_ptr<EntData>>;

// Gap in the unit square up to which a loop is closed by a straight curve;
// a wider gap refuses the face.
constexpr double kTrimLoopGap = 0.007;

// Closes every gap between the end of a curve of the loop and the start of
// the next (the last curve's next is the first) with a straight curve, up
// to kTrimLoopGap; false, with the loop as it was, for a wider gap.
bool CloseTrimLoop(std::vector<NurbData>& loop);

// Twice the area the control polygons of the loop's curves enclose:
// positive when the loop runs counter-clockwise.
double TrimLoopTurning(const std::vector<NurbData>& loop);

// Fills the record with the face's normalised NURBS data; with trimLoops
// given, the face's loops mapped the way the record's net is: the holes
// first, running clockwise, the outer loop last, running counter-clockwise;
// with boundaryLoops given, the face's edges as curve entities, a list a
// loop, the outer loop first. 1, or 0 (nothing given back) when the face
// cannot be read or a loop has a gap wider than kTrimLoopGap.
short FaceToTrimmedNurbData(const kern::Ref& face, NurbSurfData& record, std::vector<TrimLoop>* boundaryLoops,
                            std::vector<TrimLoop>* trimLoops);

// The record of the first face of the entity's body (not normalised) and,
// for an edge id other than -1, the parameter curve of that edge of the
// face as a curve entity (x = u, y = v) in *curve, which the caller owns
// (null when the face holds no such edge). 1 when the record was read.
short SurfaceEdgeNurbData(EntData* entity, NurbSurfData& record, int edgeId, std::unique_ptr<EntData>* curve);
