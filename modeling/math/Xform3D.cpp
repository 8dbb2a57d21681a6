#include "math/Xform3D.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "math/MathUtil.h"
#include "math/TaggedRecord.h"

namespace {

constexpr std::uint16_t kAxesStoredBit = 0x8000;

void SetIdentityMatrix(double m[4][4]) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m[i][j] = i == j ? 1.0 : 0.0;
}

double Det3(double a, double b, double c, double d, double e, double f, double g, double h, double i) {
  return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}

// Determinant of the 3x3 matrix left when row r and column c are removed.
double Minor(const double m[4][4], int r, int c) {
  double s[9];
  int k = 0;
  for (int i = 0; i < 4; ++i) {
    if (i == r) continue;
    for (int j = 0; j < 4; ++j)
      if (j != c) s[k++] = m[i][j];
  }
  return Det3(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]);
}

Pt3D MapPoint(const double m[4][4], double x, double y, double z) {
  return {x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0], x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1],
          x * m[0][2] + y * m[1][2] + z * m[2][2] + m[3][2]};
}

Pt3D MapDirection(const double m[4][4], double x, double y, double z) {
  return {x * m[0][0] + y * m[1][0] + z * m[2][0], x * m[0][1] + y * m[1][1] + z * m[2][1],
          x * m[0][2] + y * m[1][2] + z * m[2][2]};
}

bool IsZeroOrNan(double v) { return v == 0.0 || std::isnan(v); }

}  // namespace

Xform3D::Xform3D() { Reset(); }

Xform3D Xform3D::FromColumns(const Pt3D& xAxis, const Pt3D& yAxis, const Pt3D& zAxis) {
  Xform3D t;
  t.type_ = XformType::kFromAxes;
  const Pt3D* axes[3] = {&xAxis, &yAxis, &zAxis};
  for (int j = 0; j < 3; ++j) {
    t.m[0][j] = axes[j]->x;
    t.m[1][j] = axes[j]->y;
    t.m[2][j] = axes[j]->z;
  }
  return t;
}

Xform3D Xform3D::FromRows(const double* const rows[4]) {
  Xform3D t;
  t.type_ = XformType::kFromAxes;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) t.m[i][j] = rows[i][j];
  return t;
}

Xform3D& Xform3D::Reset() {
  type_ = XformType::kIdentity;
  scale_ = 1;
  angle_ = 0;
  origin_ = yAxis_ = xAxis_ = Pt3D();
  SetIdentityMatrix(m);
  return *this;
}

Xform3D Xform3D::SetIdentity() {
  type_ = XformType::kIdentity;
  SetIdentityMatrix(m);
  return *this;
}

Xform3D Xform3D::Translate(double dx, double dy, double dz) {
  m[3][0] += dx;
  m[3][1] += dy;
  m[3][2] += dz;
  return *this;
}

Xform3D Xform3D::Scale(double sx, double sy, double sz) {
  scale_ = sx;
  for (auto& row : m) {
    row[0] *= sx;
    row[1] *= sy;
    row[2] *= sz;
  }
  return *this;
}

Xform3D Xform3D::ScaleUniform(double s) {
  Scale(s, s, s);
  return *this;
}

Xform3D Xform3D::Transpose() {
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) std::swap(m[i][j], m[j][i]);
  return *this;
}

Xform3D Xform3D::Multiply(const Xform3D& a, const Xform3D& b) {
  Xform3D r = b;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.m[i][k] * b.m[k][j];
      r.m[i][j] = sum;
    }
  // A rotation (or scale, mirror, frame) followed by a plain move keeps the
  // first factor's description.
  const bool secondIsPlain = b.type_ == XformType::kIdentity || b.type_ == XformType::kTranslation;
  const bool firstIsDescribed = a.type_ == XformType::kFromAxes || a.type_ == XformType::kRotation ||
                                a.type_ == XformType::kScale || a.type_ == XformType::kMirror;
  if (secondIsPlain && firstIsDescribed) {
    r.type_ = a.type_;
    r.scale_ = a.scale_;
    r.angle_ = a.angle_;
    r.xAxis_ = a.xAxis_;
    r.yAxis_ = a.yAxis_;
    r.origin_ = a.origin_;
  }
  return r;
}

Xform3D Xform3D::Add(const Xform3D& a, const Xform3D& b) {
  Xform3D r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = a.m[i][j] + b.m[i][j];
  return r;
}

Xform3D Xform3D::Subtract(const Xform3D& a, const Xform3D& b) {
  Xform3D r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = a.m[i][j] - b.m[i][j];
  return r;
}

Xform3D& Xform3D::operator+=(const Xform3D& other) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m[i][j] += other.m[i][j];
  return *this;
}

Xform3D& Xform3D::operator-=(const Xform3D& other) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m[i][j] -= other.m[i][j];
  return *this;
}

double Xform3D::Determinant() const {
  double d = 0;
  for (int j = 0; j < 4; ++j) d += ((j % 2) ? -1.0 : 1.0) * m[0][j] * Minor(m, 0, j);
  return d;
}

double Xform3D::Determinant3() const {
  return Det3(m[0][0], m[0][1], m[0][2], m[1][0], m[1][1], m[1][2], m[2][0], m[2][1], m[2][2]);
}

short Xform3D::InverseByCofactors(Xform3D* out) const {
  const double d = Determinant();
  if (IsZeroOrNan(d) || !out) return 0;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) out->m[i][j] = (((i + j) % 2) ? -1.0 : 1.0) * Minor(m, j, i) / d;
  return 1;
}

Xform3D Xform3D::Invert(short* ok) {
  Xform3D acc;
  auto& a = acc.m;
  if (ok) *ok = 1;
  for (int p = 0; p < 4; ++p) {
    int r = p;
    for (int s = p + 1; s < 4; ++s)
      if (std::fabs(m[s][p]) > std::fabs(m[r][p])) r = s;
    if (r != p) {
      std::swap(m[p], m[r]);
      std::swap(a[p], a[r]);
    }
    for (int s = p + 1; s < 4; ++s) {
      const double f = m[s][p] / m[p][p];
      for (int j = 0; j < 4; ++j) {
        m[s][j] -= f * m[p][j];
        a[s][j] -= f * a[p][j];
      }
    }
  }
  for (int p = 3; p >= 0; --p) {
    if (IsZeroOrNan(m[p][p])) {
      if (ok) *ok = 0;
      return acc;
    }
    for (int s = 0; s < p; ++s) {
      const double f = m[s][p] / m[p][p];
      for (int j = 0; j < 4; ++j) {
        m[s][j] -= f * m[p][j];
        a[s][j] -= f * a[p][j];
      }
    }
  }
  for (int p = 0; p < 4; ++p)
    for (int j = 0; j < 4; ++j) a[p][j] /= m[p][p];
  acc.type_ = type_;
  acc.origin_ = origin_.Negated();
  *this = acc;
  return *this;
}

short Xform3DInverse(const Xform3D& xf, Xform3D* out) {
  Xform3D copy = xf;
  short ok = 0;
  const Xform3D inverse = copy.Invert(&ok);
  if (out) *out = inverse;
  return ok;
}

void Xform3D::ApplyToPoint(Pt3D* out, const Xform3D& xf, const Pt3D& p) {
  if (out) *out = MapPoint(xf.m, p.x, p.y, p.z);
}

void Xform3D::TransformPoint(Pt3D* out, const Pt3D& p, const Xform3D& xf) { ApplyToPoint(out, xf, p); }

void Xform3D::ApplyToPointF(DPt3D* out, const Xform3D& xf, const DPt3D& p) {
  if (out) out->FromDouble(MapPoint(xf.m, p.x, p.y, p.z));
}

void Xform3D::TransformPointF(DPt3D* out, const DPt3D& p, const Xform3D& xf) { ApplyToPointF(out, xf, p); }

int Xform3D::TransformPoints(int n, Pt3D* points, const Xform3D& xf) {
  if (!points) return 0;
  for (int i = 0; i < n; ++i) ApplyToPoint(&points[i], xf, points[i]);
  return n;
}

void Xform3D::TransformPointsF(int n, DPt3D* points, const Xform3D& xf) {
  if (!points) return;
  for (int i = 0; i < n; ++i) ApplyToPointF(&points[i], xf, points[i]);
}

int Xform3D::TransformDirections(int n, Pt3D* vectors, const Xform3D& xf) {
  if (!vectors) return 0;
  for (int i = 0; i < n; ++i) {
    vectors[i] = MapDirection(xf.m, vectors[i].x, vectors[i].y, vectors[i].z);
    vectors[i].Normalize();
  }
  return n;
}

void Xform3D::TransformDirectionsF(int n, DPt3D* vectors, const Xform3D& xf) {
  if (!vectors) return;
  for (int i = 0; i < n; ++i) {
    vectors[i].FromDouble(MapDirection(xf.m, vectors[i].x, vectors[i].y, vectors[i].z));
    vectors[i].Normalize();
  }
}

void Xform3D::TransformPointPerspective(Pt3D* out, const Pt3D& p, const Xform3D& xf) {
  if (!out) return;
  Pt3D image = MapPoint(xf.m, p.x, p.y, p.z);
  const double w = p.x * xf.m[0][3] + p.y * xf.m[1][3] + p.z * xf.m[2][3] + xf.m[3][3];
  if (w != 1.0 && std::fabs(w) >= MathTol::kWeight) image = (1.0 / w) * image;
  *out = image;
}

void Xform3D::TransformPointsPerspective(int n, Pt3D* points, const Xform3D& xf) {
  if (!points) return;
  for (int i = 0; i < n; ++i) TransformPointPerspective(&points[i], points[i], xf);
}

short Xform3D::Write(ModelStream* stream, short kind) const {
  if (!stream) return 0;
  for (int r = 0; r < 4; ++r) {
    char name[16];
    std::snprintf(name, sizeof name, "row %d", r + 1);
    ModelWriteSectionBegin(stream, kind, name);
    for (double v : m[r]) ModelWriteDouble(stream, kind, v);
    ModelWriteSectionEnd(stream, kind);
  }
  ModelWriteSectionBegin(stream, kind, "type, scalar, angle");
  ModelWriteShort(stream, kind, static_cast<std::int16_t>(static_cast<std::uint16_t>(type_) | kAxesStoredBit));
  ModelWriteDouble(stream, kind, scale_);
  ModelWriteDouble(stream, kind, angle_);
  ModelWriteSectionEnd(stream, kind);
  xAxis_.WriteTagged(stream, kind, "XAxis");
  yAxis_.WriteTagged(stream, kind, "YAxis");
  origin_.WriteTagged(stream, kind, "Origin");
  return 1;
}

short Xform3D::Read(ModelStream* stream, short kind) {
  if (!stream) return 0;
  for (auto& row : m) {
    ModelReadSectionBegin(stream, kind);
    for (double& v : row) v = ModelReadDouble(stream, kind);
    ModelReadSectionEnd(stream, kind);
  }
  ModelReadSectionBegin(stream, kind);
  const auto stored = static_cast<std::uint16_t>(ModelReadShort(stream, kind));
  scale_ = ModelReadDouble(stream, kind);
  angle_ = ModelReadDouble(stream, kind);
  ModelReadSectionEnd(stream, kind);
  type_ = static_cast<short>(stored & ~kAxesStoredBit);
  // Records written before the axes were stored end here.
  if (stored & kAxesStoredBit) {
    xAxis_.ReadTagged(stream, kind);
    yAxis_.ReadTagged(stream, kind);
    origin_.ReadTagged(stream, kind);
  }
  return 1;
}

short Xform3D::WriteTagged(ModelStream* stream, short kind, const char* tag) const {
  return WriteTaggedRecord(*this, stream, kind, tag);
}

short Xform3D::ReadTagged(ModelStream* stream, short kind) { return ReadTaggedRecord(*this, stream, kind); }
