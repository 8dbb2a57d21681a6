#include "files/DxfReader.h"
#include "files/DxfShapeDumpers.h"

#include <algorithm>

#include "base/LanguageTextWith.h"
#include "base/LengthUnits.h"
#include "base/msglog.h"
#include "base/zolList.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "dimensions/DimenClass.h"
#include "drafting/TextClass.h"
#include "files/DbDumper.h"
#include "files/DwgReader.h"
#include "files/ExProtocolExtension.h"
#include "files/ExchangeReaders.h"
#include "files/dxf/DxfPlacedCount.h"
#include "files/dxf/OdDbDatabase.h"
#include "math/Xform3D.h"

namespace {

constexpr const char* kDxfReaderModule = "modeling/files/DxfReader";
// The most entities the blocks of a drawing may place, all nesting counted.
constexpr std::uint64_t kMostPlacedEntities = 20000000;
constexpr double kMetre = 1.0 / 0.0254;
constexpr std::uint32_t kDensePatternsText = 8186, kUnitReadAsAnotherText = 8187, kOutlinedSolidsText = 8189;
void LogFailure(const std::string& reason) {
  LOGGER_Write("An error occurred during import. Reason: " + reason + "\n");
}

std::vector<std::int16_t> AllLayers() {
  std::vector<std::int16_t> ids;
  if (!gLayers) return ids;
  for (LayerId id = gLayers->FirstLayer(kUserLayers, true, kNoLayer); id != kNoLayer;
       id = gLayers->NextLayer(id, kUserLayers, true, kNoLayer))
    ids.push_back(id);
  return ids;
}

void DeleteLayersNotIn(const std::vector<std::int16_t>& kept) {
  if (!gLayers) return;
  for (std::int16_t id : AllLayers())
    if (std::find(kept.begin(), kept.end(), id) == kept.end() && id != gLayers->CurrentLayerId())
      gLayers->DeleteLayer(id, false, false);
}

// Tells what the database held that the import leaves out.
void LogLeftOut(const OdDbDatabase& database, const DumperContext& context) {
  for (const auto& [name, count] : context.notConverted)
    LOGGER_Write(std::to_string(count) + (count == 1 ? " entity" : " entities") + " of class " + name +
                 ": the import brings in no entity of this kind.\n");
  for (const auto& [name, count] : context.refused)
    LOGGER_Write(std::to_string(count) + (count == 1 ? " entity" : " entities") + " of class " + name +
                 " refused: the values make no sound geometry.\n");
  // A count, its subject in the one or the many, and the rest of the line.
  auto note = [](int count, const char* one, const char* many, const char* rest) {
    if (count > 0) LOGGER_Write(std::to_string(count) + (count == 1 ? one : many) + rest + "\n");
  };
  note(context.densePatterns, " hatch makes", " hatches make",
       " too many pattern lines: only the boundary is imported.");
  note(context.missingBlocks, " block reference names", " block references name",
       " a block the drawing does not define: not imported.");
  note(context.tiltedInserts, " block reference lies", " block references lie",
       " out of the XY plane: placed in the plane of its normal.");
  note(context.skippedFaces, " mesh face names", " mesh faces name", " no vertex of its mesh: left out.");
  for (const auto& [name, cut] : context.losses.cutTexts)
    LOGGER_Write(std::to_string(cut.texts) + (cut.texts == 1 ? " text of class " : " texts of class ") + name +
                 (cut.texts == 1 ? " is" : " are") + " longer than a text holds (" +
                 std::to_string(TextClass::kLongTextMax) + " bytes): " + std::to_string(cut.characters) +
                 " characters left out.\n");
  for (const auto& [name, counts] : context.exploded)
    LOGGER_Write(std::to_string(counts.first) + " of class " + name + " exploded into " +
                 std::to_string(counts.second) + " pieces.\n");
  for (const auto& [name, count] : database.unknownObjects())
    LOGGER_Write(std::to_string(count) + " unknown " + name + " not imported.\n");
}

}  // namespace

double InsunitsFactor(int insunits, std::string* logLine) {
  if (logLine) logLine->clear();
  auto note = [&](const char* text) {
    if (logLine) *logLine = text;
  };
  switch (insunits) {
    case 1: return 1.0;
    case 2: return 12.0;
    case 3: return 63360.0;
    case 4: return 1.0 / 25.4;
    case 5: return 1.0 / 2.54;
    case 6: return kMetre;
    case 7: return 1000.0 / 0.0254;        // kilometres
    case 8: return 1e-6;                   // microinches
    case 9: return 1.0 / 1000.0;
    case 10: return 36.0;
    case 11: note("Angstrom units are read as meters"); return kMetre;
    case 12: note("Nanometer units are read as millimeters"); return 1.0 / 25.4;
    case 13: return 1e-6 / 0.0254;         // microns
    case 14: return 1.0 / (0.0254 * 10);
    case 15: return 1.0 / (0.0254 / 10);
    case 16: return 1.0 / (0.0254 / 100);
    case 17: note("Gigameters units are read as meters"); return kMetre;
    case 18: note("Astronomical units are read as meters"); return kMetre;
    case 19: note("Light Year units are read as meters"); return kMetre;
    case 20: note("Parsec units are read as meters"); return kMetre;
    default: return 1.0;
  }
}

bool DrawingUnitFactor(const OdDbDatabase* database, std::int16_t unitCode, double& factor, std::string* note) {
  switch (unitCode) {
    case -1: {
      std::string line;
      factor = InsunitsFactor(database ? database->getINSUNITS() : 0, &line);
      if (!line.empty()) {
        LOGGER_Write(line + "\n");
        if (note) *note = line;
      }
      return true;
    }
    case kUnitInch: factor = 1.0; return true;
    case kUnitFoot:
    case kUnitFeetInches: factor = 12.0; return true;
    case kUnitMillimetre: factor = 1.0 / 25.4; return true;
    case kUnitCentimetre: factor = 1.0 / 2.54; return true;
    case kUnitMetre: factor = kMetre; return true;
    default:
      AssertFailed("My provtuk", kDxfReaderModule, __LINE__);
      return false;
  }
}

// The layers that hold a model entity, themselves or below them, marked by
// their ids: one pass over the model instead of one per layer.
std::vector<bool> UsedLayers() {
  std::vector<bool> used(std::size_t{kNoLayer} + 1, false);
  if (!gEntList) return used;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    const EntData* entity = e->GetEnt();
    if (!entity || entity->Header.Member || entity->Header.Deleted) continue;
    for (auto id = static_cast<LayerId>(entity->GetLayer()); id != kNoLayer && !used[id];) {
      used[id] = true;
      id = gLayers->GetParentLayer(id);
    }
  }
  return used;
}

void PruneNewEmptyLayers(int mode, std::vector<std::int16_t>& layers) {
  if (!gLayers) return;
  const std::vector<bool> used = UsedLayers();
  auto unused = [&](std::int16_t id) { return !used[static_cast<LayerId>(id)]; };
  if (mode == 1) {
    for (std::int16_t id : AllLayers())
      if (unused(id)) layers.push_back(id);
    return;
  }
  for (std::int16_t id : AllLayers())
    if (unused(id) && std::find(layers.begin(), layers.end(), id) == layers.end() && id != gLayers->CurrentLayerId())
      gLayers->DeleteLayer(id, false, false);
}

void ScaleEntity(EntData* entity, double factor) {
  if (!entity || factor == 1.0) return;
  XformRequest request;
  request.mode = kXformAllPoints;
  request.xform.SetIdentity();
  request.xform.Translate(0, 0, 0);
  request.xform.Scale(factor, factor, factor);
  request.xform.SetType(4);
  entity->Transform(request);
}

DwgImport::DwgImport(const DwgImportOptions& options) : options_(options) {}
DwgImport::~DwgImport() = default;

bool DwgImport::Read(const FileSpec& file, std::string& reason) { return Read(file, reason, DwgReadSettings{}); }

bool DwgImport::Read(const FileSpec& file, std::string& reason, const DwgReadSettings& dwg) {
  database_.reset();
  carried_ = {};
  // A drawing is read by what it is, whatever its name says.
  if (options_.isDwg || LooksLikeDwg(file.GetFullPath())) {
    DwgDrawing drawing;
    if (!ReadDwgDrawing(file.GetFullPath(), drawing, reason, dwg)) {
      LogFailure(reason);
      return false;
    }
    AddDwgCarriedLosses(drawing.held, *drawing.database, carried_);
    carriedReason_ = DwgNotCarriedReason(drawing.held);
    for (const auto& [kind, count] : carried_.byKind)
      LOGGER_Write(std::to_string(count) + " " + kind + ": " + carriedReason_ + ".\n");
    for (const std::string& note : DwgLibraryNotes(drawing.held)) {
      LOGGER_Write(note + "\n");
      carried_.notes.push_back(note);
    }
    database_ = std::move(drawing.database);
    return true;
  }
  try {
    database_ = OdDbDatabase::readFile(file.GetFullPath());
    return true;
  } catch (const OdError& e) {
    reason = e.description();
    AssertFailed(OdErrorCodeText(e.code()), kDxfReaderModule, __LINE__);
  } catch (const std::bad_alloc&) {
    reason = "There is not enough memory to read the file.";
    AssertFailed("Unknown error while importing", kDxfReaderModule, __LINE__);
  }
  LogFailure(reason);
  database_.reset();
  return false;
}

int DwgImport::Place(std::string& reason) {
  losses_ = {};
  if (!database_ || !gEntList) {
    reason = "There is nothing to place.";
    return 0;
  }
  // Nested blocks can place far more than any model holds, in a few lines.
  if (const std::uint64_t placed = DxfPlacedEntityCount(*database_, kMostPlacedEntities + 1);
      placed > kMostPlacedEntities) {
    reason = "Its blocks, placed in one another, would place more than " + std::to_string(kMostPlacedEntities) +
             " entities, more than the import takes.";
    LogFailure(reason);
    return 0;
  }
  const std::vector<std::int16_t> before = AllLayers();
  const bool prune = options_.createLayers && !options_.keepEmptyLayers;
  std::vector<std::int16_t> emptyBefore;
  int placed = 0;
  try {
    double factor = 1.0;
    std::string unitNote;
    DrawingUnitFactor(database_.get(), options_.unitCode, factor, &unitNote);
    if (prune) PruneNewEmptyLayers(1, emptyBefore);
    ExProtocolExtension registry;
    registry.Initialize();
    DumperContext context;
    DbDumper dumper(registry, context);
    dumper.CreateLayers = options_.createLayers;
    dumper.ShowAllLayers = options_.displayAllLayers;
    dumper.Run(*database_, 0, options_.isDwg);
    LogLeftOut(*database_, context);
    losses_ = context.losses;
    // What the drawing shows that comes in otherwise is said in the box
    // beside what was left out; the log's other lines (the objects beside
    // the entities, the references placed in their own planes, the
    // entities exploded) tell nothing the model lacks.
    if (context.densePatterns > 0)
      losses_.notes.push_back(LanguageTextWith(kDensePatternsText, std::to_string(context.densePatterns)));
    if (context.outlinedSolids > 0)
      losses_.notes.push_back(LanguageTextWith(kOutlinedSolidsText, std::to_string(context.outlinedSolids)));
    if (!unitNote.empty()) losses_.changes.push_back(LanguageTextWith(kUnitReadAsAnotherText, unitNote));
    // Entities and sections of kinds the import does not know may hold what
    // the drawing shows; the objects beside the entities hold nothing drawn.
    for (const auto& [name, count] : database_->unknownObjects())
      if (name.rfind("object ", 0) != 0) losses_.Add(name, "its kind is none the import reads", count);
    losses_.endsEarly = database_->endsEarly();
    // What the DWG file held that the drawing its reader sent lacks.
    for (const auto& [kind, count] : carried_.byKind) losses_.Add(kind, carriedReason_, count);
    losses_.notes.insert(losses_.notes.end(), carried_.notes.begin(), carried_.notes.end());
    zolList* list = dumper.TakeList();
    for (int i = 0; i < list->Count(); ++i) {
      auto* entity = static_cast<EntData*>(list->Get(i));
      if (entity->Header.IsType(EntKind::kDimension)) static_cast<DimenClass*>(entity)->SetUnit(options_.unitCode);
      if (entity->Header.IsType(EntKind::kGroup))
        entity->Regenerate();
      else
        ScaleEntity(entity, factor);
    }
    for (int i = 0; i < list->Count(); ++i) gEntList->Append(static_cast<EntData*>(list->Get(i)));
    placed = list->Count();
    list->Clear();
    EntApi::DeleteList(list);
  } catch (const OdError& e) {
    reason = e.description();
    AssertFailed(OdErrorCodeText(e.code()), kDxfReaderModule, __LINE__);
  } catch (const std::exception& e) {
    reason = e.what();
    AssertFailed("Unknown error while importing", kDxfReaderModule, __LINE__);
  }
  if (!reason.empty()) {
    // The dumper deleted the entities it made; the layers go too.
    LogFailure(reason);
    DeleteLayersNotIn(before);
    return 0;
  }
  if (prune) PruneNewEmptyLayers(0, emptyBefore);
  if (placed == 0) {
    reason = "The file held nothing that could be added to the model.";
    // What it did hold, and why it was left out.
    if (losses_.Total() > 0) {
      reason += " Left out:";
      for (const auto& [kind, count] : losses_.byKind) reason += " " + kind + " " + std::to_string(count) + ";";
      if (!losses_.firstReason.empty()) reason += " " + losses_.firstReason + ".";
    }
  }
  return placed;
}
