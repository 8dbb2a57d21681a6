/*
 * Turns the items of an IGES file into entities. ImportIges prepares the layer name and the
 * statistics, then gives RunFilterImportTo a read step that fills the item list and a place step
 * that converts it through ConvertIgesItem, one by one or, with healing on, bodies and faces
 * together through HealAndConvert. ReadIgesIntoList takes a shorter way, reading and converting
 * straight into the caller's list. Both reset and fill the same static statistics record, so
 * results have to be shown before the next translation starts.
 */
#include "files/filters/IgesImport.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "acis/AcisHealing.h"
#include "acis/AcisReport.h"
#include "acis/ReaderProcess.h"
#include "base/CLocaleNumbers.h"
#include "base/DataFolders.h"
#include "base/LanguageText.h"
#include "base/LanguageTextWith.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/ProgressReport.h"
#include "base/document/FileCommands.h"
#include "base/document/FileDocumentHooks.h"
#include "files/filters/FilterImport.h"
#include "files/filters/IgesConversion.h"
#include "files/filters/zolIGSFilterC.h"
#include "kernel/Iges.h"
#include "kernel/Kernel.h"
#include "kernel/Topology.h"

namespace {

constexpr std::uint32_t kIgesImportReadingText = 817;
constexpr std::uint32_t kKindsTitle = 819;
constexpr std::uint32_t kShareText = 820;
constexpr std::uint32_t kConvertingText = 822;
constexpr std::uint32_t kHealingText = 828;
constexpr std::uint32_t kNotClosedTitle = 833;
constexpr std::uint32_t kConvertingHealedText = 834;
constexpr std::uint32_t kNotClosedText = 5113;
constexpr std::uint32_t kSolidsLeftOutText = 9809;
constexpr std::uint32_t kReadResultsTitle = 2712;
constexpr std::uint32_t kWriteResultsTitle = 2980;
constexpr std::uint32_t kBodiesLine = 6864;
constexpr std::uint32_t kFacesLine = 6865;
constexpr std::uint32_t kCurvesLine = 6866;
constexpr std::uint32_t kPointsLine = 6867;
constexpr std::uint32_t kMadeLine = 6868;
constexpr std::uint32_t kOthersText = 6869;
constexpr std::int32_t kBarLength = 1000;

IgesResultsShower gResultsShower = nullptr;

// Only the first %s is replaced. A text without one still shows its number, after a space: "Faces"
// with 7 gives "Faces 7".
std::string FilledWithNumber(std::uint32_t id, int value) {
  std::string text = LanguageText(id);
  const std::size_t at = text.find("%s");
  const std::string number = std::to_string(value);
  return at == std::string::npos ? text + " " + number : text.replace(at, 2, number);
}

// The phases' bars: n steps shown every n / 10 of them.
std::int32_t StepOf(std::size_t count) { return count >= 10 ? static_cast<std::int32_t>(count / 10) : 1; }

// Only the options 2 and 3 reach the reader as they are; every other value becomes 0.
int TrimCurvesOf(std::int32_t option) { return option == 2 || option == 3 ? option : 0; }

void LogFlavour(std::int32_t flavour) {
  if (flavour == 1 || flavour == 2)
    Log::Info("The IGES reader reads every sending system's files alike; the system chosen (" +
              std::to_string(flavour) + ") changes nothing.");
}

}  // namespace

// A found counter goes up before its converter runs and the matching made counter only after it
// succeeds, so their difference is what was lost. A null item is neither counted nor converted. A
// body's converter may take the body out of item, so callers must not count on item holding
// anything afterwards.
int ConvertIgesItem(kern::BodyPtr& item, zolList* out, IgesStatistics* statistics) {
  if (!item) return 0;
  // Taking the counter as a member pointer lets one null test cover every count below.
  auto count = [&](int IgesStatistics::*field) {
    if (statistics) ++(statistics->*field);
  };
  switch (kern::IgesItemKindOf(*item)) {
    case kern::IgesItemKind::Body:
      count(&IgesStatistics::bodies);
      if (!ConvertIgesBody(item, out)) return 0;
      count(&IgesStatistics::bodiesMade);
      return 1;
    case kern::IgesItemKind::Face: {
      count(&IgesStatistics::faces);
      // Only the first face is used; an item that has none counts as found but not as made.
      const std::vector<kern::Ref> faces = kern::Faces(*item);
      if (faces.empty() || !ConvertIgesFace(faces.front(), out)) return 0;
      count(&IgesStatistics::facesMade);
      return 1;
    }
    case kern::IgesItemKind::Edge:
    case kern::IgesItemKind::Wire: {
      // A wire's edges become curves one by one.
      int made = 0;
      // A refused edge does not stop the others: a wire of 5 edges with one refused adds 5 to
      // curves and 4 to curvesMade, and 4 is returned.
      for (const kern::Ref& edge : kern::Edges(*item)) {
        count(&IgesStatistics::curves);
        if (!ConvertIgesEdge(edge, out)) continue;
        count(&IgesStatistics::curvesMade);
        ++made;
      }
      return made;
    }
    case kern::IgesItemKind::Point:
    case kern::IgesItemKind::Vertex: {
      count(&IgesStatistics::points);
      const std::vector<kern::Ref> vertices = kern::Vertices(*item);
      if (vertices.empty()) return 0;
      // Both kinds are read from the item's first vertex; the kind only decides which converter
      // gets it.
      const bool point = kern::IgesItemKindOf(*item) == kern::IgesItemKind::Point;
      if (!(point ? ConvertIgesPoint(vertices.front(), out) : ConvertIgesVertex(vertices.front(), out))) return 0;
      count(&IgesStatistics::pointsMade);
      return 1;
    }
    case kern::IgesItemKind::Other: break;
  }
  // The cases that convert all return by themselves, so this count is reached only by items of no
  // convertible kind.
  count(&IgesStatistics::others);
  return 0;
}

namespace {

bool HealsWithOthers(const kern::Body& item) {
  const kern::IgesItemKind kind = kern::IgesItemKindOf(item);
  return kind == kern::IgesItemKind::Body || kind == kern::IgesItemKind::Face;
}

// One tolerance, worked out by IgesStitchTolerance, serves both the stitching and the geometry
// fix, so the two work to the same gap.
HealOptions ImportHealing(double tolerance) {
  HealOptions options;
  options.simplify = 1;
  options.closedFlag = 1;
  options.closedOnly = 1;
  options.stitchTolerance = tolerance;
  options.geometryTolerance = tolerance;
  options.makeTolerant = 1;
  options.splitInvalidBodies = 0;
  options.checkResult = 1;
  // The simplification's fix mends what the heal's would: one fix, not two.
  options.fixOnceWithSimplify = 1;
  return options;
}

// Null bodies and those without a usable box are skipped. Boxes from (0,0,0) to (1,4,0) and from
// (2,0,0) to (3,1,0) join into (0,0,0) to (3,4,0), a diagonal of 5. With no box at all the answer
// is 0, which IgesStitchTolerance takes as no limit.
double DiagonalOf(const std::vector<kern::BodyPtr>& bodies) {
  kern::Box all;
  for (const kern::BodyPtr& body : bodies) {
    kern::Box box;
    if (!body || !kern::BodyBox(*body, false, box).ok() || box.empty) continue;
    // The first usable box replaces the empty start value instead of being merged with it, as the
    // corners of an empty box say nothing about the bodies.
    if (all.empty) {
      all = box;
      continue;
    }
    all.low = {std::min(all.low.x, box.low.x), std::min(all.low.y, box.low.y), std::min(all.low.z, box.low.z)};
    all.high = {std::max(all.high.x, box.high.x), std::max(all.high.y, box.high.y), std::max(all.high.z, box.high.z)};
  }
  if (all.empty) return 0.0;
  return std::hypot(all.high.x - all.low.x, all.high.y - all.low.y, all.high.z - all.low.z);
}

std::string NotClosedText() { return LanguageText(kNotClosedText) + "\n" + LanguageTextWith(kSolidsLeftOutText, "1"); }

// Bodies and faces one by one, under the phase's text.
int ConvertOneByOne(std::vector<kern::BodyPtr*>& items, std::uint32_t text, const ProgressScope& progress,
                    IgesStatistics& statistics) {
  int made = 0;
  const std::int32_t total = static_cast<std::int32_t>(items.size());
  for (std::int32_t i = 0; i < total; ++i) {
    progress.Report(LanguageText(text).c_str(), total, StepOf(items.size()), i + 1);
    // The null list sends each entity into the current entity list. The item may be emptied by
    // this, so an item can be converted only once.
    made += ConvertIgesItem(*items[static_cast<std::size_t>(i)], nullptr, &statistics);
  }
  return made;
}

// Bodies and faces healed together into one solid: the solid made, or, when
// healing gives none, the items one by one after a warning. The copies
// healed and an open or damaged result go.
int HealAndConvert(std::vector<kern::BodyPtr*>& healable, double resolution, const ProgressScope& progress,
                   IgesStatistics& statistics) {
  progress.Report(LanguageText(kHealingText).c_str(), 10, 1, 0);
  // Healing gets copies so that the originals are still whole for the one-by-one conversion when
  // it fails.
  std::vector<kern::BodyPtr> copies;
  for (kern::BodyPtr* item : healable) {
    kern::BodyPtr copy;
    if (kern::Copy(**item, copy).ok()) copies.push_back(std::move(copy));
  }
  std::vector<kern::BodyPtr> healed;
  const double tolerance = IgesStitchTolerance(resolution, DiagonalOf(copies));
  // Without copies the heal is not called at all, and the 0 leads into the same fallback as a
  // failed heal.
  const short result = copies.empty() ? 0 : HealAcisBody(copies, healed, ImportHealing(tolerance));
  if (result < 1) {
    healed.clear();
    // The one solid the healing was to make is what the file lost.
    const std::string text = NotClosedText();
    ShowMessageBox(kMessageBoxOkCancel, text.c_str(), LanguageText(kNotClosedTitle).c_str());
    return ConvertOneByOne(healable, kConvertingHealedText, progress, statistics);
  }
  int made = 0;
  const std::int32_t total = static_cast<std::int32_t>(healed.size());
  for (std::int32_t i = 0; i < total; ++i) {
    progress.Report(LanguageText(kConvertingHealedText).c_str(), total, StepOf(healed.size()), i + 1);
    // No statistics are passed, because the healed solid would be counted as one more body read
    // from the file; the loop below counts the source items instead.
    made += ConvertIgesItem(healed[static_cast<std::size_t>(i)], nullptr, nullptr);
  }
  // The healed solid stands for every body and face it was made of: they
  // count as converted when it became an entity.
  for (kern::BodyPtr* item : healable) {
    // The kind has to be read before the reset frees the item. One body and six faces healed into
    // one solid count as 1 of 1 bodies and 6 of 6 faces, while the function returns 1, the
    // entities really made.
    const bool body = IgesItemKindOf(**item) == kern::IgesItemKind::Body;
    ++(body ? statistics.bodies : statistics.faces);
    if (made > 0) ++(body ? statistics.bodiesMade : statistics.facesMade);
    item->reset();
  }
  return made;
}

// Every item into the model; the number of entities made. Items not made
// into entities go with the list.
int PlaceIgesItems(std::vector<kern::BodyPtr>& items, bool heal, double resolution, const ProgressScope& progress,
                   IgesStatistics& statistics) {
  std::vector<kern::BodyPtr*> healable;
  int made = 0;
  const std::int32_t total = static_cast<std::int32_t>(items.size());
  for (std::int32_t i = 0; i < total; ++i) {
    progress.Report(LanguageText(kConvertingText).c_str(), total, StepOf(items.size()), i + 1);
    kern::BodyPtr& item = items[static_cast<std::size_t>(i)];
    if (!item) continue;
    if (HealsWithOthers(*item)) {
      // Bodies and faces come after the rest when they are healed together.
      if (heal) {
        // This keeps pointers to the vector's elements, so items must not grow, shrink or be
        // reordered until HealAndConvert is done.
        healable.push_back(&item);
        continue;
      }
    }
    made += ConvertIgesItem(item, nullptr, &statistics);
  }
  if (!healable.empty()) made += HealAndConvert(healable, resolution, progress, statistics);
  if (statistics.others > 0)
    ShowMessageBox(kMessageBoxError, FilledWithNumber(kOthersText, statistics.others).c_str(),
                   LanguageText(kKindsTitle).c_str());
  return made;
}

}  // namespace

// Resolution 0.001 with diagonal 500 gives 0.01, as ten times the resolution is below both 0.1 and
// 0.05. With diagonal 20 the box decides and the answer is 0.002. A value that is zero, negative,
// infinite or not a number sets no limit, so with neither usable the answer is 0.1.
double IgesStitchTolerance(double resolution, double diagonal) {
  constexpr double kWidest = 0.1;
  double tolerance = kWidest;
  if (resolution > 0 && std::isfinite(resolution)) tolerance = std::min(tolerance, 10 * resolution);
  if (diagonal > 0 && std::isfinite(diagonal)) tolerance = std::min(tolerance, 1e-4 * diagonal);
  // The lower bound is applied last, so that a tiny model or a very fine resolution cannot bring
  // the tolerance below the kernel's own.
  return std::max(tolerance, kern::ResAbs());
}

// One record for the whole program, made on first use and shared with the export. Callers keep the
// reference and reset it by assigning a fresh record, which leaves the reference valid.
IgesStatistics& IgesTranslationStatistics() {
  static IgesStatistics statistics;
  return statistics;
}

std::array<int, 11> IgesConversionStatistics(const IgesStatistics& s) {
  // The last number is a constant 0, since an item counted under others is never converted.
  return {s.bodies, s.bodiesMade, s.made, s.faces, s.facesMade, s.curves, s.curvesMade, s.points, s.pointsMade,
          s.others, 0};
}

std::string IgesResultsText(const IgesStatistics& statistics) {
  std::string text;
  for (const auto& [id, value] : {std::pair{kBodiesLine, statistics.bodies}, std::pair{kFacesLine, statistics.faces},
                                  std::pair{kCurvesLine, statistics.curves}, std::pair{kPointsLine, statistics.points},
                                  std::pair{kMadeLine, statistics.made}})
    text += (text.empty() ? "" : "\n") + FilledWithNumber(id, value);
  return text;
}

void SetIgesResultsShower(IgesResultsShower shower) { gResultsShower = shower; }

void ShowIgesImportResults() {
  const IgesStatistics& statistics = IgesTranslationStatistics();
  if (gResultsShower && gResultsShower(statistics)) return;
  ShowMessageBox(kMessageBoxError, IgesResultsText(statistics).c_str(),
                 LanguageText(statistics.readFlag ? kReadResultsTitle : kWriteResultsTitle).c_str());
}

void IgesProgressCallback(double fraction, int& stop) {
  const std::string text = LanguageText(kShareText) + DoubleToText(fraction * 100.0) + "%";
  // The share is scaled to the bar's length and cut to a whole number: 0.25 stands at 250 of 1000.
  ReportProgress(kProgressDialog, text.c_str(), kBarLength, 1, static_cast<std::int32_t>(fraction * kBarLength));
  stop = 0;
}

std::int16_t ImportIges(FileSpec file, zolIGSFilterC* filter, ImportTarget target) {
  // This has to come before the place step, because the converters put their entities on the layer
  // named here.
  SetIgesImportLayerName(FILE_NameWithoutExtension(file));
  std::unique_ptr<zolIGSFilterC> own;
  if (!filter) {
    own = std::make_unique<zolIGSFilterC>();
    filter = own.get();
  }
  const std::string path = FILE_PathInFolderOf(file, file.Name());
  IgesStatistics& statistics = IgesTranslationStatistics();
  statistics = IgesStatistics{};
  statistics.readFlag = 1;
  std::int16_t result = 0;
  int leftOut = 0;
  {
    // The progress display goes before the results come up.
    ProgressScope progress(kProgressDialog);
    progress.Report(LanguageText(kIgesImportReadingText).c_str(), 10, 1, 0);
    LogFlavour(filter->FlavorImport);
    kern::ExchangeReadSettings settings;
    settings.repair = false;
    settings.trimCurves = TrimCurvesOf(filter->TrimCrvOpt);
    settings.logPath = FILE_GetTempFilePath(kIgesReadLogName);
    // The reader's callback takes the share alone, so the stop flag goes into a local and is
    // dropped.
    settings.progress = [](double share) {
      int stop = 0;
      IgesProgressCallback(share, stop);
    };
    double resolution = 0.0;
    // The value is kept outside both steps because the place step needs what the reader reported.
    // It stays 0 when nothing is reported, which the tolerance treats as not given.
    settings.resolution = [&resolution](double value) { resolution = value; };
    std::vector<kern::BodyPtr> items;
    FilterImportSteps steps;
    // Both steps capture this block's locals by reference, so they may run only while
    // RunFilterImportTo is being called below. The read step fills items and the place step uses
    // them up.
    steps.read = [&](std::string& reason) {
      const kern::Outcome read = ReadInReaderProcess(kern::ExchangeFormat::Iges, path, settings, items);
      if (!read.ok()) reason = read.text.empty() ? kern::ErrorText(read.error) : read.text;
      // The reader's log is consulted only after a successful read; after a failed one leftOut
      // stays 0.
      if (read.ok()) leftOut = LeftOutByReaderLog(settings.logPath);
      return read.ok();
    };
    const bool heal = filter->AutoHeal != 0;
    steps.place = [&]() {
      // ConvertIgesItem leaves made alone, so it is set here from the returned count, and the same
      // number tells the import runner how many entities came.
      statistics.made = PlaceIgesItems(items, heal, resolution, progress, statistics);
      return statistics.made;
    };
    // The view is fitted once the progress display and the results box are
    // gone: the drawing window is not painted while either is up.
    steps.fitView = false;
    result = RunFilterImportTo(file, target, steps);
  }
  // Everything here runs after the block above has closed the progress display. The fit comes
  // last, and is skipped when no hook is installed.
  if (result) {
    ReportPartialImport(file, leftOut);
    ShowIgesImportResults();
    if (const FileDocumentHooks& hooks = FILE_DocumentHooks(); hooks.fitView) hooks.fitView();
  }
  return result;
}

// Nothing is healed here, so the bodies and faces of a file become separate entities. The answer
// tells only whether the file was read: it is 1 also when no item became an entity.
std::int16_t ReadIgesIntoList(FileSpec file, zolList* out) {
  const std::string path = FILE_PathInFolderOf(file, file.Name());
  IgesStatistics& statistics = IgesTranslationStatistics();
  statistics = IgesStatistics{};
  statistics.readFlag = 1;
  kern::ExchangeReadSettings settings;
  settings.repair = false;
  settings.logPath = FILE_GetTempFilePath(kIgesReadLogName);
  std::vector<kern::BodyPtr> items;
  const kern::Outcome read = ReadInReaderProcess(kern::ExchangeFormat::Iges, path, settings, items);
  if (!read.ok()) {
    AcisReportOutcome(read, nullptr, nullptr);
    return 0;
  }
  // ConvertIgesItem counts what it finds by kind but not the total, which is therefore added up
  // here.
  for (kern::BodyPtr& item : items) statistics.made += ConvertIgesItem(item, out, &statistics);
  return 1;
}
