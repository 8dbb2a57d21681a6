/*
 * Turns a snapshot of display settings into an ordered list of drawing steps and draws nothing
 * itself. The order of the pushes is the drawing order, so moving one changes what covers what.
 */
#include "cad_entities/core/draw/SolidDrawPasses.h"

#include "display/ShadedDraw.h"

namespace {

constexpr short kSolidDrawPassesShadedFacetsMode = 33;
constexpr short kWireThroughGL = 16;

}  // namespace

std::vector<SolidDrawStep> PlanSolidDrawing(const SolidDrawState& s) {
  std::vector<SolidDrawStep> steps;
  if (IsHiddenLineMode(s.displayMode)) return steps;
  // Needs both the solid's flag and the display option. With both set and mode 33, the plan starts
  // blending off, curves, blending on, shaded facets.
  const bool seeThrough = s.transparent && s.transparencyOption;
  const bool shade = s.mode == kSolidDrawPassesShadedFacetsMode || s.shadedPass;
  // This test and the later facet test exclude each other, so facets enter the plan at most once.
  if (shade && !seeThrough) steps.push_back(SolidDrawStep::kShadedFacets);
  if (s.facetOutlines) steps.push_back(SolidDrawStep::kFacetOutlines);
  if (seeThrough) steps.push_back(SolidDrawStep::kBlendingOff);
  steps.push_back(SolidDrawStep::kCurves);
  if (seeThrough) steps.push_back(SolidDrawStep::kBlendingOn);
  // See-through faces go over the curves, which they must not hide.
  if (shade && seeThrough) steps.push_back(SolidDrawStep::kShadedFacets);
  if (s.analysisAsked && s.analysisOption && s.mode != kSolidDrawPassesShadedFacetsMode && s.displayMode != kWireThroughGL)
    steps.push_back(SolidDrawStep::kAnalysis);
  if (s.showNormals) steps.push_back(SolidDrawStep::kNormals);
  if (s.showPoints) steps.push_back(SolidDrawStep::kPointMarkers);
  if (s.handles) steps.push_back(SolidDrawStep::kSelectionHandles);
  if (s.references) steps.push_back(SolidDrawStep::kReferencePoints);
  return steps;
}
