/*
 * Measures bodies and changes their placement. Most changes build a kernel map, a 3x3 matrix with
 * a translation, and pass it to Apply, which alters the body in place and reports a kernel
 * failure; unequal scale factors instead make a new body that replaces the entity's old one.
 * Functions that take an entity look its body up first and answer 0 when there is none. Kernel
 * maps multiply column vectors while Xform3D holds its translation in the fourth row, so a matrix
 * must pass through KernelXform to get from one form to the other.
 */
#include "acis/AcisTransforms.h"

#include <cmath>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisReport.h"
#include "acis/AcisWarp.h"
#include "acis/KernelWorkFlags.h"
#include "kernel/Topology.h"
#include "kernel/Transform.h"
#include "math/Pt3DGeometry.h"

namespace {

constexpr double kDegree = 0.017453292519943295;
constexpr double kUniformTolerance = 1e-6;

kern::Xform Translation(double dx, double dy, double dz) {
  kern::Xform map;
  map.t = {dx, dy, dz};
  return map;
}

// The map applied about a centre: x -> m (x - c) + c.
kern::Xform About(const std::array<std::array<double, 3>, 3>& m, const Pt3D& c) {
  kern::Xform map;
  map.m = m;
  const double mc[3] = {m[0][0] * c.x + m[0][1] * c.y + m[0][2] * c.z, m[1][0] * c.x + m[1][1] * c.y + m[1][2] * c.z,
                        m[2][0] * c.x + m[2][1] * c.y + m[2][2] * c.z};
  // The translation c - m c keeps the centre fixed. Doubling about (1, 0, 0) gives t = (-1, 0, 0):
  // x = 1 maps to 2 - 1 = 1, and x = 3 to 6 - 1 = 5.
  map.t = {c.x - mc[0], c.y - mc[1], c.z - mc[2]};
  return map;
}

// A rectangular sheet's corners.
constexpr std::size_t kCornerCount = 4;

short Apply(kern::Body* body, const kern::Xform& map) {
  if (!body) return 0;
  const kern::Outcome outcome = kern::Transform(*body, map);
  if (!outcome.ok()) {
    AcisReportOutcome(outcome, nullptr, nullptr);
    return 0;
  }
  return 1;
}

}  // namespace

kern::Xform KernelXform(const Xform3D& xform) {
  kern::Xform map;
  // Transposes the 3x3 part: kernel row 0 becomes (m[0][0], m[1][0], m[2][0]), the factors of x, y
  // and z in the new x. Copied straight across, a rotation would turn the opposite way.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) map.m[j][i] = xform.m[i][j];
  map.t = {xform.m[3][0], xform.m[3][1], xform.m[3][2]};
  return map;
}

short AddAcisEntityBounds(EntData* entity, std::int16_t flags, Pt3D* min, Pt3D* max) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body || !min || !max || kern::KindOf(*body) != kern::BodyKind::Body) return 0;
  kern::Box box;
  if (!kern::BodyBox(*body, false, box).ok() || box.empty) return 0;
  const Pt3D low(box.low.x, box.low.y, box.low.z), high(box.high.x, box.high.y, box.high.z);
  const double dx = high.x - low.x, dy = high.y - low.y, dz = high.z - low.z;
  // All eight corners are needed, not just low and high, because in a projected view any of them
  // may be the outermost.
  const Pt3D corners[8] = {low,
                           high,
                           {low.x + dx, low.y, low.z},
                           {low.x + dx, low.y, low.z + dz},
                           {low.x, low.y, low.z + dz},
                           {low.x + dx, low.y + dy, low.z},
                           {low.x, low.y + dy, low.z + dz},
                           {low.x, low.y + dy, low.z}};
  Pt3DListBounds(corners, 8, 0, flags, min, max);
  return 1;
}

// A box of 3 by 4 by 0 has the diagonal 5 and gives 0.05. An empty box or a failed box query falls
// back to 1.0, like a missing body.
double AcisBodySizeTolerance(kern::Body* body) {
  if (!body) return 1.0;
  kern::Box box;
  if (!kern::BodyBox(*body, false, box).ok() || box.empty) return 1.0;
  const double dx = box.high.x - box.low.x, dy = box.high.y - box.low.y, dz = box.high.z - box.low.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz) / 100;
}

short MoveAcisEntity(EntData* entity, Pt3D offset) {
  return Apply(GetAcisEntity(entity), Translation(offset.x, offset.y, offset.z));
}

short MoveKernelEntity(kern::Body* body, double dx, double dy, double dz) {
  return Apply(body, Translation(dx, dy, dz));
}

short CentreEntityAt(kern::Body* body, double x, double y, double z) {
  if (!body) return 0;
  const std::vector<kern::Ref> vertices = kern::Vertices(*body);
  if (vertices.size() != kCornerCount) return 0;
  // The corners' mean is the middle of either diagonal, whichever order the
  // kernel lists them in.
  kern::Pt centre{0, 0, 0};
  for (const kern::Ref& vertex : vertices) {
    kern::Pt at;
    if (const kern::Outcome read = kern::VertexPosition(vertex, at); !read.ok()) {
      AcisReportOutcome(read, nullptr, nullptr);
      return 0;
    }
    // Each corner adds a quarter of its position. Corners (0,0,0), (4,0,0), (4,2,0) and (0,2,0)
    // give the centre (2,1,0), so a target of (10,10,0) moves the sheet by (8,9,0).
    centre = kern::Pt{centre.x + at.x / kCornerCount, centre.y + at.y / kCornerCount, centre.z + at.z / kCornerCount};
  }
  return Apply(body, Translation(x - centre.x, y - centre.y, z - centre.z));
}

short RotateAcisEntity(EntData* entity, Pt3D centre, Pt3D axis, double degrees) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return 0;
  const double length = axis.Length();
  // Tested before the division below; the negated form also refuses a length that is not a number.
  if (!(length > 1e-14)) {
    AcisReportOutcome(kern::Fail(kern::err::BadArgument, "The rotation axis has no direction."), entity, nullptr);
    return 0;
  }
  const double x = axis.x / length, y = axis.y / length, z = axis.z / length;
  const double a = degrees * kDegree, c = std::cos(a), s = std::sin(a), t = 1 - c;
  // The axis-angle rotation matrix, which needs the unit axis made above. For 90 degrees about z
  // (c = 0, s = 1, t = 1) the rows are (0,-1,0), (1,0,0), (0,0,1), so (1,0,0) turns to (0,1,0).
  const std::array<std::array<double, 3>, 3> m{{{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
                                                {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
                                                {t * x * z - s * y, t * y * z + s * x, t * z * z + c}}};
  return Apply(body, About(m, centre));
}

short ScaleBodyNonUniform(kern::Body* body, kern::BodyPtr& out, Pt3D centre, double fx, double fy, double fz) {
  return StretchAcisBody(body, out, centre, Pt3D(fx, fy, fz));
}

short ScaleAcisEntity(EntData* entity, const Xform3D& xform) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return 0;
  const double s = xform.GetScale(), a = xform.m[1][1], b = xform.m[2][2];
  const Pt3D centre = xform.GetOrigin();
  // All three pairs are compared, so factors 2, 2 and 2.0000005 count as uniform and the body is
  // scaled in place by the first one, while 2, 2 and 3 take the per-axis path.
  const bool uniform = std::abs(s - a) < kUniformTolerance && std::abs(a - b) < kUniformTolerance &&
                       std::abs(b - s) < kUniformTolerance;
  if (uniform) return Apply(body, About({{{s, 0, 0}, {0, s, 0}, {0, 0, s}}}, centre));
  kern::BodyPtr scaled;
  if (!ScaleBodyNonUniform(body, scaled, centre, s, a, b)) return 0;
  // Reached only after the stretch has succeeded, so a failure leaves the entity with its old
  // body.
  ReplaceAcisEntity(entity, scaled.release(), 0);
  return 1;
}

short MirrorAcisEntity(EntData* entity, Pt3D point, Pt3D normal, const Xform3D& fallback) {
  kern::Body* body = GetAcisEntity(entity);
  // Comes before the body check because TransformAcisEntity makes that check itself.
  if (normal.Length() < 0.0001) return TransformAcisEntity(body, fallback);
  if (!body) return 0;
  const double length = normal.Length();
  const double x = normal.x / length, y = normal.y / length, z = normal.z / length;
  // Reflection by I - 2nn', with n the unit normal. The normal (0,0,5) gives the diagonal
  // (1,1,-1); through the point (0,0,3) the translation is (0,0,6), so z = 1 maps to 5.
  const std::array<std::array<double, 3>, 3> m{{{1 - 2 * x * x, -2 * x * y, -2 * x * z},
                                                {-2 * x * y, 1 - 2 * y * y, -2 * y * z},
                                                {-2 * x * z, -2 * y * z, 1 - 2 * z * z}}};
  return Apply(body, About(m, point));
}

short TransformAcisEntity(kern::Body* body, const Xform3D& xform) {
  if (!body) return 0;
  // For this type only the fourth row is read; the 3x3 part of the transform is ignored.
  if (xform.GetType() == XformType::kTranslation)
    return Apply(body, Translation(xform.m[3][0], xform.m[3][1], xform.m[3][2]));
  // The whole matrix: a scale or shear held in its rows changes the body's
  // geometry as it changes every other entity's points.
  return Apply(body, KernelXform(xform));
}

short TransformEntityAcis(EntData* entity, const Xform3D& xform) {
  // Must stay a named local: it acts until the function returns, and so covers the transform
  // below.
  const QuietKernelWork quiet;
  kern::Body* body = GetAcisEntity(entity);
  return body ? TransformAcisEntity(body, xform) : 0;
}

short ResetAcisBodyTransform(EntData* entity) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return 0;
  kern::FoldTransform(*body);
  return 1;
}

// Compares exactly, without a tolerance, and does not look at the off-diagonal terms. The diagonal
// (-1, -1, 1) is refused, being two mirrors at once.
bool IsAxisMirrorMatrix(const Xform3D& xform) {
  const double x = xform.m[0][0], y = xform.m[1][1], z = xform.m[2][2];
  return (x == -1 && y == 1 && z == 1) || (x == 1 && y == -1 && z == 1) || (x == 1 && y == 1 && z == -1);
}
