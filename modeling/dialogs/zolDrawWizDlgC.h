#pragma once
// The Model To Sheet wizard: the layout file, zoom to extents or a scale,
// whether the views keep the layout's own settings, the display method, the
// shaded and line passes and the pen styles of the hidden-line kit's five
// kinds of lines. Its choices are kept between runs by style name.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/FolderList.h"
#include "dialogs/SheetSetup.h"
#include "ui/zolDialog.h"

class zolDrawWizDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kDialogId = 200, kGroup = 201, kLayout = 202, kMethod = 203, kShaded = 204,
                                kLines = 205, kScale = 206, kFirstStyle = 207, kFirstStyleLabel = 212,
                                kUseLayout = 217, kZoomExtents = 218, kAbout = 219, kOpenFolders = 220;
  static constexpr const char* kSettingsName = "Model To Sheet";

  // The record is not owned; OK fills it. flags are the dialog's creation
  // flags (the command asks for a modal one).
  zolDrawWizDlgC(SheetSetup* setup, std::uint32_t value, std::uint32_t flags);
  ~zolDrawWizDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

  void LoadFromIni();
  void SaveToIni() const;
  void UpdateEnables();
  void UpdateOkButton();
  void UpdateLineStyleControls();
  void OnOpen();
  void OnOk();
  void OpenLayoutFolders() const;

  // The working copy, in list values (36 for the hidden-line kit).
  std::int32_t LayoutPosition() const { return layoutAt_; }
  std::int32_t Method() const { return method_; }
  std::int32_t WireframeMode() const { return lines_; }
  std::int32_t Style(int i) const { return styles_[static_cast<std::size_t>(i)]; }

 private:
  bool ScaleText(double* value);

  SheetSetup* setup_;
  zolFolder folder_;
  std::int32_t layoutAt_ = 0;
  double scale_ = 1.0;
  std::int32_t method_ = 0, shaded_ = 0, lines_ = 0;
  std::array<std::int32_t, 5> styles_{};
  std::int16_t useLayout_ = 0, zoomExtents_ = 0;
};

// The small about box of the wizard.
class zolAboutMtsDlgC : public zolDialog {
 public:
  zolAboutMtsDlgC();
  void DoDialog(std::int32_t controlId, zolEvent* event) override;
};

// The folders of the search path to open in the file browser: a folder
// whose path lies inside another listed path is left out (the other is
// opened), and a path listed twice is opened once.
std::vector<std::string> LayoutFoldersToOpen(const std::vector<std::string>& paths);

// The "Layout:" label and the drop-down of the folder's layouts at the top
// of a dialog; the drop-down keeps its row in *row.
void AddLayoutChoice(zolDialog* dialog, std::int32_t labelId, std::int32_t listId, const zolFolder& folder,
                     std::int32_t* row);
// The row of the layout of that name (in any case); -1 for none.
int LayoutRow(const zolFolder& folder, const std::string& name);

// Runs the wizard on the record; true after OK.
bool RunDrawingWizard(SheetSetup& setup);
