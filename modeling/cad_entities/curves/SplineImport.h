#pragma once
// Plain-text spline files ("spl"): blocks of coordinates that become
// B-splines through the points, B-splines on the points as control points
// or polylines, with keywords that end a block and choose what the next
// ones become, comments, a fit tolerance and law blocks (a curve or a
// surface given by a law). Coordinates are in the document's length unit;
// the curves are made in inches, appended to the current entity list and
// drawn.
#include <cstdint>
#include <cstdio>
#include <string>

#include "math/pt3d.h"

class EntData;
class FileSpec;

// What the last block end makes of its points.
namespace SplineImportMode {
constexpr short kThrough = 1;
constexpr short kControlPoints = 2;
constexpr short kPolyline = 3;
}  // namespace SplineImportMode

// Points one block keeps; further points of the block are dropped and counted.
constexpr int kSplineBlockCapacity = 4000;

// How a read went, for the report at its end.
struct SplineImportReport {
  int curves = 0;
  // The line that was neither a keyword nor a point and stopped the read; 0 when none did.
  int stoppedAtLine = 0;
  long droppedPoints = 0;
  // Blocks that made nothing although they held enough points.
  int failedBlocks = 0;
  // Law curves and surfaces made, and law blocks that made nothing.
  int lawEntities = 0;
  int failedLawBlocks = 0;
  // Points left at the end of the file that were too few for a curve.
  bool tooFewAtEnd = false;
};

// Status-line messages of the import (type 4, flags 2 for a fault); the
// shell installs the hook; without one the messages go to the log.
using SplineImportNoticeHook = void (*)(short type, std::uint8_t flags, const char* message);
void SetSplineImportNoticeHook(SplineImportNoticeHook hook);

// Reads the file into the current document: 1 when it was opened and read
// (a damaged file keeps the curves made before the damage and says what was
// left out), 0 when it could not be opened.
short ImportSplineFile(const FileSpec* file);
// The reading proper, on an open file.
SplineImportReport ReadSplineFile(std::FILE* file);

// The curve of one block in the current entity list, scaled to inches and
// drawn; null when the block makes none (too few points, or the kernel could
// not build it).
EntData* MakeImportedCurve(const Pt3D* points, short count, short mode, double tolerance);
// Scales the entity about the origin from the document's length unit to inches.
void ScaleToInches(EntData* entity);

// Law blocks: the lines of the block are read and the law's curve or
// surface is appended and drawn; 1 when it was made, 0 otherwise (also for
// a line without the keyword).
short ReadLawSpline(std::FILE* file, const char* line);
short ReadLawSurface(std::FILE* file, const char* line);
