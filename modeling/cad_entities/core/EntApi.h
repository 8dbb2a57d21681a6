#pragma once
// The entity-building interface: flat functions through which importers and
// outside callers build entities into a build list of their own, set their
// layers and attributes, and hand the whole list to the document in one step,
// so that a failed import leaves nothing of itself in the model.
//
// Every operation answers an EntApiStatus: 0 done, -1 refused or failed, 1
// (list operations) nothing to work on. Nothing is logged, recorded for undo
// or drawn. A constructor's last argument is its out entity, set (null on
// failure) whenever it is given; the caller owns what it receives.
#include <cstdint>

#include "cad_entities/core/Pen.h"
#include "math/pt3d.h"
#include "math/RGBColor.h"

class EntData;
class MeshClass;
class zolList;

using EntApiStatus = std::int32_t;

namespace EntApi {

constexpr EntApiStatus kDone = 0;
constexpr EntApiStatus kRefused = -1;
constexpr EntApiStatus kNothing = 1;

// Build list and hand-over.
EntApiStatus NewList(zolList** out);
EntApiStatus AddToList(zolList* list, EntData* entity);
// Appends every listed entity to the current entity list (views to the
// stored-view list when the window has one) and empties the build list. With
// the member test, an entity whose TagId has both 16-bit halves non-zero
// becomes a member; every TagId ends 0. -1 without a current entity list,
// leaving the build list as it was.
EntApiStatus AddToModel(zolList** list, std::int16_t showProgress, std::int16_t memberTest);
EntApiStatus DeleteList(zolList* list);
// Marks (Deleted 2) the symbol definitions of the list that have neither an
// instance nor a member.
EntApiStatus MarkUnusedSymbolDefs(zolList* list);

// Layers of the current layer table, named user layers only.
std::int16_t LayerIdByName(const char* name);
EntApiStatus FindLayer(const char* name, std::int16_t* outId);
EntApiStatus ShowLayer(const char* name, std::int16_t shown);
EntApiStatus LockLayer(const char* name, std::int16_t locked);
EntApiStatus SetLayerColorIndex(const char* name, std::uint8_t paletteIndex);
EntApiStatus SetCurrentLayer(const char* name);
// A layer that already exists keeps its states; 0 when the layer exists after.
EntApiStatus AddLayer(const char* name, std::int16_t shown, std::int16_t locked, std::uint8_t paletteIndex);
EntApiStatus AddLayerRGB(const char* name, std::int16_t shown, std::int16_t locked, RGBColor color);
EntApiStatus SetLayerPen(std::int16_t layerId, const Pen* pen);
EntApiStatus GetLayerPen(std::int16_t layerId, Pen* out);
EntApiStatus SetLayerPenByName(const char* name, const Pen* pen);
EntApiStatus GetLayerPenByName(const char* name, Pen* out);
// A symbol definition always goes to the symbol layer.
EntApiStatus SetLayerByName(EntData* entity, const char* name, std::int16_t create);
EntApiStatus SetLayerById(EntData* entity, std::int16_t layerId);
EntApiStatus GetLayerName(EntData* entity, char* buffer, std::int16_t length);

// Header and pen attributes.
EntApiStatus SetLocked(EntData* entity, std::uint8_t locked);
EntApiStatus GetLocked(EntData* entity, std::int16_t* out);
EntApiStatus ShowDefiningPoints(EntData* entity, std::int16_t on);
EntApiStatus GetShowDefiningPoints(EntData* entity, std::int16_t* out);
// The header's class flag byte, which the native file keeps.
EntApiStatus SetFlagByte(EntData* entity, std::uint8_t value);
EntApiStatus GetFlagByte(EntData* entity, std::uint8_t* out);
// Bit 0 of the pen's option byte.
EntApiStatus SetPenFlag(EntData* entity, std::int16_t on);
EntApiStatus GetPenFlag(EntData* entity, std::int16_t* out);
EntApiStatus SetColor(EntData* entity, RGBColor color);
EntApiStatus GetColor(EntData* entity, RGBColor* out);
// The pattern of the whole name, letter case ignored; a name the table
// lacks sets the solid pattern (0) and answers -1. Reading gives the name of
// the entity's pattern (-1 when its index is outside the table).
EntApiStatus SetLinePattern(EntData* entity, const char* name);
EntApiStatus GetLinePattern(EntData* entity, char* buffer, std::int16_t length);
EntApiStatus SetPenWeight(EntData* entity, double weight);
EntApiStatus SetPenWeightF(EntData* entity, float weight);
EntApiStatus GetPenWeight(EntData* entity, float* out);
EntApiStatus SetPenWidth(EntData* entity, double width);
EntApiStatus SetPenWidthF(EntData* entity, float width);
EntApiStatus GetPenWidth(EntData* entity, float* out);
EntApiStatus SetName(EntData* entity, const char* text);
EntApiStatus GetName(EntData* entity, char* buffer, std::int16_t length);

// Geometry: points of any entity.
EntApiStatus SetPoint(const Pt3D* position, EntData* entity);
EntApiStatus GetPoint(EntData* entity, Pt3D* out);
EntApiStatus SetEndPoints(const Pt3D* start, const Pt3D* end, EntData* entity);
EntApiStatus GetEndPoints(EntData* entity, Pt3D* start, Pt3D* end);
EntApiStatus SetPoints(const Pt3D* points, int count, EntData* entity);
EntApiStatus GetPoints(EntData* entity, Pt3D* firstPoint, int* count);

// Meshes.
// The four corners of a polygon-subtype entity (subtype 5): count is its
// number of defining points, and the corners are copied only when it is 4,
// the one case that answers 0. Other entities answer -1 and set nothing.
constexpr std::uint8_t kQuadSubtype = 5;
EntApiStatus GetQuad(EntData* entity, Pt3D* corners, int* count);
// One face of four corners, or a triangle when P4 lies on P1; refused when
// the corners give no normal.
EntApiStatus NewFace(const Pt3D* p1, const Pt3D* p2, const Pt3D* p3, const Pt3D* p4, EntData** out);
// A mesh that follows its profile (a curve or a polygon) along the vector.
EntApiStatus NewExtrudedMesh(EntData* profile, const Pt3D* vector, EntData** out);
// rows x columns points, row by row; the closed switches join the last row
// to the first and the last column to the first.
EntApiStatus NewMeshGrid(const Pt3D* points, int count, int rows, int columns, std::int16_t closedRows,
                         std::int16_t closedColumns, EntData** out);
EntApiStatus NewSmoothMeshGrid(const Pt3D* points, int rows, int columns, EntData** out);

// Moves an entity drawn in the XY plane into the plane of the normal.
EntApiStatus OrientToNormal(EntData* entity, const Pt3D* normal);

// A new polyline (not listed) through 2 to 32767 points that are not all
// one point; refused otherwise, unavailable while lines have no class.
EntApiStatus NewLine(const Pt3D* points, int count, EntData** out);
EntApiStatus NewLineFromPoints(const Pt3D* points, int count, EntData** out);
EntApiStatus NewLineTwoPoints(const Pt3D* start, const Pt3D* end, EntData** out);

// A new B-spline (not listed, regenerated) of subtype 1 (through the
// points), 2 (Bezier segments) or 3 (control points) through 2 to 32765
// finite points; refused otherwise or when the kernel cannot make it.
// NewBSpline makes subtype 1.
EntApiStatus NewBSplineFromPoints(std::uint8_t subtype, const Pt3D* points, int count, EntData** out);
EntApiStatus NewBSpline(const Pt3D* points, int count, EntData** out);
// A new through-points B-spline (not listed, regenerated) through 2 to
// 32765 finite points whose start slope follows the start vector and whose
// end slope follows the end vector; refused otherwise or when the kernel
// cannot make it.
EntApiStatus NewBSplineWithSlopes(const Pt3D* points, int count, const Pt3D* start, const Pt3D* end,
                                  EntData** out);

// A new ellipse (not listed, regenerated): subtype 6 from a centre and a
// corner when arc is set, else subtype 1 from two opposite corners, with
// the axes and the angles in degrees (start and end both 0: the whole
// ellipse). Refused when the values make no ellipse.
EntApiStatus NewEllipse(std::int16_t arc, const Pt3D* first, const Pt3D* second, double start, double end,
                        Pt3D xAxis, Pt3D yAxis, EntData** out);
// A new ellipse in the XY plane with its major axis from the centre to the
// axis end: d1 the minor-to-major ratio, d2 and d3 the angles in degrees.
EntApiStatus NewEllipseFromAxis(const Pt3D* centre, const Pt3D* axisEnd, double d1, double d2, double d3,
                                EntData** out);

// A construction line (subtype 3, magenta, on the "Construction" layer)
// through a and b, reaching twice the current view's width beyond each; a
// and b the same point give a line along (0, 0, 1). Not in any list.
EntApiStatus NewConstructionLine(const Pt3D* a, const Pt3D* b, EntData** out);

// A point entity at the position, regenerated, in no list. A position with
// |x| + |y| + |z| of 1e9 or more is refused first, leaving the out pointer
// as it was; without the point library the kind is reported unavailable.
EntApiStatus NewPoint(const Pt3D* position, EntData** out);

// Circles and arcs (angles in radians) of the registered circle class; without
// it each sets a given out pointer to null, reports that the kind is not
// available and answers -1.
EntApiStatus NewCircleCenterRadius(const Pt3D* centre, double radius, EntData** out);
EntApiStatus NewCircleWithNormal(const Pt3D* centre, double radius, const Pt3D* normal, EntData** out);
EntApiStatus NewArc(const Pt3D* centre, double radius, double start, double end, EntData** out);
// A polygon through 3 to 32767 finite points (subtype 5, outlined, not
// filled), regenerated, in no list; refused otherwise, unavailable without
// the polygon class.
EntApiStatus NewPolygon(const Pt3D* points, int count, EntData** out);
// A named view (kind 23, subtype 20) of the name (254 bytes kept) looking
// from the eye at the target with the up direction (NamedViewEntity.h), in
// no list; refused (-1, a given out pointer null) when they give no camera.
EntApiStatus NewView(const char* name, const Pt3D* eye, const Pt3D* target, const Pt3D* up, EntData** out);

// An empty text with its insertion point; unavailable when no text class is in the program.
EntApiStatus NewText(const Pt3D* position, EntData** out);

// A light of the kind (0..6 but 3) at the position aiming at the target,
// coloured from the three values in 0..1, of the intensity (0 or more); the
// two values are kept with the light's settings. Refused for a colour or an
// intensity out of range, and for a distant or spot light whose target is
// its position.
EntApiStatus NewLight(const Pt3D* position, const Pt3D* target, std::uint8_t kind, double red, double green,
                      double blue, double intensity, std::int32_t value1, std::int32_t value2, EntData** out);

}  // namespace EntApi

// The layer that holds symbol definitions, created when missing; -1 without
// a layer table.
std::int16_t GetSymbolConLayer();

// How the hand-over reaches the stored views of the current window, which
// lie above the entity model. The shell installs them; without them a view
// handed over stays in the build list, added nowhere.
struct EntApiHooks {
  // Gives the view the window's size and scale and appends it to the
  // window's stored views; false when the window has none.
  bool (*addStoredView)(EntData* view) = nullptr;
  void (*rebuildViewMenus)() = nullptr;
};
void SetEntApiHooks(const EntApiHooks& hooks);

// How the interface builds ellipses, whose class lies above the entity
// model; the ellipse class installs them at start-up. Without them ellipses
// are unavailable. Each answers a new, regenerated, unlisted ellipse, or
// null when the values make none.
struct EntApiEllipseBuilders {
  // Subtype 6 (centre and corner) when arc is set, else 1 (two opposite
  // corners); angles in degrees.
  EntData* (*fromCorners)(std::int16_t arc, const Pt3D& first, const Pt3D& second, double start, double end,
                          const Pt3D& xAxis, const Pt3D& yAxis) = nullptr;
  // In the XY plane about the centre, the major axis from the centre to
  // the axis end; minor radius = major radius x ratio.
  EntData* (*fromAxis)(const Pt3D& centre, const Pt3D& axisEnd, double ratio, double start, double end) = nullptr;
};
void SetEntApiEllipseBuilders(const EntApiEllipseBuilders& builders);

// How the interface reaches the line-pattern table, which lies above the
// entity model; the table installs it at start-up. Without it every name
// sets the solid pattern and answers -1.
struct EntApiPatternTable {
  // Index of the pattern of the whole name, letter case ignored; -1 when none.
  short (*findExact)(const char* name) = nullptr;
  // The name of pattern i into a buffer of at least 20 bytes; 0 when none.
  short (*copyName)(int index, char* buffer) = nullptr;
};
void SetEntApiPatternTable(const EntApiPatternTable& table);

// How the interface builds polygons, whose class lies above the entity
// model; the polygon class installs it at start-up. Answers a new,
// regenerated polygon through the points, or null.
struct EntApiPolygonBuilders {
  EntData* (*throughPoints)(const Pt3D* points, int count) = nullptr;
};
void SetEntApiPolygonBuilders(const EntApiPolygonBuilders& builders);

// How the interface builds B-splines with set end slopes; the B-spline
// class installs it at start-up. Answers a new, regenerated, unlisted
// through-points B-spline whose start and end slopes follow the vectors (a
// zero vector leaves that slope automatic), or null.
struct EntApiBSplineBuilders {
  EntData* (*withSlopes)(const Pt3D* points, int count, const Pt3D& start, const Pt3D& end) = nullptr;
};
void SetEntApiBSplineBuilders(const EntApiBSplineBuilders& builders);
