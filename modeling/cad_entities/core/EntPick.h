#pragma once
// The hit tests of picking: whether the cursor's pick square, in the current
// view's screen pixels, meets an entity's defining points or the lines
// through its display points.
#include <cstdint>

#include "math/pt3d.h"

class EntData;

struct SelectRequest {
  short X = 0, Y = 0;
  // Side of the pick square in pixels.
  short Aperture = 8;
  // Test the defining points first.
  std::uint8_t DefiningPoints = 0;
  // Let the lines through the display points be hit.
  std::uint8_t DisplayPoints = 1;
  // Pick-kind bits; 4 picks faces.
  std::uint8_t PickKinds = 0;
  // 1 lets a window selection also take an entity whose screen rectangle
  // only overlaps the window (the probe under a context-menu click); any
  // other value leaves the usual tests.
  std::uint8_t ContextPickMode = 0;
};

struct PickResult {
  EntData* entity = nullptr;
  // The defining point, or the first display point of the segment, hit.
  int index = -1;
  // The model point hit: the defining point, or the segment point nearest
  // the cursor.
  Pt3D point;
};

// Each answers 1 and fills the result when hit, else the hit it was given.
short PickEntPoints(EntData* entity, const SelectRequest* request, short hit, PickResult* result);
short PickEntDisplayPoints(EntData* entity, const SelectRequest* request, short hit, PickResult* result);
// The lines between consecutive defining points (a single point by itself);
// the result's index is the first point of the segment hit. Step 2 takes
// the pairs (0,1), (2,3), ... only (a set of separate segments).
short PickEntSegments(EntData* entity, const SelectRequest* request, short hit, PickResult* result, int step = 1);
// A flat face given by its corners in order (3 or more): hit when the cursor
// lies inside the face's outline on screen or the pick square reaches one of
// its edges. The result's index is the face index given, its point the
// point of the face under the cursor (or on the edge nearest it).
short PickFacet(EntData* entity, const SelectRequest* request, const Pt3D* corners, int count, int faceIndex,
                short hit, PickResult* result);
