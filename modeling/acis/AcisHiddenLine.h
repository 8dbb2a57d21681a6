#pragma once
// Visible and hidden edges of the solids and kernel surfaces of a view,
// computed on their display facets: straight segments, each with the model
// edge it lies on, drawn at once or grouped into line entities.
#include <cstdint>

#include "math/RGBColor.h"
#include "math/pt3d.h"

class EntData;
class ViewClass;
class zolList;

// Modes: 7 and 20 use visible segments, 8 visible and hidden ones.
constexpr short kHiddenLineVisible = 7;
constexpr short kHiddenLineDimmed = 8;
constexpr short kHiddenLineDrawingView = 20;
// Most defining points one grouped line takes; a longer run of one edge
// goes on in a new line.
constexpr int kHiddenLinePointLimit = 4000;

struct HiddenLinePiece {
  Pt3D start, end;
  int edgeId = -1;           // persistent id of the model edge; -1 none
  bool visible = true;
  bool elliptic = false;     // the model edge is a circle or an ellipse
  bool highlighted = false;  // the owner is selected
  EntData* owner = nullptr;  // the entity whose body holds the edge, when known
  RGBColor colour;           // hidden pieces: dimmed towards the background
};

// Line entities as the grouping makes and extends them; the curve entities
// provide it.
class HiddenLineLines {
 public:
  virtual ~HiddenLineLines() = default;
  // A new line through two points carrying the edge id (-1 none); null when
  // none can be made.
  virtual EntData* MakeLine(const Pt3D& a, const Pt3D& b, int edgeId) = 0;
  virtual int EdgeIdOf(EntData* line) = 0;
  virtual int PointCount(EntData* line) = 0;
  // Appends two defining points; the line becomes a polyline, marked as
  // from a curved edge when elliptic. False when it cannot grow.
  virtual bool AppendPoints(EntData* line, const Pt3D& a, const Pt3D& b, bool elliptic) = 0;
};

void SetHiddenLineLines(HiddenLineLines* lines);
// Draws one piece in the current window (draw mode 10 highlighted, else 1).
using HiddenLineDrawHook = void (*)(const HiddenLinePiece& piece, short drawMode);
void SetHiddenLineDrawHook(HiddenLineDrawHook hook);

// Groups pieces into the lines of the created list: a piece of the edge of
// the piece before it, or of an edge that already has a line in the list,
// extends that line; pieces without an edge id always start one.
class HiddenLineGrouper {
 public:
  HiddenLineGrouper(HiddenLineLines& lines, zolList& created) : lines_(lines), created_(created) {}
  // False when no line could be made (the rest is dropped).
  bool Add(const HiddenLinePiece& piece);

 private:
  EntData* FindLine(int edgeId) const;
  HiddenLineLines& lines_;
  zolList& created_;
  EntData* current_ = nullptr;
  int previousEdge_ = -1;
};

// 1 when the segments were computed and drawn or created; 0 without a body
// among the entities (the list, or every drawn solid and kernel surface of
// the current list), when line entities cannot be made, or on a kernel
// failure (reported). Tolerance and extra are not read.
short AcisHiddenLineView(ViewClass* view, short mode, double tolerance, short perspective, zolList* entities,
                         zolList* created, int extra);
