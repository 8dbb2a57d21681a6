#pragma once
// The Model To Sheet wizard: the title block's texts, the layout file, the
// drawing scale and whether the views keep the layout's own settings or fit
// their frames. The layout and the switches are kept between runs.
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/SheetSetup.h"
#include "ui/zolDialog.h"

class zolDrawWizDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kCompany = 102, kUser = 104, kTitle = 106, kDate = 108, kLayout = 110, kScale = 112,
                                kUseLayout = 113, kZoomExtents = 114;

  // The record is not owned; OK fills it.
  zolDrawWizDlgC(SheetSetup* setup, std::uint32_t value, std::uint32_t style);
  ~zolDrawWizDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  // Reads the fields into the record and stores the settings; false (and
  // nothing changed) for a scale that is not a number of at least 1e-6.
  bool Accept();

 private:
  SheetSetup* setup_;
};

// The five edge line styles of the views from the wizard's settings, each
// stored by its pen style's name: the visible and tangent edges default to
// the drawing pen (text 4782), the others to none. A name the pen style
// table does not hold gives the edge class's own style for the visible and
// tangent edges and none for the others, so that a sheet never comes out
// without lines.
void LoadSheetLineStyles(SheetSetup& setup, const std::string& settingsPath);

// The layout files of the layouts folders, by name.
std::vector<std::string> SheetLayoutNames();
// Runs the wizard on the record; true after OK.
bool RunDrawingWizard(SheetSetup& setup);
