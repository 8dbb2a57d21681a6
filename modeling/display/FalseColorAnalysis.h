#pragma once
// False-colour analyses laid over the shaded faces of solids and kernel
// surfaces: the window's environment map, curvature colours and draft-angle
// colours, each blended with its own weight.
#include <vector>

class EntData;
class FalseColorScale;
struct Pt3D;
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

// The buffers of the body as it is faceted now, made when missing; false
// without facets or memory.
bool PrepareFalseColorBuffers(EntData* entity);

// The value a curvature kind plots from a vertex's principal curvatures:
// 0 k1 x k2, 1 the mean, 2 k1, 3 k2; not a number for an unmeasured vertex
// or another kind.
double CurvatureOfKind(double k1, double k2, int kind);
// The draft angle in degrees of a surface normal against an axis: 90 facing
// along it, 0 on a wall parallel to it, -90 facing away. Not a number for a
// normal or axis of no length.
double DraftAngleOf(const Pt3D& normal, const Pt3D& axis);
// The axis drafts are measured against: the Z axis of the work plane.
Pt3D DraftAxis();
// The draft plot's range while none is stored: plus and minus one degree.
constexpr double kDraftDataLow = -1.0, kDraftDataHigh = 1.0;

// Widens low..high by the values of a curvature kind at the body's measured
// vertices (its buffers made first). False without facets or memory.
bool WidenCurvatureRange(EntData* entity, int kind, double* low, double* high);
// The vertex colours of the plots over low..high through the scale, which
// counts every vertex coloured. Unmeasured vertices stay grey; a kind
// outside 0 to 3 colours every vertex with the middle of the range. False
// without facets or memory.
bool ColourCurvature(EntData* entity, int kind, double low, double high, FalseColorScale& scale);
bool ColourDraft(EntData* entity, double low, double high, FalseColorScale& scale);

// The same without a dialog: a range of low above high becomes the data's
// span (curvature) or plus and minus one degree (draft, red at the low end),
// and is then given back.
bool ComputeCurvatureColors(EntData* entity, int kind, double* low, double* high);
bool ComputeDraftColors(EntData* entity, double* low, double* high);

// Draws the switched-on layers of a solid or kernel surface in OpenGL over
// its shaded faces; answers the facets drawn (0 for other kinds).
int DrawFalseColorAnalysis(EntData* entity, short mode);
// The same for every listed entity in the analysis lighting; the facet
// total goes to total. Answers the number of entities drawn.
int DrawFalseColorList(const std::vector<EntData*>& list, int* total, short mode);
