#pragma once
// The sketch tool of the spline palette: a stroke drawn with the button held
// becomes a faired control-point curve, in space or laid onto a picked
// surface or solid; Ctrl held at the release closes it.
#include <cstdint>
#include <vector>

#include "math/pt3d.h"

class EntData;

// Set by the Ctrl hook: the next stroke makes a closed curve.
extern short gSketchClose;

// The points of one stroke. The first point is always taken; a later one
// only when the cursor moved more than 4 pixels across or down from where
// the last point was taken, and none once kMostSketchPoints are held.
class SketchStroke {
 public:
  void Start(short x, short y, const Pt3D& point);
  // True when the point was taken.
  bool Offer(short x, short y, const Pt3D& point);
  bool Full() const;
  const std::vector<Pt3D>& Points() const { return points_; }

 private:
  std::vector<Pt3D> points_;
  short lastX_ = 0, lastY_ = 0;
};

void SketchTool();
// One pass: the surface pick when on a surface, the stroke and its curve.
void CaptureSketch(bool onSurface);
// The curve of a finished stroke entered as one undo step, selected alone;
// false when the stroke makes none (the user is told why on a surface).
bool CommitSketch(const std::vector<Pt3D>& stroke, bool close, EntData* surface);
short OnSketchCtrlKey(short state);
