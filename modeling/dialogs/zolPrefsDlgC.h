#pragma once
// The preferences dialog: the list of pages on the left, the page area on
// the right and the buttons OK, Cancel, Apply, revert page, revert all and
// factory settings. Every group of the manager builds its page when the
// dialog opens; OK and Apply hand every page to its group, which writes its
// changed keys at once. The page shown at the last OK, Apply or factory
// reset ("LastPrefsGroup") opens first.
#include <cstdint>
#include <string>

#include "ui/zolDialog.h"

class PrefsMgr;
class zolListPgMgrControl;

class zolPrefsDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kPageList = 102, kListBox = 101, kPageBox = 103, kRevertPage = 104,
                                kRevertAll = 105, kFactory = 106;
  static constexpr const char* kLastGroupKey = "LastPrefsGroup";

  explicit zolPrefsDlgC(PrefsMgr* manager);
  ~zolPrefsDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  // Page controls are named by their page and place there: "<page> c<n>".
  std::string NextControlKeyName(const zolControl* control, int position) override;

  zolListPgMgrControl* PageList() const { return pages_; }
  // The dialog settings file and this dialog's section in it.
  std::string SettingsPath() const;
  std::string SettingsSection();

  // Builds the pages and shows the first one (what opening does).
  void OpenPages();
  void ApplyPages();
  void FactoryReset();

 private:
  void RememberShownPage();

  PrefsMgr* manager_;
  zolListPgMgrControl* pages_ = nullptr;
  bool opened_ = false;
};

// Before the factory reset: true to go on. Tests answer in place of the user.
void SetPrefsFactoryResetQuestion(bool (*ask)());
// Installs the dialog and the pages of the preference groups (with the
// constraint code's colour accessors).
void InstallPreferencesDialog();
// The current drawing window drawn again with the settings in force.
void RedrawPrefsView();
