#pragma once
// The analysis values of a body's display vertices: the two principal
// curvatures of the body's face at each vertex.
class EntData;
class FaceListClass;

// Fills values (two per vertex, the vertices of the face list's records in
// order, larger curvature in magnitude first) from the entity's body. A
// vertex is measured on the face its record names, or on the nearest face
// when no face has that id. Values that could not be evaluated are not numbers (NaN),
// so that an unmeasured vertex is never taken for a flat one.
// Answers the number of vertices measured; 0 without a body.
int ComputeVertexAnalysisValues(EntData* entity, const FaceListClass& faces, double* values, int vertexCount);
