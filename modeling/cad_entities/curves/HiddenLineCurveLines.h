#pragma once
// The line entities that visible and hidden edges are grouped into: a new
// line per run of one model edge, carrying the edge's id, grown into pairs
// of points as the run goes on.
#include <vector>

#include "acis/AcisHiddenLine.h"

class HiddenLineCurveLines : public HiddenLineLines {
 public:
  // An unlisted line of two points; the caller's list takes it.
  EntData* MakeLine(const Pt3D& a, const Pt3D& b, int edgeId) override;
  int EdgeIdOf(EntData* line) override;
  int PointCount(EntData* line) override;
  // The line becomes a set of segments, its points followed by the two.
  bool AppendPoints(EntData* line, const Pt3D& a, const Pt3D& b, bool elliptic) override;
  // True when a piece of a circle or an ellipse was appended to the line.
  bool IsFromCurvedEdge(const EntData* line) const;

 private:
  std::vector<const EntData*> curved_;
};

// Installs one process-wide instance as the lines hidden-line grouping
// makes.
void InstallHiddenLineCurveLines();
