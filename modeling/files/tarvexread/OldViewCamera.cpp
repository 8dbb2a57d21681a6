#include "files/tarvexread/OldViewCamera.h"

#include <cmath>

#include "display/view/View.h"

namespace tarvex {
namespace {

constexpr double kOldViewCameraTiny = 1e-12;

bool OldViewCameraFinite(const Pt3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

Pt3D OldViewCameraRow(const Matrix16& m, int row) {
  const auto at = [&m, row](int column) { return m[static_cast<std::size_t>(4 * row + column)]; };
  return {at(0), at(1), at(2)};
}

// The eye, up and line of sight (z, towards the eye) of a world-to-view
// matrix; false when it holds no camera.
bool MatrixCamera(const Matrix16& m, Pt3D& eye, Pt3D& up, Pt3D& sight) {
  const Pt3D x = OldViewCameraRow(m, 0), y = OldViewCameraRow(m, 1), z = OldViewCameraRow(m, 2);
  const Pt3D t(m[3], m[7], m[11]);
  if (!OldViewCameraFinite(x) || !OldViewCameraFinite(y) || !OldViewCameraFinite(z) || !OldViewCameraFinite(t))
    return false;
  // The eye is the world point the matrix takes to the view origin:
  // R * eye = -t, solved by the rows' cross products.
  const Pt3D yz = Pt3DCross(y, z), zx = Pt3DCross(z, x), xy = Pt3DCross(x, y);
  const double det = Pt3DDot(x, yz);
  if (!(std::fabs(det) > kOldViewCameraTiny) || z.Length() < kOldViewCameraTiny || yz.Length() < kOldViewCameraTiny)
    return false;
  eye = (1 / det) * (-t.x * yz + -t.y * zx + -t.z * xy);
  up = y.Normalized();
  sight = z.Normalized();
  return OldViewCameraFinite(eye);
}

}  // namespace

bool PointSheetViewCamera(const OldViewRecord& record, ViewClass& camera) {
  Pt3D eye, up, sight;
  if (MatrixCamera(record.matrices[0], eye, up, sight)) {
    // The target lies on the line of sight; the distance only decides where
    // a perspective would be seen from.
    double distance = Pt3DDot(eye - record.target, sight);
    if (!(distance > kOldViewCameraTiny) || !std::isfinite(distance)) distance = record.eyeOffset.Length();
    if (!(distance > kOldViewCameraTiny) || !std::isfinite(distance)) distance = 1;
    if (camera.LookAt(eye, eye - distance * sight, up)) return true;
  }
  return camera.LookAt(record.target + record.eyeOffset, record.target, record.up);
}

}  // namespace tarvex
