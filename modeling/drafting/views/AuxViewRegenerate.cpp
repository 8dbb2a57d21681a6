// Bringing a drawing view up to date: its sources first, then the content of
// both passes, then the entities that depend on the view.
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "display/view/View.h"
#include "drafting/views/ActiveView.h"
#include "drafting/views/AuxViewClass.h"
#include "drafting/views/AuxViewHooks.h"
#include "math/Xform3D.h"

namespace {

bool AuxViewRegeneratePrinting() { return globals && globals->Printing; }

bool RendersPicture(short mode, short renderPicture) {
  // Modes 17 to 19 give a picture only on request, while printing renders modes 2 to 6 without
  // one.
  if (renderPicture && mode >= 17 && mode <= 19) return true;
  return AuxViewRegeneratePrinting() && mode >= 2 && mode <= 6;
}

}  // namespace

// RebuildPass works from Mode and PassIndex, so both are set before each call; afterwards they
// stay at the second pass's values. A picture can be requested for the second pass only.
bool AuxViewClass::RegenerateBothPasses(short renderPicture) {
  data.Mode = data.Pass1Mode;
  data.PassIndex = 0;
  bool ok = RebuildPass(0) != 0;
  data.Mode = data.Pass2Mode;
  data.PassIndex = 1;
  // The call stands left of the && so that the second pass runs even when the first has failed.
  ok = RebuildPass(renderPicture) != 0 && ok;
  // A pass that failed kept its old content: the view is not up to date,
  // whatever the other pass did.
  if (!ok) Header.SetOutOfDate(1);
  return ok;
}

short AuxViewClass::RebuildPass(short renderPicture) {
  // Sources come first: if they cannot be updated, nothing is generated and the old content stays.
  if (!LINK_UpdateChildren(this)) {
    if (globals) globals->OutOfDateNotice = 0;
    return 0;
  }
  if (data.Camera) data.Camera->hiddenLineKit = 1;
  // A positive RegenState skips generation: it becomes 2, the view counts as up to date and the
  // pass reports success.
  if (data.RegenState > 0.0) {
    data.RegenState = 2.0;
    Header.SetOutOfDate(0);
    return 1;
  }
  BuildSourceSolids();
  RefreshCopies();
  // Cleared before generating, because a generator that fails sets the flag again, as the section
  // views do, and that mark must survive.
  Header.SetOutOfDate(0);
  const short built = GenerateContent();
  if (built) {
    RefreshExtentsAndSnaps();
    // The Regenerate item is enabled once per rebuild, however many
    // dependants are marked.
    if (globals) globals->OutOfDateNotice = 1;
    PropagateChange();
    if (globals) globals->OutOfDateNotice = 0;
    Header.SetOutOfDate(0);
  }
  if (built && data.AutoFit) {
    AuxViewClass* const active = ActiveView();
    CentreOnContent(0);
    if (active) active->SetActive(1);
    FitFrameToContent();
  }
  // Outside printing the stored picture no longer counts as valid after a rebuild, even when none
  // is rendered next.
  if (!AuxViewRegeneratePrinting()) data.ImageValid = 0;
  if (RendersPicture(data.Mode, renderPicture)) RenderImage();
  return built;
}

short AuxViewClass::RefreshExtentsAndSnaps() {
  ComputeExtents(17);
  if (const auto offer = CurrentAuxViewHooks().addSnapCandidate) offer(*this);
  return 1;
}

void AuxViewClass::BuildSourceSolids() {
  EntData* holder = this;
  // Section views cut their parent's solids, so the solids to build hang on the parent view.
  // Without a parent the holder stays null and nothing is built.
  if (Header.SubType == AuxSubType::kSection || Header.SubType == AuxSubType::kAlignedSection) {
    holder = nullptr;
    LINK_GetPLink(Links, LINK_AUXVIEW_PARENT, 1, &holder);
  }
  auto* view = dynamic_cast<AuxViewClass*>(holder);
  if (!view) return;
  zolList sources;
  view->ForEachSourceLink(LINK_AUXVIEW_PARENT, &sources);
  for (int i = 0; i < sources.Count(); ++i)
    if (auto* solid = dynamic_cast<SolidClass*>(static_cast<EntData*>(sources.Get(i)))) solid->EnsureBuilt();
}

void AuxViewClass::PropagateChange() {
  for (LinkRecord* r = Links; r; r = r->next) {
    // Links towards parents are passed over, so a change travels only to what depends on this
    // view.
    if (r->direction != LinkDirection::kToChild || !r->other) continue;
    if (r->kind == LINK_AUXVIEW_CHILD) {
      r->other->Header.SetOutOfDate(0);
      LINK_MarkOutOfDate(0, r->other);
    } else {
      LINK_MarkOutOfDate(1, r->other);
    }
  }
}

void AuxViewClass::RefreshCopies() {
  EntData* copy = nullptr;
  for (int n = 1; LINK_GetCLink(Links, LINK_AUXVIEW_COPY, n, &copy); ++n) {
    EntData* original = nullptr;
    // The view is the copy's first parent of the kind, the original its second.
    if (!copy || !LINK_GetPLink(copy->Links, LINK_AUXVIEW_COPY, 2, &original) || !original ||
        original->Header.Kind != copy->Header.Kind)
      continue;
    // Lines are updated in place, up to the shorter point count, and keep their identity and
    // links. Other kinds are replaced by a fresh copy of the original.
    if (copy->Header.Kind == EntKind::kLine) {
      for (int i = 0; i < copy->NumDefPts && i < original->NumDefPts; ++i) copy->Pts[i] = original->Pts[i];
      copy->Regenerate();
      continue;
    }
    EntData* fresh = original->Copy(Xform3D());
    if (!fresh) continue;
    fresh->Header.LayerId = copy->Header.LayerId;
    LINK_ReplaceEntity(copy, fresh);
    // The old copy is only flagged, not freed, so it can be brought back if the list refuses the
    // new one.
    copy->Header.Deleted = 1;
    fresh->Header.Owner = Header.EntityId;
    if (!gEntList || !gEntList->Append(fresh)) {
      // The links go back to the old copy before the new one is deleted; otherwise they would
      // point at freed memory.
      LINK_ReplaceEntity(fresh, copy);
      copy->Header.Deleted = 0;
      delete fresh;
    }
  }
}
