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

// Twice the area the control polygons of the loop's curves enclose:
// positive when the loop runs counter-clockwise.
double TrimLoopTurning(const std::vector<NurbData>& loop);

// Fills the record with the face's normalised NURBS data and, when loops is
// given, the face's loops mapped the way the record's net is: the holes
// first, running clockwise, the outer loop last, running counter-clockwise.
// 1, or 0 (nothing given back) when the face cannot be read or a loop has a
// gap wider than kTrimLoopGap.
short FaceToTrimmedNurbData(const kern::Ref& face, NurbSurfData& record, std::vector<TrimLoop>* loops);
