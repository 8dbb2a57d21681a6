// The render library window under the mouse: hover titles and tooltips,
// dragging a thumbnail onto the model and the picks that finish the drag.
#include <cstdio>
#include <memory>
#include <string>

#include "acis/FaceEvaluation.h"
#include "acis/SurfaceCurvature.h"
#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "dialogs/DEFeatTreeCtlPg.h"
#include "dialogs/zolRenderLibraryDlgC.h"
#include "display/view/View.h"
#include "rurarivadev/zolRenderDecal.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "ui/DialogKeys.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"
#include "ui/zolToolTip.h"
#include "undo/UndoManager.h"
#include "windows/system/CursorTable.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint32_t kRenderLibraryInteractionTitleText = 2680, kUndoText = 3771, kDragTipText = 4770,
                        kMenuTipText = 3219;
constexpr int kPickCursor = 114, kThumbnailCursor = 9;
constexpr std::int32_t kEntityPick = 1, kFacePick = 3;

// The hooks are optional: without a pickState hook no pick counts as pending.
bool PickPending() {
  const RenderLibraryHooks& hooks = GetRenderLibraryHooks();
  return hooks.pickState && hooks.pickState() != 0;
}

bool CurrentHit(LibraryPickHit* hit) {
  const RenderLibraryHooks& hooks = GetRenderLibraryHooks();
  return hooks.currentHit && hooks.currentHit(hit);
}

void BackToSelecting() {
  const RenderLibraryHooks& hooks = GetRenderLibraryHooks();
  if (hooks.selectMainTool) hooks.selectMainTool();
  if (hooks.drawingTarget) hooks.drawingTarget();
}

// The pick callbacks are plain functions that look the window up at each call, because it may have
// been deleted while the pick was waiting.
void OnAssignPick(std::int16_t code) {
  if (zolRenderLibraryDlgC* dialog = GetRenderLibraryDlg()) dialog->AssignSpecPick(code);
}

void OnDecalPick(std::int16_t code) {
  if (zolRenderLibraryDlgC* dialog = GetRenderLibraryDlg()) dialog->PlaceDecalPick(code);
}

// The up of the window's picture: the view's up square to its line of
// sight; none without a view.
Pt3D ScreenUp(const ViewClass* view) {
  if (!view) return Pt3D(0, 0, 0);
  Pt3D sight = view->eye - view->target;
  // Written as a negation so that a NaN length also ends here, before the division. With eye and
  // target at one point there is no sight line to remove, and the view's up is returned as it is.
  if (!(sight.Length() > 0.0)) return view->up;
  sight = (1.0 / sight.Length()) * sight;
  // Takes away the part of up that lies along the sight: up (0, 1, 1) with sight (0, 0, 1) leaves
  // (0, 1, 0). The result is not scaled to unit length.
  return view->up - Pt3DDot(view->up, sight) * sight;
}

}  // namespace

// Null means that no copy is needed and the caller assigns the spec itself: it is from another
// folder or is a material spec already. The copy takes over only the file name and the face mode,
// and belongs to the caller.
std::unique_ptr<zolRenderSpec> zolRenderLibraryDlgC::AssignableCopy(const zolRenderSpec& spec) {
  if (spec.GetFolderID() != RenderSpecFolder::kMaterials || dynamic_cast<const zolMaterialSpec*>(&spec)) return nullptr;
  auto material = std::make_unique<zolMaterialSpec>(spec.GetFileName());
  material->SetFaceMode(spec.GetFaceMode());
  return material;
}

std::string zolRenderLibraryDlgC::UndoName(const zolRenderSpec* spec) const {
  return LanguageText(kUndoText) + " " + (spec ? spec->GetQualifiedName() : "") + " ";
}

// A point that cannot be turned into client terms counts as over no entry. The title is rewritten
// only when the entry changes, but the result tells whether an entry is under the pointer in
// either case. hovered_ merely points at the spec and does not own it.
bool zolRenderLibraryDlgC::UpdateHover(zolPoint screen) {
  zolPoint client = screen;
  zolRenderSpec* spec = nullptr;
  if (ScreenToClient(client)) spec = HitTest(client);
  if (spec != hovered_) {
    std::string title = LanguageText(kRenderLibraryInteractionTitleText);
    if (spec) title += " -- " + std::string(spec->GetQualifiedName());
    SetTitle(title.c_str());
    hovered_ = spec;
  }
  return spec != nullptr;
}

void zolRenderLibraryDlgC::Tooltip(zolEvent* event) {
  zolRenderSpecDB* library = CurrentLibrary();
  std::string tip;
  if (hovered_) {
    tip = std::string(hovered_->GetQualifiedName()) + " / " + LanguageText(kDragTipText);
    if (library && library->GetFolderID() != RenderSpecFolder::kDecals) tip += " / " + LanguageText(kMenuTipText);
  } else if (library && library->GetFolderID() == RenderSpecFolder::kMaterials) {
    tip = LanguageText(kMenuTipText);
  }
  if (tip.size() > 255) tip.resize(255);
  // An empty tip is stored as null, which ShowGridTip() takes as the sign to hide the tooltip.
  if (box_) box_->SetHelpText(tip.empty() ? nullptr : tip.c_str(), box_->GetToolTipId());
  event->handled = 1;
}

// The grid is drawn by the window itself, so its tooltip follows the hovered
// entry rather than a control under the pointer.
void zolRenderLibraryDlgC::ShowGridTip(zolPoint screen) {
  if (!box_) return;
  zolEventToolTip query(TIP_QUERY);
  query.control = box_;
  // The query goes out before the help text is read, since Tooltip() rewrites that text from
  // hovered_; read earlier, it could be the previous entry's.
  DispatchEvent(kGridBox, &query);
  const char* tip = box_->GetHelpText();
  zolPoint client = screen;
  if (!tip || !ScreenToClient(client)) {
    HideToolTip(1);
    return;
  }
  ShowToolTip(sysObj, box_->GetToolTipId(), client.x, client.y, tip);
}

// The hover changes here only while no pick is pending and the primary button is up. So hovered_
// still names the pressed entry when the first move with the button down starts the drag, even if
// the pointer has left that thumbnail.
void zolRenderLibraryDlgC::MouseMove(zolEvent* event) {
  if (event->modifiers & kModNonClient) return;
  const zolPoint point{event->cursorX, event->cursorY};
  if (event->modifiers & kModSetCursor) {
    SetDialogCursorShape(PickPending() ? kPickCursor : hovered_ ? kThumbnailCursor : 0);
  } else if (PickPending()) {
    // The button came up over the window: the drag ends here, unused.
    if (!(event->modifiers & kModPrimaryDown)) {
      if (const RenderLibraryHooks& hooks = GetRenderLibraryHooks(); hooks.cancelPick) hooks.cancelPick();
    }
  } else if (!(event->modifiers & kModPrimaryDown)) {
    const zolRenderSpec* before = hovered_;
    UpdateHover(point);
    if (hovered_ != before) ShowGridTip(point);
    lastPoint_ = point;
    return;
  } else if (hovered_) {
    StartDrag(hovered_);
  }
  lastPoint_ = point;
  event->handled = 1;
}

void zolRenderLibraryDlgC::MouseButton(zolEvent* event) {
  if (event->modifiers & kModNonClient) return;
  const std::uint32_t mods = event->modifiers;
  const zolPoint point{event->cursorX, event->cursorY};
  // A press only records the point and changes the cursor; the pick is requested by the next
  // MouseMove() with the button still down, so a plain click assigns nothing.
  if ((mods & kModPrimaryDown) && !PickPending()) {
    lastPoint_ = point;
    if (hovered_) SetDialogCursorShape(kPickCursor);
  } else if ((mods & kModSecondaryDown) && !(mods & kModPrimaryDown)) {
    lastPoint_ = point;
    if (zolRenderSpecDB* library = CurrentLibrary();
        library && !ContextMenu(library->GetFolderID(), point, (mods & kModCtrl) != 0)) {
      // The pointer may have moved while the menu was open, so the hover is worked out from its
      // present position rather than from the event's.
      plat::Point at{};
      ToolCursorAt(&at);
      const zolPoint now{static_cast<std::int16_t>(at.x), static_cast<std::int16_t>(at.y)};
      UpdateHover(now);
      lastPoint_ = now;
    }
  } else if (!(mods & (kModPrimaryDown | kModSecondaryDown))) {
    SetDialogCursorShape(UpdateHover(point) ? kThumbnailCursor : 0);
  }
  event->handled = 1;
}

// Old decal state is cleared and dragged_ set before the pick is requested, so that the callback
// finds them ready even if it runs at once. Without a requestPick hook nothing changes. The decal
// callback is chosen only for a library that targets faces and fails the first test; the others go
// through AssignSpecPick().
void zolRenderLibraryDlgC::StartDrag(zolRenderSpec* spec) {
  zolRenderSpecDB* library = CurrentLibrary();
  const RenderLibraryHooks& hooks = GetRenderLibraryHooks();
  if (!library || !spec || !hooks.requestPick) return;
  decal_.reset();
  decalPlaced_ = false;
  dragged_ = spec;
  using namespace RenderTargets;
  if (library->HasTargetFlags(kEntities | kFaces, 1))
    hooks.requestPick(kEntityPick, OnAssignPick);
  else if (library->HasTargetFlags(kFaces, 0))
    hooks.requestPick(kFacePick, OnDecalPick);
  else
    hooks.requestPick(kEntityPick, OnAssignPick);
}

// Codes 1 and 2 only keep the pick cursor, code 3 carries out the assignment, and other codes
// leave the drag as it is.
void zolRenderLibraryDlgC::AssignSpecPick(std::int16_t code) {
  if (code == 1 || code == 2) {
    SetDialogCursorShape(kPickCursor);
    return;
  }
  if (code != 3) return;
  LibraryPickHit hit;
  zolRenderSpec* spec = dragged_;
  // Cleared before the checks, so that each early return below also ends the drag.
  dragged_ = nullptr;
  zolRenderSpecDB* library = LibraryOf(spec);
  // A library that does not target entities can be assigned with nothing under the pointer. The
  // picked object may therefore be null from here on, hence the tests on it below.
  const bool scene = library && !library->HasTargetFlags(RenderTargets::kEntities, 0);
  if (!spec || ToolChanged || !CurrentHit(&hit) || (!hit.entity && !scene)) return;
  // Opened before the assignment so that whatever it records falls into one undo step.
  // BeginGroup() may refuse, and only a group opened here is closed below.
  const bool grouped = gUndo && gUndo->BeginGroup(UndoName(spec).c_str(), 1);
  const std::unique_ptr<zolRenderSpec> copy = AssignableCopy(*spec);
  // The picked object is the one meant, selected or not: a material goes
  // only to a selected object other than a solid, so such an object is
  // marked for the assignment and let go again when that is refused.
  EntData* const picked = hit.entity;
  const std::uint8_t wasSelected = picked ? picked->Header.Selected : 0;
  const bool mark = picked && !wasSelected && picked->Header.Kind != EntKind::kSolid;
  if (mark) picked->Header.SetSelected(1);
  if ((copy ? copy.get() : spec)->AssignToEntity(picked)) {
    // The borrowed mark is taken off before Select() runs, so that the object reaches it in its
    // true, unselected state.
    if (mark) picked->Header.SetSelected(wasSelected);
    if (picked && gSelect) gSelect->Select(picked, 0, 1, 0);
    RebuildFeatureTree(0);
    BackToSelecting();
  } else if (mark) {
    picked->Header.SetSelected(wasSelected);
  }
  // A refused assignment recorded nothing: its group is dropped on closing.
  if (grouped) gUndo->CloseGroup();
  SetDialogCursorShape(kThumbnailCursor);
}

// Code 1 makes the decal and goes on to track it at once, code 3 lands or drops it, and the other
// codes move it along the face under the pointer. Until it lands, decal_ owns it; decalPlaced_
// tells whether its picture is on the screen at the moment.
void zolRenderLibraryDlgC::PlaceDecalPick(std::int16_t code) {
  LibraryPickHit hit;
  const bool picked = CurrentHit(&hit) && hit.entity;
  // A spec with an empty file name makes no decal, so its drag ends at code 3 with nothing placed.
  if (code == 1 && !decal_ && dragged_ && dragged_->GetFileName()[0]) {
    decal_ = std::make_unique<zolRenderDecal>(dragged_->GetFileName());
    decal_->SetColor(RGBColor{0, 0, 0});
    decalPlaced_ = false;
  }
  // The tracked drawing (XOR) is taken off before the decal moves or lands.
  const auto erase = [this] {
    // An XOR picture disappears only when drawn again in the same place, so this must run while
    // the decal still has its old position. Without the decalPlaced_ test a second call would put
    // a picture back.
    if (decal_ && decalPlaced_) decal_->Draw(-2);
    decalPlaced_ = false;
  };
  if (code == 3) {
    // Taken before dragged_ is cleared, as UndoName() would otherwise lack the spec's name.
    const std::string undoName = UndoName(dragged_);
    dragged_ = nullptr;
    erase();
    if (ToolChanged || !picked || hit.faceId < 0 || !decal_) {
      decal_.reset();
      return;
    }
    EntData* owner = hit.entity;
    // The rebuild may hand back another entity for the solid; the decal is linked to that one, and
    // hit.entity is not used after this.
    if (owner->Header.Kind == EntKind::kSolid)
      if (EntData* result = SolidFeatureRebuild(owner, 1)) owner = result;
    zolRenderDecal* decal = decal_.get();
    decal->_FaceId = hit.faceId;
    decal->_FaceU = hit.u;
    decal->_FaceV = hit.v;
    if (globals) decal->SetColor(globals->GetPenColor());
    LINK_AddLink(owner, decal, LINK_RENDER_DECAL, 0, LinkFlag::kDependency);
    // From here its owner carries it: the body under the drag may go.
    decal->SetBodyUnderDrag(nullptr);
    // When the list refuses the decal, the link is removed before the decal is deleted, so that
    // the owner is not left linked to a deleted object.
    if (!gEntList || !gEntList->Append(decal)) {
      LINK_Unlink(owner, decal);
      decal_.reset();
      return;
    }
    // Ownership is given up only after Append() has succeeded; until then reset() would still
    // delete the decal.
    decal_.release();
    decal->Regenerate();
    // Placed as it was seen: from here on its rotation is its own.
    decal->SetDropUp(Pt3D(0, 0, 0));
    if (gSelect) gSelect->Select(decal, 1, 1, 0);
    if (gUndo && gUndo->BeginGroup(undoName.c_str(), 1)) {
      decal->UndoAction(3, 0);
      gUndo->CloseGroup();
    }
    BackToSelecting();
    return;
  }
  // Off a face the function leaves before erase(), so the last picture stays where it was until
  // the pointer meets a face again or the pick ends.
  if (!decal_ || !picked || hit.faceId < 0) return;
  erase();
  decal_->_FaceId = hit.faceId;
  decal_->_FaceU = hit.u;
  decal_->_FaceV = hit.v;
  Pt3D point = hit.point, normal(0, 0, 1);
  // A failed evaluation may have written to point already, so the hit point is put back.
  if (!EvaluateEntityFace(hit.entity, hit.faceId, hit.u, hit.v, &point, &normal)) point = hit.point;
  double c1 = 0, c2 = 0;
  Pt3D straight(0, 0, 0);
  // The curvatures and the straight direction stay zero unless the decal wraps by itself.
  if (decal_->_WrapAuto) FaceCurvaturesAtParam(hit.entity, hit.faceId, hit.u, hit.v, &c1, &c2, &straight);
  decal_->SetFaceStraightDirection(straight);
  decal_->SetDropUp(ScreenUp(gCurView));
  decal_->SetBodyUnderDrag(hit.entity);
  // A decal already placed keeps its wrap radius while it moves; the first placing starts from
  // 1.0.
  const double scale = decal_->IsPlaced() ? decal_->GetWrapRadius() : 1.0;
  // When placing fails nothing is drawn, and the false flag makes the next erase() skip its
  // drawing.
  decalPlaced_ = decal_->PlaceAt(point, normal, c1, c2, scale) != 0;
  if (decalPlaced_) decal_->Draw(2);
}
