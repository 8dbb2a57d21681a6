/*
 * Draws a kernel surface by settling the effective mode, gathering the display state and passing a
 * planned list of steps with callbacks to the kernel step runner. Picked faces and curvature combs
 * follow once the plan has run. Drawing also writes into the surface's curves: they take its pen,
 * and the edge curves have their selection flags replaced.
 */
#include "cad_entities/core/draw/SurfaceDrawing.h"

#include <memory>
#include <vector>

#include "acis/AcisDraw.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/draw/KernelDrawing.h"
#include "cad_entities/core/draw/SolidDrawPasses.h"
#include "cad_entities/core/draw/SurfaceCombs.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "display/FalseColorAnalysis.h"
#include "display/ShadedDraw.h"
#include "display/view/ShadedRenderOptions.h"
#include "preferences/ColorPrefs.h"
#include "preferences/DisplayPrefs.h"
#include "preferences/DrawingPrefs.h"

namespace {

constexpr std::int16_t kRefEdge = 5;
constexpr std::int16_t kRefFace = 6;
constexpr short kHighlightMode = 10;
constexpr std::uint8_t kSurfaceDrawingWireThroughGL = 16;
constexpr std::uint8_t kShowCombs = 0x02;

// Gives 0 when there are no references. Only the first entry is looked at, so it decides how the
// whole surface is shown.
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
    // The whole pen is copied first and the colour replaced after, so the other pen settings
    // follow the surface; the reverse order would lose the colour.
    curve->Header.Pen = s.Header.Pen;
    curve->Header.Pen.Color = colour;
    curve->DrawGeometry(mode);
  }
}

// The edge curves take the surface's selection, or while its picked edges
// are shown, their own.
void DrawSurfaceCurves(ASurfClass& s, short mode, std::uint8_t display) {
  // Comes before the silhouette list is walked below, so that the curves drawn are the refreshed
  // ones.
  s.RefreshSilhouettes();
  const RGBColor colour = SurfaceCurveColour(s, display);
  const bool edgesPicked = FirstRefKind(s) == kRefEdge;
  for (const auto& curve : s.EdgeCurves) {
    if (!curve) continue;
    const auto* edge = dynamic_cast<const CurveClass*>(curve.get());
    // With edges picked, an edge curve is selected only if its id is among the references, and an
    // entry that is not a CurveClass counts as unpicked. The flags must be set before the lists
    // are drawn, since shaded displays filter by them.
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
  if (displayMode != kSurfaceDrawingWireThroughGL && gDisplayPrefs) {
    RGBColor edge;
    // The pen colour stays when the preferences report no edge colour.
    if (gDisplayPrefs->GetEdgeColor(EntKind::kKernelSurface, colour, displayMode, &edge)) colour = edge;
  }
  // Tested last, so the picked-edge colour replaces both the pen's and the preferences' colour.
  if (FirstRefKind(surface) == kRefEdge) {
    const zolColorPrefsGroup builtIn;
    const RGBColor& background = *(gColorPrefs ? *gColorPrefs : builtIn).GetBackgroundColor();
    const RGBColor& select = CurrentSelectPrefs().SelectColor;
    // The sums are formed as int, so they do not wrap at 255 before halving. Background 255 with
    // selection 0 gives 127.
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
  // Reads the mode as passed in, so it has to come before mode 4 is turned into 0 on the next
  // line.
  const bool topologyRefs = mode != 4 && (firstRef == kRefEdge || firstRef == kRefFace);
  if (mode == 4) mode = 0;
  if (mode == 1 && s.Header.Selected) mode = kHighlightMode;
  // Overrides the highlight chosen just above: a selected surface with a picked edge goes from
  // mode 1 to 10 and back to 1, so only the picked parts stand out.
  if (topologyRefs) mode = 1;
  // A surface already marked as failed is not regenerated here and goes on to the drawing steps;
  // for others, a failed regeneration ends the call.
  if (s.FailState != ASurfClass::kBuildFailed && !s.EnsureRegenerated()) return;
  SolidDrawState state = KernelDrawState(s, mode);
  const ShadeRecord* analysis = AnalysisRecordOf(surface);
  state.analysisAsked = analysis && analysis->AnyShown();
  EntData::SetDrawPen(surface, mode, nullptr);
  const bool shading = state.shadedPass || mode == 33;
  KernelDrawSteps how;
  how.entity = surface;
  how.mode = mode;
  how.facets = &s.Facets;
  // The trim tool's cutter shows the side it keeps.
  how.normalSense = gTrimFlip && surface == gTrimArrowSurface ? -1.0 : 1.0;
  // Captures locals by reference, so the callback may run only while this function is active.
  how.curves = [&] {
    if (state.facetOutlines) return;
    if (shading) BeginShadedDraw(0, display, surface, 1);
    DrawSurfaceCurves(s, mode, display);
    if (shading) BeginShadedDraw(1, display, surface, 1);
    // The curves were drawn with pens of their own, so the surface's pen is set again for the
    // steps that follow.
    EntData::SetDrawPen(surface, mode, nullptr);
  };
  how.pointMarkers = [&s] { s.DrawControlPolygon(); };
  // The plan is made here, after analysisAsked has been filled in, because the planner reads that
  // field.
  RunKernelDrawSteps(PlanSolidDrawing(state), how);
  // Picked faces show by their edges in the selection colour.
  if (firstRef == kRefFace)
    for (int i = 0; i < s.NumPointRefs; ++i)
      if (s.PointRefs[i].kind == kRefFace) DrawTopologyById(s.PointRefs[i].index, surface, 1);
  if (s.Header.DisplayFlags & kShowCombs) DrawSurfaceCombs(s);
}
