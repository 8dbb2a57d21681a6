#include "files/Part2dReader.h"

#include <cstdio>
#include <functional>
#include <new>

#include "base/LanguageText.h"
#include "base/LanguageTextWith.h"
#include "base/MessageBoxDlg.h"
#include "base/ProgressReport.h"
#include "base/zolList.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "acis/AcisOperation.h"
#include "files/DwgReader.h"
#include "files/DxfReader.h"
#include "files/ExchangeReaders.h"
#include "files/Part2dConvert.h"
#include "files/dxf/OdDbDatabase.h"

namespace Part2d {

namespace {

enum Texts : std::uint32_t {
  kLayersText = 722,
  kLinetypesText = 723,
  kTextStylesText = 724,
  kBlocksText = 730,
  kEntitiesText = 731,
  kClassesText = 732,
  kStartText = 747,
  kDwgLoadText = 748,
  kErrorTitleText = 757,
  kRetryText = 5325,
  kEndsEarlyText = 9811,
  kReadingText = 3195,
  kStatisticsTitleText = 746,
};
constexpr int kSteps = 13;
constexpr const char* kBanner = "DXF part reader";

ImportStatistics gLast;

// The two-line progress dialog of one read: it goes on every road out.
class ReadProgress {
 public:
  ReadProgress() : message_(LanguageText(kReadingText)) { Step(1, kStartText); }
  ~ReadProgress() { Close(); }
  ReadProgress(const ReadProgress&) = delete;
  ReadProgress& operator=(const ReadProgress&) = delete;
  void Step(int k, std::uint32_t text) {
    step_ = static_cast<double>(k) / kSteps;
    sub_ = LanguageText(text);
    Show(0.0);
  }
  void Show(double fraction) {
    if (open_) ReportProgressLines(message_.c_str(), step_, sub_.c_str(), fraction);
  }
  void Close() {
    if (open_) EndProgress(kProgressDialog);
    open_ = false;
  }

 private:
  std::string message_;
  std::string sub_;
  double step_ = 0.0;
  bool open_ = true;
};

void ShowError(const std::string& text) {
  ShowMessageBox(kMessageBoxInformation, text.c_str(), LanguageText(kErrorTitleText).c_str());
}

// Steps 6 to 11 read tables the program has no use for: the progress still
// walks them, as the user expects every step to show.
void SkipTables(const OdDbDatabase& database, ReadProgress& progress) {
  static const char* const kTables[] = {"STYLE", "DIMSTYLE", "VPORT", "VIEW", "UCS", "APPID"};
  for (int t = 0; t < 6; ++t) {
    progress.Step(6 + t, kTextStylesText + static_cast<std::uint32_t>(t));
    const auto found = database.otherTables().find(kTables[t]);
    const std::size_t n = found == database.otherTables().end() ? 0 : found->second.size();
    for (std::size_t i = 0; i < n; ++i) {
      ReportProgress(kProgressBusyCursor, nullptr, 0, 0, 0);
      progress.Show(static_cast<double>(i + 1) / static_cast<double>(n));
    }
  }
}

bool ReadDrawingSequence(Part2dReadState& state, ReadProgress& progress) {
  state.statistics = {};
  progress.Step(3, kClassesText);
  if (state.options.CreateLayers) {
    progress.Step(4, kLayersText);
    ImportLayerTable(state, [&](double f) { progress.Show(f); });
  }
  progress.Step(5, kLinetypesText);
  ImportLinetypeTable(state, [&](double f) { progress.Show(f); });
  SkipTables(*state.database, progress);
  progress.Step(12, kBlocksText);
  ImportBlocks(state, [&](double f) { progress.Show(f); });
  progress.Step(13, kEntitiesText);
  ImportEntities(state, [&](double f) { progress.Show(f); });
  return true;
}

}  // namespace

std::int16_t UnitCodeOfIndex(std::int16_t index) {
  static constexpr std::int16_t kCodes[5] = {1, 2, 4, 5, 6};
  return index >= 0 && index < 5 ? kCodes[index] : 1;
}

const ImportStatistics& LastStatistics() { return gLast; }

std::string ImportStatisticsText(const ImportStatistics& statistics) {
  // The last row counts the entities left out for their values or their
  // kind; the layers' own "Lost Layers" text is no name for them.
  static constexpr std::uint32_t kLabels[kStatisticsRows] = {733, 734, 736, 737, 738, 739,
                                                             740, 741, 742, 743, 744, 735};
  std::string text;
  for (int row = 0; row < kStatisticsRows; ++row) {
    const int count = statistics.counts[static_cast<std::size_t>(row)];
    if (count <= 0) continue;
    if (row > 0) text += '\n';
    char number[16];
    std::snprintf(number, sizeof number, "%4d", count);
    text += LanguageText(kLabels[row]) + ":\t" + (row == kDimensions || row == kTolerances || row >= kCustomObjects ? "" : "\t") + number;
  }
  return text;
}

namespace {

// Steps 3 to 13 on a read drawing, and the tidying after them.
// notCarried: what the DWG reader could not carry into the drawing, counted
// with the other objects.
std::int16_t ReadDrawing(Part2dReadState& state, ReadProgress& progress, int notCarried = 0) {
  if (!gEntList || EntApi::NewList(&state.importList) != EntApi::kDone) return 0;
  std::vector<std::int16_t> emptyBefore;
  const bool prune = state.options.CreateLayers && !state.options.KeepEmptyLayers;
  if (prune) PruneNewEmptyLayers(1, emptyBefore);
  std::int16_t result = 0;
  try {
    result = ReadDrawingSequence(state, progress) ? 1 : 0;
    state.statistics.counts[kOtherObjects] += notCarried;
  } catch (const std::exception& e) {
    // The read is abandoned: nothing of it reaches the model.
    progress.Close();
    EntApi::DeleteList(state.importList);
    state.importList = nullptr;
    if (ShowMessageBox(kMessageBoxQuestion, (LanguageText(kRetryText) + "\n" + e.what()).c_str(), kBanner))
      ShowError(e.what());
    if (prune) PruneNewEmptyLayers(0, emptyBefore);
    gLast = state.statistics;
    return 0;
  }
  progress.Close();
  FlushPendingMesh(state);
  PurgeEmptySymbols(state);
  EntApi::AddToModel(&state.importList, 1, 0);
  EntApi::DeleteList(state.importList);
  state.importList = nullptr;
  if (prune) PruneNewEmptyLayers(0, emptyBefore);
  gLast = state.statistics;
  std::string report = ImportStatisticsText(state.statistics);
  // A drawing cut short brought what came before the cut.
  if (state.database && !state.database->endsEarly().empty())
    report += (report.empty() ? "" : "\n") + LanguageTextWith(kEndsEarlyText, state.database->endsEarly());
  if (!report.empty())
    ShowMessageBox(kMessageBoxInformation, report.c_str(), LanguageText(kStatisticsTitleText).c_str());
  return result;
}

std::int16_t Read(const ReadOptions* options, const std::function<std::unique_ptr<OdDbDatabase>()>& load,
                  const std::string& dwgPath = {}) {
  Part2dReadState state;
  if (options) state.options = *options;
  state.unitCode = UnitCodeOfIndex(state.options.Units);
  gLast = {};
  ReadProgress progress;
  if (!dwgPath.empty()) {
    // Step 2 is the DWG reader's, its share on the second bar.
    DwgReadSettings settings;
    bool first = true;
    settings.progress = [&](double share) {
      if (first) progress.Step(2, kDwgLoadText);
      first = false;
      progress.Show(share);
    };
    settings.cancelled = [] { return AcisEscapePeeked(); };
    DwgDrawing drawing;
    std::string reason;
    if (!ReadDwgDrawing(dwgPath, drawing, reason, settings)) {
      progress.Close();
      ShowError(reason);
      return 0;
    }
    ImportLosses carried;
    const long long lost = AddDwgCarriedLosses(drawing.held, *drawing.database, carried);
    state.database = std::move(drawing.database);
    const std::int16_t result = ReadDrawing(state, progress, static_cast<int>(std::min<long long>(lost, 1 << 30)));
    return result;
  }
  try {
    state.database = load();
  } catch (const OdError& e) {
    progress.Close();
    // DWG parts cannot be read: the box says so as every road does.
    ShowError(e.code() == eDwgNotSupported ? FormatUnavailableText("DWG") : e.description());
    return 0;
  } catch (const std::bad_alloc&) {
    progress.Close();
    ShowError("There is not enough memory to read the drawing.");
    return 0;
  }
  return ReadDrawing(state, progress);
}

}  // namespace

std::int16_t ReadDxfOdt(FileSpec spec, std::int16_t, const ReadOptions* options) {
  const std::string path = spec.Folder() + spec.Name();
  if (LooksLikeDwg(path)) return Read(options, {}, path);
  return Read(options, [&] { return OdDbDatabase::readFile(path); });
}

std::int16_t ReadDxfOdtText(std::string text, const ReadOptions* options) {
  return Read(options, [&] { return OdDbDatabase::readText(std::move(text)); });
}

}  // namespace Part2d
