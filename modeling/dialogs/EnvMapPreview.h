#pragma once
// The preview of an environment map: a shape of the preview list drawn with
// the map's picture as the shaded display lays it, sphere-mapped by the
// direction the surface reflects the eye into.
#include <cstdint>

class PictClass;
class RenderImage;

// The shapes in the preview list's order.
enum class EnvMapPreviewShape : std::int32_t { kCone, kCube, kCylinder, kFlat, kSphere, kTorus };

// Draws the shape over a white ground into the image (its size kept); a
// picture without pixels leaves the shape white. False without an image.
bool DrawEnvMapPreview(const PictClass* picture, EnvMapPreviewShape shape, RenderImage& image);
