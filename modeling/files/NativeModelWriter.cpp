/*
 * Turns the current document into the body of a native file: header blocks, one coded record per
 * entity up to an end code, the section tables and, for old master versions, the kernel block. A
 * temporary save list supplies the entities, and the number of records that really went out is
 * patched into the header afterwards. A failing step ends the body early, but the stream is still
 * flushed and closed, and all outcomes are folded into one result.
 */
#include <cstdio>
#include <string>
#include <unordered_set>

#include "acis/KernelData.h"
#include "base/FileVersions.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "dimensions/DimenClass.h"
#include "files/FileSaveHelpers.h"
#include "files/GenericClass.h"
#include "files/ModelHeaderBlocks.h"
#include "files/ModelSections.h"
#include "files/NativeModel.h"
#include "files/stream/ModelFile.h"
#include "files/stream/ModelLength.h"

namespace {

constexpr std::int16_t kNativeModelWriterEndMarker = -1;
constexpr std::uint8_t kFirstUserViewSubtype = 5;
constexpr std::uint32_t kTextRecordsLeftOut = 5994;
constexpr std::uint32_t kTextLeftOutCaption = 5980;

// A view with a subtype below 5 gets no record even when it is selected: subtype 4 is skipped,
// subtype 5 goes through to the selection test.
bool SkipsRecord(const EntData* entity, bool selectedOnly) {
  if (entity->Header.Kind == EntKind::kView && entity->Header.SubType < kFirstUserViewSubtype) return true;
  return selectedOnly && !entity->Header.Selected;
}

// The save list holds the document's own entities and the stand-ins that
// older versions need; only the stand-ins belong to it.
class SaveList {
 public:
  explicit SaveList(short saveVersion) {
    FILE_CollectEntitiesToWrite(saveVersion, &list_);
    if (!gEntList) return;
    own_.reserve(static_cast<std::size_t>(gEntList->Count()));
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) own_.insert(e->GetEnt());
  }
  ~SaveList() {
    for (EntListElement* e = list_.Head(); e; e = e->Next())
      if (!own_.count(e->GetEnt())) delete e->GetEnt();
    list_.Clear(false);
  }
  SaveList(const SaveList&) = delete;
  SaveList& operator=(const SaveList&) = delete;
  const EntListClass& Entities() const { return list_; }

 private:
  EntListClass list_;
  std::unordered_set<const EntData*> own_;
};

// False means a stream error or an entity that failed to save. leftOut is only counted up here, so
// the caller must start it at zero; written is reset.
bool WriteRecords(ModelStream* stream, short kind, short saveVersion, bool selectedOnly, long* written,
                  long* leftOut) {
  SaveList save(saveVersion);
  *written = 0;
  for (EntListElement* e = save.Entities().Head(); e; e = e->Next()) {
    if (std::ferror(stream)) return false;
    EntData* entity = e->GetEnt();
    if (!entity) continue;
    // The record carries the entity's link count for the links section.
    entity->Header.MarkedPoint = LINK_CountLinks(entity);
    // Tested after the link count is stored, so entities without a record have theirs brought up
    // to date too.
    if (SkipsRecord(entity, selectedOnly)) continue;
    if (GenericClass::LeftOutOf(entity, kind)) {
      ++*leftOut;
      continue;
    }
    // Such a dimension is only logged. It does not add to leftOut and so does not appear in the
    // message shown after the save.
    if (const auto* dimension = dynamic_cast<const DimenClass*>(entity);
        dimension && !dimension->WritableFor(saveVersion)) {
      Log::Warning("A feature control frame has no record in this file version and is left out.");
      continue;
    }
    // The code goes first because the reader chooses the record's class from it before reading on.
    ModelWriteShort(stream, kind, ModelRecordCode(entity, saveVersion));
    if (entity->Save(stream, kind, saveVersion) == 0) return false;
    ++*written;
  }
  return !std::ferror(stream);
}

// Records kept as they were read from a file of the other form.
void ReportLeftOut(long count) {
  if (count == 0) return;
  const std::string text = LanguageText(kTextRecordsLeftOut) + ": " + std::to_string(count);
  Log::Warning(text);
  ShowMessageBox(kMessageBoxInformation, text.c_str(), LanguageText(kTextLeftOutCaption).c_str());
}

short WriteBody(ModelStream* stream, short kind, bool selectedOnly) {
  const short saveVersion = FILE_GetSaveVersion();
  const ModelHeaderBlocks blocks = ModelHeaderBlocksForSave(saveVersion);
  if (!ModelWriteHeaderBlocks(stream, kind, blocks)) return 0;
  if (gLayers) gLayers->Save(nullptr, 0, saveVersion);
  long written = 0, leftOut = 0;
  if (!WriteRecords(stream, kind, saveVersion, selectedOnly, &written, &leftOut)) return 0;
  ModelWriteShort(stream, kind, kNativeModelWriterEndMarker);
  // The number is known only now, since skipped entities have no record: 10 records are stored as
  // 40.
  ModelPatchHeaderCount(stream, kind, written * kHeaderCountPerRecord);
  const ModelSectionWrite context{kind, saveVersion, selectedOnly};
  if (!ModelWriteSections(stream, blocks.masterVersion, context) || std::ferror(stream)) return 0;
  if (blocks.masterVersion < 2 && !ModelWriteKernelBlock(stream, kind, saveVersion, selectedOnly)) return 0;
  if (std::ferror(stream)) return 0;
  // Reached only when the whole body went out, so a failed save shows no count of left out
  // records.
  ReportLeftOut(leftOut);
  return 1;
}

}  // namespace

short FILE_WriteModel(bool selectedOnly, ModelStream* stream, short kind) {
  SetBodyWriteFilter(selectedOnly ? 3 : 1);
  if (!stream) return 0;
  short ok = WriteBody(stream, kind, selectedOnly);
  // The data must be on disk before the caller drops the previous file.
  if (ModelFileFlush(stream) != 0) ok = 0;
  // Runs after a failed body as well, so the stream is not left open; an error while closing also
  // makes the save fail.
  if (ModelFileClose(stream, kind) != 0) ok = 0;
  if (!ok && globals) globals->ErrorCode = kErrorNativeWriteFailed;
  return ok;
}
