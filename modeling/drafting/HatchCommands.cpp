/*
 * Creates hatches from the selected curves and applies a pattern to the selected hatches.
 * CrossHatch_ApplyToSelection changes existing hatches in its loop while it gathers boundary
 * curves, then checks these and makes one new hatch from all of them. HatchFromSelection takes the
 * shorter way through CrossHatch_CreateHatchFromCurves, without those checks. Scales are stored in
 * inches, while the dialog values and SummarizeHatchSelection use the document unit.
 */
#include "drafting/HatchCommands.h"

#include <cctype>
#include <cmath>
#include <new>

#include "base/AsciiCase.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/MessageBoxDlg.h"
#include "base/zolList.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/CurveListChecks.h"
#include "drafting/HatchClass.h"
#include "drafting/HatchLibrary.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kTextSelectFirst = 696;
constexpr std::uint32_t kTextHatchGroup = 2195;
constexpr std::uint32_t kTextNotPlanarMany = 2947;
constexpr std::uint32_t kTextHatchTitle = 2948;
constexpr std::uint32_t kTextOverlap = 2949;
constexpr std::uint32_t kTextNotPlanarOne = 5369;
constexpr std::uint32_t kTextOpenLoops = 9851;
constexpr int kUndoCreate = 3;
constexpr int kUndoPattern = 6;
constexpr short kStatusStyle = 1;

bool IsShownSelected(const EntData* e) { return e && e->Header.Selected && !e->Header.Deleted && e->IsVisible(); }

// Gathers the entities into a list of their own, so callers can loop over it while they change
// entities or the selection.
std::vector<EntData*> SelectedEntities() {
  std::vector<EntData*> out;
  if (!gEntList) return out;
  for (EntListElement* el = gEntList->Head(); el; el = el->Next())
    if (EntData* e = el->GetEnt(); IsShownSelected(e)) out.push_back(e);
  return out;
}

bool IsBoundaryCurve(const EntData* e) { return e && e->HasCurveBlock() == 1; }

// A group is replaced by its members that have a curve block; groups nested inside it are not
// opened.
void AddBoundaryOf(EntData* e, std::vector<EntData*>* out) {
  if (e->Header.Kind != EntKind::kGroup) {
    out->push_back(e);
    return;
  }
  if (auto* group = dynamic_cast<GroupClass*>(e))
    for (EntData* member : group->Members())
      if (IsBoundaryCurve(member)) out->push_back(member);
}

void Message(std::uint32_t text) {
  ShowMessageBox(kMessageBoxInformation, LanguageText(text).c_str(), LanguageText(kTextHatchTitle).c_str());
}

// The checks a new hatch's boundary must pass; false after saying why.
bool BoundaryIsUsable(const std::vector<EntData*>& curves) {
  // The tests run in the order plane, closed loops, overlap, and the first failure gives the only
  // message.
  zolList list;
  for (EntData* e : curves) list.Add(e);
  if (!CurveList::IsCoplanar(&list, 1)) {
    Message(curves.size() == 1 ? kTextNotPlanarOne : kTextNotPlanarMany);
    return false;
  }
  for (std::size_t i = 0; i < curves.size(); ++i)
    if (!IsInClosedChain(curves, i)) {
      Message(kTextOpenLoops);
      return false;
    }
  // A single curve has no other to overlap, so the test is left out for it.
  if (curves.size() > 1 && CurveList::FindOverlap(&list, 1)) {
    Message(kTextOverlap);
    return false;
  }
  return true;
}

double DocumentUnitToInches(double value) { return UnitToInches(value, GetDocumentUnit()); }

}  // namespace

int HatchFromSelection() {
  std::vector<EntData*> collected, selected;
  CollectSelection(0, &collected);
  for (EntData* e : collected)
    if (IsHatchableEntity(e)) selected.push_back(e);
  if (selected.empty() || !gEntList) {
    if (const SelectionDrawHooks draw = GetSelectionDrawHooks(); draw.statusMessage)
      draw.statusMessage(kStatusStyle, static_cast<int>(kTextSelectFirst));
    return 0;
  }
  // Must come before gDefaultHatchPattern.Scale is read in the call below.
  HatchLib_EnsureDefault(nullptr);
  HatchClass* hatch =
      CrossHatch_CreateHatchFromCurves(selected, HatchClass::kSubtypeLinked, gDefaultHatchPattern.Scale);
  if (!hatch) return 0;
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kTextHatchGroup).c_str(), 1);
  hatch->Draw(1);
  // The create function neither draws nor records undo, so both are done here.
  hatch->UndoAction(kUndoCreate, 0);
  if (grouped) gUndo->CloseGroup();
  return 1;
}

HatchSelectionSummary SummarizeHatchSelection() {
  HatchSelectionSummary summary;
  for (EntData* e : SelectedEntities()) {
    if (e->Header.Kind == EntKind::kHatch) {
      const auto* hatch = dynamic_cast<const HatchClass*>(e);
      if (!hatch) continue;
      const double scale = InchesToUnit(hatch->GetScale(true), GetDocumentUnit());
      // The first hatch becomes the reference and the later ones only set flags: scales of 1, 1
      // and 2 give a count of 3 and scalesDiffer true, with 1 left as the shown scale.
      if (summary.hatches++ == 0) {
        summary.pattern = hatch->Data();
        summary.pattern.Scale = scale;
        continue;
      }
      // Names that differ only in ASCII case count as equal, and a flag once set stays set.
      summary.namesDiffer = summary.namesDiffer || !AsciiEqualNoCase(summary.pattern.Name, hatch->GetPatternName());
      summary.scalesDiffer = summary.scalesDiffer || std::fabs(summary.pattern.Scale - scale) > 1e-8;
      summary.rotationsDiffer = summary.rotationsDiffer || std::fabs(summary.pattern.Angle - hatch->GetAngle()) > 1e-8;
    } else if (IsHatchBoundary(e)) {
      ++summary.boundaries;
    }
  }
  return summary;
}

bool SelectionHasHatchBoundary() {
  for (EntData* e : SelectedEntities())
    if (IsHatchBoundary(e)) return true;
  return false;
}

int CrossHatch_ApplyToSelection(double scale, double rotation, const HatchPatternDef& pattern, bool newOnly) {
  RedrawBracket(1);
  bool grouped = false;
  // Opens the undo group at the first real change, so a call that changes nothing leaves no empty
  // group. The flag also tells the end of the function whether there is a group to close.
  auto openGroup = [&] {
    if (!grouped && gUndo) grouped = gUndo->BeginGroup(LanguageText(kTextHatchGroup).c_str(), 1);
  };
  int changed = 0;
  std::vector<EntData*> boundary;
  for (EntData* e : SelectedEntities()) {
    if (e->NumPointRefs > 0) continue;
    if (e->Header.Kind == EntKind::kHatch) {
      auto* hatch = dynamic_cast<HatchClass*>(e);
      // With newOnly the existing hatches are passed over, while boundary curves are still
      // gathered.
      if (!hatch || newOnly) continue;
      hatch->Draw(4);
      openGroup();
      // Has to precede the setters, since the snapshot is taken from the hatch as it stands now.
      hatch->UndoAction(kUndoPattern, 0);
      hatch->SetPattern(pattern);
      // Stored raw, without dividing by the owner's scale; in a millimetre document, 25.4 is
      // stored as 1.
      hatch->SetScale(DocumentUnitToInches(scale), true);
      hatch->SetAngle(rotation);
      hatch->Regenerate();
      hatch->Draw(5);
      ++changed;
    } else if (IsHatchBoundary(e)) {
      AddBoundaryOf(e, &boundary);
    }
  }
  if (boundary.empty()) {
    // Asks for a selection only if no hatch was changed either.
    if (!changed) Message(kTextSelectFirst);
  } else if (BoundaryIsUsable(boundary) && gEntList) {
    if (auto* hatch = new (std::nothrow) HatchClass(pattern)) {
      hatch->Header.SubType = HatchClass::kSubtypeLinked;
      hatch->SetScale(DocumentUnitToInches(scale), true);
      hatch->SetAngle(rotation);
      for (EntData* e : boundary) hatch->AddBoundary(e);
      openGroup();
      // Undo and selection follow only once the list has taken the hatch; if it refuses, the hatch
      // still belongs to this function and is deleted.
      if (gEntList->Append(hatch)) {
        hatch->Regenerate();
        hatch->Draw(1);
        hatch->UndoAction(kUndoCreate, 0);
        if (gSelect) {
          gSelect->DeselectAll(1);
          gSelect->Select(hatch, 0, 1, 0);
        }
        ++changed;
      } else {
        delete hatch;
      }
    }
  }
  if (grouped) gUndo->CloseGroup();
  RedrawBracket(2);
  return changed ? 1 : 0;
}

// Returns the new hatch already in the entity list, or null for no curves, no list or a failed
// step. The scale given is in inches and replaces the one of the default pattern.
HatchClass* CrossHatch_CreateHatchFromCurves(const std::vector<EntData*>& curves, std::uint8_t subType,
                                             double scaleInches) {
  if (curves.empty() || !gEntList) return nullptr;
  HatchLib_EnsureDefault(nullptr);
  auto* hatch = new (std::nothrow) HatchClass(gDefaultHatchPattern);
  if (!hatch) return nullptr;
  hatch->SetScale(scaleInches, true);
  hatch->Header.SubType = subType;
  if (!gEntList->Append(hatch)) {
    delete hatch;
    return nullptr;
  }
  for (EntData* e : curves) hatch->AddBoundary(e);
  // Comes after the links and the subtype, because the lines are built from the boundaries that
  // these two determine.
  hatch->Regenerate();
  return hatch;
}
