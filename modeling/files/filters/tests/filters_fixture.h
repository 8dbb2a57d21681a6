/*
 * Initializing a constant here points the exchange reader at the staged build, so including the
 * header is enough. The folder class ties a directory on disk to an object's lifetime. The page
 * class answers a filter's calls from a map of records by key, which a test can read and change
 * directly to play the user.
 */
#pragma once
// A fresh folder for a test's files, removed afterwards, and a stand-in for
// the dialog page on which filters show their options.
#include <filesystem>
#include <map>
#include <string>

#include "acis/ReaderProcess.h"
#include "files/filters/FilterPage.h"
#include "test_paths.h"
#include "testing/test_env.h"

namespace zoltest {

// The filters' exchange reader is the built one, not one of the installed
// tree the tests stand in for.
inline const bool kBuiltReaderProgram = (SetReaderProgramPath(ZOL_STAGE_DIR "/bin/exchread"), true);

class TempFolder {
 public:
  explicit TempFolder(const std::string& hint) : path_(MakeTempFolder(hint)) {}
  // Owner permissions come back first, since a folder a test made read-only would refuse the
  // removal of its entries. The error code overloads keep a failure from throwing out of the
  // destructor.
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& Path() const { return path_; }
  // Joins without a separator, so path_ has to end in a slash.
  std::string File(const std::string& name) const { return path_ + name; }

 private:
  std::string path_;
};

// Keeps the controls a filter builds as plain records.
class FakeFilterPage : public FilterPage {
 public:
  struct Control {
    FilterControlSpec spec;
    bool shown = true, enabled = true, checked = false;
    int selected = -1;
  };

  explicit FakeFilterPage(std::string settings = {}) : settings_(std::move(settings)) {}

  std::string SettingsFilePath() const override { return settings_; }
  // A key added twice gets a fresh record with default state, while added counts both calls.
  void AddControl(const FilterControlSpec& spec) override {
    ++added;
    controls[spec.key] = Control{spec};
  }
  bool HasControl(int key) const override { return controls.count(key) != 0; }
  void ShowControl(int key, bool show) override { At(key).shown = show; }
  void EnableControl(int key, bool enable) override { At(key).enabled = enable; }
  void SetControlText(int key, const std::string& text) override { At(key).spec.text = text; }
  void SetChecked(int key, bool checked) override { At(key).checked = checked; }
  bool IsChecked(int key) const override { return controls.count(key) && controls.at(key).checked; }
  // An index out of range clears the selection: with three items, 2 picks the last and 3 gives -1.
  void SelectItem(int key, int index) override {
    Control& c = At(key);
    c.selected = index >= 0 && index < static_cast<int>(c.spec.items.size()) ? index : -1;
  }
  int SelectedItem(int key) const override { return controls.count(key) ? controls.at(key).selected : -1; }
  std::string SelectedText(int key) const override {
    if (!controls.count(key)) return {};
    const Control& c = controls.at(key);
    return c.selected >= 0 ? c.spec.items[static_cast<std::size_t>(c.selected)] : std::string();
  }
  double SliderValue(int key) const override { return controls.count(key) ? controls.at(key).spec.value : 0; }
  void TextOutputChanged() override { ++textOutputChanges; }
  void EnableScopeChoice(bool enable) override { scopeEnabled = enable; }

  // Creates a default record for an unknown key, so even ShowControl on one makes HasControl true,
  // with added unchanged.
  Control& At(int key) { return controls[key]; }

  std::map<int, Control> controls;
  int added = 0;
  int textOutputChanges = 0;
  bool scopeEnabled = true;

 private:
  std::string settings_;
};

}  // namespace zoltest
