#pragma once
// The state of one 2D part read and the steps that convert the drawing's
// tables, blocks and entities into the read's import list.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "files/Part2dReader.h"
#include "files/dxf/OdDbDatabase.h"
#include "files/dxf/OdDbObjects.h"

class EntData;
class zolList;

namespace Part2d {

struct BlockMapEntry {
  std::string name;
  EntData* definition = nullptr;
};

struct Part2dReadState {
  ReadOptions options;
  std::int16_t unitCode = 1;
  std::unique_ptr<OdDbDatabase> database;
  zolList* importList = nullptr;
  // By the block record (files without handles hold blocks all the same).
  std::map<const OdDbBlockTableRecord*, BlockMapEntry> blocks;
  std::set<std::string> definedNames;
  // The definitions that received a member.
  std::set<const EntData*> filledBlocks;
  EntData* currentBlock = nullptr;
  const OdDbBlockTableRecord* currentRecord = nullptr;
  int blockNameCounter = 1;
  std::string lastLayer;
  EntData* pendingMesh = nullptr;
  std::string previousKind;
  ImportStatistics statistics;
};

using StepProgress = std::function<void(double)>;

void ImportLayerTable(Part2dReadState& state, const StepProgress& progress);
void ImportLinetypeTable(Part2dReadState& state, const StepProgress& progress);
void ImportBlocks(Part2dReadState& state, const StepProgress& progress);
void ImportEntities(Part2dReadState& state, const StepProgress& progress);
void ConvertEntity(Part2dReadState& state, const OdDbEntity& entity);
void FlushPendingMesh(Part2dReadState& state);
void ConvertDimension(Part2dReadState& state, const OdDbEntity& record);
// The text height of a dimension record: its DIMTXT override, else its
// style's (or the header's) DIMTXT times DIMSCALE, times a DIMSCALE
// override; 0 when the drawing gives none.
double DimensionTextHeight(const OdDbDatabase& database, const OdDbEntity& record);
// The dimension text of an override text: its part before "<>" the prefix,
// its part after the suffix, the value "#" between; a text without "<" all
// prefix. The fallback for an empty text.
std::string DimensionText(std::string text, const char* fallback);
// Marks deleted the block definitions that received no member.
void PurgeEmptySymbols(Part2dReadState& state);
// Colour, pattern, pattern scale, layer, extrusion, thickness mesh, unit,
// block membership and the import list.
void FinishEntity(Part2dReadState& state, const OdDbEntity& record, EntData* entity, bool skipBlock,
                  bool applyExtrusion);
// The name a block gets in this read: its own, or with the counter's digits
// behind it while a definition of that name exists; never above 79 bytes.
std::string UniqueBlockName(Part2dReadState& state, std::string name);

}  // namespace Part2d
