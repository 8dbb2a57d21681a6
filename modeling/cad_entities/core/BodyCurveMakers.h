#pragma once
// The curve entities a kernel body is shown with: its edges, the isolines
// of its faces and their silhouettes from the current view, each with
// display points that follow a size. The curve classes sit above the solids
// and fill in the makers when they are part of the program; without them a
// solid's display points hold its sampled edges alone.
#include <memory>
#include <vector>

class EntData;

using BodyCurveList = std::vector<std::unique_ptr<EntData>>;

struct BodyCurveMakers {
  // One curve per edge of the entity's body, carrying the edge's id and the
  // entity's attributes; false when the curves cannot be made.
  bool (*edges)(EntData* entity, BodyCurveList& out) = nullptr;
  // The isolines of every face, uCount by vCount.
  bool (*isolines)(EntData* entity, int uCount, int vCount, BodyCurveList& out) = nullptr;
  // The silhouettes of the faces seen from the current view: mode 1 only
  // on cones, cylinders, spheres and tori, any other mode on every face.
  bool (*silhouettes)(EntData* entity, short mode, BodyCurveList& out) = nullptr;
  // Builds a curve's display points for the mode at the size.
  void (*display)(EntData* curve, short mode, double size) = nullptr;
};

// The table the curve classes fill in; its entries start unset.
BodyCurveMakers& BodyCurveMakersTable();
