#pragma once
// A 4x4 transform applied to row vectors, translation in the fourth row: in a
// product A*B, A applies first. The type code and the cached scale, angle,
// axes and origin only describe how the transform was made; the matrix alone
// defines the mapping.
#include "files/stream/ModelStream.h"
#include "math/dpt3d.h"
#include "math/pt3d.h"

namespace XformType {
constexpr short kFromAxes = 0;
constexpr short kTranslation = 1;
constexpr short kRotation = 2;
constexpr short kScale = 4;
constexpr short kMirror = 8;
constexpr short kComposition = 16;
constexpr short kIdentity = 32;
constexpr short kInverse = 64;
}  // namespace XformType

class Xform3D {
 public:
  double m[4][4];

  Xform3D();
  // Columns 0..2 are the axes, so that p*M gives p's coordinates in the frame.
  static Xform3D FromColumns(const Pt3D& xAxis, const Pt3D& yAxis, const Pt3D& zAxis);
  static Xform3D FromRows(const double* const rows[4]);

  Xform3D& Reset();
  Xform3D SetIdentity();
  Xform3D Translate(double dx, double dy, double dz);
  Xform3D Scale(double sx, double sy, double sz);
  Xform3D ScaleUniform(double s);
  Xform3D Transpose();

  static Xform3D Multiply(const Xform3D& a, const Xform3D& b);
  static Xform3D Add(const Xform3D& a, const Xform3D& b);
  static Xform3D Subtract(const Xform3D& a, const Xform3D& b);
  Xform3D& operator+=(const Xform3D& other);
  Xform3D& operator-=(const Xform3D& other);
  double Determinant() const;
  double Determinant3() const;
  // Adjugate over determinant into out's matrix only; 0 when singular.
  short InverseByCofactors(Xform3D* out) const;
  // Inverts in place (Gauss-Jordan); ok is 0 for a singular matrix, whose
  // own content is then undefined.
  Xform3D Invert(short* ok);

  static void ApplyToPoint(Pt3D* out, const Xform3D& xf, const Pt3D& p);
  static void TransformPoint(Pt3D* out, const Pt3D& p, const Xform3D& xf);
  static void ApplyToPointF(DPt3D* out, const Xform3D& xf, const DPt3D& p);
  static void TransformPointF(DPt3D* out, const DPt3D& p, const Xform3D& xf);
  static int TransformPoints(int n, Pt3D* points, const Xform3D& xf);
  static void TransformPointsF(int n, DPt3D* points, const Xform3D& xf);
  // Through the 3x3 part only, then normalised.
  static int TransformDirections(int n, Pt3D* vectors, const Xform3D& xf);
  static void TransformDirectionsF(int n, DPt3D* vectors, const Xform3D& xf);
  static void TransformPointPerspective(Pt3D* out, const Pt3D& p, const Xform3D& xf);
  static void TransformPointsPerspective(int n, Pt3D* points, const Xform3D& xf);

  short GetType() const { return type_; }
  Xform3D& SetType(short type) {
    type_ = type;
    return *this;
  }
  double GetScale() const { return scale_; }
  void SetScale(double s) { scale_ = s; }
  double GetAngle() const { return angle_; }
  void SetAngle(double degrees) { angle_ = degrees; }
  Pt3D GetXAxis() const { return xAxis_; }
  void SetXAxis(Pt3D p) { xAxis_ = p; }
  Pt3D GetYAxis() const { return yAxis_; }
  void SetYAxis(Pt3D p) { yAxis_ = p; }
  Pt3D GetOrigin() const { return origin_; }
  void SetOrigin(Pt3D p) { origin_ = p; }

  short Write(ModelStream* stream, short kind) const;
  short Read(ModelStream* stream, short kind);
  short WriteTagged(ModelStream* stream, short kind, const char* tag) const;
  short ReadTagged(ModelStream* stream, short kind);

  // Builders (degrees; counterclockwise is the right-hand sense).
  // Resets to a clockwise rotation about X (1), Y (2) or Z (3); type 2.
  Xform3D& SetAxisRotation(short axisCode, double degrees);
  Xform3D SetRotationX(double c, double s);
  Xform3D SetRotationY(double c, double s);
  Xform3D SetRotationZ(double c, double s);
  Xform3D SetRotationXInverse(double c, double s);
  Xform3D SetRotationYInverse(double c, double s);
  // Turns direction a onto b: a rotation, or a mirror for opposite directions.
  static Xform3D FromAxes(Pt3D a, Pt3D b);

 private:
  short type_ = XformType::kIdentity;
  double scale_ = 1;
  double angle_ = 0;
  Pt3D xAxis_, yAxis_, origin_;
};

// Inverts a copy into out; the source is untouched.
short Xform3DInverse(const Xform3D& xf, Xform3D* out);
