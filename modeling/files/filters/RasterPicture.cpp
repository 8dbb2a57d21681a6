/*
 * Turns an image file into a picture entity and adds it to the drawing in two steps.
 * LoadRasterPicture reads the file and derives four model corners from the current view, its zoom
 * and the work plane, leaving the entity list alone. PlaceRasterPicture then takes the entity
 * over, appends it and draws it.
 */
#include "files/filters/RasterPicture.h"

#include <cstdint>

#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "display/view/View.h"
#include "drafting/PictClass.h"

namespace {

// The factor of the view's zoom; 1 (100 %) without a view or a zoom.
double ScreenZoom(const ViewClass* view) {
  const double percent = view ? view->GetZoomPercent() : 0.0;
  return percent > 0.0 ? percent / 100.0 : 1.0;
}

// Without a view a screen pixel is one model unit, y up.
Pt3D ModelAt(const ViewClass* view, double sx, double sy) {
  Pt3D p{};
  if (!view) return Pt3D{sx, -sy, 0};
  ViewClass::ScreenToModel(view, static_cast<int>(sx), static_cast<int>(sy), &p.x, &p.y, &p.z);
  return p;
}

}  // namespace

// Works in screen pixels, where y grows downwards, then maps each corner to the model. Without a
// view, 200 by 100 pixels at zoom 1 give P0 (0,100), P1 (200,0), P2 (0,0), P3 (200,100) and centre
// (100,50).
PictureCorners PlacePictureCorners(const ViewClass* view, double zoom, int widthPixels, int heightPixels,
                                   const RasterPlacement& placement, const Pt3D& workPlaneOrigin) {
  // The screen size, cut to whole pixels as the screen has them.
  const auto sw = static_cast<std::int16_t>(widthPixels * zoom);
  const auto sh = static_cast<std::int16_t>(heightPixels * zoom);
  double sx = 0, sy = 0;
  if (view) ViewClass::ModelToScreenPtD(view, Pt3D{0, 0, 0}, &sx, &sy);
  PictureCorners c;
  c.p[0] = ModelAt(view, sx, sy - sh);
  c.p[1] = ModelAt(view, sx + sw, sy);
  c.p[2] = ModelAt(view, sx, sy);
  c.p[3] = ModelAt(view, sx + sw, sy - sh);
  Pt3D centre = ModelAt(view, sx + sw / 2, sy - sh / 2);
  Pt3D reference = c.p[2];
  // Moves the centre to where P2 was: in the example by (-100,-50), so P2 becomes (-100,-50) and
  // P1 (100,-50).
  if (placement.centre) {
    const Pt3D shift{c.p[2].x - centre.x, c.p[2].y - centre.y, c.p[2].z - centre.z};
    for (Pt3D& p : c.p) p = Pt3D{p.x + shift.x, p.y + shift.y, p.z + shift.z};
    centre = Pt3D{centre.x + shift.x, centre.y + shift.y, centre.z + shift.z};
    reference = centre;
  }
  // The reference is the centre when centred, else P2. This is a shift only, so the picture keeps
  // the view's orientation.
  if (placement.onWorkPlane) {
    const Pt3D shift{workPlaneOrigin.x - reference.x, workPlaneOrigin.y - reference.y, workPlaneOrigin.z - reference.z};
    for (Pt3D& p : c.p) p = Pt3D{p.x + shift.x, p.y + shift.y, p.z + shift.z};
  }
  return c;
}

std::unique_ptr<EntData> LoadRasterPicture(const std::string& path, const RasterPlacement& placement,
                                           std::string& reason) {
  auto picture = std::make_unique<PictClass>(path.c_str(), 0);
  if (picture->Failed() || !picture->HasPixels()) {
    // The reason is just the path; the caller words the message.
    reason = path;
    return nullptr;
  }
  const Pt3D origin = gWorkPlane ? gWorkPlane->GetOrigin() : Pt3D{0, 0, 0};
  const PictureCorners corners =
      PlacePictureCorners(gCurView, ScreenZoom(gCurView), picture->Width, picture->Height, placement, origin);
  picture->AssignPoints(corners.p, 4);
  return picture;
}

// Takes ownership in every case: on false the picture is destroyed, on true the entity list holds
// it.
bool PlaceRasterPicture(std::unique_ptr<EntData> picture) {
  if (!picture || !gEntList) return false;
  EntData* entity = picture.release();
  entity->Regenerate();
  gEntList->Append(entity);
  entity->Draw(1);
  return true;
}
