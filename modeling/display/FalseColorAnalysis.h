#pragma once
// False-colour analyses laid over the shaded faces of solids and kernel
// surfaces: the window's environment map, curvature colours and draft-angle
// colours, each blended with its own weight.
#include <vector>

class EntData;
class FaceListClass;
struct ShadeRecord;

// The analysis record of a solid or kernel surface; null for other kinds.
// The switches and weights the entity's display page set stand in for the
// stored ones.
ShadeRecord* AnalysisRecordOf(EntData* entity);

// The alphas that make each of n layers, drawn in order with "over"
// blending, contribute its weight (v[j] of the final colour; the weights
// are scaled down only when they add up to more than 1). Layers of weight
// 0 or less get alpha 0. Answers 0 (and reports) when n is below 1.
short LayerWeightsToAlphas(const double* v, double* a, int n);

// Sizes the record's buffers for the body's display vertices: both colour
// buffers zeroed (empty again: to be computed) and the values measured,
// whenever the vertex count differs from the one they were made for. False
// for other kinds or when memory ran out (the buffers are then dropped).
bool AllocFalseColorBuffers(int vertexCount, const FaceListClass& faces, EntData* entity);

// The colours of the plot dialogs: curvature of a kind (0 Gaussian, 1 mean,
// 2 maximum, 3 minimum) and draft angle against the z axis (degrees, 0 for
// a vertical face), mapped over low..high from blue to red; a range of low
// above high takes the values' own span, which is then given back. False
// when the body has no facets or memory ran out.
bool ComputeCurvatureColors(EntData* entity, int kind, double* low, double* high);
bool ComputeDraftColors(EntData* entity, double* low, double* high);

// Draws the switched-on layers of a solid or kernel surface in OpenGL over
// its shaded faces; answers the facets drawn (0 for other kinds).
int DrawFalseColorAnalysis(EntData* entity, short mode);
// The same for every listed entity in the analysis lighting; the facet
// total goes to total. Answers the number of entities drawn.
int DrawFalseColorList(const std::vector<EntData*>& list, int* total, short mode);
