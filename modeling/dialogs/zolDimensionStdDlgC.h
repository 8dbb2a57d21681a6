#pragma once
// The manager of the named dimension standards ("Standards Settings"): a
// standard's layout values are shown and edited, then written over the
// selected user standard, saved under a new or existing name, or the user
// standard is deleted. Every change goes to the standards list and the user
// standards file at once; the record the opener hands in is only read.
#include <cstdint>
#include <functional>
#include <string>

#include "dimensions/DimStdDefs.h"
#include "ui/zolDialog.h"

class zolDimensionStdDlgC : public zolDialog {
 public:
  enum ControlId : std::int32_t {
    kList = 101, kTextOffset = 102, kPicture = 103, kNoLinePicture = 104, kLinePicture = 105, kExtensionOver = 106,
    kNextOffset = 107, kFirstOffset = 108, kNextLabel = 109, kFirstLabel = 110, kArrowLeader = 111,
    kExtensionGap = 112, kProportional = 113, kDimLeading = 114, kDimTrailing = 115, kTolLeading = 116,
    kTolTrailing = 117, kTolSize = 118, kDelete = 119, kUpdate = 120, kSaveAs = 121, kNoLine = 122, kLine = 123
  };

  // standardsChanged runs after a standard was added or deleted (the menus
  // of standards are rebuilt from the list).
  zolDimensionStdDlgC(const DimStyle* caller, std::uint32_t value, std::uint32_t style,
                      std::function<void()> standardsChanged);
  ~zolDimensionStdDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

  void FillList(int code);
  void ShowSelection();
  void ShowEntry(DimStdEntry& entry);
  // The valid fields into the record; others leave their values.
  void StoreControls(DimStyle& style);
  void Delete();
  void Update();
  void SaveAs();

  // True once a standard was changed, added or deleted.
  bool StandardsChanged() const { return changed; }
  // The code of the selected standard, -1 without one.
  int SelectedCode();

 private:
  void MarkChanged();
  bool ReadNumber(std::int32_t id, double* value);

  const DimStyle* caller;
  std::function<void()> onStandards;
  bool changed = false;
};

// The typed name as a standard's name: cut to its 32 bytes on a character
// boundary; empty when the name cannot name a section of the file.
std::string StandardNameFromTyped(const std::string& typed);
