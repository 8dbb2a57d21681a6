#pragma once
// Restored kernel bodies into document entities: new entities for imported
// bodies, and the bodies of a model's kernel block back to the entities that
// wait for them.
#include <vector>

#include "kernel/Body.h"

class EntData;

// Each converter appends what it makes to the current entity list and answers 1.
short KernelEntityToEntities(kern::BodyPtr body);
short BodyToSolidEntity(kern::BodyPtr body);
short FaceToSurfaceEntity(const kern::Ref& face, EntData* group);
short AppendEdgeAsCurve(const kern::Ref& edge);
// The curve entity that stands for an edge (a line, conic, B-spline or
// kernel curve), installed by the curve library; without it every edge
// becomes a kernel curve.
using EdgeCurveMaker = EntData* (*)(const kern::Ref& edge);
void SetEdgeCurveMaker(EdgeCurveMaker maker);
short AppendPointAsEntity(kern::Body* point);
short AppendVertexAsPoint(const kern::Ref& vertex);

// Binds each restored body to the waiting entity after start whose id (or
// the id it was read under) the body's tag names; untagged bodies go, in
// order, to the entities still waiting. Bodies that fit no entity are
// reported and deleted. Always 1.
short RebindRestoredBodies(EntData* start, std::vector<kern::BodyPtr>& restored);
// False when the body's tag names another entity.
bool RestoredBodyMatches(EntData* entity, const kern::Body* body);
int CountKernelBackedEntities(EntData* start);
void ClearRebindMarks(EntData* start);
// Entities that did not get their body are marked deleted.
void ReleaseUnmatchedBodies(EntData* start);
void UnbindKernelEntities(EntData* start);
// From the units of the data read last to inches.
void ScaleRestoredEntities(std::vector<kern::BodyPtr>& restored);
