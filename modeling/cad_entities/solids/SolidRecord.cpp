#include "acis/KernelRecordData.h"
#include "cad_entities/solids/SolidClass.h"

namespace {

constexpr std::uint8_t kRebuildFailed = 3;

}  // namespace

short SolidClass::SaveData(ModelStream* stream, short mode, short fileVersion) {
  return WriteBodyOnlyRecord(this, stream, mode, fileVersion, IncludeInExport());
}

short SolidClass::LoadData(ModelStream* stream, short mode) {
  bool bodyLost = false;
  const short status = ReadBodyOnlyRecord(this, stream, mode, &bodyLost);
  if (bodyLost) rebuildState = kRebuildFailed;
  return status;
}
