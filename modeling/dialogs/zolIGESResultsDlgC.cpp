/*
 * Lays out a table of static texts in a dialog and fills it with the statistics of an IGES
 * translation. The constructor creates the cells with placeholder texts; the figures arrive when
 * the opening event reaches DoDialog, which calls ShowStatistics. A cell's control id is worked
 * out from its row and column, so creating and filling must use the same arithmetic. ShowInDialog
 * is handed to the import as a hook and returns false when no dialog could be shown.
 */
#include "dialogs/zolIGESResultsDlgC.h"

#include <array>
#include <string>

#include "base/LanguageText.h"
#include "dialogs/DialogConstants.h"
#include "files/filters/IgesImport.h"
#include "plat/window.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolEvent.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr std::uint32_t kImportTitle = 2712, kExportTitle = 2980, kExportNote = 2979, kIGESResultsDlgOkText = 128;
constexpr std::uint32_t kFirstHeading = 2713, kFirstRowText = 2717, kNoteText = 2722, kFirstFootText = 2723;
constexpr const char* kIGESResultsDlgSettingsName = "IGES Import Results";
constexpr std::uint32_t kIGESResultsDlgRightAligned = 0x4;
// Where each row's label, total, converted and percent stand, and the rows' tops.
constexpr int kIGESResultsDlgColumns[4][2] = {{7, 139}, {157, 188}, {219, 251}, {291, 321}};
constexpr int kRowTops[zolIGESResultsDlgC::kRowCount] = {40, 58, 76, 93, 111};
// The pairs of found and converted of each row among the eleven counts.
constexpr int kRowCounts[zolIGESResultsDlgC::kRowCount][2] = {{0, 1}, {3, 4}, {5, 6}, {7, 8}, {9, 10}};

bool IGESResultsDlgHasFrame() { return FrameWindow() && plat::IsWindow(FrameWindow()); }

// Without the frame window (a batch run) the import tells the results in a
// box instead.
bool ShowInDialog(const IgesStatistics& statistics) {
  if (!IGESResultsDlgHasFrame()) return false;
  // The dialog keeps a reference to the statistics, so they must outlive it; here it ends with
  // this call.
  zolIGESResultsDlgC dialog(statistics, 0, kDlgModal);
  if (!dialog.GetSysObj()) return false;
  dialog.RunLoop();
  return true;
}

}  // namespace

int IgesConvertedPercent(int total, int converted) {
  // Without this an empty row would divide zero by zero and cast the result to int.
  if (total == 0) return 0;
  // The division is done in double, since int division would give 0 for a partial conversion. For
  // 2 of 3 it yields 66.67, returned as 66.
  return static_cast<int>(static_cast<double>(converted) / total * 100.0);
}

zolIGESResultsDlgC::zolIGESResultsDlgC(const IgesStatistics& statistics, std::uint32_t value, std::uint32_t style)
    : zolDialog(kIdDialog, LanguageText(kImportTitle).c_str(), DialogRect(151, 115, 505, 326),
                style | DialogOwnerFlag(), nullptr, kIGESResultsDlgSettingsName),
      statistics_(statistics) {
  (void)value;
  // No system window means nothing to put controls on; ShowInDialog finds this out through
  // GetSysObj.
  if (!sysObj) return;
  // Counterpart of the SaveLayout call in the destructor.
  LoadLayout(kSavedOrCentred, 0);
  const int headings[4][2] = {{47, 103}, {157, 195}, {207, 264}, {272, 350}};
  for (int i = 0; i < 4; ++i)
    AddStaticText(this, kIdDontCare, DialogRect(headings[i][0], 11, headings[i][1], 24),
                  LanguageText(kFirstHeading + static_cast<std::uint32_t>(i)).c_str());
  AddGroupBox(this, kIdDontCare, DialogRect(7, 29, 344, 31), "");  // a line
  for (int row = 0; row < kRowCount; ++row) {
    const int top = kRowTops[row], bottom = top + 13;
    // Ids run in fours: row 0 takes 101 to 104 and row 4 takes 117 to 120, which is why the note
    // can start at 121.
    const std::int32_t first = kFirstRow + 4 * row;
    AddStaticText(this, first, DialogRect(kIGESResultsDlgColumns[0][0], top, kIGESResultsDlgColumns[0][1], bottom),
                  LanguageText(kFirstRowText + static_cast<std::uint32_t>(row)).c_str());
    const char* placeholders[] = {"10000", "10000", "100%"};
    for (int column = 1; column < 4; ++column)
      AddStaticText(this, first + column,
                    DialogRect(kIGESResultsDlgColumns[column][0], top, kIGESResultsDlgColumns[column][1], bottom),
                    placeholders[column - 1], kIGESResultsDlgRightAligned);
  }
  AddGroupBox(this, kIdDontCare, DialogRect(7, 132, 344, 134), "");
  // The note reaches the OK button, so that the whole sentence shows.
  AddStaticText(this, kNote, DialogRect(7, 140, 264, 168), LanguageText(kNoteText).c_str());
  new zolPushBtnControl(this, kIdOk, kDefaultButton, LanguageText(kIGESResultsDlgOkText).c_str(),
                        DialogRect(269, 142, 344, 165));
  // Two lines of two texts each; their ids, 122 to 125, follow the note's.
  const int foot[4][4] = {{7, 173, 54, 186}, {57, 173, 400, 186}, {7, 189, 54, 203}, {57, 189, 400, 203}};
  for (int i = 0; i < 4; ++i)
    AddStaticText(this, kNote + 1 + i, DialogRect(foot[i][0], foot[i][1], foot[i][2], foot[i][3]),
                  LanguageText(kFirstFootText + static_cast<std::uint32_t>(i)).c_str());
}

zolIGESResultsDlgC::~zolIGESResultsDlgC() { SaveLayout(); }

void zolIGESResultsDlgC::ShowStatistics() {
  const std::array<int, 11> counts = IgesConversionStatistics(statistics_);
  for (int row = 0; row < kRowCount; ++row) {
    const std::int32_t first = kFirstRow + 4 * row;
    // The pairs skip one count: row 0 reads counts 0 and 1, row 1 reads 3 and 4, and count 2 has
    // no place in the table.
    const int total = counts[static_cast<std::size_t>(kRowCounts[row][0])];
    const int converted = counts[static_cast<std::size_t>(kRowCounts[row][1])];
    SetControlText(first + 1, std::to_string(total).c_str());
    SetControlText(first + 2, std::to_string(converted).c_str());
    SetControlText(first + 3, (std::to_string(IgesConvertedPercent(total, converted)) + "%").c_str());
    // A row with nothing found is disabled from its label to its percent; the others are enabled.
    for (int column = 0; column < 4; ++column) EnableControl(first + column, total != 0 ? 1 : 0);
  }
  // The constructor used the import wording, so only an export has to replace the note and the
  // title.
  if (statistics_.readFlag == 0) {
    SetControlText(kNote, LanguageText(kExportNote).c_str());
    SetTitle(LanguageText(kExportTitle).c_str());
  }
}

// Handles the opening, the OK button and the close request. Everything else leaves before the
// event is marked as handled.
void zolIGESResultsDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->reason == DLG_OPENED && controlId == kIdDialog) {
    ShowStatistics();
  } else if ((event->reason == BTN_CLICKED && controlId == kIdOk) ||
             (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog)) {
    EndDialog(0);
  } else {
    return;
  }
  event->handled = 1;
}

void InstallIgesResultsDialog() { SetIgesResultsShower(ShowInDialog); }
