#include <GL/gl.h>
#include <GL/glu.h>

#include "math/Xform3D.h"
#include "math/XformBuilders.h"
#include "math/gl/GLDraw.h"

namespace {

constexpr int kSlices = 20;
constexpr int kRingSteps = 20;
constexpr double kRingStepDegrees = 18.0;
constexpr int kTurnPoints = 40;

// Row-vector frame: rows x, y, z and the homogeneous row, as glMultMatrixd
// takes them (column-major = transposed rows).
void MultiplyFrame(const Pt3D& x, const Pt3D& y, const Pt3D& z) {
  const GLdouble m[16] = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, 0, 0, 0, 1};
  glMultMatrixd(m);
}

Pt3D Rotated(const Xform3D& xf, const Pt3D& p) {
  Pt3D out;
  Xform3D::TransformPoint(&out, p, xf);
  return out;
}

// The vector scaled to the length, unchanged when length / |v| is not positive.
Pt3D ScaledTo(const Pt3D& v, double length) {
  const double n = v.Length();
  if (n <= 0.0 || length / n <= 0.0) return v;
  return (length / n) * v;
}

}  // namespace

void GL_DrawArrowGlyph(const Pt3D& base, const Pt3D& roll, const Pt3D& direction, double radius) {
  GL_FlushLines();
  const Pt3D z = direction.Normalized();
  const Pt3D x = roll.Normalized();
  const Pt3D y = Pt3DCross(z, x).Normalized();
  glPushAttrib(GL_LIGHTING_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glShadeModel(GL_SMOOTH);
  glDisable(GL_BLEND);
  glEnable(GL_LIGHTING);
  glDepthMask(GL_TRUE);

  GLUquadric* cone = gluNewQuadric();
  GLUquadric* disk = gluNewQuadric();
  GLUquadric* shaft = gluNewQuadric();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glTranslated(direction.x, direction.y, direction.z);
  glTranslated(base.x, base.y, base.z);
  MultiplyFrame(x, y, z);
  gluCylinder(cone, 2 * radius, 0, 3 * radius, kSlices, kSlices);
  gluQuadricOrientation(disk, GLU_INSIDE);
  gluDisk(disk, 0, 2 * radius, kSlices, kSlices);
  glPopMatrix();
  glPushMatrix();
  glTranslated(base.x, base.y, base.z);
  MultiplyFrame(x, y, z);
  gluCylinder(shaft, radius, radius, direction.Length(), kSlices, kSlices);
  gluDeleteQuadric(cone);
  gluDeleteQuadric(disk);
  gluDeleteQuadric(shaft);
  glPopMatrix();
  glPopAttrib();
}

void GL_DrawTurnArrowGlyph(const Pt3D& centre, const Pt3D& axis, const Pt3D& start, double size) {
  GL_FlushLines();
  if (size == 0.0) return;
  glPushAttrib(GL_LIGHTING_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glShadeModel(GL_SMOOTH);
  glDisable(GL_BLEND);
  glEnable(GL_LIGHTING);
  glDepthMask(GL_TRUE);

  const Pt3D a = axis.Normalized();
  Xform3D r;
  Xform3DRotationClockwise(&r, centre, a, 9.0);
  Pt3D p[kTurnPoints], t[kTurnPoints];
  p[0] = centre + ScaledTo(start, size);
  for (int i = 1; i < kTurnPoints; ++i) p[i] = Rotated(r, p[i - 1]);
  for (int i = 1; i < kTurnPoints; ++i) t[i] = (Rotated(r, p[i]) - p[i - 1]).Normalized();
  t[0] = (p[1] - p[kTurnPoints - 1]).Normalized();
  GL_DrawTube(p, kTurnPoints, size / 6, t);
  const Pt3D tip = p[30] + ScaledTo(t[30], size);
  GL_DrawCone(p[30], tip, p[30] - centre, size / 2);
  glPopAttrib();
}

void GL_DrawTube(const Pt3D* q, int n, double radius, const Pt3D* dirs) {
  GL_FlushLines();
  if (radius == 0.0 || !q || n <= 0) return;
  const Pt3D along = (q[n - 1] - q[0]).Normalized();
  auto dir = [&](int i) { return dirs ? dirs[i] : along; };
  const int segments = n - n / 4;
  for (int j = 0; j < segments && j + 1 < n; ++j) {
    Pt3D offset = ScaledTo(Pt3DCross(q[j], q[j + 1]), radius);
    if (offset.Length() == 0.0) {
      // Points parallel as vectors: start the ring on any perpendicular.
      Pt3D a1, a2;
      Pt3DAxesFromDirection(dir(j), &a1, &a2);
      offset = ScaledTo(a1, radius);
    }
    Pt3D u = q[j] + offset, w = q[j + 1] + offset;
    Xform3D ra, rb;
    Xform3DRotationClockwise(&ra, q[j], dir(j), kRingStepDegrees);
    Xform3DRotationClockwise(&rb, q[j + 1], dir(j + 1), kRingStepDegrees);
    const Pt3D startCap = dir(0).Normalized().Negated();
    const Pt3D endCap = dir(j + 1);
    for (int s = 0; s < kRingSteps; ++s) {
      const Pt3D v = Rotated(ra, u), w2 = Rotated(rb, w);
      const Pt3D normal = (0.5 * (u + v) - q[j]).Normalized();
      GL_DrawQuad(u, w, w2, v, &normal);
      if (j == 0) GL_DrawTriangle(u, v, q[0], &startCap);
      if (j + 1 == segments && j > 0) GL_DrawTriangle(w, w2, q[j + 1], &endCap);
      u = v;
      w = w2;
    }
  }
}

void GL_DrawCone(const Pt3D& base, const Pt3D& tip, const Pt3D& radial, double radius) {
  GL_FlushLines();
  Pt3D s = base + ScaledTo(radial, radius);
  Xform3D r;
  Xform3DRotationClockwise(&r, base, tip - base, kRingStepDegrees);
  const Pt3D baseNormal = (base - tip).Normalized();
  for (int i = 0; i < kRingSteps; ++i) {
    const Pt3D s2 = Rotated(r, s);
    GL_DrawTriangle(s, s2, base, &baseNormal);
    const Pt3D side = Pt3DCross(s2 - s, tip - s).Normalized();
    GL_DrawTriangle(s2, s, tip, &side);
    s = s2;
  }
}
