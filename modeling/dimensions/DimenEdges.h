#pragma once
// The solid edges a dimension measures, found again after their solid was
// rebuilt with new ids: by the shape recorded with each, else by the faces
// the recorded edge had.
class DimenClass;
class EntData;

// The first and second entities the dimension measures (null where none).
void FindMeasuredCurves(const DimenClass* dimension, EntData** first, EntData** second);
// Puts the current ids of the measured edges into the dimension.
void ReattachEdges(DimenClass* dimension);
// Records the shape and faces of each measured edge.
void StoreEdgeRefs(DimenClass* dimension);
