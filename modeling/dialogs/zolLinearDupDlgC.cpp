#include "dialogs/zolLinearDupDlgC.h"

#include <cmath>
#include <limits>

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/CPClass.h"
#include "dialogs/AngularDupDlg.h"
#include "dialogs/DialogConstants.h"
#include "math/DuplicateGeometry.h"
#include "math/LengthUnitPoints.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolInputSets.h"

namespace {

constexpr std::uint32_t kLinearDupDlgTitleText = 2740, kLinearDupDlgOkText = 128, kLinearDupDlgYText = 2163,
                        kLinearDupDlgZText = 2547, kLeavesPlaneText = 2996, kLeavesPlaneTitle = 2388;
constexpr std::uint32_t kDefaultCols = 5, kDefaultRows = 3;
constexpr std::uint32_t kLinearDupDlgRightAligned = 0x4;
constexpr std::uint32_t kLinearDupDlgTabGroup = kCtlTabStop | kCtlGroup;
constexpr std::uint32_t kLinearDupDlgOkFlags = kCtlGroup | 0x1;
constexpr double kPlaneTolerance = 1e-14;

bool Finite(const Pt3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// A kept count, when it can be one: 0, a count beyond the limit or an
// unreadable one gives the default.
std::uint32_t KeptCount(const IniFile& file, const char* key, std::uint32_t fallback) {
  return static_cast<std::uint32_t>(dupdlg::KeptCount(file, zolLinearDupDlgC::kSection, key, fallback, 1));
}

// A kept vector, when its three parts read as finite numbers.
void KeptVector(const IniFile& file, const char* key, Pt3D* vector) {
  Pt3D p;
  if (file.GetDFLOAT3(zolLinearDupDlgC::kSection, key, &p.x, &p.y, &p.z) && Finite(p)) *vector = p;
}

Pt3D Normalised(Pt3D v) {
  v.Normalize();
  return v;
}

}  // namespace

bool LinearOffsetInPlane(const Pt3D& offset, const Pt3D& xAxis, const Pt3D& yAxis, const Pt3D& normal) {
  const Pt3D v = Normalised(offset);
  const Pt3D c1 = Normalised(Pt3DCross(xAxis, v)), c2 = Normalised(Pt3DCross(yAxis, v));
  auto isZero = [](const Pt3D& p) { return p.x == 0 && p.y == 0 && p.z == 0; };
  if (!isZero(c1)) return 1 - std::fabs(Pt3DDot(c1, normal)) <= kPlaneTolerance;
  if (!isZero(c2)) return 1 - std::fabs(Pt3DDot(c2, normal)) <= kPlaneTolerance;
  return true;
}

zolLinearDupDlgC::zolLinearDupDlgC(std::uint32_t numCols, Pt3D deltaCol, std::uint32_t numRows, Pt3D deltaRow,
                                   std::int16_t assocDups, std::uint32_t value, std::uint32_t style)
    : zolDialog(kIdDialog, LanguageText(kLinearDupDlgTitleText).c_str(), DialogRect(0, 0, 284, 265),
                style | DialogOwnerFlag(), nullptr, kSection),
      NumCols(numCols),
      NumRows(numRows),
      DeltaCol(deltaCol),
      DeltaRow(deltaRow),
      AssocDups(assocDups) {
  (void)value;
  if (!sysObj) return;
  LoadLayout(kPlaceSavedOrCentred, 0);
  auto text = [](std::uint32_t id) { return LanguageText(id); };
  AddGroupBox(this, kColGroup, DialogRect(5, 1, 278, 131), text(2741).c_str());
  AddStaticText(this, kNumColsLabel, DialogRect(11, 29, 101, 42), text(2742).c_str(), kLinearDupDlgRightAligned);
  new zolEditControl(this, kNumCols, kCtlTabStop, "", DialogRect(109, 24, 154, 46));
  AddStaticText(this, kColXLabel, DialogRect(37, 56, 101, 69), text(2743).c_str(), kLinearDupDlgRightAligned);
  new zolFloatControl(this, kColX, kCtlTabStop, 0.0, DialogRect(109, 53, 173, 76));
  AddStaticText(this, kColYLabel, DialogRect(37, 81, 101, 93), text(kLinearDupDlgYText).c_str(),
                kLinearDupDlgRightAligned);
  new zolFloatControl(this, kColY, kCtlTabStop, 0.0, DialogRect(109, 77, 173, 100));
  AddStaticText(this, kColZLabel, DialogRect(37, 105, 101, 118), text(kLinearDupDlgZText).c_str(),
                kLinearDupDlgRightAligned);
  new zolFloatControl(this, kColZ, kCtlTabStop, 0.0, DialogRect(109, 102, 173, 124));
  new zolRadioBtnControl(this, kColTotal, kCtlGroup, text(2744).c_str(), DialogRect(181, 50, 269, 66));
  new zolRadioBtnControl(this, kColPerCopy, 0, text(2745).c_str(), DialogRect(181, 66, 269, 82));
  AddGroupBox(this, kRowGroup, DialogRect(5, 136, 278, 209), text(2746).c_str());
  AddStaticText(this, kNumRowsLabel, DialogRect(11, 153, 101, 166), text(2747).c_str(), kLinearDupDlgRightAligned);
  new zolEditControl(this, kNumRows, kCtlTabStop, "", DialogRect(109, 149, 154, 171));
  AddStaticText(this, kRowSpaceLabel, DialogRect(37, 181, 101, 194), text(2748).c_str(), kLinearDupDlgRightAligned);
  new zolFloatControl(this, kRowSpace, kCtlTabStop, 0.0, DialogRect(109, 178, 173, 200));
  new zolRadioBtnControl(this, kRowTotal, kCtlGroup, text(2749).c_str(), DialogRect(181, 173, 269, 189));
  new zolRadioBtnControl(this, kRowPerCopy, 0, text(2750).c_str(), DialogRect(181, 189, 269, 205));
  new zolCheckBtnControl(this, kAssoc, kLinearDupDlgTabGroup, text(2751).c_str(), DialogRect(80, 213, 213, 230),
                         nullptr);
  new zolPushBtnControl(this, kIdOk, kLinearDupDlgOkFlags, text(kLinearDupDlgOkText).c_str(),
                        DialogRect(55, 236, 130, 259));
  new zolPushBtnControl(this, kIdCancel, 0, text(kCancelText).c_str(), DialogRect(154, 236, 228, 259));
  // The row direction travels in fields nobody sees: the entry set fills
  // them from picked points and OK reads them.
  new zolFloatControl(this, kRowDirX, kCtlTabStop, 0.0, DialogRect(109, 34, 154, 56));
  new zolFloatControl(this, kRowDirY, kCtlTabStop, 0.0, DialogRect(109, 56, 154, 79));
  new zolFloatControl(this, kRowDirZ, kCtlTabStop, 0.0, DialogRect(109, 81, 154, 103));
  for (const std::int32_t id : {kRowDirX, kRowDirY, kRowDirZ}) HideControl(id);
  colSet_ = std::make_unique<zolInputSetLength>(this, 1, 0, 0, 0, kColXLabel, kColX, kColYLabel, kColY, kColZLabel,
                                                kColZ);
  rowSet_ = std::make_unique<zolInputSetLength>(this, 1, 0, kRowSpaceLabel, kRowSpace, 0, kRowDirX, 0, kRowDirY, 0,
                                                kRowDirZ);
  AddInputSet(colSet_.get(), 0);
  AddInputSet(rowSet_.get(), 0);
}

zolLinearDupDlgC::~zolLinearDupDlgC() {
  if (!sysObj) return;
  SaveLayout();
  SetActiveInputSet(nullptr);
}

void zolLinearDupDlgC::EnableAssoc(std::int16_t on) {
  assocEnabled_ = on != 0;
  EnableControl(kAssoc, on);
}

void zolLinearDupDlgC::LoadSettings(const IniFile& file, bool* colTotal, bool* rowTotal, bool* rowNegative) {
  *colTotal = file.GetBool(kSection, "ColOffsetAsTotal", true);
  NumCols = KeptCount(file, "NumCols", kDefaultCols);
  KeptVector(file, "DeltaCol", &DeltaCol);
  *rowTotal = file.GetBool(kSection, "RowSpaceAsTotal", true);
  *rowNegative = file.GetBool(kSection, "RowSpaceIsNeg", false);
  NumRows = KeptCount(file, "NumRows", kDefaultRows);
  KeptVector(file, "DeltaRow", &DeltaRow);
}

void zolLinearDupDlgC::OnOpen() {
  bool colTotal = true, rowTotal = true, rowNegative = false;
  LoadSettings(IniFile(DialogSettingsFilePath(), false), &colTotal, &rowTotal, &rowNegative);
  SetControlUnsigned(kNumCols, NumCols);
  Pt3D col = DeltaCol;
  // A single column has no total to show: the per-copy offset stands.
  if (colTotal && NumCols > 1) col = (static_cast<double>(NumCols) - 1) * col;
  InchesToUnitPt(&col, col, kDocumentUnit);
  SetField(kColX, col.x);
  SetField(kColY, col.y);
  SetField(kColZ, col.z);
  CheckRadio(colTotal ? kColTotal : kColPerCopy);
  SetControlUnsigned(kNumRows, NumRows);
  Pt3D row = DeltaRow;
  if (rowTotal && NumRows > 1) row = (static_cast<double>(NumRows) - 1) * row;
  InchesToUnitPt(&row, row, kDocumentUnit);
  const double spacing = row.Length();
  SetField(kRowSpace, rowNegative ? -spacing : spacing);
  if (rowNegative) row.Negate();
  SetField(kRowDirX, row.x);
  SetField(kRowDirY, row.y);
  SetField(kRowDirZ, row.z);
  CheckRadio(rowTotal ? kRowTotal : kRowPerCopy);
  const bool links = dupdlg::FirstSelectedTakesLinks();
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kAssoc))) {
    box->SetChecked(links && AssocDups ? 1 : 0);
    box->SetShown(links ? 1 : 0);
  }
  if (!links) AssocDups = 0;
  UpdateOk();
}

void zolLinearDupDlgC::SetField(std::int32_t id, double value) {
  if (auto* field = dynamic_cast<zolFloatControl*>(FindControlById(id))) field->SetInitialValue(value);
}

void zolLinearDupDlgC::CheckRadio(std::int32_t id) {
  const bool columns = id == kColTotal || id == kColPerCopy;
  const std::int32_t total = columns ? kColTotal : kRowTotal, perCopy = columns ? kColPerCopy : kRowPerCopy;
  if (zolControl* c = FindControlById(total)) c->SetRadioCheck(id == total ? 1 : 0);
  if (zolControl* c = FindControlById(perCopy)) c->SetRadioCheck(id == perCopy ? 1 : 0);
}

bool zolLinearDupDlgC::RadioChecked(std::int32_t id) const {
  const zolControl* c = FindControlById(id);
  return c && c->GetRadioCheck() != 0;
}

bool zolLinearDupDlgC::ReadCount(std::int32_t id, std::uint32_t* count) {
  zolControl* field = FindControlById(id);
  std::uint32_t value = 0;
  // A negative count is refused, not turned round.
  if (!field || !field->GetULong(&value, 0, nullptr)) return false;
  *count = value;
  return true;
}

bool zolLinearDupDlgC::FieldsEvaluate() {
  for (const std::int32_t id : {kColX, kColY, kColZ, kRowSpace}) {
    double value = 0;
    if (!ParseControlValue(id, &value) || !std::isfinite(value)) return false;
  }
  return true;
}

bool zolLinearDupDlgC::IsValid() {
  std::uint32_t cols = 0, rows = 0;
  if (!ReadCount(kNumCols, &cols) || !ReadCount(kNumRows, &rows)) return false;
  if (cols < 1 || rows < 1 || (cols < 2 && rows < 2)) return false;
  // The whole grid must be one the duplicate tool may make.
  if (static_cast<std::int64_t>(cols) * rows - 1 > kMaxDuplicateCopies) return false;
  return FieldsEvaluate();
}

void zolLinearDupDlgC::EnableGroup(std::int32_t countId, bool on) {
  const std::int16_t e = on ? 1 : 0;
  if (countId == kNumCols) {
    for (const std::int32_t id : {kColXLabel, kColYLabel, kColZLabel, kColX, kColY, kColZ, kColTotal, kColPerCopy})
      EnableControl(id, e);
  } else {
    for (const std::int32_t id : {kRowSpaceLabel, kRowSpace, kRowTotal, kRowPerCopy}) EnableControl(id, e);
  }
}

double zolLinearDupDlgC::FieldValue(std::int32_t id) {
  double value = 0;
  if (!ParseControlValue(id, &value) || !std::isfinite(value)) return 0;
  return value;
}

bool zolLinearDupDlgC::OnOK() {
  const bool colTotal = RadioChecked(kColTotal), rowTotal = RadioChecked(kRowTotal);
  std::uint32_t cols = NumCols, rows = NumRows;
  ReadCount(kNumCols, &cols);
  ReadCount(kNumRows, &rows);
  Pt3D col{FieldValue(kColX), FieldValue(kColY), FieldValue(kColZ)};
  UnitToInchesPt(&col, col, kDocumentUnit);
  // A zero total stays zero: it is no direction to turn into (0, 0, 1).
  if (colTotal && cols > 1) col = (1.0 / (static_cast<double>(cols) - 1)) * col;
  Pt3D row{FieldValue(kRowDirX), FieldValue(kRowDirY), FieldValue(kRowDirZ)};
  UnitToInchesPt(&row, row, kDocumentUnit);
  const double s = UnitToInches(FieldValue(kRowSpace), kDocumentUnit);
  const double perCopy = rowTotal && rows > 1 ? s / (static_cast<double>(rows) - 1) : s;
  row = row.WithLength(perCopy);
  const Pt3D x = gWorkPlane ? gWorkPlane->GetXAxis() : Pt3D{1, 0, 0};
  const Pt3D y = gWorkPlane ? gWorkPlane->GetYAxis() : Pt3D{0, 1, 0};
  const Pt3D n = gWorkPlane ? gWorkPlane->GetNormal() : Pt3D{0, 0, 1};
  NumCols = cols;
  NumRows = rows;
  DeltaCol = col;
  DeltaRow = row;
  if (!LinearOffsetInPlane(col, x, y, n)) {
    ShowMessageBox(kMessageBoxInformation, LanguageText(kLeavesPlaneText).c_str(),
                   LanguageText(kLeavesPlaneTitle).c_str());
    return false;
  }
  IniFile file(DialogSettingsFilePath());
  file.SetUINT32(kSection, "NumCols", NumCols);
  file.SetDFLOAT3(kSection, "DeltaCol", DeltaCol.x, DeltaCol.y, DeltaCol.z);
  file.SetBool(kSection, "ColOffsetAsTotal", colTotal);
  file.SetUINT32(kSection, "NumRows", NumRows);
  file.SetDFLOAT3(kSection, "DeltaRow", DeltaRow.x, DeltaRow.y, DeltaRow.z);
  file.SetBool(kSection, "RowSpaceAsTotal", rowTotal);
  file.SetBool(kSection, "RowSpaceIsNeg", s < 0);
  return true;
}

void zolLinearDupDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  switch (event->reason) {
    case DLG_OPENED:
      if (controlId == kIdDialog) {
        OnOpen();
        event->handled = 1;
      }
      return;
    case EDIT_TEXTCHANGE:
      if (controlId == kNumCols || controlId == kNumRows) {
        zolControl* field = FindControlById(controlId);
        if (!field || field->IsSettingText()) return;
        std::uint32_t count = 0;
        const bool read = ReadCount(controlId, &count);
        if (read) (controlId == kNumCols ? NumCols : NumRows) = count;
        EnableGroup(controlId, read && count > 1);
        UpdateOk();
      } else if (controlId == kColX || controlId == kColY || controlId == kColZ || controlId == kRowSpace) {
        UpdateOk();
      }
      return;
    case RADIO_CLICKED:
      if (controlId == kColTotal || controlId == kColPerCopy || controlId == kRowTotal || controlId == kRowPerCopy) {
        CheckRadio(controlId);
        SetActiveInputSet(controlId == kColTotal || controlId == kColPerCopy ? colSet_.get() : rowSet_.get());
      }
      return;
    case CHK_CLICKED:
      if (controlId == kAssoc)
        if (const auto* box = dynamic_cast<const zolCheckBtnControl*>(FindControlById(kAssoc))) AssocDups = box->IsChecked() == 1 ? 1 : 0;
      return;
    case BTN_CLICKED:
      if (controlId == kIdOk) {
        event->handled = 1;
        if (IsValid() && OnOK()) EndDialog(1);
      } else if (controlId == kIdCancel) {
        event->handled = 1;
        EndDialog(0);
      }
      return;
    default: return;
  }
}
