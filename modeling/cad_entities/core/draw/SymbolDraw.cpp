#include "cad_entities/core/draw/SymbolDraw.h"

#include <algorithm>
#include <cmath>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/draw/EntityDrawing.h"
#include "cad_entities/core/draw/SelectionHandles.h"
#include "cad_entities/core/SheetViews.h"
#include "display/DrawOutput.h"
#include "display/DrawUtil.h"
#include "display/Win2D.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "drafting/SymbolClass.h"
#include "math/gl/GLState.h"
#include "preferences/DrawingPrefs.h"

namespace {

constexpr double kFlatSize = 0.0001;
constexpr std::uint8_t kWireframe = 1;
constexpr int kBorderPixels = 10;
constexpr double kPreviewMargin = 0.2;
constexpr short kMarker = 2;

void DrawBox(SymbolClass& s, short mode) {
  if (!s.EnsureExtents() || s.Extents->IsUnset()) return;
  const EntExtents& x = *s.Extents;
  const Pt3D size = x.Max - x.Min;
  EntData::SetDrawPen(&s, mode, nullptr);
  if (size.x > kFlatSize && size.y > kFlatSize && size.z > kFlatSize)
    DrawUtil::DrawExtentsBox(&x.Min, &x.Max);
  else
    DrawRectFrame(x.ScreenMinX, x.ScreenMinY, x.ScreenMaxX, x.ScreenMaxY);
}

// The base point, moved inside the view when the preview would lose it.
Pt3D MarkerPoint(const SymbolClass& s) {
  Pt3D p = s.Pts[0];
  if (!SymbolClass::PreviewDrawing || !gCurView) return p;
  Pt3D v = p;
  ViewClass::Project(gCurView, 1, &v, 0);
  const Pt3D lo = gCurView->windowMin, hi = gCurView->windowMax;
  const double dx = (hi.x - lo.x) / 100, dy = (hi.y - lo.y) / 100;
  const Pt3D inside{std::clamp(v.x, lo.x + dx, hi.x - dx), std::clamp(v.y, lo.y + dy, hi.y - dy), v.z};
  if (inside.x == v.x && inside.y == v.y) return p;
  ViewClass::TransformPoint(gCurView, inside.x, inside.y, inside.z, &p.x, &p.y, &p.z);
  return p;
}

// The members of the symbol's definition and, through instances among them,
// theirs at any depth, in one walk: an instance met while a member is drawn
// (directly or inside a group) places its definition into the walk, after
// that member, instead of drawing it there. Members take the outer symbol's
// layer and are drawn unselected, in wireframe; each placement goes onto
// the model-view matrix (or the view's pre-transform) in one piece, so that
// neither the matrix stack nor the machine stack grows with the depth.
class MembersDrawing {
 public:
  MembersDrawing(SymbolClass& s, const SymbolClass& definition, short mode)
      : symbol_(s), definition_(definition), mode_(mode), outer_(active_),
        gl_(DrawUtil::Output::InGL() && !(globals && globals->Printing)), formerPre_(ViewClass::DrawPreTransform) {}

  void Draw() {
    const bool moved = &symbol_ != &definition_;
    if (outer_) {
      // A placement inside another walk's member: the outer walk draws it.
      const Xform3D& at = outer_->walk_.CurrentToModel();
      outer_->walk_.Place(definition_, moved ? Xform3D::Multiply(symbol_.Data.Xform, at) : at, symbol_.Header.LayerId);
      return;
    }
    if (!walk_.Place(definition_, moved ? symbol_.Data.Xform : Xform3D{}, symbol_.Header.LayerId)) return;
    active_ = this;
    std::uint8_t formerMode = 0;
    if (gRenderOptions) {
      formerMode = gRenderOptions->CurrentMode;
      gRenderOptions->CurrentMode = kWireframe;
    }
    // The first step is of the symbol's own placement: none for a
    // definition.
    std::uint32_t own = 0, loaded = 0;
    SymbolTreeWalk::Step step;
    while (walk_.Next(&step)) {
      if (own == 0) own = step.placement;
      if (step.placement != loaded) {
        Load(step.placement == own && !moved ? nullptr : step.toModel);
        loaded = step.placement;
      }
      EntData* member = step.member;
      const std::uint8_t selected = member->Header.Selected;
      const std::int16_t layer = member->Header.LayerId;
      member->Header.Selected = 0;
      member->Header.LayerId = step.layer;
      member->DrawGeometry(mode_);
      member->Header.Selected = selected;
      member->Header.LayerId = layer;
    }
    Load(nullptr);
    if (gRenderOptions) gRenderOptions->CurrentMode = formerMode;
    active_ = nullptr;
  }

 private:
  // Draws through the placement from here on; null for none.
  void Load(const Xform3D* toModel) {
    if (gl_) {
      if (pushed_) GL_PopMatrix();
      pushed_ = toModel != nullptr;
      if (pushed_) GL_PushXform(*toModel);
      return;
    }
    if (!toModel) {
      ViewClass::DrawPreTransform = formerPre_;
      return;
    }
    chained_ = formerPre_ ? Xform3D::Multiply(*toModel, *formerPre_) : *toModel;
    ViewClass::DrawPreTransform = &chained_;
  }

  static inline MembersDrawing* active_ = nullptr;
  SymbolClass& symbol_;
  const SymbolClass& definition_;
  short mode_;
  MembersDrawing* outer_;
  bool gl_;
  const Xform3D* formerPre_;
  SymbolTreeWalk walk_;
  Xform3D chained_;
  bool pushed_ = false;
};

void DrawMembers(SymbolClass& s, const SymbolClass& definition, short mode) {
  MembersDrawing(s, definition, mode).Draw();
}

}  // namespace

void DrawSymbolGeometry(SymbolClass* symbol, short mode) {
  SymbolClass& s = *symbol;
  if (s.Header.SubType == 0) return;
  if (mode == 4) mode = 0;
  if (mode == 1 && s.Header.Selected) mode = 10;
  EntData::SetDrawPen(symbol, mode, nullptr);
  if (mode == 2 || mode == -2) {
    DrawBox(s, mode);
  } else if (s.IsDefinition()) {
    if (s.Pts && s.NumDefPts > 0) DrawUtil::DrawMarker(MarkerPoint(s), kMarker);
    if (SymbolClass::PreviewDrawing) DrawMembers(s, s, mode);
  } else {
    SymbolClass* definition = nullptr;
    if (s.GetDefinition(&definition)) DrawMembers(s, *definition, mode);
  }
  if (s.Header.DisplayFlags & 0x01) s.DrawPointMarkers(2, mode);
  if (!CurrentSelectPrefs().SelectByColor && (mode == 10 || mode == -10 || s.Header.Selected))
    DrawSelectionHandles(symbol, mode);
}

void DrawDefinitionPreview(const int rect[4], short frame) {
  if (!rect) return;
  const int left = rect[0], top = rect[1], right = rect[2], bottom = rect[3];
  RGBColor face{192, 192, 192}, shadow{128, 128, 128};
  GetSysColorRGB(8, &face);
  GetSysColorRGB(0, &shadow);
  SetPenColor(face);
  for (int i = 1; i <= kBorderPixels; ++i) DrawRectFrame(left - i, top - i, right + i, bottom + i);
  if (frame == 0) {
    SetPenColor(shadow);
    DrawRectFrame(left - 1, top - 1, right + 1, bottom + 1);
  }
  SetPenColor(RGBColor{128, 128, 128});
  for (int y = top; y <= bottom; ++y) DrawLine(left, y, right, y);

  SymbolClass* definition = nullptr;
  if (!gCurView || !SymbolClass::GetDefinitionAt(&definition)) return;
  if (!definition->EnsureExtents() || definition->Extents->IsUnset()) definition->ComputeExtents(17);
  if (!definition->Extents || definition->Extents->IsUnset()) return;
  ViewClass preview = *gCurView;
  preview.SetScreenRect(static_cast<short>(left), static_cast<short>(right), static_cast<short>(top),
                        static_cast<short>(bottom));
  Pt3D lo, hi;
  ViewClass::ProjectBox(gCurView, definition->Extents->Min, definition->Extents->Max, &lo, &hi);
  const Pt3D size = hi - lo;
  const Pt3D margin = kPreviewMargin * size;
  if (!preview.SetWindowFromBox(lo.x - margin.x, lo.y - margin.y, lo.z - margin.z, hi.x + margin.x, hi.y + margin.y,
                                hi.z + margin.z))
    return;
  const CurrentViewScope scope(&preview);
  SymbolClass::PreviewDrawing = true;
  definition->DrawGeometry(1);
  SymbolClass::PreviewDrawing = false;
}
