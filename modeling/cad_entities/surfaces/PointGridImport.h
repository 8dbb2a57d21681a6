#pragma once
// Surface grids: text files whose first line gives the numbers of points in
// the two directions ("3 4") and whose lines of three numbers (x y z, a
// point before the decimals) are the points, first direction outermost;
// other lines are ignored. A surface is fitted through the points.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "math/pt3d.h"

class FileSpec;

// The most points a grid may hold, and the longest line (without its end).
constexpr std::int64_t kMaxGridPoints = 4'000'000;
constexpr std::size_t kMaxGridLine = 255;

enum class GridRead {
  kRead,
  kBadHeader,     // the first line does not give two whole numbers of at least 2
  kTooLarge,      // more than kMaxGridPoints
  kLineTooLong,
  kWrongCount,    // more or fewer points than the first line gives
};

struct PointGrid {
  int firstCount = 0;
  int secondCount = 0;
  std::vector<Pt3D> points;
};

// Reads a grid from the open file; out keeps what was read only for kRead.
GridRead ReadPointGrid(std::FILE* file, PointGrid& out);

// Opens and reads the file and appends the surface fitted through its grid
// (tolerance 0.1) to the current entity list, saying in the status line how
// it went; 1 when a surface was made, 0 otherwise.
short ImportPointGridSurface(const FileSpec* file);
