// Line patterns: dashes, gaps and dots laid along a polyline by arc length.
// On the 2D device the pattern starts at the first point and repeats; in
// OpenGL it is shifted so that both ends of the line look alike.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "display/DrawOutput.h"
#include "display/DrawUtil.h"
#include "drafting/LinePattern.h"
#include "math/gl/GLDraw.h"
#include "math/gl/GLState.h"

namespace {

constexpr double kTinyRepeat = 1e-6;
constexpr double kMaxRepeats = 100000;
constexpr int kMaxPasses = 100001;
constexpr int kMaxElements = DrawUtil::kDashListSize - 1;

// list[0] holds the number of elements and their lengths follow from list[1]: positive is a dash,
// negative a gap, zero a dot. A null list, or a count that is below 1 or NaN, gives 0, and larger
// counts are cut to what a list can hold.
int ElementCount(const double* list) {
  if (!list || !(list[0] >= 1)) return 0;
  return static_cast<int>(std::min<double>(list[0], kMaxElements));
}

double PathLength(const Pt3D* path, int n) {
  double length = 0;
  for (int i = 0; i + 1 < n; ++i) length += DrawUtil::SegmentLength(&path[i], &path[i + 1]);
  return length;
}

// Whether a layout of repetitions of length repeat along length is worth
// walking: not too fine, not too many, nothing infinite.
bool Walkable(double length, double repeat) {
  return std::isfinite(length) && repeat > kTinyRepeat && length / repeat <= kMaxRepeats;
}

// The element (1-based) in which arc length `length` ends when the list
// repeats from 0, and where that element ends.
int ElementAtEnd(const double* list, int c, double length, double* end) {
  // The list must add up to more than zero, or the loop never ends; the callers ask Walkable
  // first. With elements 4, -2 and length 9 the sums run 4, 6, 10, so element 1 ends the line and
  // *end is 10.
  double a = 0;
  int k = 1;
  while (a < length) {
    if (k > c) k = 1;
    a += std::fabs(list[k]);
    ++k;
  }
  *end = a;
  return k - 1 < 1 ? 1 : k - 1;
}

void AddPiece(std::vector<DrawUtil::PathPiece>* out, double from, double to) { out->push_back({from, to, false}); }
void AddDot(std::vector<DrawUtil::PathPiece>* out, double at) { out->push_back({at, at, true}); }

// Draws a two-point piece on the 2D device: thin, or as a band of |width|.
void DrawPiece2D(const Pt3D& a, const Pt3D& b, double width) {
  // The points must already be projected. The sign of width comes from PenBandWidth, which returns
  // a negative value for a band.
  const Pt3D piece[2] = {a, b};
  if (width >= 0)
    DrawUtil::Draw2DPolyline(2, piece);
  else
    DrawUtil::DrawBand2D(piece, 2, std::fabs(width));
}

void DrawPieceGL(const Pt3D& a, const Pt3D& b, double) {
  Pt3D piece[2] = {a, b};
  DrawUtil::DrawPolyline(2, piece, nullptr, DrawUtil::kModelPoints);
}

// The part of the path from one arc length to another, one two-point piece
// per segment it touches.
template <typename DrawFn>
void WalkPiece(double from, double to, const Pt3D* path, int n, DrawFn draw, double width) {
  if (!path || n < 1) return;
  Pt3D a, b;
  // On the path (0,0), (10,0), (10,10), the piece from 8 to 14 starts at (8,0) in segment 0 and
  // ends at (10,4) in segment 1, so it is drawn as (8,0)-(10,0) and (10,0)-(10,4).
  const int i = DrawUtil::PointAlongPath(path, n, from, &a);
  const int j = DrawUtil::PointAlongPath(path, n, to, &b);
  if (i >= j) {
    draw(a, b, width);
    return;
  }
  draw(a, path[i + 1], width);
  for (int m = i + 1; m < j; ++m) draw(path[m], path[m + 1], width);
  draw(path[j], b, width);
}

}  // namespace

namespace DrawUtil {

void PenDashes(const Pen* pen, double list[kDashListSize]) {
  std::fill(list, list + kDashListSize, 0.0);
  if (!pen) return;
  double row[LinePattern::kMaxDashes + 1] = {};
  LinePattern::GetDashes(pen->GetPattern(), pen->GetPatternScale(), row);
  const int c = std::clamp(static_cast<int>(row[0]), 0, LinePattern::kMaxDashes);
  list[0] = c;
  std::copy(row + 1, row + 1 + c, list + 1);
}

bool PenDashList(const Pen* pen, double list[kDashListSize]) {
  if (!pen || pen->GetPattern() == 0 || !gCurView) return false;
  PenDashes(pen, list);
  const double viewWidth = gCurView->windowMax.x - gCurView->windowMin.x;
  // False makes the callers draw a plain line. In a view 200 wide, that happens for a repeat under
  // 0.2. After the earlier return the list has not been filled at all.
  return list[0] >= 1 && PatternLength(list) >= 0.001 * viewWidth;
}

double PatternLength(const double* list) {
  double sum = 0;
  const int c = ElementCount(list);
  for (int k = 1; k <= c; ++k) sum += std::fabs(list[k]);
  return sum;
}

double SegmentLength(const Pt3D* a, const Pt3D* b) {
  if (!a || !b) return 0;
  const double d = std::sqrt((b->x - a->x) * (b->x - a->x) + (b->y - a->y) * (b->y - a->y) +
                             (b->z - a->z) * (b->z - a->z));
  return d < 1e-14 ? 0.0 : d;
}

// Returns the index of the segment that holds arc length s. A place exactly on a joint belongs to
// the earlier segment. A value past the end gives the last point and index n - 2, so path[i + 1]
// can be read whenever n is at least 2.
int PointAlongPath(const Pt3D* path, int n, double s, Pt3D* out) {
  if (!path || n < 1 || !out) return 0;
  if (s < 1e-5 || n < 2) {
    *out = path[0];
    return 0;
  }
  double before = 0;
  for (int i = 0; i + 1 < n; ++i) {
    const double len = SegmentLength(&path[i], &path[i + 1]);
    if (before + len >= s) {
      const double t = len > 0 ? (s - before) / len : 0.0;
      *out = path[i] + t * (path[i + 1] - path[i]);
      return i;
    }
    before += len;
  }
  *out = path[n - 1];
  return n - 2;
}

std::vector<PathPiece> DashLayout2D(int n, const Pt3D* path, const double* list) {
  std::vector<PathPiece> out;
  const int c = ElementCount(list);
  if (c < 1 || !path || n < 1) return out;
  const double length = PathLength(path, n);
  // The first two elements are never longer than the whole repeat, so the limit on repetitions
  // holds for the full list too. If these two come to almost nothing, no layout is made, whatever
  // follows them.
  const double q = std::fabs(list[1]) + (c > 1 ? std::fabs(list[2]) : 0.0);
  if (!Walkable(length, q)) return out;
  double pos = 0;
  for (int passes = 0; pos < length && passes < kMaxPasses; ++passes) {
    // Elements 4, -2 on a length of 9 give the pieces 0-4 and 6-9: the last dash is cut at the
    // end.
    for (int k = 1; k <= c; ++k) {
      const double d = list[k];
      const double end = pos + std::fabs(d);
      if (pos <= length) {
        if (d > 0) AddPiece(&out, pos, std::min(end, length));
        if (d == 0) AddDot(&out, pos);
      }
      pos = end;
    }
  }
  return out;
}

std::vector<PathPiece> DashLayoutGL(int n, const Pt3D* path, const double* list) {
  std::vector<PathPiece> out;
  const int c = ElementCount(list);
  if (c < 1 || !path || n < 1) return out;
  if (std::none_of(list + 1, list + 1 + c, [](double d) { return d > 0; })) return DotLayoutGL(n, path, list);
  const double length = PathLength(path, n);
  const double repeat = PatternLength(list);
  if (!std::isfinite(length)) return out;
  // A line shorter than one repeat less half the first dash is drawn solid; with 4, -2 that means
  // under 4.
  if (repeat - list[1] / 2 > length) {
    AddPiece(&out, 0, length);
    return out;
  }
  if (!Walkable(length, repeat)) return out;
  double a = 0;
  const int k = ElementAtEnd(list, c, length, &a);
  double start = 0;
  bool symmetric = false;
  if (k == 1) {
    // The line ends within the first element, so the overrun is shared by both ends. With 4, -2
    // and length 9, a is 10 and start is -0.5, which gives 0-3.5 and 5.5-9.
    start = -(a - length) / 2;
  } else {
    // h is what remains of the line after the last full first element; half of it lengthens each
    // end. With 4, -2 and length 11, h is 1 and start is 0.5, which gives 0-4.5 and 6.5-11.
    double h = std::fabs(list[k]) - (a - length);
    for (int m = k - 1; m >= 2; --m) h += std::fabs(list[m]);
    start = h / 2;
    symmetric = true;
  }
  const int reps = static_cast<int>(length / repeat) + 1;
  double pos = start, prev = 0;
  for (int passes = 1; pos < length && passes <= kMaxPasses; ++passes) {
    // The last repetition becomes one piece up to the end, so its dash is lengthened by h / 2 like
    // the first one.
    if (symmetric && passes == reps) {
      AddPiece(&out, prev, length);
      return out;
    }
    for (int e = 1; e <= c; ++e) {
      const double d = list[e];
      pos += std::fabs(d);
      if (pos > length) {
        // The element that overruns the end decides how the line ends.
        int m = c;
        double back = 0;
        for (int idx = c; idx >= 1; --idx) {
          back += std::fabs(list[idx]);
          if (pos - back < length) {
            m = idx;
            break;
          }
        }
        if (list[m] != 0)
          AddPiece(&out, prev, length);
        else if (list[m % c + 1] == 0)
          AddDot(&out, length);
        return out;
      }
      if (d > 0) AddPiece(&out, prev, pos);
      if (d == 0) AddDot(&out, pos);
      prev = pos;
    }
  }
  return out;
}

std::vector<PathPiece> DotLayoutGL(int n, const Pt3D* path, const double* list) {
  std::vector<PathPiece> out;
  const int c = ElementCount(list);
  if (c < 1 || !path || n < 1) return out;
  const double length = PathLength(path, n);
  const double repeat = PatternLength(list);
  if (!std::isfinite(length)) return out;
  // Too short to spread the dots: they go at the start and at the end of the first segment, which
  // for a two-point path is the end of the line.
  if (repeat + std::fabs(list[c]) > length) {
    AddDot(&out, 0);
    if (n >= 2) AddDot(&out, SegmentLength(&path[0], &path[1]));
    return out;
  }
  if (!Walkable(length, repeat)) return out;
  double a = 0;
  const int k = ElementAtEnd(list, c, length, &a);
  const double h = list[k] < 0 ? (std::fabs(list[k]) - (a - length)) / 2 : 0.0;
  const int reps = static_cast<int>(length / repeat) + 1;
  double pos = 0, mark = 0;
  for (int passes = 1; pos <= length && passes <= kMaxPasses; ++passes) {
    // The used part of the last gap is split between the first gap and the last one. Elements 0,
    // -3 on a length of 10 give h = 0.5 and dots at 0, 3.5, 6.5 and 10.
    if (passes == 1 || passes == reps - 1) pos += h;
    for (int e = 1; e <= c; ++e) {
      pos += std::fabs(list[e]);
      if (list[e] == 0) AddDot(&out, mark);
    }
    mark = pos;
  }
  return out;
}

void DrawPathPiece2D(double from, double to, const Pt3D* path, int n, double width) {
  WalkPiece(from, to, path, n, DrawPiece2D, width);
}

// Takes model points and goes through DrawPolyline, which chooses the output itself, so the pieces
// are not tied to OpenGL.
void DrawPathPieceGL(double from, double to, const Pt3D* path, int n) {
  WalkPiece(from, to, path, n, DrawPieceGL, 0.0);
}

void DrawDashed2D(int n, const Pt3D* path, const double* list, double width) {
  if (!gCurView) return;
  for (const PathPiece& piece : DashLayout2D(n, path, list)) {
    if (!piece.dot) {
      DrawPathPiece2D(piece.from, piece.to, path, n, width);
      continue;
    }
    Pt3D at;
    const int i = PointAlongPath(path, n, piece.from, &at);
    if (width >= 0) {
      // Two equal points make Draw2DPolyline set a single pixel.
      const Pt3D dot[2] = {at, at};
      Draw2DPolyline(2, dot);
      continue;
    }
    // A square dot of the band's width, centred on its place.
    const double half = std::fabs(width) / 2;
    Pt3D u = n >= 2 ? path[i + 1] - path[i] : Pt3D{1, 0, 0};
    const double len = std::hypot(u.x, u.y);
    u = len > 1e-14 ? Pt3D{u.x / len, u.y / len, 0} : Pt3D{1, 0, 0};
    const Pt3D band[2] = {at - half * u, at + half * u};
    DrawBand2D(band, 2, std::fabs(width));
  }
}

void DrawDashedGL(int n, const Pt3D* path, const double* list) {
  if (!gCurView) return;
  for (const PathPiece& piece : DashLayoutGL(n, path, list)) {
    if (!piece.dot) {
      DrawPathPieceGL(piece.from, piece.to, path, n);
      continue;
    }
    Pt3D at;
    PointAlongPath(path, n, piece.from, &at);
    GL_DrawPointMarker(2, at);
  }
}

bool DashesHaveDotsGL(const double* list) {
  // A list without dashes counts as having dots because DashLayoutGL hands it to DotLayoutGL. An
  // empty list answers true as well, since none_of holds on an empty range.
  const int c = ElementCount(list);
  return std::any_of(list + 1, list + 1 + c, [](double d) { return d == 0; }) ||
         std::none_of(list + 1, list + 1 + c, [](double d) { return d > 0; });
}

// Appends the two ends of each piece to out without clearing it, and returns the number of pairs.
// Dots are left out; DashesHaveDotsGL tells whether a list can yield them.
int DashedSegmentsGL(int n, const Pt3D* path, const double* list, std::vector<Pt3D>& out) {
  int pieces = 0;
  for (const PathPiece& piece : DashLayoutGL(n, path, list)) {
    if (piece.dot) continue;
    WalkPiece(
        piece.from, piece.to, path, n,
        [&](const Pt3D& a, const Pt3D& b, double) {
          out.push_back(a);
          out.push_back(b);
          ++pieces;
        },
        0.0);
  }
  return pieces;
}

void DrawDotPatternGL(int n, const Pt3D* path, const double* list) {
  if (!gCurView) return;
  for (const PathPiece& piece : DotLayoutGL(n, path, list)) {
    Pt3D at;
    PointAlongPath(path, n, piece.from, &at);
    GL_DrawPointMarker(2, at);
  }
}

void DrawDashedLine(Pt3D a, Pt3D b) {
  if (!gCurView) return;
  const short oldWidth = GL_SetLineWidth(1);
  double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
  gCurView->ScreenToModelD(0, 0, &x0, &y0, &z0);
  gCurView->ScreenToModelD(3, 0, &x1, &y1, &z1);
  const double dash = std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0) + (z1 - z0) * (z1 - z0));
  const double len = SegmentLength(&a, &b);
  // Dashes too fine to count are drawn as the plain segment.
  if (len >= dash && dash > 0 && len / dash <= kMaxRepeats) {
    // Pieces are len / m long and every second one is drawn. A ratio of 7.4 gives m = 7 with
    // dashes at i = 0, 2, 4 and 6, so the line ends on a dash; an even m ends it on a gap.
    const int m = static_cast<int>(len / dash);
    for (int i = 0; i < m; i += 2) {
      Pt3D piece[2];
      Pt3DLerp(static_cast<double>(i) / m, a, b, &piece[0]);
      Pt3DLerp(static_cast<double>(i + 1) / m, a, b, &piece[1]);
      DrawPolyline(2, piece, nullptr, kModelPoints);
    }
  } else {
    Pt3D piece[2] = {a, b};
    DrawPolyline(2, piece, nullptr, kModelPoints);
  }
  if (oldWidth > 0) GL_SetLineWidth(oldWidth);
}

}  // namespace DrawUtil
