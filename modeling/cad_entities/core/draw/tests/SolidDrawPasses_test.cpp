// The order of a solid's drawing steps by display, options and flags.
#include <gtest/gtest.h>

#include <vector>

#include "cad_entities/core/draw/SolidDrawPasses.h"

namespace {

using Step = SolidDrawStep;

// The base for the shaded cases: an opaque solid in display mode 2 during a shaded pass, with the
// other options left at their defaults.
SolidDrawState Shaded() {
  SolidDrawState s;
  s.displayMode = 2;
  s.shadedPass = true;
  return s;
}

// Compares whole step lists, so a step that is missing, added or out of order fails the case.
TEST(PlanSolidDrawing, StepsFollowTheDisplayAndTheSolid) {
  struct Case {
    const char* what;
    SolidDrawState state;
    std::vector<Step> steps;
  };
  SolidDrawState wire;
  SolidDrawState opaque = Shaded();
  SolidDrawState seeThrough = Shaded();
  // Blending needs both flags: the solid must be transparent and the option must be on. With
  // transparentOptionOff, where just the first is set, the plan equals that of an opaque solid.
  seeThrough.transparent = true;
  seeThrough.transparencyOption = true;
  SolidDrawState transparentOptionOff = Shaded();
  transparentOptionOff.transparent = true;
  // Copied from the wireframe state, so there is no shaded pass. The blending steps still surround
  // the curves, although no faces follow.
  SolidDrawState seeThroughWire = wire;
  seeThroughWire.transparent = true;
  seeThroughWire.transparencyOption = true;
  SolidDrawState facetsMode;
  // Mode 33 asks for faces by itself; shadedPass keeps its default here.
  facetsMode.mode = 33;
  // Starts from the shaded state on purpose: display modes 7 and 8 must give an empty plan even
  // with the shaded pass set.
  SolidDrawState hiddenLines = Shaded();
  hiddenLines.displayMode = 7;
  SolidDrawState dimmed = Shaded();
  dimmed.displayMode = 8;
  // Sets the extras together to fix their order. The solid stays opaque, so no blending steps
  // appear in the plan.
  SolidDrawState everything = Shaded();
  everything.facetOutlines = true;
  everything.analysisOption = true;
  everything.analysisAsked = true;
  everything.showNormals = true;
  everything.showPoints = true;
  everything.handles = true;
  everything.references = true;
  SolidDrawState analysisInWire = everything;
  // The shaded pass is still set, so faces and outlines remain in the plan and the analysis is the
  // one step that drops out. The two states below lose just that step as well.
  analysisInWire.displayMode = 16;
  SolidDrawState analysisInFacetsMode = everything;
  analysisInFacetsMode.mode = 33;
  SolidDrawState analysisNotAsked = everything;
  // analysisOption stays on, which shows that the option is not enough without the solid's own
  // request.
  analysisNotAsked.analysisAsked = false;
  const Case cases[] = {
      {"wireframe: curves only", wire, {Step::kCurves}},
      {"opaque shaded: faces, then curves over them", opaque, {Step::kShadedFacets, Step::kCurves}},
      {"see-through shaded: curves unblended, then faces",
       seeThrough,
       {Step::kBlendingOff, Step::kCurves, Step::kBlendingOn, Step::kShadedFacets}},
      {"transparent solid with see-through drawing off is opaque",
       transparentOptionOff,
       {Step::kShadedFacets, Step::kCurves}},
      {"see-through wireframe has no faces", seeThroughWire, {Step::kBlendingOff, Step::kCurves, Step::kBlendingOn}},
      {"mode 33 draws faces outside a shaded pass", facetsMode, {Step::kShadedFacets, Step::kCurves}},
      {"hidden lines: nothing", hiddenLines, {}},
      {"hidden lines dimmed: nothing", dimmed, {}},
      {"every option and flag",
       everything,
       {Step::kShadedFacets, Step::kFacetOutlines, Step::kCurves, Step::kAnalysis, Step::kNormals, Step::kPointMarkers,
        Step::kSelectionHandles, Step::kReferencePoints}},
      {"no analysis in the OpenGL wireframe",
       analysisInWire,
       {Step::kShadedFacets, Step::kFacetOutlines, Step::kCurves, Step::kNormals, Step::kPointMarkers,
        Step::kSelectionHandles, Step::kReferencePoints}},
      {"no analysis in mode 33",
       analysisInFacetsMode,
       {Step::kShadedFacets, Step::kFacetOutlines, Step::kCurves, Step::kNormals, Step::kPointMarkers,
        Step::kSelectionHandles, Step::kReferencePoints}},
      {"no analysis unless the solid asks",
       analysisNotAsked,
       {Step::kShadedFacets, Step::kFacetOutlines, Step::kCurves, Step::kNormals, Step::kPointMarkers,
        Step::kSelectionHandles, Step::kReferencePoints}},
  };
  // The state is passed in and the plan comes back as a value, so the cases need no device and
  // cannot affect one another.
  for (const Case& c : cases) EXPECT_EQ(PlanSolidDrawing(c.state), c.steps) << c.what;
}

}  // namespace
