// The display curves of a kernel surface: built from its body, renewed for
// the view, and made before the surface is drawn.
#include "acis/EntityFacets.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/solids/SolidDisplayCurves.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "kernel/Body.h"

namespace {

// The shaded and hidden-line displays draw no silhouettes.
bool DisplayShowsSilhouettes(std::uint8_t display) {
  return display != 2 && display != 3 && display != 5 && display != 7 && display != 8;
}

}  // namespace

void ASurfClass::BuildDisplayPoints(short mode, short /*a*/, short /*b*/) {
  if ((globals && !globals->RegenerateEnabled) || DisplayBuilding) return;
  DisplayBuilding = true;
  BuildState = kDisplayBuilt;
  if (!Body && FailState != kBuildFailed) Regenerate();
  BuildState = kDisplayBuilt;
  const bool renewEdges = mode != kSilhouettesOnlyMode || EdgeCurves.empty();
  BodyDisplayCurves curves{EdgeCurves, IsoCurves, SilhouetteCurves, SilhouetteTicks};
  if (BuildBodyDisplayCurves(*this, Body, curves, mode, GetResolutionMode(), IsoU, IsoV))
    Facets.SilhouetteView = EntityFacets::CurrentViewStamp();
  const BodyState now = Body ? BodyState{Body, Body->Generation()} : BodyState{};
  if (renewEdges && !EdgeCurves.empty()) EdgeCurvesSource = now;
  DisplaySource = now;
  SilhouetteView = gCurView ? gCurView->subType : 0;
  DisplayBuilding = false;
}

void ASurfClass::RefreshSilhouettes() {
  if (!DisplayShowsSilhouettes(CurrentDisplayMode())) return;
  const EntityFacets::ViewStamp now = EntityFacets::CurrentViewStamp();
  const std::uint8_t resolution = GetResolutionMode();
  const bool turned = (resolution == 1 || resolution == 2) && !(Facets.SilhouetteView == now);
  if (!turned && !(EdgeCurves.empty() && SilhouetteCurves.empty())) return;
  BuildDisplayPoints(kSilhouettesOnlyMode, 0, 0);
  // Silhouettes too slow to find again stay those of the old view until
  // the view turns once more.
  Facets.SilhouetteView = now;
}

bool ASurfClass::EnsureRegenerated() {
  if (globals && !globals->RegenerateEnabled) return true;
  const bool current = Body && DisplaySource == BodyState{Body, Body->Generation()};
  if (BuildState == kDisplayBuilt && current) return true;
  if (BuildState != 0 && BuildState != kDisplayBuilt) return false;
  if (!Body) Regenerate();
  if (!Body) return false;
  BuildDisplayPoints(1, 0, 0);
  ComputeExtents(17);
  return true;
}
