#include "dialogs/EntEditDraftPage.h"

#include <cmath>
#include <cstdio>
#include <unordered_set>

#include "base/LanguageText.h"
#include "base/NumberText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidHistory.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/EntEditDlg.h"
#include "math/MathUtil.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"
#include "windows/system/Window.h"

namespace {

constexpr std::uint8_t kEntEditDraftPageDraft = 231;
constexpr short kHighlightMode = 5;
constexpr std::uint16_t kAngleFlags = 6;
constexpr double kZeroAngle = 1e-8;
// The codes of a taper record's angle and reference.
constexpr int kTaperAngleCode = 3, kTaperReferenceCode = 12;

// Takes the references of one kind off the entity; those of other kinds stay.
void ClearReferencesOfKind(EntData* entity, std::int16_t kind) {
  std::vector<std::int32_t> ids;
  for (int i = 0; i < entity->NumPointRefs; ++i)
    if (entity->PointRefs[i].kind == kind) ids.push_back(entity->PointRefs[i].index);
  for (std::int32_t id : ids) entity->RemovePointRef(id, kind);
}

}  // namespace

zolSolDraftEditPage::zolSolDraftEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolSolidEditPage(owner, kPageId, pageName, pageFlags) {
  records.reserve(20);
  if (!owner || !owner->GetSysObj()) return;
  group = AddGroupBox(owner, kGroup, DialogRect(0, 1, 194, 217), LanguageText(kTextGroup).c_str());
  if (group) AddControl(group, 0);
  AddLabel(-1, kTextAngle, DialogRect(7, 21, 37, 34));
  angle = new zolFloatControl(owner, kAngle, 0, 0.0, DialogRect(41, 17, 118, 40));
  angle->SetAngleMode(1);
  AddControl(angle, 0);
  faces = new zolListControl(owner, kFaces, kCtlTabStop, DialogRect(2, 45, 190, 213));
  AddControl(faces, 0);
}

std::string zolSolDraftEditPage::FaceLine(std::int32_t featureId, double degrees) {
  return FaceLine(LanguageText(kTextFace), featureId, degrees);
}

std::string zolSolDraftEditPage::FaceLine(const std::string& face, std::int32_t featureId, double degrees) {
  char angleText[64] = {};
  if (std::fabs(degrees) >= kZeroAngle && !FormatAngleDMS(degrees, kAngleFlags, angleText, sizeof angleText))
    angleText[0] = '\0';
  char line[256] = {};
  std::snprintf(line, sizeof line, "%s_%04ld  %s", face.c_str(), static_cast<long>(featureId), angleText);
  return line;
}

SolidClass* zolSolDraftEditPage::HeldSolid() const {
  return Entities().size() == 1 ? dynamic_cast<SolidClass*>(Entities().front()) : nullptr;
}

EntData* zolSolDraftEditPage::TopSolid() const {
  SolidClass* solid = HeldSolid();
  if (!solid) return nullptr;
  EntData* top = FindTopSolid(solid, 0, 0);
  return top ? top : solid;
}

bool zolSolDraftEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  const bool fits = entity->Header.Kind == EntKind::kSolid && entity->Header.SubType == kEntEditDraftPageDraft &&
                    dynamic_cast<SolidClass*>(entity) && Entities().empty();
  if (!IsValid() || !fits) return Refuse();
  if (angle) angle->SetInitialValue(0);
  AppendEntity(entity);
  return IsValid();
}

bool zolSolDraftEditPage::FillControls() {
  const bool result = zolSolidEditPage::FillControls();
  if (!result) return result;
  if (!BuildRecords()) {
    if (faces) faces->Clear();
    return result;
  }
  FillList();
  if (faces) faces->SetSelection(0);
  ShowSelection();
  return result;
}

bool zolSolDraftEditPage::BuildRecords() {
  records.clear();
  SolidClass* solid = HeldSolid();
  if (!solid) return false;
  if (EntData* top = TopSolid()) {
    top->Header.SetSelected(0);
    top->Draw(kHighlightMode);
    top->Header.SetSelected(1);
  }
  records.reserve(solid->data.features.size());
  // The lookup by id finds the first record of an id: a record that is the
  // first of its id is read in place, a repeated id is looked up.
  std::unordered_set<std::int32_t> seen;
  seen.reserve(solid->data.features.size());
  for (const SolidFeature& f : solid->data.features) {
    DraftFaceRecord r;
    r.featureId = f.featureId;
    bool found = true;
    if (seen.insert(f.featureId).second) {
      f.GetParam(kTaperReferenceCode, &r.reference, nullptr);
      f.GetParam(kTaperAngleCode, nullptr, &r.loaded);
    } else {
      found = solid->GetTaperParams(r.featureId, &r.reference, &r.loaded) != 0;
    }
    if (!found || !std::isfinite(r.loaded)) r.loaded = 0;
    r.edited = r.loaded;
    records.push_back(r);
  }
  return true;
}

void zolSolDraftEditPage::FillList() {
  if (!faces) return;
  std::int32_t top = 0;
  faces->GetTopIndex(&top);
  faces->Clear();
  const std::string face = LanguageText(kTextFace);
  for (const DraftFaceRecord& r : records) faces->AddItem(FaceLine(face, r.featureId, r.edited).c_str());
  faces->SetTopIndex(static_cast<int>(top));
}

void zolSolDraftEditPage::SetCaption(const std::string& text) {
  if (group) group->SetText(text.c_str());
}

void zolSolDraftEditPage::ShowSelection() {
  std::int32_t i = -1;
  const bool selected = faces && faces->GetSelection(&i, nullptr, 0) && i >= 0 &&
                        static_cast<std::size_t>(i) < records.size();
  if (!selected) {
    if (angle) angle->SetText("");
    Highlight(current, false);
    current = -1;
    SetCaption(LanguageText(kTextNoFace));
    return;
  }
  char caption[256] = {};
  std::snprintf(caption, sizeof caption, "%s %ld / %ld", LanguageText(kTextFace).c_str(), static_cast<long>(i) + 1,
                static_cast<long>(records.size()));
  SetCaption(caption);
  if (i == current) return;
  Highlight(current, false);
  if (StoreField()) {
    FillList();
    faces->SetSelection(static_cast<int>(i));
  }
  if (angle) angle->SetInitialValue(records[static_cast<std::size_t>(i)].edited);
  current = static_cast<int>(i);
  Highlight(current, true);
}

bool zolSolDraftEditPage::StoreField() {
  if (current < 0 || static_cast<std::size_t>(current) >= records.size() || !angle) return false;
  double value = 0;
  const bool changed = angle->GetDoubleValue(&value) && std::isfinite(value);
  DraftFaceRecord& r = records[static_cast<std::size_t>(current)];
  if (changed) r.edited = value;
  return changed;
}

void zolSolDraftEditPage::Highlight(int index, bool on) {
  if (!on) {
    // Whatever solid shows the highlight loses it, also when the page no
    // longer holds the feature.
    if (highlighted) {
      ClearReferencesOfKind(highlighted, kFaceReference);
      highlighted->Draw(kHighlightMode);
      highlighted = nullptr;
    }
    return;
  }
  if (index < 0 || static_cast<std::size_t>(index) >= records.size()) return;
  EntData* top = TopSolid();
  if (!top) return;
  if (globals) Window::SetDrawPort(globals->CurDrawWindow, 0);
  top->AddPointRef(records[static_cast<std::size_t>(index)].featureId, kFaceReference);
  highlighted = top;
  top->Draw(kHighlightMode);
}

void zolSolDraftEditPage::ResetValues() {
  Highlight(current, false);
  zolSolidEditPage::ResetValues();
  current = -1;
  records.clear();
}

void zolSolDraftEditPage::Activate(std::int16_t show, std::int16_t focus) {
  zolSolidEditPage::Activate(show, focus);
  if (!show)
    Highlight(current, false);
  else if (current >= 0 && !highlighted)
    Highlight(current, true);
}

void zolSolDraftEditPage::HandleControlEvent(std::int32_t controlId, zolEvent* event) {
  if (controlId != kFaces || !event) return;
  if (event->reason == LIST_DBLCLK) {
    if (angle) {
      angle->SetFocus(1);
      angle->SelectAll();
    }
    event->handled = 1;
  } else if (event->reason == LIST_SELCHANGE) {
    ShowSelection();
    event->handled = 1;
  }
}

void zolSolDraftEditPage::ApplyChanges() {
  // An angle typed for the face in view counts without moving on.
  StoreField();
  SolidClass* solid = HeldSolid();
  if (!solid) return;
  bool any = false;
  for (const DraftFaceRecord& r : records) any = any || MathDiffers(r.edited, r.loaded);
  if (!any) return;
  solid->UndoAction(kUndoChange, 0);
  for (const DraftFaceRecord& r : records)
    if (MathDiffers(r.edited, r.loaded)) solid->SetTaperParams(r.featureId, -1, r.edited);
  LINK_MarkOutOfDate(1, solid);
}
