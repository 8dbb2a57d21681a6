/*
 * Writes the model to one file of the older format in two passes. ExportOldProduct first turns
 * each entity into a plan, a list of writers to run later, because the record count stands in the
 * file ahead of the records. WriteBody then puts the opening fields, the count, the planned
 * records and the sheet section. Planning and writing share the state behind CurrentExport, the
 * group depth of CurrentImport and the global OldFormatVersion, so two exports must not overlap;
 * the state is cleared before and after, and the version is put back at the end.
 */
#include "files/tarvexread/OldProductExport.h"

#include "base/WholeFileWrite.h"

#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"
#include "files/tarvexread/BlockFraming.h"
#include "files/tarvexread/ExchangeFields.h"
#include "files/tarvexread/ImportContext.h"
#include "files/tarvexread/OldFormatFile.h"
#include "files/tarvexread/OldFormatStream.h"
#include "files/tarvexread/OldProductImport.h"
#include "files/tarvexread/OldRecordWriters.h"
#include "files/tarvexread/OldSheetViewsExport.h"
#include "files/tarvexread/OldVolumeWriter.h"

namespace tarvex {
namespace {

constexpr std::int16_t kFileClass = 60;
constexpr std::int16_t kOwnerClass = 95;
constexpr std::uint16_t kWrittenLevel = 14;
constexpr std::uint8_t kSymbolDefinition = 1;

// Every file layer index by program layer id, in the order the layer
// section writes the layers.
std::vector<std::int32_t> LayerIndexMap() {
  std::vector<std::int32_t> map;
  if (!gLayers) return map;
  std::int32_t index = 0;
  for (LayerId id = gLayers->FirstLayer(kUserLayers, true, kNoLayer); id != kNoLayer;
       id = gLayers->NextLayer(id, kUserLayers, true, kNoLayer)) {
    // Ids may have gaps, which hold -1: layers with ids 1 and 4 give -1, 0, -1, -1, 1. The walk
    // must use the same filter and order as the layer section, or records would point at the wrong
    // layers.
    if (map.size() <= static_cast<std::size_t>(id)) map.resize(static_cast<std::size_t>(id) + 1, -1);
    map[static_cast<std::size_t>(id)] = index;
    ++index;
  }
  return map;
}

// Collects whether any field failed.
struct Fields {
  OldFormatStream& stream;
  bool ok = true;
  template <typename... Args>
  void Put(const char* format, Args... args) {
    // The exchange stands before "&& ok" so that it still runs after an earlier failure; the other
    // way round, later fields would be skipped.
    ok = ExchangeFields(stream, format, args...) >= 0 && ok;
  }
  void Name(const std::string& text) {
    std::optional<std::string> name = text;
    ok = ExchangeName(&name, stream) >= 0 && ok;
  }
};

void WriteOwnerBlock(Fields& out) {
  // The block opened here must be closed by EndBlock after the last field, with the class version
  // as the first thing inside it.
  BeginBlock(out.stream, static_cast<std::uint32_t>(FindClass(out.stream, kOwnerClass, true)));
  ClassVersion(out.stream, kOwnerClass, 1);
  std::optional<std::string> texts[4] = {std::string("Unknown RegCode"), std::string("Unknown Owner"),
                                         std::string("Unknown Company"), std::string("Unknown Auth")};
  auto now = static_cast<std::int32_t>(std::time(nullptr));
  out.Put("SSSiS", &texts[0], &texts[1], &texts[2], &now, &texts[3]);
  EndBlock(out.stream, true);
}

// The order of the calls is the file layout, so none can be moved. The count in records must equal
// the number of writers in the plans, since a reader relies on it to know where the records end.
bool WriteBody(OldFormatStream& stream, const std::string& path, const std::vector<RecordPlan>& plans,
               std::int32_t records) {
  Fields out{stream};
  ClassVersion(stream, kFileClass, kWrittenLevel);
  out.Name(path);
  WriteOwnerBlock(out);
  WriteOwnerBlock(out);
  std::int16_t placement[4] = {5, 45, 640, 480};
  out.Put("4s", placement);
  std::int32_t zero = 0, one = 1;
  out.Put("i", &zero);  // the title's extension blob: empty
  out.Put("il", &zero, &zero);
  out.Put("i", &one);
  out.Name("Model 1");
  out.Put("i", &zero);
  out.ok = ExchangeWorldFrame(stream, true) >= 0 && out.ok;
  out.Put("l", &records);
  for (const RecordPlan& plan : plans)
    for (const RecordWriter& write : plan) out.ok = write(stream) && out.ok;
  out.ok = WriteSheetSection(stream) && out.ok;
  // Output is buffered, so a full disk may show only in the file's error flag and not in the
  // result of a field.
  return out.ok && !(stream.file && std::ferror(stream.file));
}

constexpr std::uint8_t kDrawingSolidSubtype = 53;

// A solid's feature base, which drawing views stand on: a reader makes it
// again for the views it reads.
bool IsDrawingSolid(const EntData* e) {
  return e->Header.Kind == EntKind::kSolid && e->Header.SubType == kDrawingSolidSubtype;
}

bool InGroup(const EntData* e) {
  EntData* group = nullptr;
  return LINK_GetPLink(e->Links, LINK_GROUP, 1, &group) && group;
}

// The solid a member of a history ends in: through its later states, or
// through the solid it was made into, to the state no history holds (null
// when there is none). Each entity is walked once: the answers are kept, so
// the members of a long history take one walk along it together.
class HistoryEnds {
 public:
  // Follows NextOf until it meets a missing or deleted entity, a known answer or an entity that is
  // no member, then gives that end to everything on the path. With A to B to C, where C is a solid
  // and no member, asking for A stores C for both A and B, and asking for B is then one lookup.
  EntData* Of(EntData* start) {
    std::vector<EntData*> path;
    EntData* e = start;
    EntData* end = nullptr;
    for (;;) {
      if (!e || e->Header.Deleted) break;
      if (const auto known = ends_.find(e); known != ends_.end()) {
        end = known->second;
        break;
      }
      if (!e->Header.Member) {
        end = e->Header.Kind == EntKind::kSolid ? e : nullptr;
        break;
      }
      // With A leading to B and back to A, the second visit finds this null as a known answer and
      // stops; without it the loop would never end.
      ends_[e] = nullptr;  // a cycle of links read from a damaged file ends here
      path.push_back(e);
      e = NextOf(e);
    }
    for (EntData* p : path) ends_[p] = end;
    return end;
  }

 private:
  // The next state of a solid, else the first solid made from the entity.
  static EntData* NextOf(EntData* e) {
    // Only a solid is asked for its later state; a surface goes straight to its links. A drawing
    // solid among the children is skipped, as it serves the views and is no step of the history.
    if (EntData* next = nullptr; e->Header.Kind == EntKind::kSolid && GetSplitPiece(e, 1, &next, true) && next)
      return next;
    for (const LinkRecord* r = e->Links; r; r = r->next)
      if (r->direction == LinkDirection::kToChild && r->other && r->other->Header.Kind == EntKind::kSolid &&
          !IsDrawingSolid(r->other) && !r->other->Header.Deleted)
        return r->other;
    return nullptr;
  }
  std::unordered_map<EntData*, EntData*> ends_;
};

// The solids and surfaces of the histories of the written solids: the
// format has no record of them.
void CountHistorySteps(ExportState& state) {
  // Flattened output holds the curves of bodies and not the solids, so no history steps are
  // counted for it.
  if (!gEntList || state.flatten) return;
  HistoryEnds ends;
  for (EntListElement* element = gEntList->Head(); element; element = element->Next()) {
    EntData* e = element->GetEnt();
    // Leaves the entities that are history members in their own right: nothing deleted, nothing
    // owned by another entity, no drawing solids.
    if (!e || e->Header.Deleted || !e->Header.Member || e->Header.Owner || IsDrawingSolid(e)) continue;
    if (e->Header.Kind != EntKind::kSolid && e->Header.Kind != EntKind::kKernelSurface) continue;
    if (InGroup(e)) continue;
    EntData* end = ends.Of(e);
    // A step counts only when the solid it ends in is itself exported; a history that ends in a
    // hidden or deleted solid adds nothing.
    if (end && end != e && ShouldExportEntity(end, state.mode)) ++state.historySteps[ExportKindName(e)];
  }
}

void ClearExportState() {
  ExportState& state = CurrentExport();
  state = ExportState();
  // ShouldExportEntity reads this depth even when exporting. A value left above 0 would make every
  // entity look like a group member.
  CurrentImport().groupDepth = 0;
}

}  // namespace

std::int16_t CurrentExportMode() { return CurrentExport().mode; }

bool ShouldExportEntity(EntData* entity, std::int16_t mode) {
  if (!entity) return false;
  const EntHeader& h = entity->Header;
  if (h.Owner != 0) return false;
  // Definitions pass whatever the mode, selection or visibility, because instances that are
  // written may refer to them.
  if (h.Kind == EntKind::kSymbol && h.SubType == kSymbolDefinition) return !h.Deleted;
  const bool inGroup = CurrentImport().groupDepth > 0;
  // A group's members follow the group: in selection mode they need not be selected themselves,
  // and in the other modes the Member flag does not bar them.
  if (mode == ExportModeCode::kSelection) return inGroup || (h.Selected && entity->IsVisible());
  return !h.Deleted && h.Shown && (h.Member == 0 || inGroup);
}

// Appends the writers for one entity and writes nothing itself. With inGroup set the export test
// is skipped, as the holder has already passed it. What cannot be expressed goes to LeaveOut or is
// tallied as pieces.
void PlanEntityRecords(EntData* entity, bool inGroup, RecordPlan& plan) {
  if (!entity || (!inGroup && !ShouldExportEntity(entity, CurrentExport().mode))) return;
  // Members and what is placed in a sheet view carry the tag of what holds
  // them.
  if (!inGroup) CurrentExport().recordTag = SheetViewTagOf(CurrentExport(), entity);
  if (CurrentExport().flatten) {
    // Tested before the kind, so anything with a curve block is flattened as a curve whatever its
    // kind.
    if (entity->HasCurveBlock() == 1) {
      PlanFlatCurve(entity, plan);
      return;
    }
    switch (entity->Header.Kind) {
      case EntKind::kMesh: PlanFlatMeshEdges(entity, plan); return;
      case EntKind::kPolygon: PlanFlatPolygon(entity, plan); return;
      case EntKind::kText: PlanFlatText(entity, plan); return;
      case EntKind::kSolid:
      case EntKind::kKernelSurface: PlanFlatBodyCurves(entity, plan); return;
      case EntKind::kDimension: PlanFlatDimension(entity, plan); return;
      case EntKind::kSymbol:
        // Definitions are written with the symbol section.
        if (entity->Header.SubType != kSymbolDefinition) PlanFlatSymbolInstance(entity, plan);
        return;
      case EntKind::kGroup:
      case EntKind::kHatch:
      // This break leaves only the flattening switch; groups, hatches and auxiliary views go on to
      // the ordinary switch below.
      case EntKind::kAuxView: break;
      default: LeaveOut(entity); return;
    }
  }
  switch (entity->Header.Kind) {
    case EntKind::kLine: PlanLineRecords(entity, plan); break;
    case EntKind::kCircle: PlanCircleRecord(entity, plan); break;
    case EntKind::kEllipse: PlanEllipseRecord(entity, plan); break;
    case EntKind::kPoint: PlanPointRecord(entity, plan); break;
    case EntKind::kPolygon: PlanPolygonLines(entity, plan); break;
    case EntKind::kGroup: PlanGroupRecord(entity, plan); break;
    case EntKind::kText: PlanTextRecord(entity, plan); break;
    case EntKind::kMesh: PlanMeshEdges(entity, plan); break;
    case EntKind::kHatch: {
      // The format's hatch record makes nothing when read: the lines go.
      const std::size_t before = plan.size();
      PlanHatchAsGroup(entity, plan);
      // Counted only if the plan grew, so a hatch that gave no lines is not reported as written in
      // pieces.
      if (plan.size() != before) ++CurrentExport().writtenAsPieces[ExportKindName(entity)];
      break;
    }
    case EntKind::kSolid:
    case EntKind::kKernelSurface: {
      const std::size_t before = plan.size();
      PlanVolumeRecord(entity, plan);
      // Success shows only in the size of the plan: with no record added, the body is reported as
      // left out.
      if (plan.size() == before) LeaveOut(entity);
      break;
    }
    case EntKind::kDimension:
      switch (PlanDimensionOrPieces(entity, plan)) {
        case DimensionPlan::kRecords: break;
        case DimensionPlan::kPieces: ++CurrentExport().writtenAsPieces[ExportKindName(entity)]; break;
        case DimensionPlan::kNothing: LeaveOut(entity); break;
      }
      break;
    case EntKind::kSymbol:
      // Definitions are written with the symbol section.
      if (entity->Header.SubType != kSymbolDefinition && !PlanSymbolInstance(entity, plan)) LeaveOut(entity);
      break;
    case EntKind::kLight:
      if (!PlanLightRecord(entity, plan)) LeaveOut(entity);
      break;
    case EntKind::kConic:
    case EntKind::kSpline:
    case EntKind::kKernelCurve:
    case EntKind::kBSpline:
      if (!PlanFreeFormCurve(entity, plan)) LeaveOut(entity);
      break;
    case EntKind::kAuxView:
      if (IsSheetView(CurrentExport(), entity)) {
        PlanSheetViewContent(entity, plan);
      } else {
        // Only base views have a record: the others go as what the sheet
        // shows of them.
        const std::size_t before = plan.size();
        PlanFlatAuxView(entity, plan);
        if (plan.size() != before) ++CurrentExport().writtenAsPieces[ExportKindName(entity)];
      }
      break;
    // Kinds whose records are not written yet.
    default: LeaveOut(entity); break;
  }
}

// Makes the whole plan just to take its size, so the left-out and pieces tallies in CurrentExport
// grow as they do in a real export.
int CountExportRecords(EntData* entity) {
  RecordPlan plan;
  PlanEntityRecords(entity, false, plan);
  return static_cast<int>(plan.size());
}

bool WriteEntityRecords(EntData* entity, OldFormatStream& stream, bool inGroup) {
  RecordPlan plan;
  PlanEntityRecords(entity, inGroup, plan);
  bool ok = true;
  // Each writer runs even after one has failed, and a single failure makes the result false.
  for (const RecordWriter& write : plan) ok = write(stream) && ok;
  return ok;
}

std::int16_t ExportOldProduct(const std::string& path, std::int16_t mode, std::int16_t flatten,
                              OldExportOutcome* outcome) {
  OldExportOutcome local;
  OldExportOutcome& result = outcome ? *outcome : local;
  // The outcome is emptied first, so a caller's earlier results do not survive even when this
  // export fails.
  result = OldExportOutcome();
  ClearExportState();
  ExportState& state = CurrentExport();
  // Mode and flattening are set before the collecting and planning calls that receive the state,
  // and the sheet views are planned before the entity loop, which asks for each entity's view tag.
  state.mode = mode;
  state.flatten = flatten;
  state.layerIndex = LayerIndexMap();
  CollectSymbolDefinitions(state);
  if (flatten) TakeFlatteningView(state);
  PlanSheetViews(state);
  const std::uint16_t versionBefore = OldFormatVersion;
  OldFormatVersion = kWrittenLevel;
  std::vector<RecordPlan> plans;
  // Summed in 64 bits so that a total above INT32_MAX is seen and refused below, as the file's
  // count has only 32.
  std::int64_t records = 0;
  if (gEntList)
    for (EntListElement* element = gEntList->Head(); element; element = element->Next()) {
      RecordPlan plan;
      PlanEntityRecords(element->GetEnt(), false, plan);
      records += static_cast<std::int64_t>(plan.size());
      if (!plan.empty()) plans.push_back(std::move(plan));
    }
  CountHistorySteps(state);
  // The symbol section's members are written at the close, with no sheet
  // view's tag.
  state.recordTag = 0;
  // The stream opens at the path handed to the callback, while the body stores the path the caller
  // asked for. An empty text returned from here means success.
  const std::string failure = WriteWholeFileAt(path, [&](const std::string& at) -> std::string {
    std::unique_ptr<OldFormatStream> stream;
    if (records > INT32_MAX || OpenOldFormatStream(stream, at, kOpenWrite) != 1) return "The file could not be created.";
    bool written = WriteBody(*stream, path, plans, static_cast<std::int32_t>(records));
    // The close comes first in the condition so that it runs even when the body failed; its own
    // failure also makes the file incomplete.
    written = CloseOldFormatStream(std::move(stream)) == 1 && written;
    return written ? std::string() : "The file could not be written completely.";
  });
  const bool written = failure.empty();
  if (!written) result.failure = failure;
  // The tallies must be copied before ClearExportState wipes them. They are filled in after a
  // failed write too.
  result.leftOut = state.leftOut;
  result.leftOutKinds = state.leftOutKinds;
  result.writtenAsPieces = state.writtenAsPieces;
  result.historySteps = state.historySteps;
  result.asVolumes = state.asVolumes;
  result.volumeFaces = state.volumeFaces;
  result.volumeEdges = state.volumeEdges;
  result.layerClipped = state.layerClipped;
  ClearExportState();
  // Put back on success and failure alike, so later users of the global version do not see the
  // level of this export.
  OldFormatVersion = versionBefore;
  return written ? 1 : 0;
}

}  // namespace tarvex
