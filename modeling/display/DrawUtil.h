#pragma once
// Pen drawing in the current view: polylines with their pen's pattern,
// weight and arrowheads, point marks, clipping against the view box, boxes
// and construction lines. Every operation draws into gCurView and does
// nothing while it is null. Output goes to OpenGL while a GL pass draws
// (globals->DrawingInGL), to the PostScript file while one is written, and
// to the 2D device of the drawing window or printer otherwise.
//
// Draw modes: 1 copy in the current colour; 2 and -2 exclusive-or feedback
// (drawing the same thing twice restores the screen); 10 highlight; 0 erase.
#include <cstdint>
#include <vector>

#include "cad_entities/core/Pen.h"
#include "cad_entities/core/PenOutlines.h"
#include "display/Win2D.h"  // the 2D pen: SetPenColor, SetDrawColorIndex, SetPenStyle
#include "math/pt3d.h"
#include "windows/system/ProgramWindows.h"  // InvalidateViewRect

namespace DrawUtil {

// The point mode every caller of DrawPolyline passes: model points.
constexpr short kModelPoints = 2;
// A dash list: element 0 the count (at most 15), then the values; a
// positive value is a dash, a negative one a gap of its magnitude, 0 a dot.
constexpr int kDashListSize = 16;

// --- polylines and point marks -------------------------------------------------

// The one line primitive. On the 2D device the points are projected in
// place into view coordinates, so pass a scratch copy; in a GL pass and in
// PostScript output they are left as they are. A null pen draws a plain
// line in the current device pen.
void DrawPolyline(int n, Pt3D* points, const Pen* pen, short pointMode);
// Projected view points, clipped to the view box, one device line per
// visible segment. Returns n - 1.
int Draw2DPolyline(int n, const Pt3D* points);
// Patterned pens and every pen while printing, on the 2D device.
void DrawStyled2D(const Pen* pen, const Pt3D* points, int n);
// Patterned pens in a GL pass (model points).
void DrawPatternedGL(const Pen* pen, const Pt3D* points, int n);
// A thick line of the width in view units as filled quadrilaterals; joins
// sharper than a mitre of four half-widths are bevelled.
void DrawBand2D(const Pt3D* points, int n, double width);
// The pen's weight when positive; else minus the weight's band width in
// view units.
double PenBandWidth(const Pen* pen);
// Inches to device pixels (inches x pixels per inch, scaled while printing),
// 1 to 400; 0 without a current view.
short WidthToPixels(double inches);
// A 4 x 4 dot, a filled diamond and an inverted tick at a model point;
// on the 2D device only strictly inside the view's screen rectangle.
void DrawDot(const Pt3D* point, short mode);
void DrawMarker(const Pt3D* point, short mode);
inline void DrawMarker(const Pt3D& point, short mode) { DrawMarker(&point, mode); }
// A small inverted marker where the model point lies strictly inside the
// view's screen rectangle; drawing it again takes it away.
void DrawArrowAt(const Pt3D* point);
void DrawTickMark(const Pt3D* point);

// --- line patterns ------------------------------------------------------------------

// The dash list of a pen (its pattern at its pattern scale).
void PenDashes(const Pen* pen, double list[kDashListSize]);
// The pen's dash list when its line is drawn dashed in the current view:
// false for no pen or pattern, a pattern without elements (an unknown one)
// and one finer than a thousandth of the view's width, which draw solid.
bool PenDashList(const Pen* pen, double list[kDashListSize]);
// One piece of a dash layout, in arc length along the path; from == to
// marks a dot.
struct PathPiece {
  double from = 0, to = 0;
  bool dot = false;
};
// The layouts: on the 2D device the pattern starts at the first point; in
// OpenGL it is centred so that both ends look alike. Empty when the list
// has no elements, or one repetition is at most 1e-6 long, or the path
// holds more than 100000 repetitions.
std::vector<PathPiece> DashLayout2D(int n, const Pt3D* path, const double* list);
std::vector<PathPiece> DashLayoutGL(int n, const Pt3D* path, const double* list);
// Dots only (no element above 0), OpenGL layout.
std::vector<PathPiece> DotLayoutGL(int n, const Pt3D* path, const double* list);
// width: PenBandWidth's value; at least 0 thin pieces, below 0 bands.
void DrawDashed2D(int n, const Pt3D* path, const double* list, double width);
void DrawPathPiece2D(double from, double to, const Pt3D* path, int n, double width);
void DrawDashedGL(int n, const Pt3D* path, const double* list);
void DrawDotPatternGL(int n, const Pt3D* path, const double* list);
void DrawPathPieceGL(double from, double to, const Pt3D* path, int n);
// Whether the OpenGL layout of the list holds dots (drawn as point marks).
bool DashesHaveDotsGL(const double* list);
// The segments DrawDashedGL draws for a list without dots, two points each,
// appended to out; the count of pieces it draws them in.
int DashedSegmentsGL(int n, const Pt3D* path, const double* list, std::vector<Pt3D>& out);
// The point at arc length s; returns the index of the segment holding it.
int PointAlongPath(const Pt3D* path, int n, double s, Pt3D* out);
double SegmentLength(const Pt3D* a, const Pt3D* b);
// A segment dashed in three-pixel pieces, for construction feedback.
void DrawDashedLine(Pt3D a, Pt3D b);
// The sum of the magnitudes of a dash list's values.
double PatternLength(const double* list);

// --- arrowheads ---------------------------------------------------------------------

// Kinds: 1 filled chevron, 2 filled triangle, 3 frame chevron, 4 none,
// 5 slash right, 6 slash left, 7 filled circle, 8 frame circle, 9 filled
// datum triangle, 10 open datum triangle, 11 cross. Others draw nothing.
constexpr short kArrowNone = 4;
constexpr short kArrowKinds = 11;
// The outlines themselves (PenOutlines.h) belong to the pen.
using ::kArrowHeadPoints;
using ::kArrowOutlineRoom;
using ::ChevronPoints;
using ::TrianglePoints;
using ::SlashPoints;
using ::DatumPoints;
using ::CrossPoints;
using ::ArrowHeadPoints;
using ::PenArrowOutlines;

void DrawArrowHead(const Pt3D* tip, const Pt3D* from, const Pt3D* normal, double length, double width, short kind,
                   short mode);
// The pen's arrowheads; points holds the line's first two and last two
// points (count 4), or fewer for a shorter line; nothing under 2 points.
void DrawPenArrows(const Pen* pen, const Pt3D* points, int count, short pointMode);
void DrawChevronHead(const Pt3D* tip, const Pt3D* from, const Pt3D* normal, double length, double width,
                     short filled, short mode);
// Fill kind 1 filled, 0 open (hides what lies under it), 2 outline only.
void DrawTriangleHead(const Pt3D* tip, const Pt3D* from, const Pt3D* normal, double length, double width,
                      short fillKind, short mode);
void DrawSlashHead(const Pt3D* tip, const Pt3D* from, const Pt3D* normal, double length, short left);
void DrawCircleHead(const Pt3D* tip, const Pt3D* from, short filled, double length, short mode);
void DrawDatumHead(const Pt3D* tip, const Pt3D* from, const Pt3D* normal, double length, double width,
                   short filled, short mode);
void DrawCrossHead(const Pt3D* tip, const Pt3D* from, const Pt3D* normal, double length);
// The names of kinds 1 to 8 ("{none}" for 4); null for other kinds. With a
// buffer the name is copied into it (cut to fit) and the buffer returned.
const char* ArrowName(short kind, char* buffer, int bufferSize);
// The first kind 1..8 whose name equals the text, ignoring case; else 4.
short ArrowFromName(const char* text);
// A direction arrow: a line from the origin of the given length with an
// outlined triangle head of 0.2 and 0.1 of the length.
void DrawVectorArrow(Pt3D origin, const Pt3D* direction, double length, short mode);

// --- PostScript output ------------------------------------------------------------

// Into the open PostScript file: the polyline of model points with the
// pen's stroke and heads (a null pen: a plain black hairline).
void WritePenPolylinePS(int n, const Pt3D* points, const Pen* pen);

// --- boxes and construction lines -----------------------------------------------------

void DrawExtentsBox(const Pt3D* min, const Pt3D* max);
// Eight corners in the order (x0,y0,z0), (x1,y0,z0), (x1,y0,z1), (x0,y0,z1),
// then the same at y1; edges that coincide on screen are drawn once.
void DrawBoxEdges(const Pt3D* corners);
// The infinite line through two model points, dashed from border to
// border of the screen.
void DrawConstructionLine(const Pt3D* points);

// What the drawing reports to the status line (type 1 prompt, a text id);
// the shell installs it, the headless default writes the log.
using PromptFn = void (*)(short type, int textId);
void SetPromptHook(PromptFn fn);

}  // namespace DrawUtil

// --- clipping against the current view's box (projected view coordinates) -------------

// Region bits: 1 x below min, 2 x above max, 4 y below, 8 y above, 16 z
// below, 32 z above (z only while depth clipping is on). Points on a face
// are inside.
void ClipRegionCode(const Pt3D* point, short* code);
// 1 when part of a..b lies in the box (a and b are then that part), 0 when
// none does; moved tells that an end was moved. Segments with a non-finite
// coordinate are dropped.
std::uint8_t ClipSegmentToView(Pt3D* a, Pt3D* b, std::uint8_t* moved);
// Moves two screen points (x, y used) apart along their line until both
// lie outside the screen rectangle on opposite sides.
void ExtendLineToScreen(Pt3D* s, Pt3D* t);
// 1 when the screen image of the model segment crosses the screen rectangle.
std::uint8_t LineCrossesScreen(const Pt3D* p, const Pt3D* q);
// The text shown as the prompt when clipping cannot settle a segment.
constexpr int kClipGaveUpText = 555;
