#include "acis/KernelRecordData.h"
#include "cad_entities/surfaces/ASurfClass.h"

namespace {

constexpr std::uint8_t kBuildFailed = 3;

}  // namespace

short ASurfClass::SaveData(ModelStream* stream, short mode, short fileVersion) {
  return WriteBodyOnlyRecord(this, stream, mode, fileVersion, true);
}

short ASurfClass::LoadData(ModelStream* stream, short mode) {
  bool bodyLost = false;
  const short status = ReadBodyOnlyRecord(this, stream, mode, &bodyLost);
  if (bodyLost) FailState = kBuildFailed;
  return status;
}
