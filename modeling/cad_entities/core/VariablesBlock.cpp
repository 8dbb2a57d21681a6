/*
 * Writes an empty variables block and reads past a filled one, so that whatever follows in the
 * stream can still be loaded. Records are parsed into a local that is dropped on each pass.
 */
#include "cad_entities/core/VariablesBlock.h"

#include <string>

#include "base/Log.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/misc/EquationRecord.h"

short WriteVariables(ModelStream* stream, short mode) {
  ModelWriteShort(stream, mode, 0);
  return kVariablesBlockDone;
}

short ReadVariables(ModelStream* stream, short mode, EntData* last) {
  const std::int16_t count = ModelReadShort(stream, mode);
  int skipped = 0;
  for (int i = 0; i < count; ++i) {
    Equation record;
    const short read = ReadEquationRecord(stream, mode, &record);
    // Zero ends the load, because the start of the next record is unknown; a skipped record is
    // only counted and reading goes on.
    if (read == 0) {
      Log::Warning("A variable record of the file is damaged: the file cannot be read past it.");
      return 0;
    }
    if (read == kEquationRecordSkipped) {
      ++skipped;
      continue;
    }
    if (last) record.dimensionId = FindLoadedEntityId(record.dimensionId, last);
  }
  if (skipped) Log::Warning(std::to_string(skipped) + " variable records of the file were of another version or damaged, and were passed over.");
  return kVariablesBlockDone;
}

// Only entities after last are searched, so an older entity carrying the same file id is not
// matched.
std::int32_t FindLoadedEntityId(std::int32_t fileId, const EntData* last) {
  if (!gEntList) return 0;
  for (EntListElement* e = gEntList->NextAfter(last); e; e = e->Next())
    if (const EntData* x = e->GetEnt(); x && x->FileEntityId == fileId) return x->Header.EntityId;
  return 0;
}
