#pragma once
// The trim tools: the "Trim" palette hung off item 10 of the main tool
// palette, its dispatcher and the one tool behind Simple Trim, Relimit Trim
// and Segment. The selected entities are the cutting edges; each click cuts
// the clicked curve at its meetings with them and keeps pieces by the mode.
#include <cstdint>
#include <vector>

#include "math/pt3d.h"

class EntData;
class PopUpClass;

extern PopUpClass* gTrimPalette;

// The mode the current click uses: 0 Simple (drops the clicked piece),
// 1 Relimit (keeps only the clicked piece), 2 Segment (keeps every piece).
// Ctrl switches Simple and Relimit for the click.
extern std::int16_t TrimMode;
// The merge tolerance of the join tool, inches: 0.01 mm in millimetre and
// centimetre documents, else 0.001 inch; taken once when the palette is built.
extern double JoinTolerance;
// On while Ctrl is held in Segment: the pieces take the pen's colour.
extern std::int16_t gTrimSegmentColor;

constexpr std::int16_t kTrimSimple = 0;
constexpr std::int16_t kTrimRelimit = 1;
constexpr std::int16_t kTrimSegment = 2;

// A click finds at most this many meetings; the rest are ignored.
constexpr int kTrimIntersectionStop = 50;

// Where the clicked curve meets the cutting edges: points on the curve and
// their parameters at the same index.
struct TrimIntersections {
  std::vector<Pt3D> points;
  std::vector<double> params;
  std::size_t Count() const { return points.size(); }
  bool Full() const { return points.size() >= static_cast<std::size_t>(kTrimIntersectionStop); }
  void Clear() {
    points.clear();
    params.clear();
  }
};

void RegisterTrimToolPopup();
void SetJoinToleranceDefault();
// Runs the palette's selected tool until the tool changes.
void TrimToolDispatch();

// The trim loop of one mode; ends when the tool changes.
void TrimCurveTool(std::int16_t mode);
// One click at a model point with the mode of the click (TrimMode): picks
// the curve there, finds its meetings and cuts it. 1 when the model changed.
short TrimClickAt(const Pt3D& point);

// The meetings of the curve with every visible selected entity but itself,
// at most 50, in cutter order. Relimit lengthens a clicked two-point line so
// that cutters beyond its ends are met, and moves an arc's end along its
// circle onto a cutter only the circle reaches (then nothing is listed).
void CollectTrimIntersections(EntData* curve, std::int16_t mode, const Pt3D& pick, TrimIntersections* out);
// Ascending by parameter; equal parameters keep their order.
void SortByParameter(TrimIntersections* list);

// The split points around the pick parameter by the mode (sorted list).
std::vector<Pt3D> BracketPickParameter(TrimIntersections* list, double pickParam, bool closed, std::int16_t mode);
bool IsCurveClosed(EntData* curve);
// Cuts the curve by TrimMode; the click's changes form one undo group.
// 1 when the model changed.
short ApplyTrim(EntData* curve, const Pt3D& pick, TrimIntersections* list);
// Cuts a kernel surface along the cutting edges (curves where the view sees
// them cross it) and keeps its pieces by the mode, as one undo group: the
// kept pieces are recorded as created, the surface is hidden, and pieces
// not kept never enter the model. Cutters that do not divide it: Simple
// asks before removing it whole, the others change nothing. 1 when the
// model changed.
short TrimSurfaceByCurves(EntData* surface, const Pt3D& pick, std::int16_t mode);
// For each piece, whether the line of sight through the pick meets it
// within half the hit radius.
std::vector<bool> MarkPickedSurfacePieces(const std::vector<EntData*>& pieces, const Pt3D& pick);
// The first visible kernel surface the line of sight through the point
// meets, in list order; null when none.
EntData* KernelSurfaceAt(const Pt3D& point);
// Both screen distances of the two points below half the hit radius.
bool IsNearPickOnScreen(const Pt3D& pick, const Pt3D& point);

// 1 when the entity may be cut; with ask set a linked curve asks first (in
// Segment its links are dropped on yes). With ask 0: 0 when it has live
// links to hand over.
short CheckTrimLinks(EntData* entity, short ask, std::int16_t mode);

// Opens the click's undo group unless the click already did; named by the
// text id, the curve trim's name when 0.
void BeginTrimUndoGroup(std::uint32_t title = 0);
// Closes the click's group when one is open.
void EndTrimUndoGroup();
// Forgets the click's group: the next change opens a new one.
void ResetTrimUndoGroup();

short SimpleTrimCtrlKeyHook(short state);
short RelimitCtrlKeyHook(short state);
short SegmentCtrlKeyHook(short state);
