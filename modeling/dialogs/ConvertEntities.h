#pragma once
// The per-object conversions of Change Type: curves into lines, polylines,
// splines and vector splines; texts into lines, curves and polygons;
// dimensions and symbols into their parts. Each new object is added to the
// current list and recorded for undo in the group the caller opened; each
// operation answers non-zero when the object was converted.
#include <cstdint>
#include <vector>

class EntData;
class EntListClass;
class zolList;

// Whether the new objects go on the current layer (non-zero) or on their
// source's; set from the dialog before any run.
extern std::int16_t gConvertUseCurrentLayer;

// The kinds Change Type gathers as curves: the curve family of the menus.
constexpr int kConvertCurveFamily = 1;
bool IsConvertibleCurve(const EntData* entity);

// The steps every new object takes: the source's attributes, the layer
// rule, selected (when select is set), drawn, appended and recorded as
// created with the flags. False (the object deleted) when the list refuses
// it.
bool AddConvertedEntity(const EntData* source, EntData* made, bool select, int createFlags = 0);
// The layer rule alone.
void ApplyConvertLayer(const EntData* source, EntData* made);

std::int16_t ConvertEntityToLines(EntData* entity, short mode);
std::int16_t ExplodeLineToSegments(EntData* line);
std::int16_t DisplayPointsToLines(EntData* entity);
// The new polyline, added; null when the entity gives no point.
EntData* CurveToPolyline(EntData* entity);
std::int16_t ConvertEntityToSpline(EntData* entity, std::int16_t deleteFlag, short mode);
// Not added: mode 1 a B-spline through the display points, mode 2 a kernel
// curve of the curve's NURBS form. Null when none can be made.
EntData* CurveToSplineEntity(EntData* curve, short mode);
// A kernel curve on the line's own kernel edge; null without one.
EntData* LineToKernelCurve(EntData* line);
// Points along the curve and the tangent vectors there; false when the
// curve gives none.
bool CurveToPointsAndTangents(EntData* curve, std::vector<struct Pt3D>* points, std::vector<struct Pt3D>* tangents);
std::int16_t CurveToVectorSpline(EntData* curve, EntData** outMade);
std::int16_t ExplodeDimensionItems(EntData* dimension);
// The number of curves made from the text's outlines.
int TextToCurveEntities(EntData* text);
std::int16_t ConvertEntityToPolygons(EntData* entity);
// Mode 0 polygons, mode 1 lines; with a list the lines go there instead of
// the current entity list. 1, or 0 when memory for a contour ran out.
std::int16_t TextToPolylines(EntData* text, short mode, zolList* list);
std::int16_t ExplodeSymbolInstance(EntData* symbol);

// Asks before sources with links are deleted; true to go on.
bool ConfirmLinkedSources(const std::vector<EntData*>& list, std::int16_t deleteFlag);
void DeleteConvertedSource(EntData* entity, std::int16_t deleteFlag);
// The source gives its place to the new object: deletion and creation
// recorded, links moved over.
void ReplaceConvertedSource(EntData* source, EntData* made);
