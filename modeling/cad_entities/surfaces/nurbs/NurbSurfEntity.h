#pragma once
// The surface working record from and to the entity-level NURBS record and
// surface entities, and the surface operations "Add Knot Surface" and
// "Elevate Surface", which make new entities of the same shape and never
// change their source.
#include <cstdint>

#include "cad_entities/core/ASurfTypes.h"
#include "cad_entities/surfaces/NurbSurfData.h"
#include "cad_entities/surfaces/nurbs/NurbRecords.h"

class EntData;

// The carried words of a surface's data: form and pole in u and in v.
struct NurbSurfWords {
  std::int16_t formU = 0, formV = 0, poleU = 0, poleV = 0;
};

// Degrees, counts, knots as they are (runs marked with 1e-3), point (i, j)
// from entry i x v count + j, its weight or 1. 0; 1 out of memory; 2 when
// the data's counts do not fit its arrays. The record changes only on 0.
int NURB_SurfRecFromData(const NurbSurfData& data, NurbSurfRec& out);
// The record of the first face of the entity's body (read from a converted
// copy) and its carried words; with an edge curve asked for, the parameter
// curve of the edge of that id on the face (x is u, y is v, runs marked
// with 1e-3). 1, or 0 (outputs unchanged) when the face, the edge or its
// curve cannot be read.
short NURB_SurfaceFromEntity(EntData* surface, int edgeId, NurbSurfRec& out, NurbCurveRec* edgeCurve,
                             NurbSurfWords* words);
// A new surface entity (kept only as its body) of the record's face. 1
// with it, or 0 with null when the record or the kernel fails.
short NURB_SurfaceEntityFromRec(const NurbSurfRec& record, const NurbSurfWords& words, EntData** out);
// Short knot vectors of imported data made full: runs marked (1e-3), a
// copy of each end knot added at both ends of u and v, counts stored; the
// arrays grow as they need. 1; 0 (data unchanged) when a vector is not in
// the short form for its count and degree or memory runs out.
short NURB_RestoreSurfDataEndKnots(NurbSurfData& data);

// "Add Knot Surface": t inserted once in direction 0 (u) or 1 (v) into a
// copy, a new entity made of it. 1 with the entity; the insertion's status
// (1 or 2) or 0 with null otherwise.
short NURB_AddKnotToSurfaceEntity(EntData* surface, int direction, double t, EntData** out);
// Knot lines at k/n of the domain in both directions (the middle for n of
// 0 or below) in a new entity; results as NURB_AddKnotToSurfaceEntity.
short NURB_AddUniformKnotsToSurfaceEntity(EntData* surface, int intervals, EntData** out);
// "Elevate Surface": both degrees raised by one into a new entity. 1 with
// it; -1 above degree 22; the elevation's status or 0 with null otherwise.
short NURB_ElevateSurfaceEntity(EntData* surface, EntData** out);
