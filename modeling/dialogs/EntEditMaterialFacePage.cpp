/*
 * Lets the user choose which faces of a solid one face material covers. FillControls pairs the
 * solid's face ids with the material's into entries, and the list, the marks on the solid and the
 * caption are all drawn from these. Each entry carries two separate states: on means the material
 * covers the face, marked means its line is selected. The buttons change only the entries, and
 * ApplyChanges later writes them into the material, provided they were built from a solid.
 */
#include "dialogs/EntEditMaterialFacePage.h"

#include <cstdio>
#include <string>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidHistory.h"
#include "dialogs/EntEditDlg.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/zolRenderProps.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"

namespace {

constexpr std::uint32_t kTextBox = 5837, kTextOn = 5838, kTextOff = 5839, kEntEditMaterialFacePageTextFace = 2270,
                        kTextNoneSelected = 2178, kTextTakeOver = 5835, kTextTakeOverMore = 5836,
                        kEntEditMaterialFacePageTextCaption = 25;
constexpr std::int16_t kEntEditMaterialFacePageDrawArea = 5;

// Follows the first parent link of the render-property kind. A null record and a record without
// such a link both give null.
EntData* RecordOwner(const EntData* record) {
  EntData* owner = nullptr;
  return record && LINK_GetPLink(record->Links, LINK_RENDER_PROPS, 1, &owner) ? owner : nullptr;
}

// The C++ type and the kind in the header must both match, so callers need to test only for null.
zolRenderMaterial* MaterialOf(const EntData* record) {
  const auto* props = dynamic_cast<const zolRenderProps*>(record);
  return props && record->Header.Kind == EntKind::kRenderProps ? props->GetMaterial() : nullptr;
}

}  // namespace

bool zolMaterialFaceEditPage::IsFaceMaterialRecord(const EntData* entity) {
  const zolRenderMaterial* material = MaterialOf(entity);
  return material && !material->IsWholeEntity();
}

zolMaterialFaceEditPage::zolMaterialFaceEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  // Without a dialog window no controls are made and box and list stay null, which is why the
  // methods below test them.
  if (!owner || !owner->GetSysObj()) return;
  box = AddGroupBox(owner, kBox, DialogRect(0, 1, 194, 217), LanguageText(kTextBox).c_str());
  if (box) AddControl(box, 0);
  AddControl(new zolPushBtnControl(owner, kOn, kCtlTabStop, LanguageText(kTextOn).c_str(), DialogRect(14, 17, 92, 40)),
             0);
  AddControl(
      new zolPushBtnControl(owner, kOff, kCtlTabStop, LanguageText(kTextOff).c_str(), DialogRect(100, 17, 178, 40)), 0);
  list = new zolListControl(owner, kList, kCtlTabStop | kCtlMultiSelect, DialogRect(2, 45, 190, 213));
  AddControl(list, 0);
}

// The marks are stored on the solid, not on the page, so they would outlast it if not removed
// here.
zolMaterialFaceEditPage::~zolMaterialFaceEditPage() { ClearHighlight(); }

zolRenderProps* zolMaterialFaceEditPage::Record() const {
  return Entities().size() == 1 ? dynamic_cast<zolRenderProps*>(Entities().front()) : nullptr;
}

bool zolMaterialFaceEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  // A second record is refused even when it would qualify alone, because Record() answers only
  // while exactly one is held.
  if (!IsValid() || !IsFaceMaterialRecord(entity) || !Entities().empty()) return Refuse();
  AppendEntity(entity);
  return IsValid();
}

void zolMaterialFaceEditPage::ResetValues() {
  zolEntEditCtlPage::ResetValues();
  faces.clear();
  built = false;
  ClearHighlight();
}

EntData* zolMaterialFaceEditPage::ListedSolid() const {
  EntData* owner = RecordOwner(Record());
  if (!owner || owner->Header.Kind != EntKind::kSolid) return nullptr;
  // Up the history links as far as they go, each solid met once.
  EntData* at = owner;
  // Only a return to the owner is recognised as a circle. The step limit ends a walk that circles
  // among later solids, such as A to B to C and back to B.
  for (int steps = 0; steps < 100000; ++steps) {
    EntData* parent = nullptr;
    if (!LINK_GetPLink(at->Links, LINK_SOLID_HISTORY, 1, &parent) || !parent || parent == owner) break;
    at = parent;
  }
  EntData* top = FindTopSolid(at, 0, 0);
  return top && top->Header.Kind == EntKind::kSolid ? top : owner;
}

bool zolMaterialFaceEditPage::LoadFaces() {
  faces.clear();
  zolRenderMaterial* material = MaterialOf(Record());
  const auto* solid = dynamic_cast<const SolidClass*>(ListedSolid());
  if (!material || !solid) return false;
  // The result is kept in built, and a false there stops ApplyChanges from writing an empty list
  // into the material.
  return facematerial::BuildEntries(&solid->data.faceIds, material->FaceIds(), &faces);
}

bool zolMaterialFaceEditPage::FillControls() {
  if (!zolEntEditCtlPage::FillControls()) return false;
  built = LoadFaces();
  if (built) {
    FillList();
    // FillList has just selected the covered faces, so marked starts out equal to on and the solid
    // shows the material's present faces.
    TakeSelection();
  } else if (list) {
    list->Clear();
  }
  return true;
}

// Line i stands for faces[i], and TakeSelection counts on that order. The selection is set from
// on, whatever was selected before: with faces 1 and 3 on and 5 just switched on, the lines of 1,
// 3 and 5 end up selected.
void zolMaterialFaceEditPage::FillList() {
  if (!list) return;
  list->Clear();
  const std::string face = LanguageText(kEntEditMaterialFacePageTextFace);
  for (std::size_t i = 0; i < faces.size(); ++i) {
    list->AddItem(facematerial::FaceLine(face, faces[i].id, faces[i].on != 0).c_str());
    list->SetItemSelected(static_cast<int>(i), faces[i].on != 0);
  }
}

void zolMaterialFaceEditPage::ClearHighlight() {
  if (!highlighted) return;
  // The solid may have been deleted since it was marked, so its pointer is looked up in the entity
  // list before it is used.
  if (gEntList && gEntList->Find(highlighted)) {
    highlighted->SetPointRefsOfKind(0, nullptr, kFaceReference);
    highlighted->Draw(kEntEditMaterialFacePageDrawArea);
  }
  highlighted = nullptr;
}

void zolMaterialFaceEditPage::TakeSelection() {
  int marked = 0, last = -1;
  for (std::size_t i = 0; i < faces.size(); ++i) {
    std::int16_t on = 0;
    // When the list can't answer, the remaining entries keep the marks they had.
    if (!list || !list->IsItemSelected(static_cast<int>(i), &on)) break;
    faces[i].marked = on ? 1 : 0;
    if (on) {
      ++marked;
      last = static_cast<int>(i);
    }
  }
  if (EntData* solid = ListedSolid()) {
    // The history may lead to another solid than last time. The old one must lose its marks before
    // its pointer is overwritten below.
    if (highlighted && highlighted != solid) ClearHighlight();
    std::vector<std::int32_t> ids;
    for (const facematerial::FaceEntry& f : faces)
      if (f.marked) ids.push_back(f.id);
    // With no face marked the count is 0, which takes earlier marks off the solid.
    solid->SetPointRefsOfKind(static_cast<int>(ids.size()), ids.data(), kFaceReference);
    highlighted = solid;
    solid->Draw(kEntEditMaterialFacePageDrawArea);
  }
  char caption[160];
  // The number is the line's place in the list, not the face id: the third of 12 lines gives last
  // = 2 and shows "3 / 12".
  if (marked == 1)
    std::snprintf(caption, sizeof caption, "%s %ld / %ld", LanguageText(kEntEditMaterialFacePageTextFace).c_str(),
                  static_cast<long>(last + 1), static_cast<long>(faces.size()));
  else if (marked == 0)
    std::snprintf(caption, sizeof caption, "%s", LanguageText(kTextNoneSelected).c_str());
  else
    std::snprintf(caption, sizeof caption, "%ld of %ld Selected", static_cast<long>(marked),
                  static_cast<long>(faces.size()));
  if (box) box->SetText(caption);
}

void zolMaterialFaceEditPage::HandleControlEvent(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if ((controlId == kOn || controlId == kOff) && event->reason == BTN_CLICKED) {
    // Only the entries change here; the material keeps its faces until ApplyChanges.
    for (facematerial::FaceEntry& f : faces)
      if (f.marked) f.on = controlId == kOn ? 1 : 0;
    FillList();
    event->handled = 1;
  } else if (controlId == kList && event->reason == LIST_SELCHANGE) {
    TakeSelection();
    event->handled = 1;
  } else if (controlId == kList && event->reason == LIST_DBLCLK) {
    event->handled = 1;
  }
}

void zolMaterialFaceEditPage::ApplyChanges() {
  zolRenderProps* record = Record();
  zolRenderMaterial* material = MaterialOf(record);
  // Without the solid's faces the list says nothing about the material:
  // nothing is written then.
  if (!material || !facematerial::HasChange(built, faces, material->FaceIds())) return;
  // The undo step comes before WriteEntries, while the material still has its old faces.
  record->UndoAction(6, 0);
  std::vector<facematerial::OtherMaterial> others;
  if (EntData* owner = RecordOwner(record)) {
    EntData* other = nullptr;
    // Child links count from 1 and the loop ends at the first number without one. The record
    // itself and materials for the whole entity are passed over.
    for (int n = 1; LINK_GetCLink(owner->Links, LINK_RENDER_PROPS, n, &other); ++n) {
      zolRenderMaterial* theirs = other && other != record ? MaterialOf(other) : nullptr;
      if (!theirs || theirs->IsWholeEntity()) continue;
      // The material's own id list is handed over by address, together with its undo step as a
      // callback. The callback copies the pointer because the next turn of the loop overwrites
      // other.
      others.push_back({&theirs->FaceIds(), [other] { other->UndoAction(6, 0); }});
    }
  }
  const auto ask = [] {
    const std::string text = LanguageText(kTextTakeOver) + "\n" + LanguageText(kTextTakeOverMore);
    return ShowMessageBox(kMessageBoxQuestion, text.c_str(), LanguageText(kEntEditMaterialFacePageTextCaption).c_str());
  };
  facematerial::WriteEntries(faces, &material->FaceIds(), others, ask);
}
