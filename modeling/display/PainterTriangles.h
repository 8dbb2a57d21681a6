#pragma once
// The painter's renderer: facets cut into small screen triangles, sorted
// far to near and filled in that order. The PDF and Illustrator exports
// take the triangles of one entity.
#include <cstdint>

#include "math/pt3d.h"
#include "math/RGBColor.h"

class EntData;
class ViewClass;

struct ScanTriangle {
  double xy[3][2];  // projected corners
  double Depth;     // mean projected depth; larger is nearer
  float Normal[3];
  RGBColor Color;
  short Edges;  // 1: the outline is drawn
};

// The list of the last build; valid until the next build or free.
const ScanTriangle* PainterTriangles(int* count);
void FreePainterTriangles();

// The triangles of one entity in mode 5, sorted far to near, in a list
// made for capacity elements (it grows when needed). Black and white
// become grey 128. False when nothing could be allocated.
bool BuildEntityTriangles(EntData* entity, int capacity, const ScanTriangle** list, int* count);

// Cuts a model triangle into pieces no edge of which is longer than 0.05
// view widths, in the current view. The triangle is first cut to the view
// window: pieces outside it are never split. Answers false when the list
// could not grow.
bool SubdivideTriangle(const Pt3D corners[3], RGBColor color, short edges);
// Starts an empty list of the capacity (at least 1); false when it cannot
// be allocated.
bool StartPainterTriangles(int capacity);
// Heap sort by depth, far first.
void SortTrianglesByDepth();
