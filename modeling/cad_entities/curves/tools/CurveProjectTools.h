#pragma once
// Curve utilities that make new curves from curves already there: "Project
// Curve" (orthogonal projection onto a principal plane, the work plane or a
// picked plane entity), "Explode curve" (independent curves from the edges,
// isolines and silhouettes of solids and surfaces) and the approximation
// of picked curves by interpolating splines. Each pass is one undo group.
#include <cstdint>
#include <vector>

#include "cad_entities/core/LinkMgr.h"
#include "math/pt3d.h"

class EntData;
class PolyClass;
struct PickRecord;

// Link kind of a solid and the kernel curve of one of its edges, and that
// curve and its extracted copy.
constexpr std::uint8_t LINK_EDGE_CURVE = 65;

namespace projecttool {
// Pick record kinds of display curves offered by solids and surfaces.
constexpr std::uint8_t kHitIsoline = 2;
constexpr std::uint8_t kHitSilhouette = 7;
}  // namespace projecttool

// The tools of the curve utility palette's items 3 ("Project Curve") and 4
// ("Explode curve") and of its item value 8 (approximation by splines);
// each returns when the tool changes.
void ProjectCurveTool();
void ExplodeCurveTool();
void ApproximateCurvesTool();

// 1 while Ctrl is held in "Project Curve": the picked curves are kept.
extern std::int16_t gProjectKeepOriginal;
short OnProjectCtrlKey(short state);

// The plane of choices 1 (XY), 2 (XZ) and 3 (YZ) through the origin; any
// other choice the work plane (the XY plane without one).
void ProjectionPlaneFromOption(double option, Pt3D* outPoint, Pt3D* outNormal);
// Picks the entities and the plane; 1 when both were obtained.
short GetProjectionInputs(std::vector<EntData*>* outList, Pt3D* outPlanePoint, Pt3D* outPlaneNormal,
                          EntData** outPlaneEntity);
// Projects the curves, points, polygons and the curves of groups of the list in one
// undo group (nothing for an empty list); the number of projections made.
int ProjectEntities(const std::vector<EntData*>& list, Pt3D planePoint, Pt3D planeNormal, EntData* planeEntity);
// One curve or point: its projections are appended, drawn and recorded;
// the first replaces the source unless Ctrl is held or the source is the
// curve of a solid's edge. The number of projections.
int ProjectCurveEntity(EntData* entity, Pt3D planePoint, Pt3D planeNormal, EntData* planeEntity);
// A polygon projects as the polygon through its outline's projection (a
// polygon through points, framed by the plane), which replaces it unless
// the originals are kept. 1 when made.
int ProjectPolygonEntity(PolyClass* polygon, Pt3D planePoint, Pt3D planeNormal, EntData* planeEntity);

// Copies (identity) of a solid's display curves: the silhouette at the
// index, the isoline with the entity id; null when there is none.
EntData* CopySilhouetteCurve(EntData* entity, int index);
EntData* CopyIsolineCurve(EntData* entity, int id);
// The curve of the solid's edge copied as an independent curve, and a
// kernel curve of subtype 1 for the edge linked to the solid and to the
// copy; both appended to the current list. The copy (and the linked curve
// in *outLinked), or null when the solid keeps no curve for the edge.
EntData* MakeLinkedSolidEdgeCurve(EntData* solid, std::int32_t edgeId, EntData** outLinked);
// One pass of "Explode curve" over the picked records, in one undo group;
// the new independent curves, which end up the selection.
std::vector<EntData*> ExplodePickedRecords(const std::vector<PickRecord>& records);
// What the tool does in sketch mode: nothing at present.
void SketchExplodeHook();

// One pass of the approximation over the picked entities: one spline per
// curve (points are skipped), appended, drawn and recorded as one undo
// step. The number of splines.
int ApproximatePickedCurves(const std::vector<EntData*>& picked);
