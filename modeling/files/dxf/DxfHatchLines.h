#pragma once
// The pattern lines of a hatch, in its object coordinates: every family of
// parallel lines is cut by the boundary (inside by the even-odd rule) and
// broken into its dashes. Curved boundary pieces are followed as chords for
// the inside test; where a line crosses one, the crossing is solved on the
// arc or ellipse itself.
#include <cstddef>
#include <span>
#include <vector>

struct HatchVec2 {
  double x = 0.0, y = 0.0;
};

// One family of the hatch's own pattern data (already scaled and turned):
// its angle in degrees, a point of its first line, the offset from one line
// to the next, and the dashes (above 0 drawn, below 0 gaps, 0 a dot).
struct HatchPatternFamily {
  double angle = 0.0;
  HatchVec2 base, offset;
  std::vector<double> dashes;
};

// The points of a B-spline (2D, weights empty when it has none) at even
// steps of each knot span; the control points when the knots do not fit.
std::vector<HatchVec2> HatchSplinePoints(int degree, const std::vector<double>& knots,
                                         const std::vector<HatchVec2>& controlPoints,
                                         const std::vector<double>& weights);

// A piece of a pattern line; a dot has both ends at one point.
struct HatchDash {
  HatchVec2 a, b;
};

class HatchBoundary {
 public:
  void addLine(HatchVec2 a, HatchVec2 b);
  // The points c + u cos t + v sin t for t from t0 to t1 (radians; t1 below
  // t0 runs clockwise).
  void addConic(HatchVec2 c, HatchVec2 u, HatchVec2 v, double t0, double t1);
  // A polyline segment with its bulge (0 straight).
  void addBulgeSegment(HatchVec2 a, HatchVec2 b, double bulge);
  // The lines and conics of another boundary besides these.
  void append(const HatchBoundary& other);
  bool empty() const { return chords_.empty(); }

  struct Chord {
    HatchVec2 a, b;
    int conic = -1;
    double ta = 0.0, tb = 0.0;
  };
  struct Conic {
    HatchVec2 c, u, v;
  };
  const std::vector<Chord>& chords() const { return chords_; }
  const std::vector<Conic>& conics() const { return conics_; }

 private:
  std::vector<Chord> chords_;
  std::vector<Conic> conics_;
};

// Hatch lines closer than this are refused, as are families without
// a direction.
constexpr double kHatchMinLineDistance = 1e-4;
// No hatch yields more pattern pieces than this.
constexpr std::size_t kHatchMaxDashes = 50000;

// Appends the pattern's dashes; false (nothing appended) when there would
// be more than the limit, or when the lines are too many to cut in time.
bool HatchPatternDashes(const HatchBoundary& boundary, std::span<const HatchPatternFamily> families,
                        std::vector<HatchDash>& out, std::size_t limit = kHatchMaxDashes);
