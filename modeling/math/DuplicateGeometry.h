#pragma once
// The placement arithmetic of the duplicate tools (linear grids, rings and
// discs, cylinder levels, sphere rows) and the values their dialogs hand
// over: plain computation, free of windows and of the model.
#include <cstdint>
#include <optional>
#include <vector>

#include "math/pt3d.h"

// Copies made by one duplicate operation at most; larger requests are
// refused before anything changes.
constexpr std::int64_t kMaxDuplicateCopies = 1000000;

// Text ids of the refusals; 0 means the values are accepted.
namespace DuplicateText {
constexpr std::uint32_t kCountTooSmall = 7375, kTooManyCopies = 7376, kSpacingNotPositive = 7377,
                        kAngleOutOfRange = 7378, kCollinear = 7373, kCoincidentPoints = 7380;
}

struct LinearDupValues {
  std::int64_t count1 = 5;
  Pt3D vector1;
  std::int64_t count2 = 3;
  Pt3D vector2;
  std::int16_t linked = 0;
  // Whether the vectors hold the user's values yet (first use takes them
  // from the work plane).
  bool vectorsSet = false;
};

struct PolarDupValues {
  std::int64_t numCopies = 10;
  Pt3D rotCenter;
  std::int16_t rotateDups = 1;
  Pt3D rotRef;
  double angle = 360.0;
  std::int16_t angleAsTotal = 1;
  std::int16_t assocDups = 0;
  std::int64_t numRings = 1;
  double spacing = 2.0;
  std::int16_t doGrid = 0;
};

struct CylinDupValues {
  std::int64_t numCopies = 10;
  Pt3D rotCenter;
  double angle = 360.0;
  double turnAngle = 0.0;
  std::int16_t angleAsTotal = 1;
  std::int16_t assocDups = 0;
  std::int64_t numRings = 1;
  double spacing = 2.0;
  std::int16_t doGrid = 0;
};

struct SpherDupValues {
  Pt3D rotCenter;
  Pt3D rotRef{0, 0, 1};
  Pt3D rotMer{1, 0, 0};
  std::int64_t verNumCopies = 10;
  std::int64_t horNumCopies = 10;
  double verAngle = 360.0;
  double horAngle = 360.0;
  std::int16_t verAngleAsTotal = 1;
  std::int16_t horAngleAsTotal = 1;
  std::int16_t assocDups = 0;
};

// The refusal text of a set of values, 0 when they may run. Sphere points
// on one line pass: the spherical tool refuses them after its dialog.
std::uint32_t CheckLinearDupValues(const LinearDupValues& v);
std::uint32_t CheckPolarDupValues(const PolarDupValues& v);
std::uint32_t CheckCylinDupValues(const CylinDupValues& v);
std::uint32_t CheckSpherDupValues(const SpherDupValues& v);

// The angle between neighbouring positions: with asTotal and more than one
// position, angle / count when the angle is exactly +-360 (a closed circle),
// else angle / (count - 1); otherwise the angle itself.
double DuplicateStepAngle(double angle, bool asTotal, std::int64_t count);
// The angle the positions span: without asTotal and with a count,
// (count - 1) * angle; otherwise the angle itself.
double DuplicateTotalAngle(double angle, bool asTotal, std::int64_t count);
// The angle field after choosing total or per copy over n positions: a
// step whose n-fold span closes the circle (within 0.0001) becomes +-360,
// else the span of n - 1 steps; a total of exactly +-360 is shared by n,
// else by n - 1. Below 2 positions there is nothing to share and the angle
// stands, as it does for an angle that is no number.
double DuplicateAngleAsTotal(double perCopy, std::int64_t n);
double DuplicateAngleAsPerCopy(double total, std::int64_t n);
// An angle of a duplicate dialog as OK and the setters keep it: -360..360.
double ClampDuplicateAngle(double angle);
// Those rules over the values: the positions of a ring or level, the rows of
// a sphere and the positions of a row.
double PositionStep(const PolarDupValues& v);
double PositionTotal(const PolarDupValues& v);
double PositionStep(const CylinDupValues& v);
double PositionTotal(const CylinDupValues& v);
double RowStep(const SpherDupValues& v);
double RowPositionStep(const SpherDupValues& v);

// The grid of a linear duplicate in a plane with the normal: unit first
// direction d1, unit row direction m (normal x d1, or vector2 when that is
// zero), spacing s1 and signed row spacing s2.
struct LinearGrid {
  Pt3D d1, m;
  double s1 = 0, s2 = 0;
};
LinearGrid ComputeLinearGrid(const Pt3D& vector1, const Pt3D& vector2, const Pt3D& normal);
// The offsets of the copies, row by row, leaving out the source's place.
std::vector<Pt3D> LinearGridOffsets(std::int64_t count1, std::int64_t count2, const LinearGrid& grid);

// The ring of a disc: its number of positions and the angle between them.
struct DiscRing {
  std::int64_t count = 1;
  double step = 0;
};
DiscRing ComputeDiscRing(double total, std::int64_t ring);

// The vector of length d from ref away from the centre; with ref on the
// centre (within 1e-4) the one that takes ref to distance d along xAxis.
Pt3D ComputeRadialOffset(const Pt3D& centre, const Pt3D& ref, double d, const Pt3D& xAxis);

// The turn of position j on cylinder level k.
double CylinderPositionAngle(std::int64_t j, std::int64_t k, double step, double turn, bool stagger);

// 1 when C, R and M lie on one line by the 0.0001 rule.
std::int16_t PointsCollinear(const Pt3D& c, const Pt3D& r, const Pt3D& m);
// (R - C) x (M - C), not made unit; nothing for collinear points.
std::optional<Pt3D> SphericalAxis(const Pt3D& c, const Pt3D& r, const Pt3D& m);

// The frame of a reference-plane type: X axis, Y axis, normal, origin.
struct DuplicateFrame {
  Pt3D xAxis, yAxis, normal, origin;
};
// Types 2, 3 and 4: the fixed frames; other types give nothing.
std::optional<DuplicateFrame> FixedDuplicateFrame(std::int16_t type);
// Type 5: the normal from the first point to the second; nothing when they
// coincide.
std::optional<DuplicateFrame> TwoPointDuplicateFrame(const Pt3D& first, const Pt3D& second);
// A unit vector perpendicular to the given one.
Pt3D AnyPerpendicular(const Pt3D& v);

// A plane option of the "Last Tools Options" section: the value when it
// lies in 0..last, else the default 0.
std::int16_t DuplicatePlaneOption(std::int16_t value, std::int16_t last);
