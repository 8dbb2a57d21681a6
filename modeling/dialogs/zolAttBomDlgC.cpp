/*
 * Shows one attribute set at a time in ten rows and hands it to the BOM functions behind the
 * buttons. Opening reads the templates into sets_, and the list position picks one of them.
 * ShowAttributes fills the rows from that template or from a set linked to the selected part,
 * while ReadRows writes the fields back into the chosen template. Refresh therefore first selects
 * the template with the same name as the part's set. One dialog instance is shared by the command
 * and the selection follower, and picking a point and redrawing go through hooks that are set from
 * outside.
 */
#include "dialogs/zolAttBomDlgC.h"

#include <algorithm>
#include <cmath>

#include "base/AsciiCase.h"
#include "base/FolderList.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MenuState.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "dialogs/DialogConstants.h"
#include "drafting/AttributeClass.h"
#include "drafting/AttributeLinks.h"
#include "drafting/bom/AttributeAssign.h"
#include "drafting/bom/AttributeValues.h"
#include "drafting/bom/BomBalloons.h"
#include "drafting/bom/BomExport.h"
#include "drafting/bom/BomParts.h"
#include "drafting/bom/BomSeams.h"
#include "drafting/bom/BomSets.h"
#include "drafting/bom/BomTable.h"
#include "drafting/views/ActiveView.h"
#include "drafting/views/AuxViewClass.h"
#include "dialogs/PaletteCommand.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr const char* kAttBomDlgSettingsName = "AttBomDlg";
constexpr short kAttBomDlgWindowMenu = 138, kAttributesItem = 22;
constexpr std::uint32_t kAttBomDlgTextCaption = 5207, kTextAssign = 5208, kTextTable = 5209, kTextBalloons = 5210,
                        kTextExport = 5211, kTextUpdate = 5212, kTextTableSelected = 5221, kTextSetLabel = 5305,
                        kTextNoPartSelected = 6181;
// Characters kept of a typed text, without the ending null.
constexpr std::size_t kAttBomDlgTextLength = 255;

// The type list's entries, in order, and the type each stands for.
struct TypeEntry {
  const char* text;
  std::int16_t type;
};
constexpr TypeEntry kTypeEntries[] = {
    {"Float", AttrType::kFloat},   {"Integer", AttrType::kInteger}, {"String", AttrType::kString},
    {"Area", AttrType::kArea},     {"Perimeter", AttrType::kPerimeter}, {"Volume", AttrType::kVolume},
    {"Weight", AttrType::kWeight}, {"Qty", AttrType::kQty},         {"Index", AttrType::kIndex},
    {"Name", AttrType::kName},     {"CG-X", AttrType::kCgx},        {"CG-Y", AttrType::kCgy},
    {"CG-Z", AttrType::kCgz},      {"Sum", AttrType::kSum},         {"Material", AttrType::kMaterial}};
// Positions in kTypeEntries, not type codes: Float is 0, Integer 1, String 2. An entry put in
// front of them moves both.
constexpr int kIntegerEntry = 1, kStringEntry = 2;

// Gives the list position for a type. A type the list does not offer falls back to Integer: a
// kLayer item shows Integer as its type although its value field shows text.
int EntryOf(std::int16_t type) {
  for (int i = 0; i < static_cast<int>(std::size(kTypeEntries)); ++i)
    if (kTypeEntries[i].type == type) return i;
  return kIntegerEntry;
}

// An integer (a part number) is typed like a float; a part name typed
// names the part.
bool AttBomDlgTyped(std::int16_t type) {
  return type == AttrType::kFloat || type == AttrType::kInteger || type == AttrType::kString ||
         type == AttrType::kName;
}
// These types are shown from the item's Text, the others from numbers. Layer and Material are
// shown as text but are not typed, so their fields are filled and disabled.
bool ShownAsText(std::int16_t type) {
  return type == AttrType::kString || type == AttrType::kLayer || type == AttrType::kName ||
         type == AttrType::kMaterial;
}

// The owner of the one dialog. It is returned by reference so that the palette command can fill or
// empty it; AttBomDlg gives out only the bare pointer, which must not be kept past a call that
// destroys the dialog.
std::unique_ptr<zolAttBomDlgC>& AttBomDlgDialog() {
  static std::unique_ptr<zolAttBomDlgC> dialog;
  return dialog;
}

// Both hooks start as null: Redraw then does nothing, and PlaceTable logs a warning and stops.
AttBomDlgHooks gAttBomDlgHooks;

void Redraw() {
  if (gAttBomDlgHooks.redraw) gAttBomDlgHooks.redraw();
}

// The selection; with nothing selected, the drawing view being edited (a
// click on a view of the sheet makes it so), which stands for the parts it
// shows.
void CollectSelectionOrActiveView(std::vector<EntData*>* selection) {
  CollectSelection(0, selection);
  if (selection->empty())
    if (AuxViewClass* active = ActiveView()) selection->push_back(active);
}

}  // namespace

void SetAttBomDlgHooks(const AttBomDlgHooks& hooks) { gAttBomDlgHooks = hooks; }

zolAttBomDlgC* AttBomDlg() { return AttBomDlgDialog().get(); }

zolAttBomDlgC::zolAttBomDlgC(const std::string& bomFolder)
    : zolDialog(kIdDialog, LanguageText(kAttBomDlgTextCaption).c_str(), DialogRect(50, 50, 524, 384),
                kDlgSystemMenu | kDlgToolWindow | DialogOwnerFlag(), nullptr, kAttBomDlgSettingsName),
      bomFolder_(bomFolder) {
  // Without a system window no controls are made. The destructor makes the same test before it
  // saves the layout.
  if (!sysObj) return;
  LoadLayout(0x10000000, 0);
  AddStaticText(this, 102, DialogRect(8, 10, 90, 26), LanguageText(kTextSetLabel).c_str());
  new zolDropDownControl(this, kSetList, 0, DialogRect(94, 6, 360, 28));
  const std::pair<std::int32_t, std::uint32_t> buttons[] = {{kAssign, kTextAssign}, {kTable, kTextTable},
                                                            {kUpdate, kTextUpdate}, {kExport, kTextExport},
                                                            {kBalloons, kTextBalloons}};
  int top = 40;
  // The tops come out at 40, 80, 110, 150 and 180. The gap depends on the id just placed, so
  // reordering the array also changes the grouping.
  for (const auto& [id, text] : buttons) {
    new zolPushBtnControl(this, id, 0, LanguageText(text).c_str(), DialogRect(370, top, 468, top + 24));
    // Grouped as assign, table / update, export / balloons.
    top += id == kAssign || id == kUpdate ? 40 : 30;
  }
}

zolAttBomDlgC::~zolAttBomDlgC() {
  MenuCheckItem(kAttBomDlgWindowMenu, kAttributesItem, false);
  if (sysObj) SaveLayout();
}

// Returns -1 both for a missing list and for a list without a selection, which ChosenSet turns
// into null.
int zolAttBomDlgC::ChosenPosition() const {
  auto* list = dynamic_cast<zolBaseListControl*>(FindControlById(kSetList));
  std::int32_t index = -1;
  if (!list || !list->GetSelection(&index, nullptr, 0)) return -1;
  return index;
}

AttributeClass* zolAttBomDlgC::ChosenSet() {
  const int at = ChosenPosition();
  return at >= 0 && at < static_cast<int>(sets_.size()) ? sets_[static_cast<std::size_t>(at)].get() : nullptr;
}

// Adds the names in the order of sets_, because ChosenSet uses the list position as an index into
// sets_. Sorting the list alone would make it return the wrong set. A negative default position
// selects nothing.
void zolAttBomDlgC::FillSetNames() {
  auto* list = dynamic_cast<zolBaseListControl*>(FindControlById(kSetList));
  if (!list) return;
  list->Clear();
  std::vector<std::string> names;
  for (const auto& set : sets_) {
    names.push_back(set->GetSetName());
    list->AddItem(set->GetSetName().c_str());
  }
  const int chosen = DefaultSetPosition(names);
  if (chosen >= 0) list->SetSelection(chosen);
}

// Makes the row controls once, however often the dialog opens. Row 3, for example, has its top at
// 112 and the ids 153 (label), 113 (value) and 133 (type). Value ids start at 110 and type ids at
// 130, so more than 20 rows would make them collide.
void zolAttBomDlgC::CreateRows() {
  if (rowsMade_) return;
  rowsMade_ = true;
  for (int i = 0; i < kRows; ++i) {
    const int top = 40 + 24 * i;
    AddStaticText(this, kFirstLabel + i, DialogRect(8, top + 3, 120, top + 19), "");
    new zolEditControl(this, kFirstValue + i, 0, "", DialogRect(124, top, 250, top + 20));
    auto* type = new zolDropDownControl(this, kFirstType + i, 0, DialogRect(256, top - 1, 360, top + 21));
    for (const TypeEntry& entry : kTypeEntries) type->AddItem(entry.text);
    type->SetSelection(kStringEntry);
    type->SetEnabled(0);
  }
}

// The order matters: ShowAttributes(nullptr) takes its set from the list selection that
// FillSetNames makes, and it fills the rows that CreateRows makes.
void zolAttBomDlgC::Open() {
  if (bomFolder_.empty())
    LoadAttributeTemplates(sets_);
  else
    LoadAttributeTemplatesFrom(zolFolder(bomFolder_, "", true, false), sets_);
  FillSetNames();
  CreateRows();
  ShowAttributes(nullptr);
  MenuCheckItem(kAttBomDlgWindowMenu, kAttributesItem, true);
}

void zolAttBomDlgC::ShowAttributes(AttributeClass* shown) {
  if (!gEntList) return;
  if (!shown) {
    shown = ChosenSet();
    if (shown)
      for (int i = 0; i < shown->GetItemCount(); ++i) {
        // This clears the template itself, not just the display, and all its items, even those
        // past the tenth row. Values typed for the set are gone once this runs.
        shown->Item(i).Value = 0;
        shown->SetItemText(i, "");
      }
  }
  if (shown) {
    BomPartList parts;
    // Each part's own values are computed first, then quantities and sums over the sets of all the
    // parts found. This must come before the rows are filled, or a part's set would be shown with
    // old numbers.
    FindBomParts(shown->GetSetName(), &parts, 0);
    for (EntData* part : parts) ComputeAttributeValues(part);
    ComputeQuantitiesAndSums(CollectAttributeSets(parts, shown->GetSetName()));
  }
  // A set of 12 items shows its first 10. Without a set the count is 0 and every row is hidden.
  const int count = shown ? std::min(shown->GetItemCount(), kRows) : 0;
  for (int i = 0; i < kRows; ++i) {
    const bool used = i < count;
    for (std::int32_t id : {kFirstLabel + i, kFirstValue + i, kFirstType + i}) ShowControl(id, used ? 1 : 0);
    if (!used) continue;
    const AttributeItem& item = shown->Item(i);
    SetControlText(kFirstLabel + i, item.Name.c_str());
    if (auto* type = dynamic_cast<zolBaseListControl*>(FindControlById(kFirstType + i)))
      type->SetSelection(EntryOf(item.Type));
    EnableControl(kFirstType + i, 0);
    zolControl* field = FindControlById(kFirstValue + i);
    if (!field) continue;
    if (ShownAsText(item.Type)) {
      SetControlText(kFirstValue + i, item.Text.c_str());
    } else if (item.Type == AttrType::kInteger) {
      SetControlText(kFirstValue + i, FormatBomInteger(item.Value).c_str());
    } else if (item.Type == AttrType::kFloat || item.Type == AttrType::kQty) {
      field->SetNumber(item.Value, 0, 0);
    } else if (item.Type != AttrType::kIndex) {
      // What is left here are computed types such as Area or Weight, shown in display units. Float
      // and Qty above are shown as stored.
      field->SetNumber(shown->GetValue(i, true), 0, 0);
    }
    EnableControl(kFirstValue + i, AttBomDlgTyped(item.Type) ? 1 : 0);
  }
}

// Computed items are not read back: their fields hold display units, and
// they are computed again from the part anyway. A part name is, as typed.
void zolAttBomDlgC::ReadRows() {
  AttributeClass* set = ChosenSet();
  if (!set) return;
  for (int i = 0; i < std::min(set->GetItemCount(), kRows); ++i) {
    const std::int16_t type = set->Item(i).Type;
    if (type == AttrType::kFloat || type == AttrType::kInteger) {
      double value = 0;
      // An expression that cannot be evaluated leaves the item's value as it was. Integers are cut
      // toward zero: 7.9 becomes 7 and -7.9 becomes -7.
      if (zolControl* field = FindControlById(kFirstValue + i); field && field->GetExpressionValue(&value))
        set->Item(i).Value = type == AttrType::kInteger ? std::trunc(value) : value;
    } else if (type == AttrType::kString || type == AttrType::kName) {
      char text[kAttBomDlgTextLength + 1] = {};
      GetControlText(kFirstValue + i, text, sizeof text);
      set->SetItemText(i, text);
    }
  }
}

void zolAttBomDlgC::AssignToSelection() {
  // The rows are read first so that the values just typed are the ones assigned.
  ReadRows();
  AttributeClass* source = ChosenSet();
  if (!source) return;
  std::vector<EntData*> selection;
  CollectSelectionOrActiveView(&selection);
  const AssignResult result = AssignAttributeSet(*source, selection);
  if (result != AssignResult::kAssigned) {
    // Every failure other than a selected table is reported as no part selected.
    const std::uint32_t text = result == AssignResult::kTableSelected ? kTextTableSelected : kTextNoPartSelected;
    zolDialog::MessageBox(kDialogBoxInformation, LanguageText(text).c_str(),
                          LanguageText(kAttBomDlgTextCaption).c_str());
    return;
  }
  // The first selected part's set, with the values computed for it.
  Refresh();
  Redraw();
}

void zolAttBomDlgC::PlaceTable() {
  AttributeClass* set = ChosenSet();
  if (!set) return;
  // Without a part to list the user is told so before picking a point.
  if (TellWhenNoBomParts(set->GetSetName())) return;
  if (!gAttBomDlgHooks.readPoint) {
    Log::Warning("No point can be picked for the BOM table.");
    return;
  }
  Pt3D point;
  // An interrupted pick ends here, with the rows unread and the selection untouched.
  if (!gAttBomDlgHooks.readPoint(&point)) return;
  ReadRows();
  if (gSelect) gSelect->DeselectAll(0);
  if (PlaceBomTable(*set, point)) Redraw();
}

// Only the set's name goes to the table update, and the view is redrawn only when that returns
// true.
void zolAttBomDlgC::UpdateTable() {
  AttributeClass* set = ChosenSet();
  if (!set) return;
  ReadRows();
  if (UpdateBomTableOfSet(set->GetSetName())) Redraw();
}

void zolAttBomDlgC::Export() {
  AttributeClass* set = ChosenSet();
  if (!set) return;
  ReadRows();
  // The dialog takes no input while the export runs. A return added between the two SetEnabled
  // calls would leave it disabled.
  SetEnabled(0);
  ExportBom(*set);
  SetEnabled(1);
}

// Unlike the other four actions this one does not read the rows first; the set is passed on as it
// stands. The result is a count, and 0 needs no redraw.
void zolAttBomDlgC::PlaceBalloons() {
  AttributeClass* set = ChosenSet();
  if (!set) return;
  if (AddBomBalloons(*set) > 0) Redraw();
}

// Letter case is ignored. The search does not stop at a match, so the last of several equal names
// wins; with no match the list keeps its selection.
void zolAttBomDlgC::SelectSetNamed(const std::string& name) {
  int found = -1;
  for (std::size_t i = 0; i < sets_.size(); ++i)
    if (AsciiEqualNoCase(sets_[i]->GetSetName(), name)) found = static_cast<int>(i);
  if (found < 0) return;
  if (auto* list = dynamic_cast<zolBaseListControl*>(FindControlById(kSetList))) list->SetSelection(found);
}

// Only the first selected entity counts. When it leads to no part, or to a part without a live
// attribute set, the chosen template is shown emptied.
void zolAttBomDlgC::Refresh() {
  std::vector<EntData*> selection;
  CollectSelectionOrActiveView(&selection);
  if (selection.empty()) {
    ShowAttributes(nullptr);
    return;
  }
  // Showing a part makes no part entity for a solid; a drawing view shows
  // the set of the first part it shows.
  const BomPartList standing = BomPartsStandingFor(selection.front());
  EntData* part = standing.empty() ? nullptr : AttributeCarrier(standing.front(), false);
  if (!part) {
    ShowAttributes(nullptr);
    return;
  }
  EntData* attribute = nullptr;
  // Links are counted from 1 until none is left. Links to other entities and deleted sets are
  // passed over, and the first remaining set is shown.
  for (int n = 1; LINK_GetCLink(part->Links, LINK_ATT_BOM, n, &attribute); ++n) {
    auto* set = dynamic_cast<AttributeClass*>(attribute);
    if (!set || set->Header.Deleted) continue;
    SelectSetNamed(set->GetSetName());
    ShowAttributes(set);
    return;
  }
  ShowAttributes(nullptr);
}

void zolAttBomDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  const std::int16_t reason = event->reason;
  if (reason == DLG_OPENED && controlId == kIdDialog) {
    Open();
    event->handled = 1;
  } else if (reason == DLG_CLOSED && controlId == kIdDialog) {
    MenuCheckItem(kAttBomDlgWindowMenu, kAttributesItem, false);
  } else if (reason == LIST_SELCHANGE && controlId == kSetList) {
    // Choosing a set by hand shows its emptied template, even while a part is selected.
    ShowAttributes(nullptr);
    event->handled = 1;
  } else if (reason == BTN_CLICKED) {
    switch (controlId) {
      case kAssign: AssignToSelection(); break;
      case kTable: PlaceTable(); break;
      case kUpdate: UpdateTable(); break;
      case kExport: Export(); break;
      case kBalloons: PlaceBalloons(); break;
      // Returns before the event is marked as handled, so clicks on other controls stay open for
      // other handling.
      default: return;
    }
    event->handled = 1;
  }
}

// A hidden dialog is skipped, which saves computing the part values again at each selection
// change.
void AttBomDlg_Refresh() {
  zolAttBomDlgC* dialog = AttBomDlg();
  if (dialog && dialog->IsShown()) dialog->Refresh();
}

std::int16_t AttBomDlgCommand(std::int16_t code) {
  ResetBomTextHeight();
  static constexpr PaletteCommandSpec kSpec{kAttBomDlgSettingsName, kAttBomDlgWindowMenu, kAttributesItem,
                                            "The part attribute dialog cannot be shown."};
  // The dialog is made without a folder argument, so bomFolder_ is empty and Open reads the
  // templates with LoadAttributeTemplates.
  return RunPaletteCommand(AttBomDlgDialog(), kSpec, code, [] { return std::make_unique<zolAttBomDlgC>(); });
}
