// Drawing a view's content on the sheet. The line content is drawn through
// the view's links; the picture content is drawn by putting a list of the
// view's content in place of the document's entity list for the duration.
#include <algorithm>
#include <new>
#include <vector>

#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/ListExtents.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "drafting/PictClass.h"
#include "drafting/views/ActiveView.h"
#include "drafting/views/AuxViewClass.h"
#include "drafting/views/AuxViewHooks.h"
#include "drafting/views/AuxViewSection.h"
#include "drafting/views/TemporaryContentList.h"

namespace {

constexpr double kUnsetBound = 1e12;
// Dots per inch of a printed picture unless the printer's are asked for.
constexpr double kPrintResolution = 150.0;

bool Printing() { return globals && globals->Printing; }

int gRedrawDepth = 0;

// Line content is drawn in the unshaded counterpart of the display mode (6
// as 5, 4 as 3) for the scope's lifetime.
class UnshadedLines {
 public:
  UnshadedLines() : mode_(gRenderOptions ? gRenderOptions->CurrentMode : 0) {
    if (gRenderOptions && (mode_ == 6 || mode_ == 4)) gRenderOptions->CurrentMode = static_cast<std::uint8_t>(mode_ - 1);
  }
  ~UnshadedLines() {
    if (gRenderOptions) gRenderOptions->CurrentMode = mode_;
  }
  UnshadedLines(const UnshadedLines&) = delete;
  UnshadedLines& operator=(const UnshadedLines&) = delete;

 private:
  std::uint8_t mode_;
};

struct RedrawScope {
  RedrawScope() { ++gRedrawDepth; }
  ~RedrawScope() { --gRedrawDepth; }
  RedrawScope(const RedrawScope&) = delete;
  RedrawScope& operator=(const RedrawScope&) = delete;
};

bool ShownOnSheet(const EntData* e) {
  return e && !e->Header.Deleted && e->Header.Shown && EntLayerShown(e->Header.LayerId);
}

// The dimensions, tolerance frames and texts placed in a view: they belong
// to it wherever they stand, inside its frame or not.
bool IsAnnotation(const EntData* e) {
  return e->Header.Kind == EntKind::kDimension || e->Header.Kind == EntKind::kText;
}

// The size of what the view is drawn into: the drawing window, or the
// sheet's own screen while printing or without one.
bool DrawingSurface(short* width, short* height) {
  const auto windowSize = CurrentAuxViewHooks().windowSize;
  if (!Printing() && globals && globals->CurDrawWindow >= 0 && windowSize && windowSize(width, height)) return true;
  const ViewClass* sheet = gWinView ? gWinView : gCurView;
  if (!sheet) return false;
  *width = static_cast<short>(sheet->screenRight - sheet->screenLeft);
  *height = static_cast<short>(sheet->screenBottom - sheet->screenTop);
  return *width > 0 && *height > 0;
}

// While it lives the camera's screen rectangle and model window reach over
// the whole drawing surface, each point mapped where it was: what is drawn
// through it is clipped by the window, not by the view's frame.
class WholeSurfaceCamera {
 public:
  explicit WholeSurfaceCamera(ViewClass& camera)
      : camera_(camera),
        left_(camera.screenLeft),
        right_(camera.screenRight),
        top_(camera.screenTop),
        bottom_(camera.screenBottom),
        min_(camera.windowMin),
        max_(camera.windowMax) {
    short width = 0, height = 0;
    const double xs = camera.XScale(), ys = camera.YScale();
    if (!DrawingSurface(&width, &height) || !(xs > 0) || !(ys > 0)) return;
    const short left = std::min<short>(0, left_), top = std::min<short>(0, top_);
    const short right = std::max(width, right_), bottom = std::max(height, bottom_);
    camera.windowMin.x = min_.x + (left - left_) / xs;
    camera.windowMax.x = min_.x + (right - left_) / xs;
    camera.windowMin.y = min_.y + (bottom_ - bottom) / ys;
    camera.windowMax.y = min_.y + (bottom_ - top) / ys;
    camera.screenLeft = left;
    camera.screenRight = right;
    camera.screenTop = top;
    camera.screenBottom = bottom;
  }
  ~WholeSurfaceCamera() {
    camera_.screenLeft = left_;
    camera_.screenRight = right_;
    camera_.screenTop = top_;
    camera_.screenBottom = bottom_;
    camera_.windowMin = min_;
    camera_.windowMax = max_;
  }
  WholeSurfaceCamera(const WholeSurfaceCamera&) = delete;
  WholeSurfaceCamera& operator=(const WholeSurfaceCamera&) = delete;

 private:
  ViewClass& camera_;
  short left_, right_, top_, bottom_;
  Pt3D min_, max_;
};

}  // namespace

TemporaryContentList::TemporaryContentList(AuxViewClass& view, bool markSurfaces, bool drawing)
    : view_(view), savedList_(gEntList), savedView_(gCurView) {
  // Pending section geometry is made first, into the document's list: the
  // temporary list owns nothing.
  const std::uint8_t sub = view.Header.SubType;
  if ((sub == AuxSubType::kSection || sub == AuxSubType::kAlignedSection) && !view.data.NoSectionSolids &&
      view.NeedsSection) {
    view.NeedsSection = 0;
    if (drawing) view.data.PassIndex = 1;
    if (sub == AuxSubType::kSection)
      GenerateSectionViewContent(view);
    else
      GenerateAlignedSectionContent(view);
  }
  view.ForEachLink(LINK_AUXVIEW_CHILD, &collected_);
  view.ForEachLink(LINK_AUXVIEW_VIEWDEPEND, &collected_);
  view.ForEachLink(LINK_AUXVIEW_COPY, &collected_);
  list_ = new (std::nothrow) EntListClass;
  if (!list_) return;
  gEntList = list_;
  for (int i = 0; i < collected_.Count(); ++i) {
    auto* e = static_cast<EntData*>(collected_.Get(i));
    if (markSurfaces && e->Header.Kind == EntKind::kSurface && e->Header.SubType == 10)
      e->Header.SetBits(EntBits::kDrawingViewMark);
    e->Header.Owner = 0;
    list_->Append(e);
  }
  for (int i = 0; i < view.Content.Count(); ++i) {
    auto* e = static_cast<EntData*>(view.Content.Get(i));
    if (!e) continue;
    e->Header.Owner = 0;
    list_->Append(e);
  }
  ResetListBounds();
}

TemporaryContentList::~TemporaryContentList() {
  for (int i = 0; i < collected_.Count(); ++i)
    static_cast<EntData*>(collected_.Get(i))->Header.Owner = view_.Header.EntityId;
  gEntList = savedList_;
  gCurView = savedView_;
  if (!list_) return;
  if (gEntList) RefreshScreenExtents(1);
  list_->Clear(false);
  delete list_;
}

void ResetListBounds() {
  if (!globals) return;
  globals->ModelBoundsMin = {kUnsetBound, kUnsetBound, kUnsetBound};
  globals->ModelBoundsMax = {-kUnsetBound, -kUnsetBound, -kUnsetBound};
  if (gEntList)
    for (EntListElement* el = gEntList->Head(); el; el = el->Next()) {
      EntData* e = el->GetEnt();
      if (!e || !e->IsVisible()) continue;
      if (!e->Extents) e->ComputeExtents(1);
      if (!e->Extents || e->Extents->IsUnset()) continue;
      const Pt3D& lo = e->Extents->Min;
      const Pt3D& hi = e->Extents->Max;
      const double los[3] = {lo.x, lo.y, lo.z}, his[3] = {hi.x, hi.y, hi.z};
      for (int k = 0; k < 3; ++k) {
        if (los[k] < globals->ModelBoundsMin[k]) globals->ModelBoundsMin[k] = los[k];
        if (his[k] > globals->ModelBoundsMax[k]) globals->ModelBoundsMax[k] = his[k];
      }
    }
  globals->ExtentsChanged = 1;
}

void DrawListEntities(zolList* list) {
  if (!list) return;
  for (int i = 0; i < list->Count(); ++i) {
    auto* e = static_cast<EntData*>(list->Get(i));
    if (!e || e->Header.Deleted) continue;
    const int k = e->Header.Kind;
    if (k == EntKind::kSolid || k == EntKind::kKernelSurface || k == EntKind::kAuxView || k == EntKind::kLight)
      continue;
    e->DrawGeometry(1);
  }
}

short ClipFrameToWindow(short* left, short* top, short* right, short* bottom) {
  if (!left || !top || !right || !bottom) return 0;
  short w = 0, h = 0;
  const auto windowSize = CurrentAuxViewHooks().windowSize;
  const bool window = globals && globals->CurDrawWindow >= 0 && windowSize;
  if (Printing() || !window || !windowSize(&w, &h)) {
    const ViewClass* sheet = gWinView ? gWinView : gCurView;
    if (!sheet) return 0;
    w = static_cast<short>(sheet->screenRight - sheet->screenLeft);
    h = static_cast<short>(sheet->screenBottom - sheet->screenTop);
  }
  if ((*left < 0 && *right < 0) || (*left > w && *right > w) || (*top < 0 && *bottom < 0) ||
      (*top > h && *bottom > h))
    return 0;
  if (*left < 0) *left = 1;
  if (*right > w) *right = w;
  if (*top < 0) *top = 0;
  if (*bottom > h) *bottom = static_cast<short>(h - 1);
  return 1;
}

bool AuxViewsBeingRedrawn() { return gRedrawDepth > 0; }

void RedrawAuxViews(short mode) {
  if (mode != 30 && mode != 31) mode = 1;
  if (!gEntList) return;
  const RedrawScope scope;
  for (EntListElement* el = gEntList->Head(); el; el = el->Next()) {
    EntData* e = el->GetEnt();
    if (!e || e->Header.Kind != EntKind::kAuxView || !ShownOnSheet(e)) continue;
    auto* view = dynamic_cast<AuxViewClass*>(e);
    if (!view) continue;
    if (mode == 30) view->data.Mode = view->data.Pass2Mode;
    if (mode == 31) view->data.Mode = view->data.Pass1Mode;
    view->DrawGeometry(mode);
    if (globals) globals->AuxViewRedraw = 1;
  }
}

void AuxViewClass::DrawOnSheet(short mode) {
  FitCameraToFrame();
  if (!data.Camera) return;
  ViewClass* const saved = gCurView;
  short left = data.Camera->screenLeft, top = data.Camera->screenTop;
  short right = data.Camera->screenRight, bottom = data.Camera->screenBottom;
  if (!ClipFrameToWindow(&left, &top, &right, &bottom)) return;
  gCurView = data.Camera;
  const AuxViewHooks& hooks = CurrentAuxViewHooks();
  const bool lines = mode == 1 || mode == 31;
  if (data.Mode == AuxMode::kNone) {
    data.ContentDrawn = 0;
  } else if (AuxMode::IsPicture(data.Mode)) {
    if (mode == 1 || mode == 30) {
      DrawImageContent();
      data.ContentDrawn = 1;
    }
  } else if (lines) {
    if (data.FillBackground && !data.ContentDrawn && hooks.fillFrame) hooks.fillFrame(left, top, right, bottom);
    data.ContentDrawn = 0;
    const UnshadedLines unshaded;
    DrawLinkedContent();
  }
  if (lines && (data.Active || data.ShowFrame || Header.Selected)) DrawFrame(1, 1, 0);
  gCurView = saved;
  if (lines && hooks.drawDecorations) hooks.drawDecorations(*this, 1);
}

void AuxViewClass::DrawLinkedContent() {
  const std::uint8_t sub = Header.SubType;
  // The bodies a picture shows are not drawn again as wire frames over it:
  // their hidden edges would show through.
  const bool pictured = AuxMode::IsPicture(data.Pass2Mode);
  const auto draw = [pictured](EntData* e) {
    if (globals) globals->DrewOnScreen = 0;
    const bool body = e->Header.Kind == EntKind::kSolid || e->Header.Kind == EntKind::kKernelSurface;
    if (e->IsVisible() && e->Header.Kind != EntKind::kAuxView && !(pictured && body) &&
        EntLayerShown(e->Header.LayerId))
      e->DrawGeometry(1);
    e->Header.Drawn = globals ? globals->DrewOnScreen : 1;
  };
  if (sub != 3 && sub != 5) {
    std::vector<EntData*> annotations;
    for (std::uint8_t kind : {LINK_AUXVIEW_CHILD, LINK_AUXVIEW_VIEWDEPEND, LINK_AUXVIEW_COPY})
      for (const LinkRecord* r = Links; r; r = r->next) {
        EntData* e = r->other;
        if (r->direction != LinkDirection::kToChild || r->kind != kind || !e) continue;
        if (kind == LINK_AUXVIEW_VIEWDEPEND && IsAnnotation(e))
          annotations.push_back(e);
        else
          draw(e);
      }
    if (!annotations.empty() && data.Camera && gCurView == data.Camera) {
      const WholeSurfaceCamera whole(*data.Camera);
      for (EntData* e : annotations) draw(e);
    } else {
      for (EntData* e : annotations) draw(e);
    }
  }
  if (sub == AuxSubType::kDetail)
    if (const auto circle = CurrentAuxViewHooks().drawDetailCircle) circle(*this);
}

void AuxViewClass::DrawImageContent() {
  const AuxViewHooks& hooks = CurrentAuxViewHooks();
  // A print wants the picture at the printer's resolution when asked to,
  // else at 150 dpi. A view made by regeneration is regenerated on the
  // document's own list, before its content stands in for it.
  bool renderForPrint = false;
  if (Printing()) {
    const double printer = globals && globals->PrintAtPrinterResolution && hooks.printerResolution
                               ? hooks.printerResolution()
                               : 0;
    const double resolution = printer > 0 ? printer : kPrintResolution;
    if (!IsImageValidFor(resolution)) {
      data.ImageResolution = resolution;
      if (data.Mode == AuxMode::kRegeneratedPicture)
        Regenerate();
      else
        renderForPrint = true;
    }
  }
  const TemporaryContentList list(*this, true, true);
  if (!list.Active()) return;
  if (!Printing()) {
    short mode = data.Pass2Mode;
    if ((mode == 17 || mode == 19) && data.Image) {
      data.Image->InModel = 0;
      mode = 5;
    }
    if (hooks.redrawContent) hooks.redrawContent(*this, mode);
  } else {
    if (renderForPrint) RenderImage();
    zolList drawn;
    ForEachLink(LINK_AUXVIEW_CHILD, &drawn);
    ForEachLink(LINK_AUXVIEW_VIEWDEPEND, &drawn);
    ForEachLink(LINK_AUXVIEW_COPY, &drawn);
    DrawListEntities(&drawn);
  }
  if (Header.SubType == AuxSubType::kDetail && hooks.drawDetailCircle) hooks.drawDetailCircle(*this);
}

bool AuxViewClass::RenderImage() {
  if (const auto render = CurrentAuxViewHooks().renderPicture) return render(*this);
  static bool reported = false;
  if (!reported) Log::Warning("Pictures of drawing views are not rendered: the renderer is not available");
  reported = true;
  return false;
}
