/*
 * Writes and reads the tables that follow the entity records, and the block of kernel data. Both
 * table loops walk the ModelSection values in order and call the handler in the row of that index,
 * so the enum's order is the file's order. The master version alone decides which tables are
 * present, and writer and reader must use the same one or every later table is read from the wrong
 * place. Handlers and kernel functions are shared by the whole process and can be replaced.
 */
#include "files/ModelSections.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "acis/AcisKernel.h"
#include "acis/KernelData.h"
#include "acis/KernelImport.h"
#include "base/DocumentVariables.h"
#include "base/LoadNotices.h"
#include "base/Log.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LinkSection.h"
#include "cad_entities/core/VariablesBlock.h"
#include "display/view/ModelWindowData.h"
#include "drafting/DraftingTables.h"
#include "drafting/LinePattern.h"
#include "files/EquationDependencyBlock.h"
#include "files/GenericClass.h"
#include "files/ModelHeaderBlocks.h"
#include "files/StoredViewsBlock.h"
#include "files/stream/ModelLength.h"

namespace {

// A save of the selection still writes the links of the selected entities to
// unselected ones; the reader drops what it cannot resolve.
short WriteLinks(ModelStream* stream, const ModelSectionWrite& c) {
  // LeftOutOf picks out the generic entities whose kept bytes have the other stream form, such as
  // a text record during a binary save; SaveData refuses to write those.
  LINK_WriteLinks(!c.selectedOnly, stream, c.kind, c.saveVersion, GenericClass::LeftOutOf);
  return 1;
}

short ReadLinks(ModelStream* stream, const ModelSectionRead& c) {
  return LINK_ReadLinks(stream, c.kind, c.marker, c.masterVersion, c.readVersion) ? 1 : 0;
}

short WriteViews(ModelStream* stream, const ModelSectionWrite& c) {
  return WriteStoredViews(stream, c.kind, c.saveVersion);
}
short ReadViews(ModelStream* stream, const ModelSectionRead& c) { return ReadStoredViews(stream, c.kind, kDeferWindowView); }

short WriteLayers(ModelStream* stream, const ModelSectionWrite& c) {
  // Without a layer table this answers 0, which makes ModelWriteSections give up the save.
  return gLayers ? gLayers->Save(stream, c.kind, c.saveVersion) : 0;
}

short ReadLayers(ModelStream* stream, const ModelSectionRead& c) {
  return gLayers && gLayers->Load(stream, c.kind, c.marker, c.masterVersion, c.importName, c.layerFlag != 0) ? 1 : 0;
}

short WritePdf(ModelStream* stream, const ModelSectionWrite& c) { return WritePdfOptions(stream, c.kind); }
short ReadPdf(ModelStream* stream, const ModelSectionRead& c) { return ReadPdfOptions(stream, c.kind); }
short WriteRender(ModelStream* stream, const ModelSectionWrite& c) { return WriteDisplaySettings(stream, c.kind); }
short ReadRender(ModelStream* stream, const ModelSectionRead& c) {
  // The master version only says that the table is there. Whether it holds the window record comes
  // from the header flag, as a file of version 5 may have that flag clear.
  return ReadDisplaySettings(stream, c.kind, (c.headerFlags & kHeaderWindowRecord) != 0);
}
short WriteLinePatterns(ModelStream* stream, const ModelSectionWrite& c) { return LinePattern::WriteUsed(stream, c.kind); }
short ReadLinePatterns(ModelStream* stream, const ModelSectionRead& c) {
  return LinePattern::ReadUsed(stream, c.kind, c.marker);
}

// A document always has a work plane; without one (a model written outside
// any drawing window) the default plane is stored, so that the file can be
// read again. It belongs to no list, and its id is the same in every save.
short WritePlane(ModelStream* stream, const ModelSectionWrite& c) {
  if (gWorkPlane) return WritePlanesSection(stream, c.kind) ? 1 : 0;
  std::unique_ptr<CPClass> plane(new (std::nothrow) CPClass(PlaneSubType::kGlobal));
  if (!plane) return 0;
  plane->Header.EntityId = 0;
  // WritePlanesSection is not handed a plane, so the temporary one stands in as the work plane for
  // the call. The pointer must be cleared again before the function returns, because the
  // unique_ptr then deletes the plane and gWorkPlane would dangle.
  gWorkPlane = plane.get();
  const short written = WritePlanesSection(stream, c.kind);
  gWorkPlane = nullptr;
  return written ? 1 : 0;
}

short ReadPlane(ModelStream* stream, const ModelSectionRead& c) { return ReadPlanesSection(stream, c.kind) ? 1 : 0; }

short WritePage(ModelStream* stream, const ModelSectionWrite& c) {
  return CurrentPageSetup().Write(stream, c.kind, c.saveVersion) ? 1 : 0;
}

constexpr std::uint32_t kTextTablesAfterPageSetup = 5993;

// A page setup of another version stores no length, so nothing after its
// version can be found: the tables end there, and what was read is kept.
short ReadPage(ModelStream* stream, const ModelSectionRead& c) {
  constexpr short kOtherVersion = 100;
  const short read = CurrentPageSetup().Read(stream, c.kind);
  // A file cut short reads as zeros, which is no version at all.
  if (ModelReadPastEnd(stream, c.kind)) return 0;
  // The test for the end of the stream has to come first: a truncated file would otherwise look
  // like another version and be accepted with a notice instead of failing.
  if (read == kOtherVersion) {
    Log::Warning("The page setup of the file is of another version: it and the tables after it were not read.");
    NoteLoadDrop(kTextTablesAfterPageSetup);
    return kModelSectionsEnd;
  }
  return read ? 1 : 0;
}

// The block is always there, whether or not this process keeps a style
// table: its presence is fixed by the file version alone.
short WritePens(ModelStream* stream, const ModelSectionWrite& c) {
  return WritePenStyles(stream, c.kind, c.saveVersion);
}

short ReadPens(ModelStream* stream, const ModelSectionRead& c) {
  return ReadPenStyles(stream, c.kind, c.marker);
}

short WriteVariablesBlock(ModelStream* stream, const ModelSectionWrite& c) {
  // The variables code has a status of its own; it is turned into the 1 or 0 that the section
  // loops test.
  return WriteVariables(stream, c.kind) == kVariablesBlockDone ? 1 : 0;
}

short ReadVariablesBlock(ModelStream* stream, const ModelSectionRead& c) {
  return ReadVariables(stream, c.kind, c.marker) == kVariablesBlockDone ? 1 : 0;
}

// The dependencies of the document the file is read into, or written from.
short WriteEquations(ModelStream* stream, const ModelSectionWrite& c) {
  return SaveEquationDependencies(stream, c.kind, gVarList ? &gVarList->Dependencies() : nullptr);
}

// A damaged table is the last of the file: what came before it is kept.
short ReadEquations(ModelStream* stream, const ModelSectionRead& c) {
  const short read = LoadEquationDependencies(stream, c.kind, gVarList ? &gVarList->Dependencies() : nullptr);
  // Damage becomes the early end of the tables, not a failure. Other results pass through, so a 0
  // still fails the load.
  return read == kDependenciesDamaged ? kModelSectionsEnd : read;
}

constexpr std::size_t kSections = static_cast<std::size_t>(ModelSection::Count);

// Rows are found by the enum's value, so they must stand in the order of ModelSection. A row left
// out at the end would still compile and leave null functions, which both loops treat as a failed
// table.
std::array<ModelSectionHandler, kSections> DefaultHandlers() {
  return {{{WriteLinks, ReadLinks},
           {WriteViews, ReadViews},
           {WriteLayers, ReadLayers},
           {WritePdf, ReadPdf},
           {WriteRender, ReadRender},
           {WriteLinePatterns, ReadLinePatterns},
           {WritePlane, ReadPlane},
           {WritePage, ReadPage},
           {WritePens, ReadPens},
           {WriteVariablesBlock, ReadVariablesBlock},
           {WriteEquations, ReadEquations}}};
}

std::array<ModelSectionHandler, kSections>& Handlers() {
  static std::array<ModelSectionHandler, kSections> handlers = DefaultHandlers();
  return handlers;
}

short WriteKernelBodies(ModelStream* stream, short, short, bool selectedOnly) {
  int major = 0, minor = 0;
  KernelSaveVersion(&major, &minor);
  return WriteModelKernelBlock(stream, major, minor, selectedOnly ? 3 : 1);
}

// The block's length is not used: ImportSatFile gets only the stream, which stays where the import
// leaves it.
short ReadKernelBodies(ModelStream* stream, short, bool textForm, EntData* marker, long) {
  return ImportSatFile(nullptr, stream, textForm, marker);
}

KernelBlockWriter gKernelWriter = WriteKernelBodies;
KernelBlockReader gKernelReader = ReadKernelBodies;

}  // namespace

// A section outside the table makes at() throw std::out_of_range. The new handler serves all later
// saves and loads until it is replaced or the defaults are restored; a null function in it fails
// its table.
void ModelSetSectionHandler(ModelSection section, ModelSectionHandler handler) {
  Handlers().at(static_cast<std::size_t>(section)) = handler;
}

// Returns a copy, which a caller can keep and later pass to ModelSetSectionHandler to undo a
// replacement.
ModelSectionHandler ModelGetSectionHandler(ModelSection section) {
  return Handlers().at(static_cast<std::size_t>(section));
}

void ModelResetSectionHandlers() { Handlers() = DefaultHandlers(); }

// Version 0 has only the tables of the default case, and version 3 lacks just the PDF and render
// options. Tables of later versions do not all stand at the end: the PDF options need version 4
// yet come before the page setup, which needs 1.
bool ModelSectionPresent(ModelSection section, short masterVersion) {
  switch (section) {
    case ModelSection::PdfOptions: return masterVersion >= 4;
    case ModelSection::RenderOptions: return masterVersion >= 5;
    case ModelSection::PageSetup: return masterVersion >= 1;
    case ModelSection::PenStyles:
    case ModelSection::Variables: return masterVersion >= 2;
    case ModelSection::Equations: return masterVersion >= 3;
    default: return true;
  }
}

short ModelWriteSections(ModelStream* stream, short masterVersion, const ModelSectionWrite& context) {
  for (std::size_t i = 0; i < kSections; ++i) {
    const auto section = static_cast<ModelSection>(i);
    if (!ModelSectionPresent(section, masterVersion)) continue;
    const ModelSectionHandler& handler = Handlers()[i];
    // The stream is tested after each handler as well, so a write error that the handler did not
    // report still stops the save at that table.
    if (!handler.write || !handler.write(stream, context) || std::ferror(stream)) return 0;
  }
  return 1;
}

short ModelReadSections(ModelStream* stream, const ModelSectionRead& context) {
  for (std::size_t i = 0; i < kSections; ++i) {
    const auto section = static_cast<ModelSection>(i);
    if (!ModelSectionPresent(section, context.masterVersion)) continue;
    const ModelSectionHandler& handler = Handlers()[i];
    // A missing reader counts as a failure because the loop has no way to step over a table it
    // cannot read.
    const short read = handler.read ? handler.read(stream, context) : 0;
    // Passed on as it is, so that the caller can tell tables that ended early from tables read to
    // the end.
    if (read == kModelSectionsEnd) return kModelSectionsEnd;
    if (!read) {
      Log::Warning("A table after the entity records could not be read (table " + std::to_string(i) + ").");
      constexpr std::uint32_t kTextTableDamaged = 6397;
      // The log counts tables from 0 and this notice from 1: the layers are table 2 in the log and
      // 3 here.
      NoteLoadFailure(kTextTableDamaged, std::to_string(i + 1));
      return 0;
    }
  }
  return 1;
}

// Null is allowed for both. Without a writer a save stores the code for no kernel data; without a
// reader a load skips the block by its length.
void ModelSetKernelBlockHandlers(KernelBlockWriter writer, KernelBlockReader reader) {
  gKernelWriter = writer;
  gKernelReader = reader;
}

short ModelWriteKernelBlock(ModelStream* stream, short kind, short saveVersion, bool selectedOnly) {
  if (!gKernelWriter) return ModelWriteShort(stream, kind, kNoKernelBlockCode);
  // Taken before the code is written, so that an empty block can be removed together with its code
  // and length field.
  const long start = std::ftell(stream);
  ModelWriteShort(stream, kind, kKernelBlockCode);
  const long field = ModelWriteLengthBegin(stream, kind);
  const short written = gKernelWriter(stream, kind, saveVersion, selectedOnly);
  if (written < 0 || std::ferror(stream)) return 0;
  // The writer answers below 0 for a failure, 0 for nothing to store and above 0 for data written.
  // The flush below must precede the cut, or bytes still in the stream's buffer could reach the
  // file after it.
  if (written == 0) {
    // No body to store: the block becomes the code that says so.
    if (std::fflush(stream) != 0 || ::ftruncate(::fileno(stream), start) != 0) return 0;
    // Cutting the file does not move the stream's position. With start at 1000 it would still lie
    // beyond the new end, and the next write would leave a gap.
    std::fseek(stream, start, SEEK_SET);
    return ModelWriteShort(stream, kind, kNoKernelBlockCode);
  }
  ModelWriteLengthEnd(stream, kind, field);
  return std::ferror(stream) ? 0 : 1;
}

short ModelReadKernelBlock(ModelStream* stream, short kind, bool textForm, EntData* marker) {
  const std::int16_t code = ModelReadShort(stream, kind);
  if (code == kNoKernelBlockCode) return 1;
  if (code != kKernelBlockCode) return 0;
  // The length counts its own field, so the end is measured from here, before the field is read.
  // In the binary form a field at 500 with length 104 ends at 604; after its four bytes, 100 must
  // still be left in the file.
  const long field = std::ftell(stream);
  const long length = ModelReadLength(stream, kind);
  const long end = field + length;
  if (length < 0 || length - (std::ftell(stream) - field) > ModelBytesLeft(stream)) return 0;
  if (gKernelReader) return gKernelReader(stream, kind, textForm, marker, length);
  Log::Warning("The kernel data of the file was not restored: no kernel data reader is installed.");
  // Moving to the end of the block lets the load go on with what follows it, without the kernel
  // data.
  return ModelSeek(stream, kind, end) == 0 ? 1 : 0;
}
