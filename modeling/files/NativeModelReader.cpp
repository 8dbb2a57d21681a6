#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "acis/RestoredEntities.h"
#include "acis/UnrestoredBodies.h"
#include "base/FileSpec.h"
#include "base/FileVersions.h"
#include "base/LanguageText.h"
#include "base/LeftOutReports.h"
#include "base/LanguageTextWith.h"
#include "base/LoadNotices.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/MissingTextures.h"
#include "base/ProgressReport.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/CurveBlock.h"
#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/core/EntList.h"
#include "dimensions/DimDefaults.h"
#include "files/FileSaveHelpers.h"
#include "files/ModelSections.h"
#include "files/NativeModel.h"
#include "files/StoredViewsBlock.h"
#include "files/stream/ModelFile.h"
#include "undo/PurgeDeleted.h"

namespace {

constexpr std::int16_t kEndMarker = -1;
constexpr std::uint32_t kTextNoMarker = 5112;
constexpr std::uint32_t kTextNewerFile = 3768;
constexpr std::uint32_t kTextLoadFailed = 5883;
constexpr long kProgramVersionCode = 863;
constexpr std::uint32_t kTextBodiesCaption = 4001;
constexpr std::uint32_t kTextBodiesLost = 4002;
constexpr std::uint32_t kTextBodiesKept = 6923;
constexpr std::uint32_t kTextBodiesNotKept = 5995;
constexpr std::uint32_t kTextLoadUndone = 3766;
constexpr std::uint32_t kTextLoadUndoneCaption = 3765;
constexpr std::uint32_t kTextFileDamaged = 6395;
constexpr std::uint32_t kTextRecordDamaged = 6396;
constexpr std::uint32_t kTextEndsEarly = 6398;
constexpr std::uint32_t kTextEntitiesLeftOut = 6399;
constexpr std::uint32_t kTextKernelBlockDamaged = 6400;
constexpr std::uint32_t kTextVersionUnreadable = 9340;
// Far beyond any version a file was ever written with, and within the
// figures the message about newer files shows.
constexpr double kLargestVersion = 1e6;

void ShowReadError(const FileSpec& spec, const std::string& caption) {
  const std::string text = LanguageText(kTextLoadFailed) + "\n" + spec.Name();
  Log::Error(caption + ": " + text);
  ShowMessageBox(kMessageBoxInformation, text.c_str(), caption.c_str());
}

bool VersionReadable(double fileVersion) { return std::abs(fileVersion) < kLargestVersion; }

bool IsNewerThanProgram(double fileVersion) { return fileVersion > kProgramFileVersion + kVersionTolerance; }

bool IsV805(double fileVersion) {
  return std::abs(fileVersion - 8.05) <= kVersionTolerance || std::abs(fileVersion - 8.06) <= kVersionTolerance;
}

short DispatchRecord(ModelStream* stream, short kind, int entityKind) {
  switch (entityKind) {
    case 0: case 1: case 18: case 19: case 20: case 30: case 32: case 41:
      return FILE_ReadGenericRecord(stream, kind, static_cast<short>(entityKind));
    case EntKind::kSurface: case EntKind::kMesh: case EntKind::kPolygon: case EntKind::kKernelSurface:
      return FILE_ReadSurfaceRecord(stream, kind, static_cast<short>(entityKind));
    case EntKind::kSolid:
      return FILE_ReadSolidRecord(stream, kind, static_cast<short>(entityKind));
    case EntKind::kPoint: case EntKind::kLine: case EntKind::kCircle: case EntKind::kConic:
    case EntKind::kSpline: case EntKind::kEllipse: case EntKind::kKernelCurve: case EntKind::kBSpline:
      return FILE_ReadCurveRecord(stream, kind, static_cast<short>(entityKind));
    case EntKind::kText: case 6: case EntKind::kPicture: case EntKind::kHotButton: case EntKind::kSound:
    case EntKind::kDimension: case EntKind::kCalculation:
      return FILE_ReadAnnotationRecord(stream, kind, static_cast<short>(entityKind));
    default:
      if (entityKind > kLastRecordKind) return kRecordFailed;
      return FILE_ReadObjectRecord(stream, kind, static_cast<short>(entityKind));
  }
}

// One record after another until the end marker; 101 or 102.
short ReadRecords(ModelStream* stream, short kind, const ProgressScope& progress) {
  const long total = ModelGetHeaderCount();
  // The last record a curve class read from a binary file: builds before the
  // line class kept line records unread, in the form of a kept record (no
  // curve block, the data after a length field), under the same file
  // version. When the record after such a one cannot be read, it is read
  // again as kept.
  struct ClassRecord {
    EntData* entity = nullptr;
    long start = 0;
    int kind = 0;
  } lastCurve;
  for (long n = 0;; ++n) {
    progress.Report(nullptr, total, 10, n);
    const std::int16_t code = ModelReadShort(stream, kind);
    const int entityKind = ModelRecordKind(code);
    const long afterCode = std::ftell(stream);
    short status = kRecordFailed;
    if (!ModelReadPastEnd(stream, kind)) {
      if (code == kEndMarker) return kRecordLoaded;
      // After a curve record of a binary file this one may begin where the
      // curve's kept form ends instead: a header that does not read is
      // then no damage, and the curve is read again below.
      std::optional<EntData::HeaderProbe> probe;
      if (lastCurve.entity) probe.emplace();
      status = DispatchRecord(stream, kind, entityKind);
      if (status == kRecordDeclined) {
        if (std::fseek(stream, afterCode, SEEK_SET) != 0) return kRecordFailed;
        status = FILE_ReadGenericRecord(stream, kind, static_cast<short>(entityKind));
      } else if (status == kRecordLoaded && KindHasCurveBlock(entityKind) && ModelStreamIsBinary(kind) && gEntList) {
        lastCurve = {gEntList->LastEntity(), afterCode, entityKind};
        continue;
      }
    }
    if (status == kRecordFailed && lastCurve.entity && gEntList && gEntList->LastEntity() == lastCurve.entity) {
      gEntList->RemoveEnt(lastCurve.entity);
      delete lastCurve.entity;
      lastCurve.entity = nullptr;
      std::clearerr(stream);
      if (std::fseek(stream, lastCurve.start, SEEK_SET) == 0 &&
          FILE_ReadGenericRecord(stream, kind, static_cast<short>(lastCurve.kind)) == kRecordLoaded) {
        Log::Info("A curve record of an earlier build was kept as it was written.");
        --n;
        continue;
      }
      Log::Warning("The model file has a record that cannot be read (kind " + std::to_string(entityKind) +
                   "), nor the curve record before it as kept.");
      NoteLoadFailure(kTextRecordDamaged, std::to_string(n + 1));
      return kRecordFailed;
    }
    if (ModelReadPastEnd(stream, kind) && status == kRecordFailed && code != kEndMarker) {
      NoteLoadFailure(kTextRecordDamaged, std::to_string(n + 1));
      return kRecordFailed;
    }
    lastCurve.entity = nullptr;
    if (status == kRecordFailed) {
      Log::Warning("The model file has a record that cannot be read (kind " + std::to_string(entityKind) + ").");
      NoteLoadFailure(kTextRecordDamaged, std::to_string(n + 1));
      return kRecordFailed;
    }
  }
}

short ReadAfterRecords(ModelStream* stream, short kind, const ModelHeaderBlocks& blocks, const ModelSectionRead& read) {
  const short sections = ModelReadSections(stream, read);
  if (!sections) return kRecordFailed;
  // The rest of the file cannot be found: the load keeps what it has. The
  // bodies of a kernel block after the tables stay unread.
  if (sections == kModelSectionsEnd) {
    if (blocks.masterVersion < 2) UnbindKernelEntities(read.marker);
    return kRecordLoaded;
  }
  if (blocks.masterVersion < 2 && !ModelReadKernelBlock(stream, kind, blocks.binaryKernelData == 0, read.marker)) {
    NoteLoadFailure(kTextKernelBlockDamaged);
    return kRecordFailed;
  }
  // Tables read past the end of a file cut short come back as zeros.
  if (ModelReadPastEnd(stream, kind)) {
    Log::Warning("The model file ends before its last table.");
    NoteLoadFailure(kTextEndsEarly);
    return kRecordFailed;
  }
  return kRecordLoaded;
}

// The entities of a finished load that are left without the body they had
// in the file, named before the purge of deleted entities takes those whose
// body went with them. A body whose data was never read (a kernel block the
// load did not reach) has no stored data to keep.
struct UnrestoredReport {
  std::size_t count = 0;
  bool allKept = true;
  std::string names;
};

UnrestoredReport CollectUnrestoredBodies(EntData* marker) {
  UnrestoredReport report;
  std::vector<EntData*> lost;
  for (EntData* entity : TakeUnrestoredBodies())
    for (EntListElement* e = gEntList ? gEntList->NextAfter(marker) : nullptr; e; e = e->Next())
      if (e->GetEnt() == entity) {
        lost.push_back(entity);
        const std::string* kept = GetUnreadBody(entity);
        report.allKept = report.allKept && kept && !kept->empty();
        break;
      }
  report.count = lost.size();
  if (!lost.empty()) report.names = UnrestoredBodyNames(lost);
  return report;
}

void ReportUnrestoredBodies(const UnrestoredReport& report) {
  if (report.count == 0) return;
  Log::Warning(std::to_string(report.count) + " kernel bodies of the model could not be restored: " + report.names +
               ".");
  const std::string text = LanguageText(kTextBodiesLost) + ": " + std::to_string(report.count) + "\n" +
                           report.names + "\n" + LanguageText(report.allKept ? kTextBodiesKept : kTextBodiesNotKept);
  NoteLeftOutReport(text);
  ShowMessageBox(kMessageBoxInformation, text.c_str(), LanguageText(kTextBodiesCaption).c_str());
}

// A load that failed has removed what it read: the user is told which file,
// what could not be read and how much of it was left out.
void ShowLoadFailed(const FileSpec& spec) {
  const LoadDrop why = TakeLoadFailure();
  std::string text = LanguageTextWith(kTextFileDamaged, spec.Name());
  if (why.textId != 0) text += "\n" + LanguageTextWith(why.textId, why.detail);
  text += "\n" + LanguageText(kTextLoadUndone);
  if (const long count = ModelGetHeaderCount() / kHeaderCountPerRecord; count > 0)
    text += "\n" + LanguageTextWith(kTextEntitiesLeftOut, std::to_string(count));
  Log::Warning(text);
  ShowMessageBox(kMessageBoxInformation, text.c_str(), LanguageText(kTextLoadUndoneCaption).c_str());
}

struct RedrawSuspension {
  RedrawSuspension() {
    if (globals) globals->RedrawEnabled = 0;
  }
  ~RedrawSuspension() {
    if (globals) globals->RedrawEnabled = 1;
  }
};

}  // namespace

short FILE_ReadModelBody(FileSpec* spec, short kind, ModelHeaderBlocks* blocks, double fileVersion, short openMode,
                         short layerFlag) {
  if (!spec || !spec->stream) return 0;
  ModelStream* stream = spec->stream;
  spec->stream = nullptr;
  if (kind == kModelStreamRaw) {
    ModelFileClose(stream, kind);
    ShowReadError(*spec, LanguageText(kTextNoMarker));
    return 0;
  }
  if (!VersionReadable(fileVersion)) {
    ModelFileClose(stream, kind);
    const std::string text = LanguageTextWith(kTextFileDamaged, spec->Name()) + "\n" +
                             LanguageText(kTextVersionUnreadable);
    Log::Warning(text);
    ShowMessageBox(kMessageBoxInformation, text.c_str(), LanguageText(kTextLoadUndoneCaption).c_str());
    return 0;
  }
  if (IsNewerThanProgram(fileVersion)) {
    ModelFileClose(stream, kind);
    char caption[512];
    std::snprintf(caption, sizeof caption, "%s (%ld / %ld)", LanguageText(kTextNewerFile).c_str(),
                  static_cast<long>(fileVersion * 100.0 + 1e-9), kProgramVersionCode);
    ShowReadError(*spec, caption);
    return 0;
  }
  ModelSetFileIsV805(IsV805(fileVersion));
  FILE_SetReadVersion(fileVersion);
  ModelHeaderBlocks local;
  ModelHeaderBlocks& header = blocks ? *blocks : local;
  header = ModelHeaderBlocks{};

  EntData* marker = gEntList ? gEntList->LastEntity() : nullptr;
  BeginUnrestoredBodies();
  DropReadWindowView();
  TakeLoadFailure();
  short status = kRecordFailed;
  {
    RedrawSuspension suspension;
    const ProgressScope progress(kProgressStatusBar);
    if (gEntList && ModelReadHeaderBlocks(stream, kind, header)) status = ReadRecords(stream, kind, progress);
    if (status != kRecordFailed) {
      std::string importName;
      if (openMode == kOpenImport) {
        char base[FileSpec::kTextSize + 1] = {};
        if (FILE_GetBaseName(*spec, base, sizeof base)) importName = base;
      }
      const ModelSectionRead read{kind,        marker,   header.masterVersion,
                                  fileVersion, importName.empty() ? nullptr : importName.c_str(), layerFlag,
                                  header.future[0]};
      status = ReadAfterRecords(stream, kind, header, read);
    }
    ModelFileClose(stream, kind);
  }
  MissingTexturesLoadEnded();
  if (status == kRecordFailed) {
    delete gLoadedWorkPlane;
    gLoadedWorkPlane = nullptr;
    DropReadWindowView();
    FILE_RollbackLoad(marker);
    TakeUnrestoredBodies();
    ShowLoadFailed(*spec);
    return 0;
  }
  const UnrestoredReport unrestored = CollectUnrestoredBodies(marker);
  // Entities stored as deleted cannot be revived by this document's undo:
  // only the loaded part is purged, what was there before stays untouched.
  PurgeDeletedEntities(1, marker);
  ApplyLoadedWorkPlane();
  ShowReadWindowView();
  if (globals) globals->ExtentsChanged = 0;
  FILE_LoadPassDisplay(kind, marker);
  FILE_LoadPassFacets(kind, marker);
  // Typed values of driving dimensions read in the document's unit; what
  // was there before the read is already.
  RetextDrivingDimensions(marker);
  ReportUnrestoredBodies(unrestored);
  return 1;
}

short FILE_ReadModel(FileSpec* spec, short fileType, short openMode, ModelHeaderBlocks* blocks) {
  if (!spec) return 0;
  char path[FileSpec::kTextSize * 2 + 2] = {};
  if (!spec->GetFullPath(path, sizeof path)) return 0;
  double version = kProgramFileVersion;
  constexpr short kTextModelType = 2;
  short kind = fileType == kTextModelType ? kModelStreamText : kModelStreamBinary;
  ModelStream* stream = ModelFileOpen(kind, kModelFileRead, path, &version, 1);
  if (!stream && kind == kModelStreamBinary) {
    kind = kModelStreamRaw;
    stream = ModelFileOpen(kind, kModelFileRead, path, nullptr, 0);
  }
  if (!stream) {
    ShowReadError(*spec, LanguageText(kTextLoadUndoneCaption));
    return 0;
  }
  spec->stream = stream;
  return FILE_ReadModelBody(spec, kind, blocks, version, openMode, 1);
}
