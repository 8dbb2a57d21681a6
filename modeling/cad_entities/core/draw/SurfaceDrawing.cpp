#include "cad_entities/core/draw/SurfaceDrawing.h"

#include <memory>
#include <vector>

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/draw/KernelDrawing.h"
#include "cad_entities/core/draw/SelectionHandles.h"
#include "cad_entities/core/draw/SolidDrawPasses.h"
#include "cad_entities/core/draw/SurfaceCombs.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "display/ShadedDraw.h"
#include "display/view/ShadedRenderOptions.h"
#include "math/FaceList.h"
#include "math/gl/GLState.h"
#include "preferences/ColorPrefs.h"
#include "preferences/DisplayPrefs.h"
#include "preferences/DrawingPrefs.h"

namespace {

constexpr std::int16_t kRefEdge = 5;
constexpr std::int16_t kRefFace = 6;
constexpr short kHighlightMode = 10;
constexpr std::uint8_t kWireThroughGL = 16;
constexpr std::uint8_t kShowControlNet = 0x01;
constexpr std::uint8_t kShowCombs = 0x02;
constexpr std::uint8_t kShowNormals = 0x04;

std::int16_t FirstRefKind(const EntData& e) { return e.NumPointRefs > 0 && e.PointRefs ? e.PointRefs[0].kind : 0; }

bool EdgeReferenced(const EntData& e, std::int32_t edgeId) {
  for (int i = 0; i < e.NumPointRefs; ++i)
    if (e.PointRefs[i].kind == kRefEdge && e.PointRefs[i].index == edgeId) return true;
  return false;
}

bool ShadedDisplay(std::uint8_t display) { return display == 2 || display == 3 || display == 5; }

void DrawCurveList(const std::vector<std::unique_ptr<EntData>>& list, const ASurfClass& s, const RGBColor& colour,
                   short mode, bool onlySelected) {
  for (const auto& curve : list) {
    if (!curve || curve->Header.Deleted || (onlySelected && !curve->Header.Selected)) continue;
    curve->Header.Pen = s.Header.Pen;
    curve->Header.Pen.Color = colour;
    curve->DrawGeometry(mode);
  }
}

// The edge curves take the surface's selection, or while its picked edges
// are shown, their own.
void DrawSurfaceCurves(ASurfClass& s, short mode, std::uint8_t display) {
  s.RefreshSilhouettes();
  const RGBColor colour = SurfaceCurveColour(s, display);
  const bool edgesPicked = FirstRefKind(s) == kRefEdge;
  for (const auto& curve : s.EdgeCurves) {
    if (!curve) continue;
    const auto* edge = dynamic_cast<const CurveClass*>(curve.get());
    curve->Header.Selected = edgesPicked ? (edge && EdgeReferenced(s, edge->edgeId) ? 1 : 0) : s.Header.Selected;
  }
  const bool onlySelected = ShadedDisplay(display);
  DrawCurveList(s.EdgeCurves, s, colour, mode, onlySelected);
  DrawCurveList(s.IsoCurves, s, colour, mode, onlySelected);
  if (!onlySelected) DrawCurveList(s.SilhouetteCurves, s, colour, mode, false);
}

}  // namespace

RGBColor SurfaceCurveColour(const ASurfClass& surface, std::uint8_t displayMode) {
  RGBColor colour = surface.Header.Pen.Color;
  if (displayMode != kWireThroughGL && gDisplayPrefs) {
    RGBColor edge;
    if (gDisplayPrefs->GetEdgeColor(EntKind::kKernelSurface, colour, displayMode, &edge)) colour = edge;
  }
  if (FirstRefKind(surface) == kRefEdge) {
    const zolColorPrefsGroup builtIn;
    const RGBColor& background = *(gColorPrefs ? *gColorPrefs : builtIn).GetBackgroundColor();
    const RGBColor& select = CurrentSelectPrefs().SelectColor;
    colour = RGBColor{static_cast<std::uint8_t>((background.r + select.r) / 2),
                      static_cast<std::uint8_t>((background.g + select.g) / 2),
                      static_cast<std::uint8_t>((background.b + select.b) / 2)};
  }
  return colour;
}

void DrawSurfaceGeometry(ASurfClass* surface, short mode) {
  if (!surface) return;
  ASurfClass& s = *surface;
  const std::uint8_t display = CurrentDisplayMode();
  if (IsHiddenLineMode(display)) return;
  const std::int16_t firstRef = FirstRefKind(s);
  const bool topologyRefs = mode != 4 && (firstRef == kRefEdge || firstRef == kRefFace);
  if (mode == 4) mode = 0;
  if (mode == 1 && s.Header.Selected) mode = kHighlightMode;
  if (topologyRefs) mode = 1;
  if (s.FailState != ASurfClass::kBuildFailed && !s.EnsureRegenerated()) return;
  const std::uint8_t flags = s.Header.DisplayFlags;
  SolidDrawState state;
  state.mode = mode;
  state.displayMode = display;
  state.shadedPass = IsShadedPass();
  state.transparent = s.ExtraFlag != 0;
  state.transparencyOption = gShadedOptions && gShadedOptions->UseTransparency;
  state.facetOutlines = gShadedOptions && gShadedOptions->FacetOutlines;
  state.showNormals = (flags & kShowNormals) != 0;
  state.showPoints = (flags & kShowControlNet) != 0;
  state.handles = !CurrentSelectPrefs().SelectByColor && (mode == kHighlightMode || mode == -kHighlightMode ||
                                                         s.Header.Selected);
  state.references = s.NumPointRefs > 0;
  EntData::SetDrawPen(surface, mode, nullptr);
  const bool shading = state.shadedPass || mode == 33;
  auto faces = [&s]() -> const FaceListClass* {
    s.Facets.Ensure(&s);
    return s.Facets.Faces();
  };
  for (const SolidDrawStep step : PlanSolidDrawing(state)) {
    switch (step) {
      case SolidDrawStep::kShadedFacets:
        if (const FaceListClass* f = faces()) DrawFacets(*f, nullptr);
        break;
      case SolidDrawStep::kFacetOutlines:
        if (const FaceListClass* f = faces()) DrawFacetOutlines(*f);
        break;
      case SolidDrawStep::kBlendingOff:
        GL_SetBlending(1);
        break;
      case SolidDrawStep::kBlendingOn:
        GL_SetBlending(0);
        break;
      case SolidDrawStep::kCurves:
        if (state.facetOutlines) break;
        if (shading) BeginShadedDraw(0, display, surface, 1);
        DrawSurfaceCurves(s, mode, display);
        if (shading) BeginShadedDraw(1, display, surface, 1);
        EntData::SetDrawPen(surface, mode, nullptr);
        break;
      case SolidDrawStep::kAnalysis:
        ReportAnalysisUnavailable();
        break;
      case SolidDrawStep::kNormals:
        // The trim tool's cutter shows the side it keeps.
        if (const FaceListClass* f = faces()) DrawFacetNormals(*f, gTrimFlip && surface == gTrimArrowSurface ? -1.0 : 1.0);
        break;
      case SolidDrawStep::kPointMarkers:
        s.DrawControlPolygon();
        s.DrawPointMarkers(2, mode);
        break;
      case SolidDrawStep::kSelectionHandles:
        DrawSelectionHandles(surface, mode);
        break;
      case SolidDrawStep::kReferencePoints:
        EntData::DrawRefPoints(surface, mode);
        break;
    }
  }
  if (flags & kShowCombs) DrawSurfaceCombs(s);
}
