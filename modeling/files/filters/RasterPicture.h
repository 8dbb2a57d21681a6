#pragma once
// A raster image as a picture entity placed flat in the current view: its
// corners are the model points under the screen rectangle its pixels cover
// at the view's zoom, right and up from the model origin's screen position.
#include <memory>
#include <string>

#include "math/pt3d.h"

class EntData;
class ViewClass;

struct RasterPlacement {
  bool centre = true;       // the picture's centre on the origin
  bool onWorkPlane = true;  // moved onto the current work plane's origin
};

// The four defining points (P0 lower left, P1 upper right, P2 the model
// origin's screen point, P3) of a picture of that size in pixels.
struct PictureCorners {
  Pt3D p[4];
};
PictureCorners PlacePictureCorners(const ViewClass* view, double zoom, int widthPixels, int heightPixels,
                                   const RasterPlacement& placement, const Pt3D& workPlaneOrigin);

// A picture entity of the file, placed in the current view; null with the
// reason when the image cannot be loaded.
std::unique_ptr<EntData> LoadRasterPicture(const std::string& path, const RasterPlacement& placement,
                                           std::string& reason);
// Appends the picture to the current entity list and draws it.
bool PlaceRasterPicture(std::unique_ptr<EntData> picture);
