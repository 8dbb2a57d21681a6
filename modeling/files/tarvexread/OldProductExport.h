#pragma once
// The export road of older-product files: the current model written as a
// 3D file (".qm6") or, flattened to the current view, as a drawing file
// (".trx"), in the layout the import road reads back.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class EntData;

namespace tarvex {

struct OldFormatStream;

namespace ExportModeCode {
constexpr std::int16_t kAll = 2;
constexpr std::int16_t kSelection = 3;
}  // namespace ExportModeCode

// One record ready to be written; the road counts them before writing, so
// the count in the file is the number of records that follow.
using RecordWriter = std::function<bool(OldFormatStream&)>;
using RecordPlan = std::vector<RecordWriter>;

struct OldExportOutcome {
  // Entities that would be exported but whose kind has no record writer.
  int leftOut = 0;
  // The same by the name of their kind.
  std::map<std::string, int> leftOutKinds;
  // Entities whose kind has no record of its own, written as their lines
  // and texts, by the name of their kind.
  std::map<std::string, int> writtenAsPieces;
  // The earlier states of feature histories and what they were made from
  // (solids and surfaces), written only as the solid they make: the format
  // keeps no history. By the name of their kind.
  std::map<std::string, int> historySteps;
  // Solids and kernel surfaces written as volumes of their faces and edges,
  // by the name of their kind, and the faces and edges those hold (a reader
  // heals a volume into a solid over them, which it keeps hidden).
  std::map<std::string, int> asVolumes;
  int volumeFaces = 0, volumeEdges = 0;
  // Entities on a layer past the 256 the record's layer byte holds.
  int layerClipped = 0;
  std::string failure;
};

// Writes the current entity list to the path; 1 when the file is complete
// (written to a temporary file that then takes the path's place), 0 with
// the reason in the outcome, the earlier file left as it was.
std::int16_t ExportOldProduct(const std::string& path, std::int16_t mode, std::int16_t flatten,
                              OldExportOutcome* outcome = nullptr);

bool ShouldExportEntity(EntData* entity, std::int16_t mode);
// The records WriteEntityRecords writes for the entity (0: not exported).
int CountExportRecords(EntData* entity);
// False when writing failed.
bool WriteEntityRecords(EntData* entity, OldFormatStream& stream, bool inGroup);
// The records of one entity without writing them; the in-group flag skips
// the selection test.
void PlanEntityRecords(EntData* entity, bool inGroup, RecordPlan& plan);

// The export state of the running export (mode 2 outside one).
std::int16_t CurrentExportMode();
// The number the next written sheet view is named with ("View %d").
int NextSheetViewNumber();

}  // namespace tarvex
