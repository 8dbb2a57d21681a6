#pragma once
// The steps of drawing a solid, in order: its shaded facets before the
// curves when it is opaque (or see-through drawing is off), after them when
// it is drawn see-through, the curves with blending off in that case, and
// the markers, handles and referenced points last.
#include <cstdint>
#include <vector>

class SolidClass;

enum class SolidDrawStep : std::uint8_t {
  kShadedFacets,
  kFacetOutlines,
  kBlendingOff,
  kCurves,
  kBlendingOn,
  kAnalysis,
  kNormals,
  kPointMarkers,
  kSelectionHandles,
  kReferencePoints,
};

// What decides the steps: the drawing mode (after highlighting), the display
// mode of the pass and the display's options, and the solid's own flags.
struct SolidDrawState {
  short mode = 1;
  short displayMode = 1;
  bool shadedPass = false;         // the pass fills faces
  bool transparent = false;        // the solid's transparency byte
  bool transparencyOption = false;  // "UseTransparency"
  bool facetOutlines = false;      // the display's facet-outline option
  bool analysisOption = false;     // the display's false-colour analysis option
  bool analysisAsked = false;      // any of the shading record's three flags
  bool showNormals = false;
  bool showPoints = false;
  bool handles = false;            // selected or highlighted, handles not turned off
  bool references = false;
};

// Nothing in the hidden-line displays (7 and 8), whose own pass draws solids.
std::vector<SolidDrawStep> PlanSolidDrawing(const SolidDrawState& state);

// Draws the solid by the plan in the mode; the caller has chosen the mode.
void DrawSolidGeometry(SolidClass* solid, short mode);
