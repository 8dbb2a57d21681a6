#pragma once
// The circle and arc tools: the "Circle:" palette (centre point, opposite
// point, three points, tangent circle) hung off item 3 of the main tool
// palette and the arc palette (centre point, three points, tangent point)
// hung off item 2, their dispatchers, and what the tools share: committing a
// finished circle, the rubber-band preview and the values typed for circles.
#include <cstdint>

#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

class CircleClass;
class EntData;
class PopUpClass;
struct InputEvent;

extern PopUpClass* gCirclePalette;
extern PopUpClass* gArcPalette;

// The radius the tools offer; 10 mm or 1 cm in millimetre and centimetre
// documents, 1 otherwise, until the user types or draws another.
extern double gCircleRadius;
// The diameter the centre bar showed last.
extern double gCircleDiameter;

void RegisterCircleToolPopups();
void RegisterArcToolPopup();
// Run the selected tool of their palette until the tool changes.
void CircleToolCommand();
void ArcToolCommand();

// The circle the tools committed last, looked up again by its id: null once
// it has left the current entity list.
CircleClass* LastCircle();

// Appends, regenerates and records a circle a tool built, as one undo
// group. 0 (the circle deleted, nothing recorded) for a null entity, one
// without points, or one whose regeneration fails.
short FinishCircle(EntData* entity);
// A new preview circle for the event's mode (1 three-point circle, 2 three-
// point arc, 3 centre-point arc, 4 tangent-point arc).
CircleClass* MakeCirclePreview(InputEvent* event);
// The circle's axes from the plane of three points; a centre-point arc
// keeps its reference axis while the plane does not turn.
void SetCircleAxesFromPoints(CircleClass* circle, const Pt3D points[3]);

// The tools, one circle each (the loops repeat them until the tool changes).
// Each answers 1 when a circle was committed.
short CircleCenterToolOnce();
short CircleOppositeToolOnce();
short Circle3PointToolOnce(short makesCircle);
short ArcTangentToolOnce();
short ArcCenterToolOnce();
void CircleCenterTool();
void CircleOppositeTool();
void Circle3PointTool(short makesCircle);
void ArcTangentTool();
void ArcCenterTool();

// The tangent circle tool: one pair of curves picked and its circles
// offered (1 when there was at least one); the shown one is committed by the
// next pair or by leaving the tool.
short CircleTangentToolPair();
void CircleTangentTool();
void FinishTangentSolutions();
int TangentSolutionCount();
// Shows the next solution when Ctrl alone has just been released.
short OnCircleTangentCtrlKey(short state);
// A typed diameter remakes the shown tangent circle at that size, touching
// the same two curves; diameters below 1e-6 are refused.
short OnCircleTangentBarValue(char texts[][255], const short* kinds, short count, short flag);

// Copies of the circle committed last: one placed so that its first point
// lands on the point (the copy, or null without a circle to copy), and the
// placement loop that runs while Ctrl alone is held.
CircleClass* PlaceCircleCopyAt(const Pt3D& point);
void PlaceCircleCopiesWhileCtrl();
// The Ctrl hook of the centre-point and opposite-point tools: a new press
// of Ctrl alone starts the copy placement.
short OnCircleToolCtrlKey(short state);

// The curve under a click: the drafting assistant's, else the curve of the
// current list nearest to the point within the pick square; never one of
// the tangent circles on offer.
class CurveClass;
CurveClass* CurveUnderPoint(const Pt3D& point);
// A curve of the current list by its entity id; null once it is deleted.
CurveClass* FindCurveById(std::int32_t id);
bool IsTangentSolution(const EntData* entity);

// Tangent mode of the three-point tools: while Ctrl alone is held, each
// point placed on a curve makes the circle touch that curve.
short OnCircle3PointCtrlKey(short state);
short CircleTangentModeOn();

// The circle typed values act on: the one committed last or shown by
// selection; null when none (typed values then make a new circle).
// A circle of subtype 1, 2, 3, 7, 8, 9 or 10 also fills the bar, takes its value
// handler and is bound to it; other subtypes leave the bar as it is. Null
// forgets the circle and unbinds a circle from the bar.
void ShowCircleBarForEntity(CircleClass* circle);
CircleClass* CircleBarEntity();
// Only the id of the circle typed values act on (0: none).
void SetCircleBarId(std::int32_t id);

// The bar of the centre-point tool (X, Y, Z of the centre, the diameter) and
// of the opposite-point tool (X, Y, Z of the first point, the vector to the
// opposite one), filled from the circle; without one, the work plane's
// origin with the offered diameter or a zero vector. ShowCircleCenterBar
// makes its diameter the one offered next.
void ShowCircleCenterBar(CircleClass* circle);
void ShowCircleCenterBarAt(const Pt3D& centre, double diameter);
void ShowCircleOppositeBar(CircleClass* circle);
void ShowCircleOppositeBarFrom(const Pt3D& first, const Pt3D& vector);
// The bar of the centre-point arc tool: X, Y, Z of the centre, the radius,
// the start angle and the sweep, from the arc; without one, the centre given
// (else the work plane's origin), the offered radius (10 mm or 1 cm in
// metric documents, else 1), 0 and 360.
void ShowArcCenterBar(CircleClass* arc, const Pt3D* centre);
// After typed values made or changed a circle: a circle begun by clicks is
// finished by them, so its input ends (with kCircleFromValuesInterrupt).
inline constexpr std::uint8_t kCircleFromValuesInterrupt = 66;
void EndBegunCircleForTypedValues();
void OnArcCenterBar(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed, std::int16_t flag);
// The bar's handlers of the two tools; a change to the bound circle shows
// its new values.
void OnCircleCenterBar(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed, std::int16_t flag);
void OnCircleOppositeBar(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                         std::int16_t flag);

// The bar of the three-point tools (X, Y, Z of each of the three points) and
// of the tangent-point arc tool (X, Y, Z of the start, the start direction
// as an angle from the arc's reference axis, the vector to the end), filled
// from the circle; without one, the work plane's origin and zeros.
void ShowCircle3PointBar(CircleClass* circle);
void ShowArcTangentBar(CircleClass* arc);
// The same from the points placed so far (the last one stands for those
// still to come; none: the work plane's origin), and from a start, its
// direction's angle and the vector to the end.
void ShowCircle3PointBarAt(const Pt3D* placed, int count);
void ShowArcTangentBarFrom(const Pt3D& start, double angle, const Pt3D& vector);
void OnCircle3PointBar(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed, std::int16_t flag);
void OnArcTangentBar(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed, std::int16_t flag);

// Typed values (texts read as numbers; flag non-zero only stores the values
// a tool keeps). A text that is not a number changes nothing.
short OnCircleCenterBarValues(char texts[][255], const short* kinds, short count, short flag);
short OnCircleOppositeBarValues(char texts[][255], const short* kinds, short count, short flag);
short OnArcCenterBarValues(char texts[][255], const short* kinds, short count, short flag);
// Three points on one line, or a start direction along the chord, change
// nothing. A bound circle is reshaped as one undoable step; without one a
// new circle (three points) or tangent arc is made, its handle at the
// offered radius from the start.
short OnCircle3PointBarValues(char texts[][255], const short* kinds, short count, short flag);
short OnArcTangentBarValues(char texts[][255], const short* kinds, short count, short flag);
