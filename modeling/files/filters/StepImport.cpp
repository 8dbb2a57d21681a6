/*
 * Reads a STEP file into kernel bodies and makes entities of them in two steps that
 * RunFilterImportTo is given. The read step has the reader process fill items; the place step
 * walks them, repairs bodies if asked and converts each through the IGES item code. Both lambdas
 * work on locals of ImportStep by reference, so they must not outlive that call. RepairAcisBody
 * can also be used by itself.
 */
#include "files/filters/StepImport.h"

#include <vector>

#include "acis/AcisCheck.h"
#include "acis/AcisHealing.h"
#include "acis/ReaderProcess.h"
#include "base/DataFolders.h"
#include "base/LanguageText.h"
#include "base/LanguageTextWith.h"
#include "base/ProgressReport.h"
#include "base/document/FileCommands.h"
#include "files/filters/FilterImport.h"
#include "files/filters/IgesConversion.h"
#include "files/filters/IgesImport.h"
#include "files/filters/StepExport.h"
#include "files/filters/zolSTEPFilterC.h"
#include "kernel/Iges.h"

namespace {

constexpr std::uint32_t kStepImportReadingText = 3997;
constexpr std::uint32_t kStepImportConvertingText = 822;
constexpr std::uint32_t kRepairingText = 4009;
constexpr std::uint32_t kSecondsGoneText = 9804;

// One healing attempt on a copy of the body; the healed body when it came
// out closed and sound.
kern::BodyPtr HealedCopy(const kern::Body& body, short sheetFromFaces) {
  // Healing gets a copy, so a failed attempt leaves the body as it was for the next attempt or for
  // the caller.
  kern::BodyPtr copy;
  if (!kern::Copy(body, copy).ok()) return nullptr;
  std::vector<kern::BodyPtr> input;
  input.push_back(std::move(copy));
  std::vector<kern::BodyPtr> output;
  const HealOptions options{0, 0, 0.2, 0.0, 1, sheetFromFaces, 1};
  // Results not used go with the lists.
  if (HealAcisBody(input, output, options) != kHealedClosed || output.empty()) return nullptr;
  return std::move(output.front());
}

}  // namespace

// A null body comes back null; any other input gives a body, so the caller need not test the
// result.
kern::BodyPtr RepairAcisBody(kern::BodyPtr body) {
  if (!body) return body;
  ReportProgress(kProgressDialog, LanguageText(kRepairingText).c_str(), 5, 5, 5);
  if (CheckAcisEntitySimple(body.get()) == 1) return body;
  for (const short sheetFromFaces : {short{0}, short{1}})
    if (kern::BodyPtr healed = HealedCopy(*body, sheetFromFaces)) return healed;
  return body;
}

std::int16_t ImportStep(FileSpec file, zolSTEPFilterC* filter, ImportTarget target) {
  SetIgesImportLayerName("");
  const std::string path = FILE_PathInFolderOf(file, file.Name());
  const bool repair = filter && filter->AutoRepair != 0;
  ProgressScope progress(kProgressDialog);
  kern::ExchangeReadSettings settings;
  // The reader is told not to repair; that is done per body in the place step.
  settings.repair = false;
  settings.logPath = FILE_GetTempFilePath(kStepReadLogName);
  // The reader tells no share of its parsing: the seconds it has taken, of
  // those it may take, move the bar, once a second; they stand on the box's
  // second line.
  const std::string reading = LanguageText(kStepImportReadingText);
  int shownSecond = -1;
  settings.waiting = [&](double gone, double limit) {
    // With a limit of 60, a call at 3.2 seconds shows "3 / 60" and one at 3.9 is dropped. Starting
    // from -1 lets second 0 show too.
    if (static_cast<int>(gone) == shownSecond) return;
    shownSecond = static_cast<int>(gone);
    const std::string seconds = std::to_string(shownSecond) + " / " + std::to_string(static_cast<int>(limit));
    // A limit of zero leaves the bar at 0 instead of dividing by it.
    ReportProgressLines(reading.c_str(), limit > 0 ? gone / limit : 0.0,
                        LanguageTextWith(kSecondsGoneText, seconds).c_str(), -1);
  };
  std::vector<kern::BodyPtr> items;
  int leftOut = 0;
  FilterImportSteps steps;
  steps.read = [&](std::string& reason) {
    const kern::Outcome read = ReadInReaderProcess(kern::ExchangeFormat::Step, path, settings, items);
    // The reading box goes before the conversion's opens.
    EndProgress(kProgressDialog);
    if (!read.ok()) reason = read.text.empty() ? kern::ErrorText(read.error) : read.text;
    // The log is consulted only after a good read; otherwise the count stays 0.
    if (read.ok()) leftOut = LeftOutByReaderLog(settings.logPath);
    return read.ok();
  };
  steps.place = [&]() {
    const std::size_t n = items.size();
    // The total is at least 5 and the step at least 1: 3 items give 5 and 1, 25 items give 25 and
    // 2. Below 10 items n / 10 would be 0.
    const std::int32_t total = n > 4 ? static_cast<std::int32_t>(n) : 5;
    const std::int32_t step = n >= 10 ? static_cast<std::int32_t>(n / 10) : 1;
    int made = 0;
    for (std::size_t i = 0; i < n; ++i) {
      progress.Report(LanguageText(kStepImportConvertingText).c_str(), total, step, static_cast<std::int32_t>(i + 1));
      kern::BodyPtr& item = items[i];
      if (!item) continue;
      // Only items of kind Body are repaired; others are converted as read.
      if (repair && kern::IgesItemKindOf(*item) == kern::IgesItemKind::Body) item = RepairAcisBody(std::move(item));
      made += ConvertIgesItem(item, nullptr, nullptr);
    }
    return made;
  };
  const std::int16_t result = RunFilterImportTo(file, target, steps);
  // Items left out are reported only when the import succeeded, as a failed one has its own
  // report.
  if (result) ReportPartialImport(file, leftOut);
  return result;
}
