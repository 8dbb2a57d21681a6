#include "display/view/StoredViews.h"

#include <cmath>

#include "display/view/ModelWindowData.h"
#include "display/view/View.h"
#include "display/view/ViewData.h"

namespace {

constexpr double kRadiansToDegrees = 57.29577951308232;
constexpr double kTiny = 1e-14;

void (*gChangedHook)() = nullptr;

void TellChanged() {
  if (gChangedHook) gChangedHook();
}

bool Finite(const Pt3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

ViewData CaptureView(const ViewClass& view, const std::string& name) {
  ViewData data;
  data.SetName(name.c_str());
  data.eye = view.eye;
  data.reference = view.target;
  data.up = view.up;
  data.box.minX = view.windowMin.x;
  data.box.minY = view.windowMin.y;
  data.box.maxX = view.windowMax.x;
  data.box.maxY = view.windowMax.y;
  data.box.minZ = -view.depth;
  data.box.maxZ = view.depth;
  data.screenLeft = view.screenLeft;
  data.screenRight = view.screenRight;
  data.screenTop = view.screenTop;
  data.screenBottom = view.screenBottom;
  data.lensAngle = view.fieldOfView * kRadiansToDegrees;
  return data;
}

bool ApplyStoredView(const ViewData& stored, ViewClass* view) {
  if (!view || !Finite(stored.eye) || !Finite(stored.reference) || !Finite(stored.up)) return false;
  const Pt3D sight = stored.eye - stored.reference;
  if (sight.Length() < kTiny || Pt3DCross(sight, stored.up).Length() < kTiny) return false;
  view->eye = stored.eye;
  view->target = stored.reference;
  view->up = stored.up;
  const ViewBox& b = stored.box;
  if (std::isfinite(b.minX) && std::isfinite(b.maxX) && std::isfinite(b.minY) && std::isfinite(b.maxY) &&
      b.maxX > b.minX && b.maxY > b.minY) {
    view->windowMin.x = b.minX;
    view->windowMin.y = b.minY;
    view->windowMax.x = b.maxX;
    view->windowMax.y = b.maxY;
  }
  if (std::isfinite(b.maxZ) && b.maxZ > 0) view->depth = b.maxZ;
  return true;
}

std::vector<std::string> StoredViewNames() {
  std::vector<std::string> names;
  for (const ViewData& v : CurrentDocumentViews().userViews) names.emplace_back(v.Name());
  return names;
}

bool HasStoredView(const std::string& name) {
  for (const ViewData& v : CurrentDocumentViews().userViews)
    if (name == v.Name()) return true;
  return false;
}

void StoreView(const ViewClass& view, const std::string& name) {
  CurrentDocumentViews().userViews.push_back(CaptureView(view, name));
  TellChanged();
}

bool RemoveStoredView(std::size_t index) {
  std::vector<ViewData>& views = CurrentDocumentViews().userViews;
  if (index >= views.size()) return false;
  views.erase(views.begin() + static_cast<std::ptrdiff_t>(index));
  TellChanged();
  return true;
}

void SetStoredViewsChangedHook(void (*hook)()) { gChangedHook = hook; }

bool SwitchToStoredView(const std::string& name, ViewClass* view) {
  for (const ViewData& v : CurrentDocumentViews().userViews)
    if (name == v.Name()) return ApplyStoredView(v, view);
  return false;
}
