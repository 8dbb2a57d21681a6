#pragma once
// The add-material dialog of the mass properties dialog: a category (typed
// or chosen among those of the material file), a material name and a density
// in the unit the mass properties dialog shows. OK is offered once both
// names are given and the density is 0 or more.
#include <cstdint>
#include <string>

#include "ui/zolDialog.h"

class MaterialRecord;

class zolAddMaterialDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kCategory = 102, kCategories = 103, kName = 105, kDensityLabel = 106,
                                kDensity = 107;

  // The current material, when there is one, gives the category to start with.
  zolAddMaterialDlgC(zolUserObj* parent, const MaterialRecord* current, const std::string& densityLabel);

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

  const std::string& Category() const { return category_; }
  const std::string& Name() const { return name_; }
  double Density() const { return density_; }
  bool CanAccept() const;

 private:
  void UpdateOk();

  std::string category_, name_;
  double density_ = 0;
};

struct AddMaterialAnswer {
  std::string category, name;
  double density = 0;  // in the unit shown
};
// Runs the dialog; false after Cancel or when it cannot be shown.
bool RunAddMaterialDialog(zolUserObj* parent, const MaterialRecord* current, const std::string& densityLabel,
                          AddMaterialAnswer* answer);
