/*
 * Prepares a render world from the current view and holds the finished pictures until someone
 * collects them. Setup copies the window's size, projection and camera into the world, with the
 * camera slid sideways so that it looks at the middle of the visible window. A finished picture is
 * loaded from its file and kept under its world's address, and taking it hands it over and empties
 * the entry.
 */
#include "ui/commands/RenderAppPicture.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/DataFolders.h"
#include "base/msglog.h"
#include "display/view/View.h"
#include "drafting/PictClass.h"
#include "math/dpt3d.h"
#include "rurarivadev/zolRenderWorld.h"
#include "windows/system/ShellServices.h"

namespace {

std::map<const zolRenderWorld*, std::unique_ptr<PictClass>>& Pictures() {
  static std::map<const zolRenderWorld*, std::unique_ptr<PictClass>> pictures;
  return pictures;
}

}  // namespace

void RND2_CentreViewCamera(const ViewClass& view, double centreX, double centreY, Pt3D* eye, Pt3D* reference) {
  *eye = view.eye;
  *reference = view.target;
  // Project overwrites its point, so it works on a copy of the eye.
  Pt3D projected = view.eye;
  ViewClass::Project(&view, 1, &projected, 0);
  double cx = 0, cy = 0, cz = 0, ex = 0, ey = 0, ez = 0;
  ViewClass::TransformPoint(&view, centreX, centreY, 0.0, &cx, &cy, &cz);
  ViewClass::TransformPoint(&view, projected.x, projected.y, 0.0, &ex, &ey, &ez);
  // Eye and reference move by the same vector, which keeps the viewing direction and distance.
  // With the window centre at (5, 2) and the eye projected to (3, 2), both move by the transformed
  // step of (2, 0).
  const Pt3D shift(cx - ex, cy - ey, cz - ez);
  *eye = *eye + shift;
  *reference = *reference + shift;
}

void RND2_VisibleViewSize(const ViewClass& view, double* width, double* height) {
  double ax = 0, ay = 0, az = 0, bx = 0, by = 0, bz = 0;
  ViewClass::ScreenToPlane(&view, view.screenLeft, view.screenTop, &ax, &ay, &az);
  // The corners may map in either order, hence the absolute differences.
  ViewClass::ScreenToPlane(&view, view.screenRight, view.screenBottom, &bx, &by, &bz);
  *width = std::fabs(bx - ax);
  *height = std::fabs(by - ay);
}

std::int16_t RND2_SetupWindowRenderWorld(zolRenderWorld& world) {
  const ViewClass* view = gCurView;
  if (!view) return 0;
  const double angle = world.GetPerspFieldOfView();
  // Both screen edges count as pixels: 0 to 799 gives 800.
  world.OutputWidth = view->screenRight - view->screenLeft + 1;
  world.OutputHeight = view->screenBottom - view->screenTop + 1;
  const bool perspective = ViewClass::IsPerspective(view);
  world.SetProjection(perspective ? kProjectionPerspective : kProjectionOrthographic);
  Pt3D eye, reference;
  RND2_CentreViewCamera(*view, (view->windowMin.x + view->windowMax.x) / 2, (view->windowMin.y + view->windowMax.y) / 2,
                        &eye, &reference);
  if (!world.ResetWorld()) AssertFailed("ResetWorld() failed", __FILE__, __LINE__);
  DPt3D e, r, u;
  e.FromDouble(eye);
  r.FromDouble(reference);
  u.FromDouble(view->up);
  if (!world.SetViewCamera(e, r, u)) AssertFailed("SetView() failed", __FILE__, __LINE__);
  world.Crop = 0;
  if (perspective) world.SetPerspFieldOfView(ViewClass::GetFieldOfView(view, 1) * kRadiansToDegrees);
  world.SetOutputFileType(kRenderOutputBitmap);
  world.SetOutputFileName(FILE_GetTempFilePath("renderit.bmp").c_str());
  double width = 0, height = 0;
  RND2_VisibleViewSize(*view, &width, &height);
  // The shorter side sets the field: a 40 by 30 view gives 30.
  world.SetOrthoFieldOfView(std::min(width, height));
  world.SetPerspFieldOfView(angle);
  return 1;
}

void RND2_KeepRenderAppPicture(zolRenderWorld* world, const std::string& path) {
  auto picture = std::make_unique<PictClass>(path.c_str(), 0);
  // A failed load leaves the world's earlier picture in place.
  if (picture->Failed() || !picture->HasPixels()) return;
  Pictures()[world] = std::move(picture);
}

std::unique_ptr<PictClass> RND2_TakeRenderAppPicture(zolRenderWorld* world) {
  auto& pictures = Pictures();
  const auto found = pictures.find(world);
  if (found == pictures.end()) return nullptr;
  // Moved out before the erase, which would otherwise destroy it; a second take returns null.
  std::unique_ptr<PictClass> picture = std::move(found->second);
  pictures.erase(found);
  return picture;
}

void RND2_OpenRenderedFile(zolRenderWorld* world) {
  if (world && !world->GetOutputFileName().empty()) DesktopOpen(world->GetOutputFileName());
}
