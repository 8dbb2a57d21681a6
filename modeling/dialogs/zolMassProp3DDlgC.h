#pragma once
// The mass properties dialog of solids: volume, mass, density, centroid,
// moments and products of inertia, principal moments and axes of each solid
// and of all of them together, in a unit the user picks. On OK it writes
// the chosen materials and typed densities to the solids and adds centroid
// points, principal axis lines and a report on request. Materials are added
// to and deleted from the user's material table at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/LengthUnits.h"
#include "base/MaterialDB.h"
#include "dialogs/MassPropItem.h"
#include "ui/zolDialog.h"

class EntData;

class zolMassProp3DDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kItems = 101, kMaterials = 102, kMass = 103, kMassUnit = 104, kVolume = 105,
                                kVolumeUnit = 106, kDensityLabel = 107, kDensity = 108, kCentroidX = 109,
                                kMomentsLabel = 112, kIxx = 113, kProductsLabel = 116, kIyz = 117,
                                kPrincipalLabel = 120, kPrincipal1 = 121, kAxis1Label = 124, kAxis1X = 125,
                                kAxis3Z = 135, kUnits = 136, kGrams = 137, kReport = 138, kPoints = 139,
                                kAxisLines = 140, kAddMaterial = 141, kDeleteMaterial = 142;

  zolMassProp3DDlgC(const std::vector<EntData*>& solids, std::uint32_t value, std::uint32_t style);
  ~zolMassProp3DDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

  // The items (the combined one first when there are two or more solids).
  const std::vector<std::unique_ptr<MassPropItem>>& Items() const { return items_; }
  MassPropItem* CurrentItem() const { return current_; }
  LengthUnit Unit() const { return unit_; }
  bool GramsOunces() const { return grams_ != 0; }

  void OnOpen();
  void SelectItem(bool full);
  void Refresh(bool full);
  void ChooseUnit(LengthUnit unit);
  void SetGramsOunces(bool on);
  // A typed density in the shown unit; false (and nothing changed) for text
  // that is not a number.
  bool DensityTyped(const std::string& text);
  // A label of the material list; the no-material entry and unknown labels
  // change nothing.
  void ChooseMaterial(const std::string& label);
  void ApplyMaterial(bool full);
  // The add-material dialog's answer: the density is in the unit shown.
  // Questions and refusals go through message boxes.
  void AddMaterial(const std::string& category, const std::string& name, double shownDensity);
  // Deletes the material of the label after asking.
  void DeleteMaterial(const std::string& label);
  const zolMaterialDB& Materials() const { return materials_; }
  const MaterialRecord* CurrentMaterial() const { return material_; }
  // The density label the dialog showed last, which the add-material
  // dialog shows too.
  static const std::string& DensityLabelText();
  // The OK actions; the report goes to the path when one is given.
  void Accept(bool points, bool axisLines, const std::string& reportPath);

 private:
  void BuildControls();
  void FillItemList();
  void FillUnitList();
  void FillMaterialList();
  void SelectMaterialLabel(const std::string& label);
  void OnAddMaterial();
  void OnDeleteMaterial();
  std::string SelectedMaterialLabel();
  void SetRowsShown(bool shown);
  std::int16_t Checked(std::int32_t id);

  zolMaterialDB materials_;
  const MaterialRecord* material_ = nullptr;
  std::string materialPath_, installedPath_;
  std::vector<std::unique_ptr<MassPropItem>> items_;
  MassPropItem* current_ = nullptr;
  MassPropItem* highlighted_ = nullptr;
  LengthUnit unit_ = kUnitInch;
  std::int16_t grams_ = 0;
};

// Runs the dialog on the solids; 1 after OK, 0 after Cancel or when no
// dialog can be shown.
std::int16_t ShowMassProp3DDialog(const std::vector<EntData*>& solids);

// Answers in place of the user with the solids the dialog would show.
using MassProp3DAnswerer = std::function<std::int16_t(const std::vector<EntData*>& solids)>;
void SetMassProp3DAnswerer(MassProp3DAnswerer answerer);
