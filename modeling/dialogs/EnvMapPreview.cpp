/*
 * Draws the preview by ray marching: each pixel sends a parallel ray from the eye's side into a
 * shape that is given as a signed distance function. The ray advances by the distance found at its
 * current point until it touches the surface or has passed the shape. At a hit, the surface normal
 * is turned into the eye's frame and picks a texel of the picture through the sphere map formula,
 * or a shade of grey when there is no usable picture. Distances, normals and the march all go
 * through the one shape switch, so they agree about the surface.
 */
#include "dialogs/EnvMapPreview.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "drafting/PictClass.h"
#include "drafting/RenderImage.h"

namespace {

using Vec = std::array<double, 3>;

Vec Add(const Vec& a, const Vec& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec Scale(const Vec& a, double k) { return {a[0] * k, a[1] * k, a[2] * k}; }
double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec Unit(const Vec& a) {
  const double l = std::sqrt(Dot(a, a));
  return l > 0 ? Scale(a, 1 / l) : a;
}
Vec Cross(const Vec& a, const Vec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Signed distances of the shapes, each about a unit across, z up.
double EnvMapPreviewBox(const Vec& p, const Vec& half) {
  // Each q is how far the point lies beyond a pair of faces, negative inside. With half sizes of
  // 0.55, the point (0.85, 0, 0) gives q = (0.3, -0.55, -0.55) and a distance of 0.3, and the
  // centre gives -0.55.
  const Vec q = {std::fabs(p[0]) - half[0], std::fabs(p[1]) - half[1], std::fabs(p[2]) - half[2]};
  const Vec outside = {std::max(q[0], 0.0), std::max(q[1], 0.0), std::max(q[2], 0.0)};
  return std::sqrt(Dot(outside, outside)) + std::min(std::max({q[0], q[1], q[2]}), 0.0);
}

double Cylinder(const Vec& p, double radius, double half) {
  const double dx = std::hypot(p[0], p[1]) - radius, dz = std::fabs(p[2]) - half;
  return std::min(std::max(dx, dz), 0.0) + std::hypot(std::max(dx, 0.0), std::max(dz, 0.0));
}

double Cone(const Vec& p, double radius, double half) {
  // The slanted side and the base, as planes; exact enough to march on.
  const double r = std::hypot(p[0], p[1]);
  const double slope = std::hypot(radius, 2 * half);
  // This is zero on the line from the rim (r = radius, z = -half) to the tip (r = 0, z = half).
  // With both sizes 0.75 the tip gives (-0.75 * 1.5 + 1.5 * 0.75) / slope = 0.
  const double side = ((r - radius) * 2 * half + (p[2] + half) * radius) / slope;
  return std::max(side, -p[2] - half);
}

double ShapeDistance(EnvMapPreviewShape shape, const Vec& p) {
  switch (shape) {
    case EnvMapPreviewShape::kCone: return Cone(p, 0.75, 0.75);
    case EnvMapPreviewShape::kCube: return EnvMapPreviewBox(p, {0.55, 0.55, 0.55});
    case EnvMapPreviewShape::kCylinder: return Cylinder(p, 0.65, 0.7);
    case EnvMapPreviewShape::kFlat: return EnvMapPreviewBox(p, {0.9, 0.9, 0.04});
    case EnvMapPreviewShape::kTorus: return std::hypot(std::hypot(p[0], p[1]) - 0.62, p[2]) - 0.28;
    case EnvMapPreviewShape::kSphere:
    default: return std::sqrt(Dot(p, p)) - 0.85;
  }
}

Vec Normal(EnvMapPreviewShape shape, const Vec& p) {
  // Central differences along each axis approximate the gradient. Dividing by 2h is not needed,
  // because only the direction survives Unit.
  constexpr double h = 1e-4;
  Vec n;
  for (int i = 0; i < 3; ++i) {
    Vec a = p, b = p;
    a[static_cast<std::size_t>(i)] += h;
    b[static_cast<std::size_t>(i)] -= h;
    n[static_cast<std::size_t>(i)] = ShapeDistance(shape, a) - ShapeDistance(shape, b);
  }
  return Unit(n);
}

// The picture's texel the sphere map gives for a normal seen along -z of
// the eye's frame: the reflected eye ray's direction.
void SphereMapTexel(const PictClass& picture, const Vec& normal, std::uint8_t out[3]) {
  // The eye direction (0, 0, 1) mirrored about the normal, 2(n.e)n - e. A normal facing the eye
  // gives r = (0, 0, 1), m = 4 and s = t = 0.5, the middle of the picture.
  const Vec r = {2 * normal[2] * normal[0], 2 * normal[2] * normal[1], 2 * normal[2] * normal[2] - 1};
  const double m = 2 * std::sqrt(r[0] * r[0] + r[1] * r[1] + (r[2] + 1) * (r[2] + 1));
  // m is zero when the reflection points straight away from the eye, where the formula has no
  // answer; the middle is taken then.
  const double s = m > 0 ? r[0] / m + 0.5 : 0.5, t = m > 0 ? r[1] / m + 0.5 : 0.5;
  const int x = std::clamp(static_cast<int>(s * picture.Width), 0, picture.Width - 1);
  // t grows upwards while y counts from row 0 at t = 1, hence 1 - t. The clamp catches s = 1 or t
  // = 0, which would land one past the last texel.
  const int y = std::clamp(static_cast<int>((1 - t) * picture.Height), 0, picture.Height - 1);
  const std::uint8_t* texel = picture.PixelAt(x, y);
  for (int k = 0; k < 3; ++k) out[k] = texel ? texel[k] : 255;
}

}  // namespace

bool DrawEnvMapPreview(const PictClass* picture, EnvMapPreviewShape shape, RenderImage& image) {
  const int width = image.GetWidth(), height = image.GetHeight();
  if (!image.IsValid() || width <= 0 || height <= 0) return false;
  const bool mapped = picture && picture->HasPixels() && picture->Width > 0 && picture->Height > 0;
  // Seen from the front, a little from the right and above.
  const Vec back = Unit({0.55, -1.0, 0.7});
  // The cross product needs a view direction that is not vertical, or right would have no length.
  const Vec right = Unit(Cross({0, 0, 1}, back));
  const Vec up = Cross(back, right);
  // The shorter side of the image covers 2.3 units, so a shape fits whatever the proportions: an
  // image of 230 by 115 gets 0.02 units a pixel.
  const double span = 2.3 / std::min(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Vec onPlane = Add(Scale(right, (x + 0.5 - width / 2.0) * span), Scale(up, (height / 2.0 - y - 0.5) * span));
      // Three units towards the eye is outside all the shapes; the farthest corner, that of the
      // flat one, is about 1.27 from the centre.
      Vec p = Add(onPlane, Scale(back, 3));
      std::uint8_t colour[3] = {255, 255, 255};
      for (int step = 0; step < 96; ++step) {
        const double d = ShapeDistance(shape, p);
        if (d < 1e-4) {
          const Vec n = Normal(shape, p);
          // The normal in the eye's frame, z towards the eye.
          const Vec seen = {Dot(n, right), Dot(n, up), Dot(n, back)};
          if (mapped) {
            SphereMapTexel(*picture, seen, colour);
          } else {
            // Runs from 96 at the outline to 255 where the surface faces the eye; a component of
            // 0.5 gives 176.
            const auto grey = static_cast<std::uint8_t>(std::lround(96 + 159 * std::max(0.0, seen[2])));
            colour[0] = colour[1] = colour[2] = grey;
          }
          break;
        }
        // No shape's distance exceeds the true one, so a step of this length cannot jump through
        // the surface.
        p = Add(p, Scale(back, -d));
        // The ray starts 3 units in front of the plane through the centre and is given up 3 units
        // behind it, leaving the pixel white.
        if (Dot(Add(p, Scale(onPlane, -1)), back) < -3) break;
      }
      image.SetPixel(x, y, colour);
    }
  return true;
}
