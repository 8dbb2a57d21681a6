/*
 * Runs an import through the callbacks of FilterImportSteps and turns its result, or that of an
 * export, into one message box and a log line. RunFilterImport calls read first, then gets a
 * document ready, calls place, records an undo group for an insert and refreshes the view and
 * window through the document hooks. RunImportIntoCurrent does only the reading, placing and
 * fitting, on the list as it stands. Once reading has been tried, failures of both go through
 * ReportImportFailure, which ends the reader's log before showing it. The functions share the
 * global entity list, the undo manager and the hooks, and test each hook before calling it.
 */
#include "files/filters/FilterImport.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "base/LanguageText.h"
#include "base/LanguageTextWith.h"
#include "base/LeftOutReports.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/document/DocumentLoad.h"
#include "base/document/FileDocumentHooks.h"
#include "base/msglog.h"
#include "cad_entities/core/EntList.h"
#include "display/view/ModelWindowData.h"
#include "display/view/StoredViews.h"
#include "display/view/ViewData.h"
#include "kernel/ExchangeLog.h"
#include "undo/UndoManager.h"

namespace {

// Ids of language texts, looked up when a report is built. Those used with LanguageTextWith or
// Fill take one value, a file name, a count or a reason.
constexpr std::uint32_t kImportUndoText = 770;
constexpr std::uint32_t kImportFailedText = 6401;
constexpr std::uint32_t kExportFailedText = 6402;
constexpr std::uint32_t kReadInPartText = 6394;
constexpr std::uint32_t kEntitiesLeftOutText = 6399;
constexpr std::uint32_t kFirstReasonText = 9800, kExportHoldsNothingText = 9801;
constexpr std::uint32_t kReadOtherwiseText = 8188;
constexpr std::uint32_t kReadWithCutTextsText = 9905, kTextsCutText = 9906, kCharactersLeftOutText = 9907;
constexpr std::uint32_t kBytesPassedOverText = 9802;
constexpr std::uint32_t kWrittenInPartText = 9842, kWrittenAsPiecesText = 9843, kLayerClippedText = 9844;
constexpr std::uint32_t kHistoryStepsText = 8423, kAsVolumesText = 8424, kVolumeFacesText = 8425,
                        kVolumeEdgesText = 8426;
constexpr std::uint32_t kEndsEarlyText = 9811;
// The program's own caption, which the kernel's failure reports carry too.
constexpr std::uint32_t kProgramCaptionText = 1;

// A new document unless the current one exists and is empty; opened tells
// whether a window was opened for the file.
bool PrepareNewDocument(bool& opened) {
  opened = false;
  const FileDocumentHooks& hooks = FILE_DocumentHooks();
  // A current document without entities is reused and opened stays false, so a later failure does
  // not close a window the user already had.
  if (!gEntList || gEntList->FirstEntity()) {
    // The list is tested again after the hook has run, because the caller goes on to use gEntList
    // without a further test.
    if (!hooks.openNewDocument || !hooks.openNewDocument() || !gEntList) {
      Log::Warning("No new document could be opened for the file.");
      return false;
    }
    opened = true;
  }
  return true;
}

// Replaces the first "%s" of a text.
std::string Fill(std::string text, const std::string& value) {
  const std::size_t at = text.find("%s");
  // A text without the placeholder still shows the value: "Failed" and "a.stp" give "Failed
  // a.stp".
  if (at == std::string::npos) return text + " " + value;
  return text.replace(at, 2, value);
}

// The box breaks lines only at line feeds and is no wider than a line of
// some 70 characters: a longer sentence (a long file name in it) is broken
// between words, and a word longer than a line within it.
std::string BrokenForBox(const std::string& sentence) {
  constexpr std::size_t kLine = 70;
  std::string out, line;
  std::size_t at = 0;
  while (at < sentence.size()) {
    std::size_t end = sentence.find(' ', at);
    if (end == std::string::npos) end = sentence.size();
    std::string word = sentence.substr(at, end - at);
    at = end + 1;
    // Two blanks in a row give an empty word, which skips this loop, so runs of blanks shrink to
    // one.
    while (!word.empty()) {
      // A line of 60 characters and a word of 15 would make 60 + 1 + 15 = 76, so the line is put
      // out first. After this test a line that is not empty has room for the blank and the whole
      // word, so the subtraction below cannot go under zero.
      if (!line.empty() && line.size() + 1 + word.size() > kLine) {
        out += line + "\n";
        line.clear();
      }
      // Only a word longer than a line is cut: one of 150 characters on an empty line goes out as
      // 70, 70 and a rest of 10, which stays in line for the next word to join.
      const std::size_t take = std::min(word.size(), kLine - (line.empty() ? 0 : line.size() + 1));
      line += (line.empty() ? "" : " ") + word.substr(0, take);
      word.erase(0, take);
      if (!word.empty()) {
        out += line + "\n";
        line.clear();
      }
    }
  }
  return out + line;
}

// An import that failed: one box with the reason and the reader's log.
void ReportImportFailure(const FileSpec& file, const std::string& reason, const FilterImportSteps& steps) {
  // The log is ended here and nowhere else on these roads. After a successful import endLog has
  // not been called, so that is left to the caller.
  const std::string log = steps.endLog ? steps.endLog() : std::string();
  ReportFilterFailure(file, reason, true, log, steps.logQuestion);
}

// Falls back to a general sentence both when the reader gives no callback and when its callback
// answers an empty text.
std::string PlaceFailure(const FilterImportSteps& steps) {
  std::string reason = steps.placeFailureReason ? steps.placeFailureReason() : std::string();
  return reason.empty() ? "The file held nothing that could be added to the model." : reason;
}

}  // namespace

// The file's whole name: Undo and Redo say which import they take back.
std::string ImportUndoName(const FileSpec& file) { return LanguageText(kImportUndoText) + " " + file.Name(); }

// Shows exactly one box: the one with the log when logPath is set, else the plain one. An empty
// reason adds no line below the heading.
void ReportFilterFailure(const FileSpec& file, const std::string& reason, bool import, const std::string& logPath,
                         const std::string& logQuestion) {
  const std::string text = Fill(LanguageText(import ? kImportFailedText : kExportFailedText), file.Name()) +
                           (reason.empty() ? std::string() : "\n" + reason);
  Log::Warning(text);
  if (!logPath.empty()) {
    LOGGER_ShowWithLog(text, logPath, logQuestion, LanguageText(kProgramCaptionText));
    return;
  }
  ShowMessageBox(kMessageBoxInformation, text.c_str(), LanguageText(kProgramCaptionText).c_str());
}

// The format name goes into the log line only; the box names just the file.
void ReportEmptyExport(const FileSpec& file, const char* format) {
  const std::string text = LanguageTextWith(kExportHoldsNothingText, file.Name());
  Log::Warning(text + " (" + format + ")");
  ShowMessageBox(kMessageBoxInformation, text.c_str(), LanguageText(kProgramCaptionText).c_str());
}

void ReportPartialExport(const FileSpec& file, const ExportLosses& losses) {
  // Sums the counts over all kinds: two kinds with 3 and 4 give 7, the number shown in the group's
  // title.
  const auto total = [](const std::map<std::string, int>& kinds) {
    int sum = 0;
    for (const auto& [kind, count] : kinds) sum += count;
    return sum;
  };
  const int leftOut = total(losses.leftOut), pieces = total(losses.asPieces), steps = total(losses.historySteps),
            volumes = total(losses.asVolumes);
  // Volumes are left out of this test on purpose: 3 volumes and nothing else return here, while 3
  // volumes and 1 entity left out give a box that lists both groups.
  if (leftOut <= 0 && pieces <= 0 && steps <= 0 && losses.layerClipped <= 0) return;
  std::string text = BrokenForBox(LanguageTextWith(kWrittenInPartText, file.Name()));
  // Writes a title with the total and one indented line for each kind, in the map's order by name.
  // A group without a count leaves no trace in the text.
  const auto group = [&text](std::uint32_t title, int count, const std::map<std::string, int>& kinds) {
    if (count <= 0) return;
    text += "\n" + LanguageTextWith(title, std::to_string(count));
    for (const auto& [kind, n] : kinds) text += "\n    " + kind + ": " + std::to_string(n);
  };
  group(kEntitiesLeftOutText, leftOut, losses.leftOut);
  group(kWrittenAsPiecesText, pieces, losses.asPieces);
  group(kHistoryStepsText, steps, losses.historySteps);
  group(kAsVolumesText, volumes, losses.asVolumes);
  if (volumes > 0)
    text += "\n    " + LanguageText(kVolumeFacesText) + ": " + std::to_string(losses.volumeFaces) + "\n    " +
            LanguageText(kVolumeEdgesText) + ": " + std::to_string(losses.volumeEdges);
  if (losses.layerClipped > 0) text += "\n" + LanguageTextWith(kLayerClippedText, std::to_string(losses.layerClipped));
  Log::Warning(text);
  ShowMessageBox(kMessageBoxInformation, text.c_str(), LanguageText(kProgramCaptionText).c_str());
}

void ReportPartialImport(const FileSpec& file, int leftOut) {
  if (leftOut <= 0) return;
  const std::string text = BrokenForBox(LanguageTextWith(kReadInPartText, file.Name())) + "\n" +
                           LanguageTextWith(kEntitiesLeftOutText, std::to_string(leftOut));
  Log::Warning(text);
  NoteLeftOutReport(text);
  ShowMessageBox(kMessageBoxInformation, text.c_str(), LanguageText(kProgramCaptionText).c_str());
}

void ReportPartialImport(const FileSpec& file, const ImportLosses& losses, const std::string& logPath,
                         const std::string& logQuestion) {
  const int total = losses.Total();
  // A file that came in whole shows no box, whatever its log notes.
  if (total <= 0 && losses.skippedBytes <= 0 && losses.notes.empty() && losses.cutTexts.empty() &&
      losses.endsEarly.empty() && losses.changes.empty())
    return;
  // Chooses the heading by the gravest finding. A single skipped byte makes it a file read in
  // part, even when texts were cut too. Without a loss, cut texts come before mere changes, and
  // the heading for a file read otherwise is reached only when changes is the one thing filled,
  // since the return above has dealt with the case of nothing at all.
  const bool lost = total > 0 || losses.skippedBytes > 0 || !losses.notes.empty() || !losses.endsEarly.empty();
  const std::uint32_t heading = lost                     ? kReadInPartText
                                : losses.cutTexts.empty() ? kReadOtherwiseText
                                                          : kReadWithCutTextsText;
  std::string text = BrokenForBox(LanguageTextWith(heading, file.Name()));
  if (!losses.endsEarly.empty()) text += "\n" + LanguageTextWith(kEndsEarlyText, losses.endsEarly);
  if (total > 0) text += "\n" + LanguageTextWith(kEntitiesLeftOutText, std::to_string(total));
  for (const auto& [kind, count] : losses.byKind) text += "\n    " + kind + ": " + std::to_string(count);
  if (losses.skippedBytes > 0)
    text += "\n" + LanguageTextWith(kBytesPassedOverText, std::to_string(losses.skippedBytes) +
                                                           (losses.skippedWhere.empty() ? "" : " (" + losses.skippedWhere + ")"));
  for (const std::string& note : losses.notes) text += "\n" + note;
  for (const std::string& change : losses.changes) text += "\n" + change;
  // A first reason does not bring up the box by itself, as it is not among the conditions tested
  // at the top; it only explains losses already listed.
  if (!losses.firstReason.empty()) text += "\n" + LanguageTextWith(kFirstReasonText, losses.firstReason);
  if (!losses.cutTexts.empty()) {
    // The title counts texts and not characters: kinds with 2 and 3 cut texts give 5. The
    // characters are shown for each kind on its own line.
    int cut = 0;
    for (const auto& [kind, count] : losses.cutTexts) cut += count.texts;
    text += "\n" + LanguageTextWith(kTextsCutText, std::to_string(cut));
    for (const auto& [kind, count] : losses.cutTexts)
      text += "\n    " + kind + ": " + std::to_string(count.texts) + ", " +
              LanguageTextWith(kCharactersLeftOutText, std::to_string(count.characters));
  }
  Log::Warning(text);
  NoteLeftOutReport(text);
  if (!logPath.empty()) {
    LOGGER_ShowWithLog(text, logPath, logQuestion, LanguageText(kProgramCaptionText));
    return;
  }
  ShowMessageBox(kMessageBoxInformation, text.c_str(), LanguageText(kProgramCaptionText).c_str());
}

// Answers 0 for a log that cannot be opened, which a caller cannot tell from a log without losses.
// The file is read in binary so that its line ends reach the parser unchanged.
int LeftOutByReaderLog(const std::string& logPath) {
  std::ifstream in(logPath, std::ios::binary);
  if (!in) return 0;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return kern::ExchangeLogLeftOut(text);
}

// Opens no document, undo group or load scope and closes no window, because all that belongs to
// the caller on this road.
std::int16_t RunImportIntoCurrent(const FileSpec& file, const FilterImportSteps& steps) {
  std::string reason;
  // The list is tested before read is called, so without a document the reader never starts and
  // the fixed reason is shown instead of its own.
  if (!gEntList || !steps.read || !steps.read(reason)) {
    ReportImportFailure(file, gEntList ? reason : "There is no document to read into.", steps);
    return 0;
  }
  const int placed = steps.place ? steps.place() : 0;
  const FileDocumentHooks& hooks = FILE_DocumentHooks();
  // The view is fitted even when nothing was placed; the failure is reported after that.
  if (steps.fitView && hooks.fitView) hooks.fitView();
  if (placed <= 0) ReportImportFailure(file, PlaceFailure(steps), steps);
  return placed > 0 ? 1 : 0;
}

std::int16_t RunFilterImportTo(const FileSpec& file, ImportTarget target, const FilterImportSteps& steps) {
  return target == ImportTarget::Dispatched ? RunImportIntoCurrent(file, steps)
                                            : RunFilterImport(file, target == ImportTarget::Insert, steps);
}

std::int16_t RunFilterImport(const FileSpec& file, bool insert, const FilterImportSteps& steps) {
  // Tested before reading, so no reader's log exists yet and the failure is reported without one.
  // The undo manager is needed as well as the list, since the group below is opened on it
  // unconditionally.
  if (insert && (!gEntList || !gUndo)) {
    ReportFilterFailure(file, "A file can only be inserted into an open document.", true);
    return 0;
  }
  std::string reason;
  // Reading comes before PrepareNewDocument, so a file that cannot be read never opens a window.
  if (!steps.read || !steps.read(reason)) {
    ReportImportFailure(file, reason, steps);
    return 0;
  }
  const FileDocumentHooks& hooks = FILE_DocumentHooks();
  bool opened = false;
  if (!insert && !PrepareNewDocument(opened)) {
    ReportImportFailure(file, "No new document could be opened.", steps);
    return 0;
  }
  // The document is read into while its entities are placed.
  const DocumentLoadScope loading(!insert);
  // The last entity before placing marks where the new ones begin, so it must be taken before
  // place runs. With A and B in the list and C and D appended, the marker is B and the undo loop
  // records C and D. This relies on place adding at the end only.
  EntData* marker = gEntList->LastEntity();
  // Named views of the file join the end of the document's list of views.
  const std::size_t viewsBefore = CurrentDocumentViews().views.size();
  const int placed = steps.place ? steps.place() : 0;
  // The group is opened only when something was placed, so a failed insert leaves no empty undo
  // step. The entities are already in the list when they are recorded, and the added views go into
  // the same group, so that one Undo takes back both.
  if (placed > 0 && insert) {
    gUndo->BeginGroup((steps.undoName.empty() ? ImportUndoName(file) : steps.undoName).c_str(), 1);
    for (EntListElement* e = gEntList->NextAfter(marker); e; e = e->Next()) gUndo->RecordCreate(e->GetEnt(), 0);
    gUndo->RecordUserViewsAdded(UserViewsFrom(viewsBefore));
    gUndo->CloseGroup();
  }
  if (steps.fitView && hooks.fitView) hooks.fitView();
  if (hooks.activateWindow) hooks.activateWindow();
  if (hooks.refreshInterface) hooks.refreshInterface();
  if (placed <= 0) {
    // The window opened for the file stays empty: it goes again.
    if (opened && hooks.closeCurrentDocument) hooks.closeCurrentDocument();
    ReportImportFailure(file, PlaceFailure(steps), steps);
    return 0;
  }
  // Only the road that fills a new or empty document sets the flag here; an insert leaves it
  // alone.
  if (!insert && hooks.setModified) hooks.setModified(true);
  return 1;
}
