/*
 * Shows the computed properties of a planar region and, on OK, can add its centroid and principal
 * axes to the drawing and write a text report. The numbers arrive ready in a record given in the
 * document's unit; nothing is computed here. OnOpen copies them into read-only fields, DoDialog
 * collects the options and a report path, and Accept creates the entities first and the file after
 * them. ShowPlanarPropertiesDialog is the way in, and an installed answerer takes the place of the
 * whole dialog.
 */
#include "dialogs/zolMassProp2DDlgC.h"

#include <cstdio>
#include <fstream>
#include <utility>

#include "base/CLocaleNumbers.h"
#include "base/FileSpec.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/Log.h"
#include "base/document/FileDialog.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/PointClass.h"
#include "dialogs/MassPropTexts.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "undo/UndoManager.h"

namespace {

constexpr const char* kMassProp2DDlgSettingsName = "Planar Area Properties";
constexpr short kMassProp2DDlgLogFileType = 30;
constexpr std::int32_t kPerimeterLabel = 150, kAreaLabel = 151, kCentroidLabel = 106, kMomentLabel = 110,
                       kXAxisLabel = 114, kYAxisLabel = 118, kOptionGroup = 152;

// While this holds a function, ShowPlanarPropertiesDialog returns its answer and creates no
// window.
MassProp2DAnswerer gMassProp2DDlgAnswerer;

}  // namespace

// The record's numbers are printed unconverted, so the unit must be the one they were computed in.
// With "mm" the area is marked mm^2 and the moments mm^4.
std::vector<std::string> PlanarPropReportLines(const std::string& name, const PlanarPropertiesRecord& r,
                                               const std::string& unit) {
  return {
      "Properties for '" + name + "'",
      "--------------------------------------",
      CFormatText("Perimeter    %lf  %s ", r.perimeter, unit.c_str()),
      CFormatText("Area         %lf  %s^2 ", r.area, unit.c_str()),
      CFormatText("Centroid     %lf  %lf  %lf ", r.centroid[0], r.centroid[1], r.centroid[2]),
      CFormatText("Pr. Moments  %lf  %lf %s^4", r.moments[0], r.moments[1], unit.c_str()),
      CFormatText("Pr. X Axis   %lf  %lf  %lf ", r.axes[0][0], r.axes[0][1], r.axes[0][2]),
      CFormatText("Pr. Y Axis   %lf  %lf  %lf ", r.axes[1][0], r.axes[1][1], r.axes[1][2]),
  };
}

// The record is held by pointer and read again on OK, so it must outlive the dialog.
zolMassProp2DDlgC::zolMassProp2DDlgC(EntData* entity, const PlanarPropertiesRecord* record, const std::string& unit,
                                     std::uint32_t value, std::uint32_t style)
    : zolDialog(kIdDialog, LanguageText(MassPropText::kPlanarCaption).c_str(), DialogRect(0, 0, 499, 150),
                style | DialogOwnerFlag(), nullptr, kMassProp2DDlgSettingsName),
      entity_(entity),
      record_(record),
      unit_(unit) {
  (void)value;
  if (!sysObj) return;
  LoadLayout(kPlaceSavedOrCentred, 0);
  // One line of the dialog: its label, the id of its first field, how many fields follow with
  // consecutive ids, and the id of its unit text, where 0 means no unit is shown.
  struct Row {
    std::int32_t label;
    std::uint32_t text;
    std::int32_t first;
    int count;
    std::int32_t unit;
  };
  const Row rows[6] = {{kPerimeterLabel, MassPropText::kPerimeter, kPerimeter, 1, kPerimeterUnit},
                       {kAreaLabel, MassPropText::kArea, kArea, 1, kAreaUnit},
                       {kCentroidLabel, MassPropText::kPlanarCentroid, kCentroidX, 3, 0},
                       {kMomentLabel, MassPropText::kPlanarMoments, kMoment1, 2, kMomentUnit},
                       {kXAxisLabel, MassPropText::kPlanarXAxis, kAxisX, 3, 0},
                       {kYAxisLabel, MassPropText::kPlanarYAxis, kAxisY, 3, 0}};
  for (int i = 0; i < 6; ++i) {
    const Row& row = rows[i];
    const int top = 6 + 23 * i;
    AddStaticText(this, row.label, DialogRect(6, top + 2, 106, top + 20), LanguageText(row.text).c_str());
    for (int c = 0; c < row.count; ++c) {
      // Columns are 88 apart: the third field spans 284 to 369 and just clears the options box at
      // 376. The unit takes the next free column, so for the two moments it starts at 284.
      const int left = 108 + 88 * c;
      // The text is a placeholder; OnOpen replaces it, and fills the empty unit texts as well.
      new zolEditControl(this, row.first + c, kEditReadOnly, "99.9999", DialogRect(left, top, left + 85, top + 20));
    }
    if (row.unit) {
      const int left = 108 + 88 * row.count;
      AddStaticText(this, row.unit, DialogRect(left, top + 2, left + 60, top + 20), "");
    }
  }
  new zolPushBtnControl(this, kIdOk, 1, LanguageText(MassPropText::kOk).c_str(), DialogRect(390, 6, 490, 28));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(MassPropText::kCancel).c_str(), DialogRect(390, 34, 490, 56));
  AddGroupBox(this, kOptionGroup, DialogRect(376, 64, 496, 144), LanguageText(MassPropText::kPlanarOptions).c_str());
  new zolCheckBtnControl(this, kPoint, 0, LanguageText(MassPropText::kPlanarCentroidPoints).c_str(),
                         DialogRect(382, 80, 494, 98), nullptr);
  new zolCheckBtnControl(this, kReport, 0, LanguageText(MassPropText::kPlanarWriteReport).c_str(),
                         DialogRect(382, 100, 494, 118), nullptr);
  new zolCheckBtnControl(this, kAxisLines, 0, LanguageText(MassPropText::kPlanarAxisLines).c_str(), DialogRect(382, 120, 494, 138),
                         nullptr);
}

zolMassProp2DDlgC::~zolMassProp2DDlgC() {
  if (sysObj) SaveLayout();
}

std::int16_t zolMassProp2DDlgC::Checked(std::int32_t id) {
  auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(id));
  return box && box->IsChecked() ? 1 : 0;
}

void zolMassProp2DDlgC::OnOpen() {
  // With nothing to show, the user gets a message and the dialog ends with 0 before any field is
  // filled.
  if (!record_ || !entity_) {
    MessageBox(kDialogBoxInformation, LanguageText(MassPropText::kNothingPlanar).c_str(),
               LanguageText(MassPropText::kPlanarCaption).c_str());
    EndDialog(0);
    return;
  }
  const PlanarPropertiesRecord& r = *record_;
  SetControlNumber(kPerimeter, r.perimeter, 0);
  SetControlNumber(kArea, r.area, 0);
  for (int i = 0; i < 3; ++i) {
    SetControlNumber(kCentroidX + i, r.centroid[i], 0);
    SetControlNumber(kAxisX + i, r.axes[0][i], 0);
    SetControlNumber(kAxisY + i, r.axes[1][i], 0);
  }
  for (int i = 0; i < 2; ++i) SetControlNumber(kMoment1 + i, r.moments[i], 0);
  // A region that is not flat has no centroid or axes to add.
  if (r.areaOnly)
    for (std::int32_t id : {kPoint, kAxisLines})
      if (zolControl* box = FindControlById(id)) box->SetEnabled(0);
  SetControlText(kPerimeterUnit, unit_.c_str());
  SetControlText(kAreaUnit, (unit_ + "^2").c_str());
  SetControlText(kMomentUnit, (unit_ + "^4").c_str());
}

// Can be called without the check boxes: it takes the choices as arguments and applies the
// areaOnly rule itself. An empty path means no report.
void zolMassProp2DDlgC::Accept(bool point, bool axisLines, const std::string& reportPath) {
  if (!record_) return;
  const PlanarPropertiesRecord& r = *record_;
  if (r.areaOnly) point = axisLines = false;
  // The record is in the document's unit and the new geometry needs inches. In a document in feet
  // a centroid at 2 is placed at 24.
  const Pt3D c{UnitToInches(r.centroid[0], kDocumentUnit), UnitToInches(r.centroid[1], kDocumentUnit),
               UnitToInches(r.centroid[2], kDocumentUnit)};
  std::vector<EntData*> made;
  if (point) made.push_back(PointClass::ConstructAt(c));
  if (axisLines) {
    for (int i = 0; i < 2; ++i) {
      const double* a = r.axes[i];
      // The axes are directions, so they are added without conversion and each line is as long as
      // its vector. From a centroid at (2, 3, 0) inches, an axis of (0, 1, 0) ends at (2, 4, 0).
      LineClass* line = LineClass::ConstructFromTwoPoints(c, Pt3D{c.x + a[0], c.y + a[1], c.z + a[2]});
      if (line) line->SetColor(i == 0 ? 255 : 0, 0, i == 0 ? 0 : 255);
      made.push_back(line);
    }
  }
  bool grouped = false;
  for (EntData* e : made) {
    if (!e) continue;
    // The group is opened at the first entity that was really made, so a failed construction
    // leaves no empty undo step, and one undo removes the point and both lines together.
    if (!grouped && gUndo) grouped = gUndo->BeginGroup(LanguageText(MassPropText::kPlanarUndoGroup).c_str(), 1);
    e->Draw(1);
    if (gEntList) gEntList->Append(e);
    if (gUndoRecorder) gUndoRecorder->RecordCreate(e, 0);
  }
  if (grouped) gUndo->CloseGroup();
  // The entities stay in the drawing whatever happens to the report from here on.
  if (reportPath.empty()) return;
  char name[256] = {};
  if (entity_) entity_->GetName(name, sizeof name);
  bool opened = false, written = false;
  {
    // Binary mode keeps each line end a single '\n' on Windows too. An existing file is replaced.
    std::ofstream out(reportPath, std::ios::binary | std::ios::trunc);
    opened = out.is_open();
    for (const std::string& line : PlanarPropReportLines(name, r, unit_)) out << line << '\n';
    // Output is buffered, so a full disk may not show until the flush; the stream is tested after
    // it for that reason.
    out.flush();
    written = opened && static_cast<bool>(out);
  }
  if (!written) {
    // Removes the partial file. The stream was closed by the end of the block above, since Windows
    // does not delete a file that is still open in this way. If opening failed, nothing is
    // removed, so a file already there and locked is left alone.
    if (opened) std::remove(reportPath.c_str());
    Log::Warning("The planar properties report could not be written: " + reportPath);
    MessageBox(kDialogBoxInformation, LanguageText(MassPropText::kReportFailed).c_str(),
               LanguageText(MassPropText::kPlanarCaption).c_str());
  }
}

void zolMassProp2DDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->reason == DLG_OPENED) {
    OnOpen();
  } else if (event->reason == BTN_CLICKED && controlId == kIdOk) {
    std::string reportPath;
    if (Checked(kReport)) {
      FileSpec spec;
      // Cancelling the file dialog leaves the path empty: the report is skipped, but the chosen
      // entities are still added and the dialog closes with 1.
      if (FileDialog::Save(kMassProp2DDlgLogFileType, spec)) reportPath = spec.GetFullPath();
    }
    Accept(Checked(kPoint) != 0, Checked(kAxisLines) != 0, reportPath);
    EndDialog(1);
  } else if ((event->reason == BTN_CLICKED && controlId == kIdCancel) ||
             (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog)) {
    EndDialog(0);
  }
}

// Passing an empty function brings the real dialog back.
void SetMassProp2DAnswerer(MassProp2DAnswerer answerer) { gMassProp2DDlgAnswerer = std::move(answerer); }

std::int16_t ShowPlanarPropertiesDialog(EntData* entity, const PlanarPropertiesRecord& record,
                                        const std::string& unit) {
  if (gMassProp2DDlgAnswerer) return gMassProp2DDlgAnswerer(entity, record, unit);
  zolMassProp2DDlgC dialog(entity, &record, unit, 0, kDlgModal);
  // A window that could not be created is logged and gives 0, the same value as Cancel.
  if (!dialog.GetSysObj()) {
    Log::Warning("The planar area properties dialog is not available.");
    return 0;
  }
  return dialog.RunLoop();
}
