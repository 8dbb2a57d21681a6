#pragma once
// The folder page of the preferences dialog: the program's own folder, the
// network data location (the default network folder or a custom one), the
// user's and all users' data folders, each opened on request, and the copy
// of the render library from one location to another.
#include <cstdint>
#include <functional>
#include <string>

#include "dialogs/zolPrefsCtlPage.h"
#include "preferences/PathesPrefs.h"

class zolPathesPrefsPage : public zolPrefsCtlPage {
 public:
  static constexpr std::int32_t kRootLabel = 1500, kRoot = 1501, kNetworkRadio = 1502, kNetwork = 1503,
                                kCustomRadio = 1504, kCustom = 1505, kAllUsersLabel = 1506, kAllUsers = 1507,
                                kUserLabel = 1508, kUser = 1509, kCopyLabel1 = 1510, kCopyLabel2 = 1511,
                                kCopyLabel3 = 1512, kSource = 1513, kTarget = 1514, kReplace = 1515, kCopy = 1516,
                                kBrowse = 1517, kOpenRoot = 1518, kOpenCustom = 1519, kOpenAllUsers = 1520,
                                kOpenUser = 1521;

  zolPathesPrefsPage(zolPathesPrefsGroup* group, zolDialog* dialog);

  void HandleEvent(std::int32_t controlId, zolEvent* event) override;
  // The controls into the group, then its Save.
  void SaveSettings() override;
  void RevertSettings() override { LoadSettings(); }

  void LoadSettings();
  // The controls into the working copy; a custom folder gets its closing '/'.
  void UpdateFromControls();
  // Copies the render library; the number of files copied, -1 when refused or failed.
  int CopyLibrary();
  const zolPathesData& Shown() const { return shown_; }

  // The program's root: the parent of the program folder, with '/'.
  static std::string ProgramRoot();
  // Tests answer the folder browser and the folder windows.
  static void SetFolderServices(std::function<std::string()> browse, std::function<bool(const std::string&)> open);

 private:
  bool Checked(std::int32_t id) const;
  void SetChecked(std::int32_t id, bool on);
  std::string Text(std::int32_t id) const;
  std::int32_t Selected(std::int32_t id) const;
  void Open(const std::string& folder);

  zolPathesPrefsGroup* group_;
  zolPathesData shown_;
};

void InstallPathesPrefsPage();
