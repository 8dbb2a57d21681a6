#include "drafting/views/AuxViewClass.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "base/IString.h"
#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SheetViews.h"
#include "display/view/View.h"
#include "drafting/PictClass.h"
#include "drafting/views/ActiveView.h"
#include "drafting/views/AuxViewCamera.h"
#include "drafting/views/AuxViewHooks.h"
#include "preferences/ColorPrefs.h"

namespace {

constexpr std::uint32_t kTextSheet = 3740;
constexpr std::uint32_t kTextDetail = 4023;
constexpr std::uint32_t kTextSection = 4024;
constexpr std::uint32_t kTextAuxiliary = 4025;

// Keeps the count of defining points at most n for its lifetime.
class PointCountLimit {
 public:
  PointCountLimit(EntData* e, int n) : e_(e), saved_(e->NumDefPts) { e->NumDefPts = std::min(saved_, n); }
  ~PointCountLimit() { e_->NumDefPts = saved_; }
  PointCountLimit(const PointCountLimit&) = delete;
  PointCountLimit& operator=(const PointCountLimit&) = delete;

 private:
  EntData* e_;
  std::int32_t saved_;
};

bool Collectable(const EntData* e) { return e && !e->Header.Deleted && e->Header.Kind != EntKind::kAuxView; }

}  // namespace

ViewClass* CopyCamera(const ViewClass& source, const Xform3D& xform) {
  auto* copy = new (std::nothrow) ViewClass(source);
  if (!copy) return nullptr;
  Xform3D::ApplyToPoint(&copy->eye, xform, source.eye);
  Xform3D::ApplyToPoint(&copy->target, xform, source.target);
  Xform3D::TransformDirections(1, &copy->up, xform);
  copy->auxiliary = 1;
  return copy;
}

AuxViewClass::AuxViewClass() {
  Header.SetKind(EntKind::kAuxView);
  Header.SetSubType(AuxSubType::kDetail);
  if (gColorPrefs) Header.Pen.SetColor(gColorPrefs->Foreground);
}

AuxViewClass::AuxViewClass(const ViewClass& source, const Pt3D& first, const Pt3D& second) {
  Header.SetKind(EntKind::kAuxView);
  Header.SetSubType(AuxSubType::kDetail);
  Xform3D identity;
  data.Camera = CopyCamera(source, identity);
  const Pt3D corners[2] = {first, second};
  AssignPoints(corners, 2);
  Pt3D projected[2] = {first, second};
  ViewClass::Project(&source, 2, projected, 0);
  data.ModelLeft = projected[0].x;
  data.ModelRight = projected[1].x;
  data.ModelBottom = projected[1].y;
  data.ModelTop = projected[0].y;
  if (data.Camera) {
    data.Camera->windowMin = Pt3D(data.ModelLeft, data.ModelBottom, 0);
    data.Camera->windowMax = Pt3D(data.ModelRight, data.ModelTop, 0);
  }
}

AuxViewClass::~AuxViewClass() {
  if (globals && globals->ActiveAuxView == static_cast<EntData*>(this)) globals->ActiveAuxView = nullptr;
  ForgetSuspendedView(this);
  delete data.Camera;
  for (int i = 0; i < Content.Count(); ++i) delete static_cast<EntData*>(Content.Get(i));
  Content.Clear();
  delete data.Image;
}

// One walk along the chain: views hold thousands of content links.
void AuxViewClass::ForEachLink(std::uint8_t kind, zolList* list) const {
  if (!list) return;
  for (const LinkRecord* r = Links; r; r = r->next)
    if (r->direction == LinkDirection::kToChild && r->kind == kind && Collectable(r->other)) list->Add(r->other);
}

void AuxViewClass::ForEachSourceLink(std::uint8_t kind, zolList* list) const {
  if (!list) return;
  for (const LinkRecord* r = Links; r; r = r->next)
    if (r->direction == LinkDirection::kToParent && r->kind == kind && Collectable(r->other)) list->Add(r->other);
}

void AuxViewClass::CollectContent(zolList* list) const {
  if (!list) return;
  ForEachLink(LINK_AUXVIEW_CHILD, list);
  ForEachLink(LINK_AUXVIEW_COPY, list);
  ForEachLink(LINK_AUXVIEW_VIEWDEPEND, list);
  zolList sources;
  ForEachSourceLink(LINK_AUXVIEW_PARENT, &sources);
  for (int i = 0; i < sources.Count(); ++i) {
    auto* e = static_cast<EntData*>(sources.Get(i));
    if (e->Header.Kind != EntKind::kSolid) list->Add(e);
  }
}

void AuxViewClass::SetLineWidth(double width) {
  zolList children;
  ForEachLink(LINK_AUXVIEW_CHILD, &children);
  for (int i = 0; i < children.Count(); ++i) {
    auto* e = static_cast<EntData*>(children.Get(i));
    if (e->Header.Pen.GetPattern() == 0 && e->Header.Pen.GetStyleIndex() == 0)
      e->Header.Pen.SetWidth(static_cast<float>(width));
  }
  data.LineWidth = width;
}

void AuxViewClass::SetDefaultName(const char* label) {
  const char* l = label ? label : "";
  const auto text = [](std::uint32_t id) {
    LocalString s(id);
    return std::string(s.c_str() ? s.c_str() : "");
  };
  std::string name;
  switch (Header.SubType) {
    case AuxSubType::kDetail:
      name = text(kTextDetail) + " " + l;
      break;
    case AuxSubType::kSection:
    case AuxSubType::kAlignedSection:
      name = text(kTextSection) + " " + l + "-" + l;
      break;
    case AuxSubType::kAuxiliary:
      name = text(kTextAuxiliary) + " " + l + "-" + l;
      break;
    case AuxSubType::kDrawing:
      name = text(kTextSheet) + ":" + (data.Camera ? data.Camera->name : std::string());
      break;
    default:
      name = text(kTextSheet) + ":";
      break;
  }
  SetName(name.c_str());
}

AuxViewClass* AuxViewClass::CopyAs(const Xform3D& xform, std::uint8_t subtype) const {
  auto* copy = new (std::nothrow) AuxViewClass;
  if (!copy) return nullptr;
  CopyAuxViewBlock(data, &copy->data);
  copy->data.Camera = data.Camera ? CopyCamera(*data.Camera, xform) : nullptr;
  copy->data.RegenState = 0.0;
  copy->data.Active = 0;
  EntHeader::InitForCopy(&Header, &copy->Header);
  if (subtype) copy->Header.SetSubType(subtype);
  if (Pts && NumDefPts > 0) {
    copy->AssignPoints(Pts, NumDefPts);
    Xform3D::TransformPoints(copy->NumDefPts, copy->Pts, xform);
  }
  char name[256] = {};
  const_cast<AuxViewClass*>(this)->GetName(name, sizeof name);
  if (name[0]) copy->SetName(name);
  copy->data.LineStyles = data.LineStyles;
  if (copy->Header.SubType == AuxSubType::kDrawing) {
    zolList sources;
    ForEachSourceLink(LINK_AUXVIEW_PARENT, &sources);
    for (int i = 0; i < sources.Count(); ++i)
      LINK_AddLink(static_cast<EntData*>(sources.Get(i)), copy, LINK_AUXVIEW_PARENT, 0, 2);
    copy->Regenerate();
  }
  return copy;
}

EntData* AuxViewClass::Copy(const Xform3D& xform) const { return CopyAs(xform, 0); }

bool AuxViewClass::FacesWindow() const {
  const ViewClass* window = WindowView();
  if (!window) return false;
  const Pt3D d = window->ViewDirection();
  const Pt3D& n = data.SheetNormal;
  return std::fabs(n.x * d.x + n.y * d.y + n.z * d.z) > 0.99999;
}

void AuxViewClass::ComputeExtents(short flags) {
  const CurrentViewScope view(WindowView());
  const PointCountLimit frame(this, 2);
  EntData::ComputeExtents(flags);
}

short AuxViewClass::Pick(const SelectRequest* request, const double rect[4], PickRecord* record) {
  if (!request || !rect || !record || !request->PickPoints || !FacesWindow()) return 0;
  const PointCountLimit frame(this, 2);
  return PickEntPoints(this, request, rect, record) ? 1 : 0;
}

void AuxViewClass::Transform(XformRequest request) {
  std::int16_t mode = request.mode;
  if (!Pts || NumDefPts <= 0 || !PointRefs || NumPointRefs <= 0) mode = kXformAllPoints;
  if (mode == kXformReferencedPoints) {
    const Pt3D t(request.xform.m[3][0], request.xform.m[3][1], request.xform.m[3][2]);
    for (int i = 0; i < NumPointRefs; ++i) {
      const int k = PointRefs[i].index;
      if (k >= 0 && k < NumDefPts) Pts[k] = Pts[k] + t;
    }
  } else if (Pts && NumDefPts > 0) {
    Xform3D::TransformPoints(NumDefPts, Pts, request.xform);
  }
  Regenerate();
  if (mode != kXformQuiet) LINK_MarkOutOfDate(1, this);
}

bool AuxViewClass::Regenerate() {
  if (const auto regenerate = CurrentAuxViewHooks().regenerate) return regenerate(*this);
  return RegenerateBothPasses(1);
}

void AuxViewClass::ModelWindowFromFrame(Pt3D* upperLeft, Pt3D* lowerRight) const {
  const Pt3D c((data.ModelLeft + data.ModelRight) / 2, (data.ModelBottom + data.ModelTop) / 2, 0);
  const double s = std::fabs(data.Scale) > 1e-6 ? 1.0 / data.Scale : 1.0;
  Pt3D p[2];
  if (Pts && NumDefPts >= 2) {
    p[0] = Pts[0];
    p[1] = Pts[1];
  }
  if (const ViewClass* window = WindowView()) ViewClass::Project(window, 2, p, 0);
  const double w = std::fabs(p[1].x - p[0].x), h = std::fabs(p[1].y - p[0].y);
  if (upperLeft) *upperLeft = Pt3D(c.x - s * w / 2, c.y + s * h / 2, 0);
  if (lowerRight) *lowerRight = Pt3D(c.x + s * w / 2, c.y - s * h / 2, 0);
}

Pt3D AuxViewClass::ViewToSheet(const Pt3D& q) const {
  if (!Pts || NumDefPts < 2) return Pts && NumDefPts > 0 ? Pts[0] : Pt3D();
  Pt3D a, b;
  ModelWindowFromFrame(&a, &b);
  const double w = std::fabs(b.x - a.x), h = std::fabs(b.y - a.y);
  const Pt3D& p0 = Pts[0];
  const Pt3D& p1 = Pts[1];
  // A window or frame without size maps every point onto the frame's corner.
  if (!(w > 1e-12) || !(h > 1e-12)) return Pt3D(p0.x, p0.y, 0);
  const double dx = std::fabs(p1.x - p0.x), dy = std::fabs(p1.y - p0.y);
  return Pt3D(p0.x + (q.x - a.x) / w * dx, p0.y - (a.y - q.y) / h * dy, 0);
}

void AuxViewClass::SheetOrigin(Pt3D* out) const {
  if (out) *out = ViewToSheet(Pt3D(0, 0, 0));
}

void AuxViewClass::FitCameraToFrame() {
  if (!data.Camera || !Pts || NumDefPts < 2) return;
  const ViewClass* window = WindowView();
  if (!window) return;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  ViewClass::ModelToScreenPtD(window, Pts[0], &x0, &y0);
  ViewClass::ModelToScreenPtD(window, Pts[1], &x1, &y1);
  const auto clamp16 = [](double v) {
    return static_cast<short>(std::clamp(v, static_cast<double>(ViewClass::kScreenMin),
                                         static_cast<double>(ViewClass::kScreenMax)));
  };
  ViewClass& camera = *data.Camera;
  camera.screenLeft = clamp16(std::min(x0, x1));
  camera.screenRight = clamp16(std::max(x0, x1));
  camera.screenTop = clamp16(std::min(y0, y1));
  camera.screenBottom = clamp16(std::max(y0, y1));
  Pt3D a, b;
  ModelWindowFromFrame(&a, &b);
  camera.windowMin = Pt3D(a.x, b.y, camera.windowMin.z);
  camera.windowMax = Pt3D(b.x, a.y, camera.windowMax.z);
}

void AuxViewClass::AlignToParent(AuxViewClass* parent) {
  if (!parent) return;
  const std::uint8_t sub = Header.SubType;
  const bool alongLine = sub == AuxSubType::kAuxiliary ||
                         ((sub == AuxSubType::kSection || sub == AuxSubType::kAlignedSection) &&
                          data.CutOrientation == 2);
  const double scale = std::fabs(data.Scale) > 1e-6 ? data.Scale : 1.0;
  if (!alongLine) {
    Pt3D q, p;
    parent->SheetOrigin(&q);
    SheetOrigin(&p);
    const Pt3D d = p - q;
    if (std::fabs(d.x) < std::fabs(d.y)) {
      data.ModelLeft += d.x / scale;
      data.ModelRight += d.x / scale;
      if (data.Camera) {
        data.Camera->windowMin.x += d.x / scale;
        data.Camera->windowMax.x += d.x / scale;
      }
    } else {
      data.ModelBottom += d.y / scale;
      data.ModelTop += d.y / scale;
      if (data.Camera) {
        data.Camera->windowMin.y += d.y / scale;
        data.Camera->windowMax.y += d.y / scale;
      }
    }
    return;
  }
  if (parent == this || !data.Camera || !parent->data.Camera || !Pts || NumDefPts < 4) return;
  const Pt3D origin(0, 0, 0);
  double px = 0, py = 0, tx = 0, ty = 0;
  ViewClass::ModelToScreenPtD(parent->data.Camera, origin, &px, &py);
  ViewClass::ModelToScreenPtD(data.Camera, origin, &tx, &ty);
  const Pt3D u = Pts[3] - Pts[2];
  const Pt3D n = Pt3DCross(u, parent->data.Camera->ViewDirection());
  // The screen image of n, as a direction from the image of the origin.
  double nx = 0, ny = 0;
  ViewClass::ModelToScreenPtD(parent->data.Camera, n, &nx, &ny);
  double ox = 0, oy = 0;
  ViewClass::ModelToScreenPtD(parent->data.Camera, origin, &ox, &oy);
  const double dx = nx - ox, dy = ny - oy;
  const double len2 = dx * dx + dy * dy;
  if (!(len2 > 1e-18)) return;
  const double t = ((tx - px) * dx + (ty - py) * dy) / len2;
  const double fx = px + t * dx, fy = py + t * dy;
  double fpx = 0, fpy = 0, fpz = 0, tpx = 0, tpy = 0, tpz = 0;
  data.Camera->ScreenToPlaneD(fx, fy, &fpx, &fpy, &fpz);
  data.Camera->ScreenToPlaneD(tx, ty, &tpx, &tpy, &tpz);
  data.ModelLeft -= fpx - tpx;
  data.ModelRight -= fpx - tpx;
  data.ModelBottom -= fpy - tpy;
  data.ModelTop -= fpy - tpy;
}

bool AuxViewClass::IsImageValidFor(double resolution) const {
  return data.Image && !(data.ImageResolution < resolution) && data.ImageValid != 0;
}

bool AuxViewClass::ImageSizeAt(long width, long height, double factor, long* outWidth, long* outHeight) const {
  if (outWidth) *outWidth = 0;
  if (outHeight) *outHeight = 0;
  const ViewClass* window = WindowView();
  if (!data.Camera || !window) return false;
  const ViewClass& c = *data.Camera;
  double ax = 0, ay = 0, az = 0, bx = 0, by = 0, bz = 0;
  ViewClass::ScreenToModel(window, c.screenLeft, c.screenTop, &ax, &ay, &az);
  ViewClass::ScreenToModel(window, c.screenRight, c.screenBottom, &bx, &by, &bz);
  const double span = bx - ax;
  const double pixels = static_cast<double>(c.screenRight - c.screenLeft);
  // A frame without width on the sheet has no picture size.
  if (!(std::fabs(span) > 1e-12) || !(std::fabs(pixels) > 0)) return false;
  const double g = pixels / span;
  const double w = static_cast<double>(width) / g * factor, h = static_cast<double>(height) / g * factor;
  if (!std::isfinite(w) || !std::isfinite(h)) return false;
  if (outWidth) *outWidth = static_cast<long>(w);
  if (outHeight) *outHeight = static_cast<long>(h);
  return true;
}
