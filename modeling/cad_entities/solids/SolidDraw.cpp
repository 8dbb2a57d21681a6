// Drawing solids: the effective mode, the highlighted references and the
// sketches of sketch solids; the faces a feature made as its references.
#include <vector>

#include "acis/AcisDraw.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidClipCap.h"
#include "cad_entities/solids/SolidFeatureTopology.h"
#include "cad_entities/solids/SolidFinalState.h"
#include "cad_entities/solids/SolidHistory.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "display/view/ShadedRenderOptions.h"

namespace {

constexpr std::int16_t kRefEdge = 5;
constexpr std::int16_t kRefFace = 6;
constexpr short kHighlightMode = 10;
constexpr std::uint8_t kWireThroughGL = 16;

// Null until SetClipPlaneFill is called; DrawClipCap then leaves out the fill but still highlights
// the references.
ClipPlaneFillFn gClipPlaneFill = nullptr;

bool HiddenLineDisplay() {
  const std::uint8_t display = CurrentDisplayMode();
  return display == 7 || display == 8;
}

// Only the first reference decides, so a list that starts with another kind counts as no topology
// even if faces or edges follow. HighlightReferences, in contrast, tests each entry.
bool FirstRefIsTopology(const EntData& solid) {
  return solid.NumPointRefs > 0 && solid.PointRefs &&
         (solid.PointRefs[0].kind == kRefEdge || solid.PointRefs[0].kind == kRefFace);
}

// Selected solids draw highlighted, except while only their referenced
// faces or edges are.
short EffectiveDrawMode(const EntData& solid, short mode, bool references) {
  // With references the answer is 1 whatever the selection. Without them a selected solid turns
  // mode 1 into 10, while mode 4 stays 4, selected or not.
  if (references) return 1;
  return mode == 1 && solid.Header.Selected ? kHighlightMode : mode;
}

}  // namespace

void SolidClass::DrawGeometry(short mode) {
  if (Header.SubType == kSolidSubtypeSketchSolid) {
    DrawLinkedSketches(mode);
    return;
  }
  // The hidden-line displays draw solids through their own pass.
  if (HiddenLineDisplay()) return;
  const bool references = mode != 4 && FirstRefIsTopology(*this);
  const short effective = EffectiveDrawMode(*this, mode, references);
  // A solid whose rebuild failed skips EnsureBuilt and is drawn with what it holds. For the others
  // a failed build ends the draw here, before the selection flag is touched.
  if (data.rebuildState != SolidData::kRebuildFailed && !EnsureBuilt()) return;
  // Drawn as unselected while only the referenced items are highlighted.
  const std::uint8_t selected = Header.Selected;
  // Cleared for the base draw alone and put back right after it; a return added between the two
  // would leave the solid unselected.
  if (references) Header.Selected = 0;
  EntData::DrawGeometry(effective);
  Header.Selected = selected;
  if (references) HighlightReferences();
  // The faces the feature picked in the design explorer made.
  if (mode != 4 && gSelect && gSelect->FeatureFacesMode == 1)
    for (const std::int32_t face : gSelect->DEFeatureFaces) DrawTopologyById(face, this, 1);
}

void SetClipPlaneFill(ClipPlaneFillFn fn) { gClipPlaneFill = fn; }

void SolidClass::DrawClipCap(short mode, EntData* clipPlane, double capSize) {
  if (!clipPlane) return;
  if (Header.SubType == kSolidSubtypeSketchSolid) {
    DrawLinkedSketches(mode);
    return;
  }
  if (HiddenLineDisplay()) return;
  const bool references = mode != 4 && FirstRefIsTopology(*this);
  const short effective = EffectiveDrawMode(*this, mode, references);
  if (gClipPlaneFill) gClipPlaneFill(clipPlane, this, effective, capSize);
  if (references) HighlightReferences();
}

void SolidClass::HighlightReferences() {
  if (!PointRefs) return;
  for (int i = 0; i < NumPointRefs; ++i)
    if (PointRefs[i].kind == kRefEdge || PointRefs[i].kind == kRefFace)
      DrawTopologyById(PointRefs[i].index, this, 1);
}

void SolidClass::DrawLinkedSketches(short mode) {
  const short drawMode = mode == 1 && Header.Selected ? kHighlightMode : mode;
  // A sketch can be reached through several link records; this list makes sure it is drawn once.
  std::vector<EntData*> drawn;
  for (LinkRecord* r = Links; r; r = r->next) {
    EntData* sketch = r->other;
    // Passed over are empty links, a link back to this solid, deleted sketches, members and
    // entities without a curve block.
    if (!sketch || sketch == this || sketch->Header.Deleted || sketch->Header.Member || !sketch->HasCurveBlock())
      continue;
    bool seen = false;
    for (EntData* e : drawn) seen = seen || e == sketch;
    if (seen) continue;
    drawn.push_back(sketch);
    sketch->Draw(drawMode);
  }
}

// Replaces the point references with the new faces and selects the solid, so that DrawGeometry
// takes its reference path and highlights those faces instead of the whole solid. With no new
// faces the old references and selection stay.
void SolidClass::SelectFeatureFaces() {
  std::vector<std::int32_t> faces;
  CollectNewFaceIds(this, faces);
  if (faces.empty()) return;
  SetPointRefs(static_cast<int>(faces.size()), faces.data(), kRefFace);
  Header.SetSelected(1);
}

void SolidClass::DrawAsFinalState(SolidClass* solid) {
  if (!solid) return;
  EntData* last = FindLastState(solid);
  // Worked out once, before ShowFinalState, and used again at the end, so that RestoreOwnBody runs
  // exactly when ShowFinalState did.
  const bool bind = last && last != solid && !solid->data.linkFlag2;
  if (bind) ShowFinalState(solid);
  // A state before the last is drawn as the plain OpenGL wireframe display
  // would, without facet outlines.
  const bool intermediate = last && last != solid && gRenderOptions;
  // The render options are shared by all drawing, so both values are saved here and put back after
  // the one draw. For the last state, or without render options, they are not touched.
  std::uint8_t displayMode = 0, outlines = 0;
  if (intermediate) {
    displayMode = gRenderOptions->CurrentMode;
    outlines = gRenderOptions->FacetEdges;
    gRenderOptions->CurrentMode = kWireThroughGL;
    gRenderOptions->FacetEdges = 0;
  }
  solid->DrawGeometry(1);
  if (intermediate) {
    gRenderOptions->CurrentMode = displayMode;
    gRenderOptions->FacetEdges = outlines;
  }
  if (bind) RestoreOwnBody(solid);
}
