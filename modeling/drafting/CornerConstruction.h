#pragma once
// Fillets and chamfers at the corner between two curves of a drawing, and
// the trim of the curves to the new arc or line. Everything works through
// the curves' own operations; the pieces a trim makes are appended to the
// current entity list, the curves they replace are marked deleted (2) and
// the pieces thrown away deleted (1), all recorded in the undo group the
// calling tool opened.
#include <cstdint>

#include "math/pt3d.h"

class CurveClass;
class EntData;

// How a corner treats its curves.
namespace CornerTrimMode {
constexpr std::uint8_t kKeep = 1;
constexpr std::uint8_t kTrim = 3;
constexpr std::uint8_t kSharp = 4;
}  // namespace CornerTrimMode

// The curves of a corner as the pick stage gives them: the reference point
// is the midpoint of the two pick points.
struct CornerPick {
  CurveClass* first = nullptr;
  CurveClass* second = nullptr;
  Pt3D reference;
  Pt3D picks[2];
};

// A curve counts as off the plane of the corner beyond this distance.
inline constexpr double kCornerPlaneTolerance = 0.001;

// The arc of the radius between the curves, trimmed to by mode; radius 0
// makes a sharp corner (mode 4) and no arc. The arc is drawn but in no list.
// Null when no arc was made (then, unless sharp, the curves are untouched).
EntData* BuildFillet2(CurveClass* first, CurveClass* second, double radius, Pt3D reference, const Pt3D picks[2],
                      std::uint8_t mode);
// The arc running from its tangent point on the first curve to the one on
// the second: the kernel's fillet steered by the picks, else the tangent arc
// nearest the reference point. Null, after message 608, when neither gives one.
EntData* ComputeFilletArc(CurveClass* first, CurveClass* second, Pt3D reference, double radius,
                          const Pt3D picks[2]);
// The unit normal of the plane of the two curves: the plane they lie in, or
// for curves a little off one plane the plane of the widest triangle of their
// samples. False when their samples are collinear.
bool CornerPlaneNormal(CurveClass* first, CurveClass* second, Pt3D* normal);
// Copies of both curves projected into their common plane, made only when a
// sample of either lies farther than kCornerPlaneTolerance from it; the
// caller owns them. True when they were made.
bool ProjectCornerCurvesToPlane(CurveClass* first, CurveClass* second, EntData** outFirst, EntData** outSecond);
// Where the curves meet nearest the reference point; where only their
// extensions meet, lines and arcs are lengthened to that point. False when
// they do not meet even when extended.
bool FindCornerPoint(CurveClass* first, CurveClass* second, Pt3D reference, Pt3D* outCorner);
// Lengthens a line or an arc to the point when it lies beyond an end: the
// end nearer the point moves (the start on a tie).
void ExtendCurveToPoint(CurveClass* curve, Pt3D point);
void TrimToFillet(EntData* arc, CurveClass* first, CurveClass* second, Pt3D reference, bool projected);
void GetFilletTangentPoints(CurveClass* first, CurveClass* second, EntData* arc, bool projected, Pt3D* outFirst,
                            Pt3D* outSecond);
// Removes the piece when the arc's midpoint is nearest its interior (it runs
// into the corner); the distance from the midpoint to the piece.
double ClassifyFilletPiece(EntData* piece, Pt3D arcMiddle);
bool TrimToCorner(CurveClass* first, CurveClass* second, Pt3D reference, const Pt3D picks[2]);
// Removes the piece that does not hold the pick.
void ClassifyCornerPiece(EntData* piece, Pt3D pick);
bool TransferCornerLinks(CurveClass* first, CurveClass* second, EntData* arc, EntData* firstKept,
                         EntData* secondKept);
bool AddFilletProjection(EntData* kept, EntData* arc);

// A line cutting the corner at the distance from it on both curves (angle
// 0), or at the distance on the first curve and the angle; drawn, in no
// list. Null when the curves have no corner or the distance does not fit a
// picked side (after message 6841), with nothing changed.
EntData* BuildChamfer(CurveClass* first, CurveClass* second, double distance, double angle, Pt3D reference,
                      const Pt3D picks[2], short mode);
int ChamferPointByAngle(CurveClass* second, double angle, Pt3D firstPoint, Pt3D corner, Pt3D* ioSecondPoint);
void ClassifyChamferPieces(EntData* firstPiece, EntData* secondPiece, Pt3D corner);

// The three curves in pick order with their tangent points (tangents[1] on
// the middle curve): the outer curves are cut at their tangent points
// keeping the parts away from the middle curve, which is removed.
void TrimToThreeCurveFillet(const Pt3D tangents[3], CurveClass* curves[3]);
Pt3D ThreeCurveSidePoint(EntData* firstPiece, EntData* secondPiece, Pt3D middleTangent, Pt3D tangent);

// The points where the curve crosses the plane, at most room of them.
int CurvePlaneCut(CurveClass* curve, Pt3D planePoint, Pt3D planeNormal, Pt3D* out, int room);
