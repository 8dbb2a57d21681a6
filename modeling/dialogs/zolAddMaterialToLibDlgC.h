#pragma once
// Names a render material before it is stored in the material library: a
// category (typed, or one the library has) and a name. A pair that names a
// system material is refused; one of the user's own is replaced only when
// the user agrees. Only the category is remembered between uses.
#include <cstdint>
#include <string>

#include "ui/zolDialog.h"

class zolDropDownControl;
class zolRenderSpecDB;

class zolAddMaterialToLibDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kCategoryList = 101, kCategoryLabel = 102, kCategoryField = 103, kNameLabel = 104,
                                kNameField = 105;
  static constexpr int kCategoryChars = 31, kNameChars = 63;

  zolAddMaterialToLibDlgC(std::int16_t settingsFlag, std::uint32_t style);
  ~zolAddMaterialToLibDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

  const std::string& Category() const { return category_; }
  const std::string& Name() const { return name_; }
  void SetCategory(const std::string& text) { category_ = text.substr(0, kCategoryChars); }
  void SetName(const std::string& text) { name_ = text.substr(0, kNameChars); }
  // OK takes a name and a category, and a library that has categories or a
  // materials folder on disk to hold the first one.
  bool OkAllowed() const;

 private:
  void Opened(zolEvent* event);
  void SelectListEntry();
  void Ok();
  void UpdateOK();

  std::string category_, name_;
  zolDropDownControl* list_ = nullptr;
  bool setting_ = false;
};

// Runs the dialog for the material; on OK writes it as a user material of
// the library folder and adds it to the render library window. 1 when it
// was stored.
std::int16_t RunAddMaterialToLibDlg(class zolRenderSpec* material);
