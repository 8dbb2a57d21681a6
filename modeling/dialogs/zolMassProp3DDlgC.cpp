/*
 * Runs the mass properties dialog for a set of solids and applies the user's choices to them on
 * OK. The constructor builds one item per solid, preceded by a combined item when two or more are
 * given, and DoDialog routes each control event to the matching method. Those methods change the
 * current item, the unit or the material, then call Refresh, which writes the numbers again.
 * Densities are kept in the base unit and converted only when shown or typed, so a unit change
 * never alters an item. Material additions and deletions reach the material file at once, whereas
 * changes to the solids wait for Accept. Pointers to the current material and items refer into
 * containers the dialog owns, so they have to be cleared or looked up again before an entry is
 * removed.
 */
#include "dialogs/zolMassProp3DDlgC.h"

#include <utility>

#include "base/EvalValueText.h"
#include "base/FileSpec.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "base/Log.h"
#include "base/UnitLabels.h"
#include "base/document/FileDialog.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/PointClass.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/MassPropReport.h"
#include "dialogs/MassPropTexts.h"
#include "dialogs/zolAddMaterialDlgC.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "undo/UndoManager.h"

namespace {

// Serves both as the layout name handed to zolDialog and as the section that holds the unit and
// grams settings.
constexpr const char* kMassProp3DDlgSettingsName = "Mass Properties";
constexpr const char* kUnitKey = "CurUnits";
constexpr const char* kGramsKey = "UseGramsOunces";
constexpr short kMassProp3DDlgLogFileType = 30;
constexpr std::uint8_t kCombinedPointWidth = 12;
// The unit list holds this range in order, so a unit's list index is unit - kFirstUnit. Both the
// loop that fills the list and the selection in OnOpen depend on the values being consecutive.
constexpr LengthUnit kFirstUnit = kUnitInch, kLastUnit = kUnitMetre;
// Labels without a role of their own.
constexpr std::int32_t kObjectLabel = 150, kMaterialLabel = 151, kVolumeLabel = 152, kMassLabel = 153,
                       kMassProp3DDlgCentroidLabel = 154, kUnitGroup = 155, kMassProp3DDlgOptionGroup = 156;
// Label ids for the seven value rows. From the second row on, a label's id is one below the row's
// first value: row 5 starts at 109 + 4 * 5 = 129, so its label is 128. The first row can't follow
// this, because 108 is already kDensity, so its label has a separate id.
constexpr std::int32_t kRowLabels[7] = {kMassProp3DDlgCentroidLabel,
                                        zolMassProp3DDlgC::kMomentsLabel,
                                        zolMassProp3DDlgC::kProductsLabel,
                                        zolMassProp3DDlgC::kPrincipalLabel,
                                        zolMassProp3DDlgC::kAxis1Label,
                                        128,
                                        132};

// When set, ShowMassProp3DDialog calls this and creates no dialog.
MassProp3DAnswerer gMassProp3DDlgAnswerer;
// Kept at file level so that the static DensityLabelText can return it without a dialog. A full
// Refresh rewrites it, and it keeps the last text after the dialog is gone.
std::string gDensityLabel;
constexpr int kLabelBytes = 128;
// The MessageBox answer that lets a replacement or a deletion go ahead; with any other answer the
// material table stays as it is.
constexpr short kYes = 93;

// Builds a right-aligned label. The pointer isn't kept, since later code reaches the control
// through its id.
void RightText(zolDialog* dialog, std::int32_t id, const zolRect& rect, const std::string& text) {
  new zolPlainControl(dialog, kTypeText, id,
                      CreateStaticWindow(dialog->GetSysObj(), id, rect, kAlignRight, text.c_str()));
}

std::string WithUnit(std::uint32_t text, const std::string& unit) { return LanguageText(text) + " (" + unit + ")"; }

// The same text fills the unit list and is written to the settings, and ParseUnitName turns it
// back into a unit in both cases. A change to the wording must therefore stay readable to
// ParseUnitName.
std::string UnitName(LengthUnit unit) { return UnitLabel(unit, kUnitName, true); }

}  // namespace

// Loads the materials, builds the items and, if the window exists, the controls. Without a window
// it returns early, and ShowMassProp3DDialog detects that through GetSysObj. The lists and values
// stay unfilled until OnOpen.
zolMassProp3DDlgC::zolMassProp3DDlgC(const std::vector<EntData*>& solids, std::uint32_t value, std::uint32_t style)
    : zolDialog(kIdDialog, LanguageText(MassPropText::kCaption).c_str(), DialogRect(80, 98, 604, 372),
                style | DialogOwnerFlag(), nullptr, kMassProp3DDlgSettingsName) {
  (void)value;
  materialPath_ = MaterialFilePath();
  installedPath_ = InstalledMaterialFilePath();
  materials_.Load(materialPath_);
  // The combined item has to go in first: the loop below adds each solid's item to items_.front()
  // as a child, and OnOpen makes the front item the current one.
  if (solids.size() >= 2) items_.push_back(std::make_unique<MassPropItem>(nullptr));
  for (EntData* solid : solids) {
    if (!solid) continue;
    items_.push_back(std::make_unique<MassPropItem>(solid));
    // The raw child pointer stays valid while items_ grows, because the vector moves only the
    // unique_ptrs and not the items they own.
    if (solids.size() >= 2) items_.front()->AddChild(items_.back().get());
  }
  unit_ = GetDocumentUnit();
  // A document unit outside the listed range would have no entry in the unit list, so inches take
  // its place.
  if (unit_ < kFirstUnit || unit_ > kLastUnit) unit_ = kUnitInch;
  if (!sysObj) return;
  LoadLayout(kPlaceSavedOrCentred, 0);
  BuildControls();
  DisableControl(kDeleteMaterial);
}

// DoDialog clears highlighted_ on OK and Cancel, so the highlight is switched off here only if the
// dialog ends in some other way.
zolMassProp3DDlgC::~zolMassProp3DDlgC() {
  if (highlighted_) highlighted_->Highlight(false);
  if (sysObj) SaveLayout();
}

// Creates the controls with fixed ids. Numeric fields start with placeholder text that the first
// Refresh overwrites.
void zolMassProp3DDlgC::BuildControls() {
  RightText(this, kObjectLabel, DialogRect(6, 10, 84, 28), LanguageText(MassPropText::kObject));
  new zolDropDownControl(this, kItems, 0, DialogRect(88, 8, 300, 30));
  RightText(this, kMaterialLabel, DialogRect(6, 38, 84, 56), LanguageText(MassPropText::kMaterial));
  new zolDropDownControl(this, kMaterials, 0, DialogRect(88, 36, 240, 58));
  new zolPushBtnControl(this, kAddMaterial, 0, LanguageText(MassPropText::kAddMaterial).c_str(), DialogRect(244, 36, 300, 58));
  new zolPushBtnControl(this, kDeleteMaterial, 0, LanguageText(MassPropText::kDeleteMaterial).c_str(),
                        DialogRect(304, 36, 360, 58));

  RightText(this, kVolumeLabel, DialogRect(6, 70, 84, 88), LanguageText(MassPropText::kVolume));
  new zolEditControl(this, kVolume, kEditReadOnly, "99.9999", DialogRect(88, 68, 170, 88));
  AddStaticText(this, kVolumeUnit, DialogRect(174, 70, 214, 88), "");
  RightText(this, kMassLabel, DialogRect(6, 94, 84, 112), LanguageText(MassPropText::kMass));
  new zolEditControl(this, kMass, kEditReadOnly, "99.9999", DialogRect(88, 92, 170, 112));
  AddStaticText(this, kMassUnit, DialogRect(174, 94, 214, 112), "");
  RightText(this, kDensityLabel, DialogRect(214, 70, 360, 88), LanguageText(MassPropText::kDensity));
  new zolEditControl(this, kDensity, 0, "", DialogRect(260, 92, 360, 112));

  for (int row = 0; row < 7; ++row) {
    const int top = 124 + 20 * row;
    // Rows 1 to 3 and rows 4 to 6 take consecutive text ids, counted from kMoments and kFirstAxis,
    // so those texts have to stay in row order.
    const std::uint32_t caption = row == 0  ? MassPropText::kCentroid
                                  : row < 4 ? MassPropText::kMoments + static_cast<std::uint32_t>(row - 1)
                                            : MassPropText::kFirstAxis + static_cast<std::uint32_t>(row - 4);
    RightText(this, kRowLabels[row], DialogRect(6, top + 2, 120, top + 18), LanguageText(caption));
    for (int column = 0; column < 3; ++column) {
      const int left = 124 + 80 * column;
      // Each row takes four ids, three for values and one for the next row's label. Row 6, column
      // 2 gives 109 + 24 + 2 = 135, which is kAxis3Z. Refresh and SetRowsShown rely on this
      // numbering.
      new zolEditControl(this, kCentroidX + 4 * row + column, kEditReadOnly, "99.9999",
                         DialogRect(left, top, left + 76, top + 18));
    }
  }

  new zolPushBtnControl(this, kIdOk, 1, LanguageText(MassPropText::kOk).c_str(), DialogRect(376, 8, 516, 30));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(MassPropText::kCancel).c_str(), DialogRect(376, 36, 516, 58));
  AddGroupBox(this, kUnitGroup, DialogRect(370, 66, 520, 136), LanguageText(MassPropText::kUnits).c_str());
  new zolDropDownControl(this, kUnits, 0, DialogRect(378, 84, 512, 106));
  new zolCheckBtnControl(this, kGrams, 0, LanguageText(MassPropText::kUseGrams).c_str(), DialogRect(378, 110, 512, 128),
                         nullptr);
  AddGroupBox(this, kMassProp3DDlgOptionGroup, DialogRect(370, 142, 520, 226),
              LanguageText(MassPropText::kOptions).c_str());
  new zolCheckBtnControl(this, kPoints, 0, LanguageText(MassPropText::kCentroidPoints).c_str(),
                         DialogRect(378, 160, 516, 178), nullptr);
  new zolCheckBtnControl(this, kReport, 0, LanguageText(MassPropText::kWriteReport).c_str(),
                         DialogRect(378, 182, 516, 200), nullptr);
  new zolCheckBtnControl(this, kAxisLines, 0, LanguageText(MassPropText::kAxisLines).c_str(), DialogRect(378, 204, 516, 222),
                         nullptr);
}

// A control that is missing or is not a check box counts as unchecked.
std::int16_t zolMassProp3DDlgC::Checked(std::int32_t id) {
  auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(id));
  return box && box->IsChecked() ? 1 : 0;
}

// Entries go in the order of items_, since DoDialog uses the selected index directly as an index
// into items_. With a single item there is nothing to choose, so the list is disabled.
void zolMassProp3DDlgC::FillItemList() {
  auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kItems));
  if (!list) return;
  list->Clear();
  for (const auto& item : items_) list->AddItem(item->GetName().c_str());
  EnableControl(kItems, items_.size() > 1 ? 1 : 0);
}

// Entry 0 is always the no-material text, which is why other methods call SetSelection(0) to show
// that no material applies. Clearing the list drops the selection, so callers select an entry
// again afterwards.
void zolMassProp3DDlgC::FillMaterialList() {
  auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kMaterials));
  if (!list) return;
  list->Clear();
  list->AddItem(LanguageText(MassPropText::kNoMaterial).c_str());
  for (int i = 0; i < materials_.Count(); ++i) list->AddItem(materials_.At(i)->GetLabel(1).c_str());
}

// Leaves the selection alone when the label is not in the list.
void zolMassProp3DDlgC::SelectMaterialLabel(const std::string& label) {
  auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kMaterials));
  std::int32_t index = -1;
  if (list && list->FindText(label.c_str(), &index) && index >= 0) list->SetSelection(index);
}

// Gives an empty string when the list is missing or has no selected text.
std::string zolMassProp3DDlgC::SelectedMaterialLabel() {
  char text[kLabelBytes] = {};
  auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kMaterials));
  if (!list || !list->GetSelectedText(text, sizeof text)) return {};
  return text;
}

const std::string& zolMassProp3DDlgC::DensityLabelText() { return gDensityLabel; }

void zolMassProp3DDlgC::FillUnitList() {
  auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kUnits));
  if (!list) return;
  list->Clear();
  for (LengthUnit unit = kFirstUnit; unit <= kLastUnit; ++unit) list->AddItem(UnitName(unit).c_str());
}

// Prepares the dialog once its window is open. The lists must be filled before anything is
// selected in them, and the unit and grams flag must be settled before SelectItem, which writes
// the first numbers with them.
void zolMassProp3DDlgC::OnOpen() {
  if (items_.empty()) {
    MessageBox(kDialogBoxInformation, LanguageText(MassPropText::kNoSolids).c_str(),
               LanguageText(MassPropText::kCaption).c_str());
    EndDialog(0);
    return;
  }
  FillItemList();
  FillMaterialList();
  FillUnitList();
  const IniFile settings(DialogSettingsFilePath(), false);
  LengthUnit stored = 0;
  // A stored unit takes precedence over the document's unit, but only if its name parses and lies
  // in the listed range; otherwise the constructor's choice stands.
  if (ParseUnitName(settings.GetString(kMassProp3DDlgSettingsName, kUnitKey).c_str(), &stored) &&
      stored >= kFirstUnit && stored <= kLastUnit)
    unit_ = stored;
  if (auto* units = dynamic_cast<zolDropDownControl*>(FindControlById(kUnits)))
    units->SetSelection(unit_ - kFirstUnit);
  grams_ = settings.GetBool(kMassProp3DDlgSettingsName, kGramsKey, false) ? 1 : 0;
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kGrams))) box->SetChecked(grams_);
  current_ = items_.front().get();
  if (auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kItems))) list->SetSelection(0);
  // The refresh has to be full here, because the unit labels are still empty or lack their units.
  SelectItem(true);
}

// Shows current_: moves the highlight, works out which material applies, fills the density field
// and refreshes the numbers. The caller sets current_ first, while highlighted_ still names the
// previous item so that its highlight can be removed.
void zolMassProp3DDlgC::SelectItem(bool full) {
  if (!current_) return;
  if (highlighted_ && highlighted_ != current_) highlighted_->Highlight(false);
  current_->Highlight(true);
  bool mixedDensity = false, mixedMaterial = false;
  const double density = current_->GetDensity(0, &mixedDensity);
  const std::int16_t id = current_->GetMaterialId(&mixedMaterial);
  material_ = mixedMaterial ? nullptr : materials_.FindById(id);
  // A material counts only while the item's density equals the material's own. If the solid
  // carries a material id but a different density, the list shows no material and the number in
  // the density field stands by itself.
  if (material_ && (mixedDensity || !DensitiesEqual(material_->GetDensity(), density))) material_ = nullptr;
  if (mixedDensity)
    SetControlText(kDensity, "");
  else
    SetControlNumber(kDensity, MassUnitFactor(unit_, grams_ != 0) * DensityToUnit(density, unit_), 0);
  auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kMaterials));
  std::int32_t index = -1;
  if (list) {
    if (material_ && list->FindText(material_->GetLabel(1).c_str(), &index) && index >= 0)
      list->SetSelection(index);
    else
      list->SetSelection(mixedMaterial ? -1 : 0);
  }
  // Materials found in the installed file cannot be deleted, so the button is enabled only for the
  // user's own.
  EnableControl(kDeleteMaterial,
                material_ && !IsSystemMaterial(installedPath_, material_->GetCategory(), material_->GetName()) ? 1 : 0);
  Refresh(full);
  highlighted_ = current_;
}

// Writes the current item's values in the chosen unit. With full set it also rewrites the density
// field and the labels that name units. Without it the density field is left untouched, which
// DensityTyped needs so that the user's text isn't replaced during typing.
void zolMassProp3DDlgC::Refresh(bool full) {
  if (!current_) return;
  const LengthUnit u = unit_;
  // Applied to each value that contains mass: density, mass, inertia and principal moments.
  // Volume, centroid and axis directions are shown without it.
  const double f = MassUnitFactor(u, grams_ != 0);
  if (full) {
    bool mixed = false;
    const double density = current_->GetDensity(u, &mixed);
    if (mixed) {
      SetControlText(kDensity, "");
    } else {
      SetControlNumber(kDensity, f * density, 0);
    }
    SetControlText(kVolumeUnit, VolumeUnitLabel(u));
    SetControlText(kMassUnit, MassUnitLabel(u, grams_ != 0).c_str());
    // Stored before it is shown, because OnAddMaterial passes this text on to the add-material
    // dialog.
    gDensityLabel = WithUnit(MassPropText::kDensity, MassDensityUnitLabel(u, grams_ != 0));
    SetControlText(kDensityLabel, gDensityLabel.c_str());
    const std::string inertia = MassInertiaUnitLabel(u, grams_ != 0);
    SetControlText(kMomentsLabel, WithUnit(MassPropText::kMoments, inertia).c_str());
    SetControlText(kProductsLabel, WithUnit(MassPropText::kProducts, inertia).c_str());
    SetControlText(kPrincipalLabel, WithUnit(MassPropText::kPrincipalMoments, inertia).c_str());
    SetControlText(kGrams, LanguageText(IsMetricUnit(u) ? MassPropText::kUseGrams : MassPropText::kUseOunces).c_str());
  }
  SetControlNumber(kVolume, current_->GetVolume(u), 0);
  SetControlNumber(kMass, f * current_->GetMass(u), 0);
  for (int axis = 0; axis < 3; ++axis) SetControlNumber(kCentroidX + axis, current_->GetCentroid(axis, u), 0);
  for (int i = 0; i < 6; ++i) {
    // The first three values fill the row at kIxx and the next three the row at kIyz. For i = 4
    // the id is 117 + 1 = 118.
    const std::int32_t id = (i < 3 ? kIxx : kIyz) + i % 3;
    SetControlNumber(id, f * current_->GetInertia(static_cast<MassPropItem::Inertia>(i), u), 0);
  }
  for (int i = 0; i < 3; ++i) {
    // GetPrincipalMoment counts from 1, while the control ids and the axis rows count from 0.
    SetControlNumber(kPrincipal1 + i, f * current_->GetPrincipalMoment(i + 1, u), 0);
    for (int c = 0; c < 3; ++c) SetControlNumber(kAxis1X + 4 * i + c, current_->Props.principalAxes[i][c], 0);
  }
  // The combined item has no principal moments or axes on display, so those rows are hidden for
  // it.
  SetRowsShown(!current_->IsCombined());
}

// Relies on the ids from 120 to 135 being exactly the principal moment row and the three axis
// rows, labels included. A new control with an id in this range would be hidden along with them.
void zolMassProp3DDlgC::SetRowsShown(bool shown) {
  for (std::int32_t id = kPrincipalLabel; id <= kAxis3Z; ++id) ShowControl(id, shown ? 1 : 0);
}

// Ignores units outside the list and the unit already shown. The choice is stored immediately, so
// it is kept even if the dialog is then cancelled.
void zolMassProp3DDlgC::ChooseUnit(LengthUnit unit) {
  if (unit < kFirstUnit || unit > kLastUnit || unit == unit_) return;
  unit_ = unit;
  Refresh(true);
  IniFile settings(DialogSettingsFilePath());
  settings.SetString(kMassProp3DDlgSettingsName, kUnitKey, UnitName(unit).substr(0, 63).c_str());
}

// Stores the flag at once, as ChooseUnit does with the unit. The full refresh is needed because
// the mass, density and inertia labels change together with the numbers.
void zolMassProp3DDlgC::SetGramsOunces(bool on) {
  grams_ = on ? 1 : 0;
  Refresh(true);
  IniFile settings(DialogSettingsFilePath());
  settings.SetBool(kMassProp3DDlgSettingsName, kGramsKey, on);
}

// Handles each edit of the density field. Empty, unreadable or negative input puts a notice in the
// mass field and leaves the item as it was; zero is accepted.
bool zolMassProp3DDlgC::DensityTyped(const std::string& text) {
  if (!current_) return false;
  double value = 0;
  const char* end = nullptr;
  if (text.empty() || !EvalValueText(text.c_str(), &end, &value, 0) || value < 0) {
    SetControlText(kMass, LanguageText(MassPropText::kNotANumber).c_str());
    return false;
  }
  // Reverses the display conversion: the mass factor is divided out first, then the density is
  // brought to the base unit. With a factor of 2, a typed 10 goes to DensityFromUnit as 5.
  current_->SetDensity(DensityFromUnit(value / MassUnitFactor(unit_, grams_ != 0), unit_));
  // A typed density belongs to no material, so the id becomes -1 and the list returns to its
  // no-material entry.
  current_->SetMaterialId(-1);
  if (auto* materials = dynamic_cast<zolDropDownControl*>(FindControlById(kMaterials))) materials->SetSelection(0);
  material_ = nullptr;
  DisableControl(kDeleteMaterial);
  Refresh(false);
  return true;
}

// Looks the label up by name and applies the record to the current item. Choosing the material
// already in force does nothing.
void zolMassProp3DDlgC::ChooseMaterial(const std::string& label) {
  const MaterialRecord* record = materials_.FindByName(label);
  if (!record || record == material_) return;
  const bool system = label == LanguageText(MassPropText::kNoMaterial) ||
                      IsSystemMaterial(installedPath_, record->GetCategory(), record->GetName());
  EnableControl(kDeleteMaterial, system ? 0 : 1);
  material_ = record;
  ApplyMaterial(false);
}

// Gives the current item the density and id of material_, or 0 and -1 when there is none. The
// density field is written here because Refresh(false) skips it.
void zolMassProp3DDlgC::ApplyMaterial(bool full) {
  const double density = material_ ? material_->GetDensity() : 0.0;
  const std::int16_t id = material_ ? material_->GetId() : std::int16_t{-1};
  SetControlNumber(kDensity, MassUnitFactor(unit_, grams_ != 0) * DensityToUnit(density, unit_), 0);
  if (current_) {
    current_->SetDensity(density);
    current_->SetMaterialId(id);
  }
  Refresh(full);
}

// Checks both names, writes the material to the file and then brings the list in memory into line
// with it. The loaded list changes only after the file operation has succeeded, so a refusal
// leaves the dialog as it was.
void zolMassProp3DDlgC::AddMaterial(const std::string& category, const std::string& name, double shownDensity) {
  if (CheckMaterialName(category, MaterialRecord::kCategoryBytes) != MaterialNameFault::kNone) {
    MessageBox(kDialogBoxInformation, LanguageText(MassPropText::kBadCategoryName).c_str(),
               LanguageText(MassPropText::kAddCaption).c_str());
    return;
  }
  if (CheckMaterialName(name, MaterialRecord::kNameBytes) != MaterialNameFault::kNone) {
    MessageBox(kDialogBoxInformation, LanguageText(MassPropText::kBadMaterialName).c_str(),
               LanguageText(MassPropText::kAddCaption).c_str());
    return;
  }
  const double density = DensityFromUnit(shownDensity / MassUnitFactor(unit_, grams_ != 0), unit_);
  // The first attempt passes false for replacing, so an existing material is reported as kExists
  // and the user can be asked before the second attempt overwrites it.
  MaterialFileResult result = AddMaterialToFile(materialPath_, installedPath_, category, name, density, false);
  if (result.outcome == MaterialFileOutcome::kExists) {
    if (MessageBox(kDialogBoxQuestion, LanguageText(MassPropText::kReplaceQuestion).c_str(),
                   LanguageText(MassPropText::kReplaceCaption).c_str()) != kYes)
      return;
    result = AddMaterialToFile(materialPath_, installedPath_, category, name, density, true);
  }
  std::uint32_t refusal = 0;
  switch (result.outcome) {
    case MaterialFileOutcome::kAdded:
    case MaterialFileOutcome::kReplaced:
      break;
    case MaterialFileOutcome::kSystem:
      refusal = MassPropText::kSystemMaterial;
      break;
    case MaterialFileOutcome::kNameElsewhere:
      refusal = MassPropText::kNameElsewhere;
      break;
    // Every other outcome is reported as a full table, so a new MaterialFileOutcome value needs
    // its own case to get a different message.
    default:
      refusal = MassPropText::kTableFull;
      break;
  }
  if (refusal) {
    RunMessageBoxDlg(LanguageText(refusal).c_str(), LanguageText(MassPropText::kAddCaption).c_str(), 1);
    return;
  }
  // The replaced material comes back with its new density.
  const std::string shownName = name.substr(0, MaterialRecord::kNameBytes);
  std::int16_t id = result.id;
  if (const MaterialRecord* old = materials_.FindByName(shownName)) {
    // A negative result id means the file operation supplied none, so the old record's id is
    // carried over. It has to be read before Remove, and items that refer to the material by this
    // id can still find it.
    if (id < 0) id = old->GetId();
    // Cleared before the record is removed so that material_ doesn't point to a removed entry; it
    // is looked up again after the new record is added.
    if (old == material_) material_ = nullptr;
    materials_.Remove(old);
  }
  const std::string storedCategory = category.substr(0, MaterialRecord::kCategoryBytes);
  materials_.Add(std::make_unique<MaterialRecord>(storedCategory.c_str(), shownName.c_str(), density, id));
  FillMaterialList();
  material_ = materials_.FindByName(shownName);
  if (material_) SelectMaterialLabel(material_->GetLabel(1));
  EnableControl(kDeleteMaterial, 1);
  ApplyMaterial(false);
}

// Asks first, then deletes from the file and from the loaded list. Unknown labels and installed
// materials are ignored without a question.
void zolMassProp3DDlgC::DeleteMaterial(const std::string& label) {
  const MaterialRecord* record = materials_.FindByName(label);
  if (!record || IsSystemMaterial(installedPath_, record->GetCategory(), record->GetName())) return;
  const std::string question = LanguageText(MassPropText::kDeleteQuestion) + " " + label + "?";
  if (MessageBox(kDialogBoxQuestion, question.c_str(), LanguageText(MassPropText::kDeleteQuestion).c_str()) != kYes)
    return;
  // The file comes first because this call still reads the record that Remove takes out of the
  // list.
  DeleteMaterialFromFile(materialPath_, *record);
  materials_.Remove(record);
  FillMaterialList();
  if (auto* materials = dynamic_cast<zolDropDownControl*>(FindControlById(kMaterials))) materials->SetSelection(0);
  material_ = nullptr;
  // With material_ null this sets the current item to density 0 and id -1, so its mass no longer
  // reflects the deleted material.
  ApplyMaterial(false);
  DisableControl(kDeleteMaterial);
}

// The answer's density is in the unit named by gDensityLabel; AddMaterial converts it. Cancelling
// changes nothing.
void zolMassProp3DDlgC::OnAddMaterial() {
  AddMaterialAnswer answer;
  if (!RunAddMaterialDialog(this, material_, gDensityLabel, &answer)) return;
  AddMaterial(answer.category, answer.name, answer.density);
}

void zolMassProp3DDlgC::OnDeleteMaterial() { DeleteMaterial(SelectedMaterialLabel()); }

// Writes changed items to their solids, adds the requested points and lines, and then writes the
// report. All drawing changes share one undo group, so they can be undone together.
void zolMassProp3DDlgC::Accept(bool points, bool axisLines, const std::string& reportPath) {
  bool grouped = false;
  // Opens the undo group on the first real change, so pressing OK with nothing to apply creates no
  // group. It has to run before each change, and grouped also records whether there is a group to
  // close.
  const auto change = [&grouped] {
    if (!grouped && gUndo) grouped = gUndo->BeginGroup(LanguageText(MassPropText::kUndoGroup).c_str(), 1);
  };
  const auto add = [&change](EntData* e) {
    if (!e) return;
    change();
    e->Draw(1);
    if (gEntList) gEntList->Append(e);
    if (gUndoRecorder) gUndoRecorder->RecordCreate(e, 0);
  };
  bool tablesMarked = false;
  for (const auto& item : items_) {
    if (!item->IsCombined() && item->IsChanged()) {
      change();
      // ApplyToSolid stands on the left of the || on purpose: in the other order, one true result
      // would stop the later solids from being written.
      tablesMarked = item->ApplyToSolid(true) || tablesMarked;
    }
    const Pt3D centre = item->GetCentroid(0);
    if (points) {
      PointClass* point = PointClass::ConstructAt(centre);
      // The wider pen sets the common centroid apart from those of the single solids.
      if (point && item->IsCombined()) point->Header.Pen.SetValue2(kCombinedPointWidth);
      add(point);
    }
    if (axisLines && !item->IsCombined()) {
      static constexpr std::uint8_t kColors[3][3] = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}};
      for (int i = 0; i < 3; ++i) {
        const double* a = item->Props.principalAxes[i];
        // The line runs from the centroid to the centroid plus the axis vector. A centroid of (2,
        // 0, 0) and an axis of (0, 1, 0) give an end point of (2, 1, 0).
        LineClass* line = LineClass::ConstructFromTwoPoints(centre, Pt3D{centre.x + a[0], centre.y + a[1], centre.z + a[2]});
        if (line) line->SetColor(kColors[i][0], kColors[i][1], kColors[i][2]);
        add(line);
      }
    }
  }
  // One regeneration after the loop serves all solids, and it runs while the undo group is still
  // open.
  if (tablesMarked) RegenerateOutOfDate(false);
  if (grouped) gUndo->CloseGroup();
  if (reportPath.empty()) return;
  std::vector<const MassPropItem*> all;
  for (const auto& item : items_) all.push_back(item.get());
  // The group is already closed here, so a failed report only brings a message and the changes to
  // the drawing stay.
  if (!WriteMassPropReport(reportPath, all, unit_, grams_ != 0, &materials_)) {
    Log::Warning("The mass properties report could not be written: " + reportPath);
    MessageBox(kDialogBoxInformation, LanguageText(MassPropText::kReportFailed).c_str(),
               LanguageText(MassPropText::kCaption).c_str());
  }
}

// Dispatches on the event's reason together with the control id; combinations not listed are
// ignored.
void zolMassProp3DDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  const std::int16_t reason = event->reason;
  if (reason == DLG_OPENED) {
    OnOpen();
  } else if (reason == LIST_SELCHANGE && controlId == kItems) {
    std::int32_t index = -1;
    auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kItems));
    if (!list || !list->GetSelection(&index, nullptr, 0) || index < 0 ||
        index >= static_cast<std::int32_t>(items_.size()))
      return;
    MassPropItem* chosen = items_[static_cast<std::size_t>(index)].get();
    if (chosen == current_) return;
    current_ = chosen;
    // A partial refresh is enough: the unit labels don't depend on the item, and SelectItem writes
    // the density field itself.
    SelectItem(false);
  } else if (reason == LIST_SELCHANGE && controlId == kMaterials) {
    ChooseMaterial(SelectedMaterialLabel());
  } else if (reason == BTN_CLICKED && controlId == kAddMaterial) {
    OnAddMaterial();
  } else if (reason == BTN_CLICKED && controlId == kDeleteMaterial) {
    OnDeleteMaterial();
  } else if (reason == LIST_SELCHANGE && controlId == kUnits) {
    char text[32] = {};
    auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kUnits));
    LengthUnit unit = 0;
    if (list && list->GetSelectedText(text, sizeof text) && ParseUnitName(text, &unit)) ChooseUnit(unit);
  } else if (reason == EDIT_TEXTCHANGE && controlId == kDensity) {
    zolControl* field = FindControlById(kDensity);
    // Text set by the program also changes the field. Without this check, showing a density would
    // be taken for typing and would reset the item's material.
    if (!field || field->IsSettingText()) return;
    char text[128] = {};
    GetControlText(kDensity, text, sizeof text);
    DensityTyped(text);
  } else if (reason == CHK_CLICKED && controlId == kGrams) {
    SetGramsOunces(Checked(kGrams) != 0);
  } else if (reason == BTN_CLICKED && controlId == kIdOk) {
    std::string reportPath;
    if (Checked(kReport)) {
      FileSpec spec;
      // Cancelling the file dialog leaves the path empty: no report is written, but the other OK
      // actions still run.
      if (FileDialog::Save(kMassProp3DDlgLogFileType, spec)) reportPath = spec.GetFullPath();
    }
    Accept(Checked(kPoints) != 0, Checked(kAxisLines) != 0, reportPath);
    if (highlighted_) highlighted_->Highlight(false);
    // Cleared so that the destructor doesn't switch the same highlight off again.
    highlighted_ = nullptr;
    EndDialog(1);
  } else if ((reason == BTN_CLICKED && controlId == kIdCancel) ||
             (reason == DLG_CLOSEREQ && event->group == kGroupDialog)) {
    if (highlighted_) highlighted_->Highlight(false);
    highlighted_ = nullptr;
    EndDialog(0);
  }
}

void SetMassProp3DAnswerer(MassProp3DAnswerer answerer) { gMassProp3DDlgAnswerer = std::move(answerer); }

// An installed answerer gets the solids and its result is returned as it is. A result of 0 can
// mean either Cancel or that no window could be created; only the second is logged.
std::int16_t ShowMassProp3DDialog(const std::vector<EntData*>& solids) {
  if (gMassProp3DDlgAnswerer) return gMassProp3DDlgAnswerer(solids);
  zolMassProp3DDlgC dialog(solids, 0, kDlgModal);
  if (!dialog.GetSysObj()) {
    Log::Warning("The mass properties dialog is not available.");
    return 0;
  }
  return dialog.RunLoop();
}
