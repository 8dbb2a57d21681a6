/*
 * Reads an older-format file into a target list held by the import context, then moves that list
 * into the model. ReadOldProduct opens an import: it resets the shared run state, registers the
 * record readers and field letters, opens the stream and lets ReadBody walk the sections in file
 * order, with the format level deciding which are present. The section readers return little; they
 * report through the run's stop flag and its losses, and a set stop flag makes ReadOldProduct
 * refuse the file. FinishOldProductImport must follow a successful read, since until then the
 * entities stand outside the model. EndImport releases what was not moved and is called at the
 * start, on failure and at the end.
 */
#include "files/tarvexread/OldProductImport.h"

#include <cstdarg>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ImportLosses.h"
#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "base/zolList.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LayerClass.h"
#include "drafting/EntApiSymbols.h"
#include "files/tarvexread/BlockFraming.h"
#include "files/tarvexread/ExchangeFields.h"
#include "files/tarvexread/SymbolDefinitions.h"
#include "files/tarvexread/OldFormatFile.h"
#include "files/tarvexread/OldFormatSections.h"
#include "files/tarvexread/PackedFields.h"
#include "files/tarvexread/OldSheetViewContent.h"
#include "files/tarvexread/OldSheets.h"
#include "files/tarvexread/RecordCatalogue.h"
#include "files/tarvexread/RecordLoop.h"
#include "math/Xform3D.h"
#include "math/XformBuilders.h"

namespace tarvex {
namespace {

constexpr int kOpenModeRead = 0x43;
// The version of this class becomes OldFormatVersion, the level ReadBody and ReadModel test before
// each optional section.
constexpr std::int16_t kOldProductImportFileClass = 60;
constexpr std::int16_t kWorkPlaneClass = 58;
constexpr std::uint8_t kModelLayerColor = 255;
constexpr std::uint32_t kOldProductImportTextReading = 842;
// A record frame takes two bytes at least; a blob its size byte; an
// unnamed entry ten bytes.
constexpr std::int64_t kOldProductImportSmallestRecord = 2;
constexpr std::int64_t kSmallestEntry = 10;

// State of one import. It outlives EndImport on purpose: the losses are asked for after the
// reading, and the layer clean-up at the finish needs the settings and the noted layers.
struct ImportRun {
  OldImportSettings settings;
  // Layers already unused before the reading; the clean-up spares them because the import did not
  // make them.
  std::vector<LayerId> emptyBefore;
  // Handed to AddLayer for each model's layer. It is 1 up to and including the first model with
  // records, then 0: models of 0, 5 and 7 records get 1, 1 and 0.
  std::int16_t shownValue = 1;
  // Set once the position of the next item can no longer be trusted. The readers below return
  // early on it, and it stays set until the next ReadOldProduct replaces the run.
  bool stop = false;
  // Where the reading stopped, when it did.
  std::int64_t stoppedAt = 0;
  // What the file's damage left out, with the first reason.
  ImportLosses losses;
};

// One instance for the whole program, so two imports cannot overlap: starting a second wipes the
// settings, noted layers and losses of the first.
ImportRun& Run() {
  static ImportRun run;
  return run;
}

// The layers no entity uses, noted before the import (mode 1), or those
// the import made without using them deleted after it (mode 0).
void CleanUpImportLayers(int mode) {
  ImportRun& run = Run();
  // With empty layers kept there is nothing to note and nothing to delete, so both modes do
  // nothing.
  if (run.settings.keepEmptyLayers || !gLayers) return;
  if (mode == 1) run.emptyBefore.clear();
  std::vector<LayerId> unused;
  // The unused layers are collected first and deleted later, so no layer disappears while the walk
  // still depends on its id to find the next.
  for (LayerId id = gLayers->FirstLayer(kUserLayers, true, kNoLayer); id != kNoLayer;
       id = gLayers->NextLayer(id, kUserLayers, true, kNoLayer))
    if (!gLayers->IsLayerUsed(id, nullptr)) unused.push_back(id);
  if (mode == 1) {
    run.emptyBefore = unused;
    return;
  }
  // With layers 5 and 9 noted before and 5, 9 and 12 unused now, just 12 is deleted.
  for (const LayerId id : unused) {
    bool before = false;
    for (const LayerId b : run.emptyBefore) before = before || b == id;
    if (!before) gLayers->DeleteLayer(id, true, false);
  }
}

// Reads count records; false when the loop asked to stop.
bool ReadRecords(OldFormatStream& stream, std::int64_t count) {
  // A failing record also costs those after it, as its end is not known. With count 10 and a
  // failure at i = 3 the message names record 4 of 10 and 7 records are counted as lost.
  for (std::int64_t i = 0; i < count; ++i) {
    std::int16_t status = 0;
    ReadNextRecord(stream, status);
    if (status != 0) {
      Run().losses.Add("records", "record " + std::to_string(i + 1) + " of " + std::to_string(count) +
                                      " cannot be read at byte " + std::to_string(stream.position),
                       static_cast<int>(count - i));
      Run().stop = true;
      return false;
    }
  }
  return true;
}

// Below level 15 the file stores no blob count and exactly one blob is taken; from level 15 the
// count comes first and may be zero. Each size is checked against the bytes left before the seek,
// so a damaged one stops the reading instead of moving the position astray.
void SkipExtensionBlobs(OldFormatStream& stream, std::uint16_t level) {
  std::int32_t blobs = 1;
  if (level >= 15 && (ExchangeFields(stream, "i", &blobs) < 0 || blobs < 0 || blobs > BytesLeft(stream))) {
    Run().stop = true;
    return;
  }
  for (std::int32_t i = 0; i < blobs; ++i) {
    std::int32_t size = 0;
    if (ExchangeFields(stream, "i", &size) < 0 || size < 0 || size > BytesLeft(stream) ||
        !SeekRead(stream, stream.position + size)) {
      Run().stop = true;
      return;
    }
  }
}

void SkipUnnamedEntries(OldFormatStream& stream) {
  std::int32_t count = 0;
  // Dividing the bytes left by the smallest entry bounds the loop before it starts: with 95 bytes
  // left a count above 9 is refused.
  if (ExchangeFields(stream, "i", &count) < 0 || count < 0 || count > BytesLeft(stream) / kSmallestEntry) {
    Run().stop = true;
    return;
  }
  for (std::int32_t i = 0; i < count && !stream.endOfData; ++i) {
    std::optional<std::string> name;
    std::int16_t value = 0;
    double values[4] = {};
    Pt3D a, b;
    ExchangeName(&name, stream);
    // The values are dropped; the fields are read just to reach the next entry. Each "3d" fills
    // three doubles from the address of x, which relies on the coordinates of Pt3D lying one after
    // the other.
    ExchangeFields(stream, "s4d3d3d", &value, values, &a.x, &b.x);
  }
  // Results inside the loop are not looked at, so running out of data is noticed here through the
  // stream's flag.
  if (stream.endOfData) Run().stop = true;
}

// Walks blocks of id, length and name until the one named "$END". That return is the one good way
// out: each break, and running out of data, ends in the stop flag, since the model's records could
// not be found afterwards.
void SkipSettingsBlocks(OldFormatStream& stream) {
  const std::string text = LanguageText(kOldProductImportTextReading);
  while (!stream.endOfData) {
    std::int32_t id = 0, raw = 0;
    if (ExchangeFields(stream, "il", &id, &raw) < 0) break;
    const std::int64_t length = ResolveRecordLength(stream, raw);
    const std::int64_t start = stream.position;
    if (length < 0 || start + length > stream.fileSize) break;
    char name[257] = {};
    std::uint16_t room = sizeof name;
    if (ExchangeFields(stream, "C", &room, name) < 0) break;
    if (std::string(name) == "$END") return;
    // The contents after the name are jumped over by the block's length, counted from the position
    // once that length is resolved.
    if (stream.position != start + length && !SeekRead(stream, start + length)) break;
    // The block's end was reached within the file, so a flag raised while reading its name must
    // not end the walk; a true end shows when the next id and length cannot be read.
    stream.endOfData = false;
  }
  Run().stop = true;
}

// Absent and empty names are treated alike. The number is one-based: index 0 gives "Model 1".
std::string ModelLayerName(const std::optional<std::string>& name, std::int32_t index) {
  if (name && !name->empty()) return *name;
  return "Model " + std::to_string(index + 1);
}

void ReadModel(OldFormatStream& stream, std::uint16_t level, bool several, std::int32_t index) {
  ImportContext& context = CurrentImport();
  std::optional<std::string> name;
  if (ExchangeName(&name, stream) < 0) {
    Run().stop = true;
    return;
  }
  // A lone model leaves forcedLayer at -1. With several, each model overwrites it before its
  // records are read.
  if (several && context.layersEnabled) {
    const std::string layer = ModelLayerName(name, index);
    EntApi::AddLayer(layer.c_str(), Run().shownValue, 0, kModelLayerColor);
    context.forcedLayer = EntApi::LayerIdByName(layer.c_str());
  }
  if (level >= 6) {
    std::int32_t flag = 0;
    if (ExchangeFields(stream, "i", &flag) < 0) {
      Run().stop = true;
      return;
    }
    // Settings blocks follow only when the flag is 1; with another value the stream already stands
    // at the next part.
    if (flag == 1) SkipSettingsBlocks(stream);
    if (Run().stop) return;
  }
  // From level 10 a first list of records precedes the main one. Its count comes with a second
  // number that is read and dropped, the same head ExchangeWorldFrame reads and writes.
  if (level >= 10) {
    std::int32_t count = 0, ignored = 0;
    if (ExchangeFields(stream, "ii", &count, &ignored) < 0 || count < 0 ||
        count > BytesLeft(stream) / kOldProductImportSmallestRecord) {
      Run().losses.Add("models", "a model's record count " + std::to_string(count) + " exceeds what the file holds");
      Run().stop = true;
      return;
    }
    if (!ReadRecords(stream, count)) return;
  }
  std::int32_t records = 0;
  // The count is checked against two bytes per record: with 100 bytes left, 51 records are refused
  // before the first is read.
  if (ExchangeFields(stream, "l", &records) < 0 || records < 0 ||
      records > BytesLeft(stream) / kOldProductImportSmallestRecord) {
    Run().losses.Add("models", "a model's record count " + std::to_string(records) + " exceeds what the file holds");
    Run().stop = true;
    return;
  }
  ReadRecords(stream, records);
  if (several && records > 0) Run().shownValue = 0;
}

// Zero models are accepted. A larger count than the bytes left is refused, as each model takes
// some bytes.
void ReadModels(OldFormatStream& stream, std::uint16_t level) {
  std::int32_t count = 0;
  if (ExchangeFields(stream, "i", &count) < 0 || count < 0 || count > BytesLeft(stream)) {
    Run().stop = true;
    return;
  }
  ImportContext& context = CurrentImport();
  context.modelCount = count;
  for (std::int32_t i = 0; i < count && !Run().stop; ++i) {
    context.modelIndex = i;
    ReadModel(stream, level, count > 1, i);
  }
  // Put back so that the last model's layer is not still in force while the sheets are read.
  context.forcedLayer = -1;
  context.modelIndex = 0;
}

void ReadSheets(OldFormatStream& stream) {
  std::int32_t count = 0;
  if (ExchangeFields(stream, "i", &count) < 0 || count < 0 || count > BytesLeft(stream)) {
    Run().losses.Add("sheets", "the sheet count " + std::to_string(count) + " exceeds what the file holds");
    Run().stop = true;
    return;
  }
  // The sheet record and the byte are dropped after each turn; the loop itself keeps nothing of
  // them. When sheet 2 of 5 fails, i is 1 and 4 sheets are counted as lost.
  for (std::int32_t i = 0; i < count; ++i) {
    OldSheetRecord sheet;
    std::int8_t byte = 0;
    if (!ReadSheet(stream, sheet, &byte)) {
      Run().losses.Add("sheets", "sheet " + std::to_string(i + 1) + " cannot be read", count - i);
      Run().stop = true;
      return;
    }
  }
}

// The order of the tests is the order of the sections in the file and must not change. At level 8,
// for example, come the title, four numbers, one blob, the unnamed entries, the view section, the
// models and the sheets; at level 12 the view section is absent.
void ReadBody(OldFormatStream& stream) {
  const std::uint16_t level = OldFormatVersion;
  std::optional<std::string> title;
  if (ExchangeName(&title, stream) < 0) {
    Run().losses.Add("file sections", "the body's title cannot be read at byte " + std::to_string(stream.position));
    Run().stop = true;
    // The early returns note the place themselves, because they pass by the last line of this
    // function, which does it for the other stops.
    Run().stoppedAt = stream.position;
    return;
  }
  if (level >= 14 && !ReadRecords(stream, 2)) {
    Run().stoppedAt = stream.position;
    return;
  }
  if (level >= 4) {
    std::int32_t values[4] = {};
    ExchangeFields(stream, "4l", values);
  }
  if (level >= 5) SkipExtensionBlobs(stream, level);
  if (!Run().stop && level >= 1) SkipUnnamedEntries(stream);
  if (!Run().stop && level == 8) ExchangeViewSection(stream, SectionCode::kRead);
  if (!Run().stop && level >= 13) {
    std::int32_t value = 0;
    ExchangeFields(stream, "l", &value);
  }
  if (!Run().stop) ReadModels(stream, level);
  // The stream's tallies are entered before the total below is taken, so that they count towards
  // the copies missing in sheet views.
  Run().losses.Add("records", "their class is not in the file's class table or has no name of the format", stream.unknownClassRecords);
  Run().losses.Add("records", "their fields do not fill their length", stream.misreadRecords);
  Run().losses.Add("records", "their numbers make no entity", stream.unmadeRecords);
  Run().losses.Add("records", "they reach past the record holding them", stream.overreachingRecords);
  Run().losses.Add("splines", "the kernel refused their curve: the simpler one the record carries stands in for it",
                   stream.standInRecords);
  Run().losses.Add("fills", "the program makes nothing of them", stream.fillRecords);
  Run().losses.Add("balloons", "the program makes nothing of them", stream.balloonRecords);
  // Each entity left out of a model would have had its copy in every sheet
  // view of the model: counted for every view made, at most one too many.
  const int modelLosses = Run().losses.Total();
  if (!Run().stop) ReadSheets(stream);
  // The body ends after the sheets, with its end marker when it has one:
  // other bytes there were not read.
  std::int32_t marker[2] = {-1, -1};
  // When the body ends right after the sheets, nothing is read and the marker keeps its starting
  // -1, -1, which passes the test below just as a stored end marker does.
  if (!Run().stop && stream.position < stream.bodyEnd) ExchangeFields(stream, "ii", &marker[0], &marker[1]);
  if (!Run().stop && (stream.position > stream.bodyEnd || marker[0] != -1 || marker[1] != -1)) {
    Run().losses.Add("file sections", "bytes follow the last sheet");
    Run().stop = true;
  }
  ImportContext& context = CurrentImport();
  // With 3 losses before the sheets and 4 sheet views made, 12 copies are added.
  Run().losses.Add("copies in sheet views", "the records left out would have been shown in the sheet views",
                   modelLosses * context.sheetViewsMade);
  Run().losses.Add("sheet views", "their model, window or camera is damaged, or their copies", context.sheetViewEntitiesLost);
  if (Run().stop) Run().stoppedAt = stream.position;
}

// 'G': n groups, each a member count and its records, linked to a new
// group that is stored through the argument.
int ExchangeGroupLetter(OldFormatStream& stream, int repeat, std::va_list* args) {
  // The argument is taken through the pointer to the list, so the caller's list moves on and the
  // next letter finds its own argument. It is taken before the write test for the same reason.
  auto** out = va_arg(*args, EntData**);
  if (!stream.Reading()) return WritePackedInt(0, stream);
  ImportContext& context = CurrentImport();
  const std::int64_t before = stream.position;
  for (int g = 0; g < repeat; ++g) {
    std::int32_t members = 0;
    if (ExchangeFields(stream, "i", &members) < 0 || members < 0 ||
        members > BytesLeft(stream) / kOldProductImportSmallestRecord) {
      Run().losses.Add("groups", "a group's member count " + std::to_string(members) + " exceeds what the file holds",
                       repeat - g);
      break;
    }
    EntData* group = nullptr;
    if (EntApi::NewGroup("Tarvex Group1", &group) != EntApi::kDone) group = nullptr;
    // A member record may itself hold groups and come back here, so the outer parent is saved and
    // put back once the members are read.
    EntData* previous = context.parentGroup;
    context.parentGroup = group;
    ++context.groupDepth;
    for (std::int32_t m = 0; m < members; ++m) {
      std::int16_t status = 0;
      ReadNextRecord(stream, status);
      if (status != 0) {
        // The group keeps the members read so far. A failure at member 3 of 5 counts 3 as lost.
        Run().losses.Add("group members", "member " + std::to_string(m + 1) + " of " + std::to_string(members) +
                                              " cannot be read at byte " + std::to_string(stream.position),
                         members - m);
        break;
      }
    }
    --context.groupDepth;
    context.parentGroup = previous;
    if (group) group->Regenerate();
    // The first group goes to the caller, who then owns it; it may be null when none could be
    // made, and the argument is left untouched if the first count fails. Further groups are not
    // handed out and are deleted here, together with their members when suppressAdd kept those out
    // of the lists.
    if (out && g == 0)
      *out = group;
    else if (context.suppressAdd != 0)
      DeleteReadGroup(group);  // its members are in no list
    else
      delete group;
  }
  return static_cast<int>(stream.position - before);
}

// 'Y': n symbol references (a name, an attribute count and, from version
// 1 of "symbmast", a definition index) with their attribute pairs.
int ExchangeSymbolRefLetter(OldFormatStream& stream, int repeat, std::va_list* args) {
  // The array must have room for repeat names; a null pointer reads past the references without
  // storing them.
  auto* names = va_arg(*args, std::optional<std::string>*);
  if (!stream.Reading()) return 0;
  const std::int64_t before = stream.position;
  const std::uint16_t version = ClassVersion(stream, RecordCode::kSymbolMaster, 2);
  for (int i = 0; i < repeat; ++i) {
    std::optional<std::string> name;
    std::int32_t attributes = 0, index = -1;
    if ((version > 0 ? ExchangeFields(stream, "Sii", &name, &attributes, &index)
                     : ExchangeFields(stream, "Si", &name, &attributes)) < 0)
      break;
    // A reference that names no definition of the file's symbol section
    // goes by its own name, as does one read inside that section before the
    // definition it names.
    if (names && (version == 0 || index < 0 || static_cast<std::size_t>(index) >= stream.symbols.size()))
      names[i] = name;
    // A definition's own name wins over the one in the reference. A definition with a symbol but
    // no name clears the entry, and one with neither leaves the reference's name.
    if (version > 0 && names && index >= 0 && static_cast<std::size_t>(index) < stream.symbols.size()) {
      const SymbolDefinition& definition = stream.symbols[static_cast<std::size_t>(index)];
      if (!definition.symbol && definition.name.empty())
        names[i] = name;
      else if (!definition.name.empty())
        names[i] = definition.name;
      else
        names[i].reset();
    }
    if (attributes < 0 || attributes > BytesLeft(stream)) break;
    // The attribute pairs are dropped, but must be read for the next reference to start at the
    // right place.
    for (std::int32_t a = 0; a < attributes; ++a) {
      std::optional<std::string> text;
      double value = 0;
      if (ExchangeFields(stream, "Sd", &text, &value) < 0) break;
    }
  }
  return static_cast<int>(stream.position - before);
}

// May be called repeatedly, also with no import open: each pointer is tested before it is freed
// and is null afterwards. It leaves Run() alone, so the losses can still be asked for.
void EndImport() {
  ImportContext& context = CurrentImport();
  // What was not moved into the model (the list frees its entities).
  if (context.targetList) EntApi::DeleteList(context.targetList);
  if (ViewCopyList()) {
    // The copies in this list are deleted one by one until FinishOldProductImport has moved them
    // to the target list and cleared this one.
    for (int i = 0; i < ViewCopyList()->Count(); ++i) delete static_cast<EntData*>(ViewCopyList()->Get(i));
    delete ViewCopyList();
  }
  ViewCopyList() = nullptr;
  ForgetReadSheetViews();
  context.targetList = nullptr;
  context.forcedLayer = -1;
  context.parentGroup = nullptr;
  context.groupDepth = 0;
  if (globals) globals->ImportFlag = 0;
}

}  // namespace

OldImportSettings UnfilteredImportSettings() {
  OldImportSettings settings;
  settings.createLayers = 1;
  settings.keepEmptyLayers = 1;
  settings.displayAllLayers = 0;
  // Opened without the filter's options, a file's volumes still come back
  // as the solids they were written from.
  settings.autoHeal = 1;
  // True only for an import without filter; ReadOldProduct turns it off whenever settings are
  // given.
  settings.useFileCurrentLayer = true;
  return settings;
}

// Must run before a field string with one of these letters is exchanged, hence ahead of opening
// the stream in ReadOldProduct.
void RegisterImportLetters() {
  RegisterFieldLetter('G', ExchangeGroupLetter);
  RegisterFieldLetter('Y', ExchangeSymbolRefLetter);
}

bool ReadOldProduct(const std::string& path, const OldImportSettings* given, std::string& reason) {
  // Drops what an earlier read left behind if it was never finished.
  EndImport();
  ImportRun& run = Run();
  run = ImportRun();
  if (given) {
    run.settings = *given;
    run.settings.useFileCurrentLayer = false;
  } else {
    run.settings = UnfilteredImportSettings();
  }
  // Without layers of its own the import has none to keep or display, so both options are cleared
  // before the settings are copied to where the readers find them.
  if (!run.settings.createLayers) run.settings.keepEmptyLayers = run.settings.displayAllLayers = 0;
  ImportSettings() = run.settings;
  ImportContext& context = CurrentImport();
  context.layersEnabled = run.settings.createLayers != 0;
  context.forcedLayer = -1;
  context.modelIndex = 0;
  context.modelCount = 0;
  HasSheetViews() = false;
  RegisterOldRecordReaders();
  RegisterImportLetters();
  if (globals) globals->ImportFlag = 1;
  EntApi::NewList(&context.targetList);
  ViewCopyList() = new zolList;
  ViewCopyList()->SetGrowStep(100);
  // Has to come before the reading, which adds layers: one noted after that would count as there
  // before and never be deleted.
  CleanUpImportLayers(1);
  std::unique_ptr<OldFormatStream> stream;
  // The file is tested again merely to choose the message. One that passes that test and yet did
  // not open is reported as truncated.
  if (!OpenOldFormatStream(stream, path, kOpenModeRead)) {
    EndImport();
    std::int16_t status = 0;
    TestOldProductFile(path, &status);
    reason = status == OldFileStatus::kCannotOpen   ? "The file could not be opened."
             : status == OldFileStatus::kTooNew     ? "The file was written by a newer version."
             : status == OldFileStatus::kAccepted   ? "The file appears to have been truncated."
                                                    : "The file is not a 3D file of the older products.";
    return false;
  }
  // Without its whole class table no record can be told: what the missing
  // entries name is neither read nor counted.
  if (stream->classTableCut) {
    CloseOldFormatStream(std::move(stream));
    EndImport();
    reason = "Its class table ends before its last class: the file is cut short or damaged.";
    return false;
  }
  // Set before ReadBody, which takes its level from this global.
  OldFormatVersion = ClassVersion(*stream, kOldProductImportFileClass, 12);
  context.sheetViewsMade = context.sheetViewEntitiesLost = 0;
  if (stream->givenBodyOffset != kHeaderBytes)
    run.losses.notes.push_back("The header's body offset (the word at byte 8) is " +
                               std::to_string(stream->givenBodyOffset) + ", not " + std::to_string(kHeaderBytes) +
                               ": the header is damaged, and the body was read from byte " +
                               std::to_string(kHeaderBytes) + ".");
  ReadBody(*stream);
  CloseOldFormatStream(std::move(stream));
  // What lies past the place the reading stopped at can be neither read nor
  // counted: the file is refused.
  if (run.stop) {
    // Frees the entities built so far; the run with its reasons stays, so the message can still be
    // put together.
    EndImport();
    reason = "It cannot be read on from byte " + std::to_string(run.stoppedAt) +
             ": what follows can be neither read nor counted.";
    if (!run.losses.firstReason.empty()) reason += " (" + run.losses.firstReason + ")";
    for (const std::string& note : run.losses.notes) reason += "\n" + note;
    return false;
  }
  // The import stays open: the list is held and ImportFlag remains 1 until FinishOldProductImport
  // or the next read. Success does not mean complete, as OldProductLosses may still hold entries.
  return true;
}

// Refers to the shared run, so its contents change with the next ReadOldProduct; copy them to keep
// them longer.
const ImportLosses& OldProductLosses() { return Run().losses; }

int FinishOldProductImport() {
  ImportContext& context = CurrentImport();
  if (!context.targetList) return 0;
  PlaceSheetViewContent();
  if (ViewCopyList()) {
    for (int i = 0; i < ViewCopyList()->Count(); ++i)
      EntApi::AddToList(context.targetList, static_cast<EntData*>(ViewCopyList()->Get(i)));
    // The target list owns the copies now; left here as well, they would be deleted by EndImport.
    ViewCopyList()->Clear();
  }
  if (MetricFlavour) {
    // Typed as a scale, so that sizes (texts) follow the points.
    XformRequest request;
    // Scaled about the origin, 254 becomes 10. It comes after the view copies have joined the
    // list, so they are scaled too.
    Xform3DScaleAbout(Pt3D(), 1 / 25.4, 1 / 25.4, 1 / 25.4, &request.xform);
    for (int i = 0; i < context.targetList->Count(); ++i)
      if (auto* e = static_cast<EntData*>(context.targetList->Get(i))) e->Transform(request);
  }
  // Counted before the list is handed over to AddToModel.
  const int count = context.targetList->Count();
  const bool added = EntApi::AddToModel(&context.targetList, 1, HasSheetViews() ? 1 : 0) == EntApi::kDone;
  if (!added) {
    EndImport();
    return 0;
  }
  // Needs the sheet views noted during the reading, which EndImport forgets, so it stands between
  // the adding and the ending.
  LinkSheetViewSources();
  EndImport();
  // Runs after the entities are in the model; earlier, the layers they lie on could still look
  // unused and be deleted.
  CleanUpImportLayers(0);
  return count;
}

// The two directions return different things: reading gives 0 or -1, writing the size EndBlock
// reports. A record that fails while reading also sets the run's stop flag.
int ExchangeWorldFrame(OldFormatStream& stream, bool write) {
  if (!write) {
    std::int32_t count = 0, ignored = 0;
    if (ExchangeFields(stream, "ii", &count, &ignored) < 0 || count < 0) return -1;
    return ReadRecords(stream, count) ? 0 : -1;
  }
  // One frame follows; the zero fills the second number, which the reading side ignores.
  std::int32_t one = 1, zero = 0;
  ExchangeFields(stream, "ii", &one, &zero);
  BeginBlock(stream, static_cast<std::uint32_t>(FindClass(stream, kWorkPlaneClass, true)));
  std::optional<std::string> name = std::string("World");
  ExchangeName(&name, stream);
  std::int16_t four = 4;
  double values[4] = {0, 0, 1, 0};
  Pt3D origin, up(0, 1, 0);
  ExchangeFields(stream, "s4d3d3d", &four, values, &origin.x, &up.x);
  return static_cast<int>(EndBlock(stream, true));
}

}  // namespace tarvex
