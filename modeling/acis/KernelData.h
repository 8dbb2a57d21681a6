#pragma once
// Kernel bodies inside the native model file: one body per entity record
// (binary, save versions 6 and above) or one kernel block after the records
// (text, save versions 0 to 5).
#include <cstdint>
#include <string>

#include "files/stream/ModelStream.h"
#include "kernel/Body.h"

class EntData;

// Results of WriteEntityAcisBody and WriteModelKernelBlock.
constexpr short kKernelDataWritten = 1;
constexpr short kKernelDataNone = 0;
// The kernel could not write the data: the save must fail.
constexpr short kKernelDataFailed = -1;

// 1 whole model, 3 selection only (see PassesExportFilter).
void SetBodyWriteFilter(std::int16_t mode);
std::int16_t GetBodyWriteFilter();

short WriteEntityAcisBody(EntData* entity, ModelStream* stream);
// 1 when at least one body was restored (the first is bound).
short ReadEntityAcisBody(EntData* entity, ModelStream* stream);

// The binary kernel data that WriteEntityAcisBody writes, in memory: the
// bound body's, or the unread data the entity keeps while it has no body.
short EntityAcisBodyData(EntData* entity, std::string& data);
// One piece of binary kernel data taken from the stream as it lies, bounded
// by the bytes the stream holds; false when it is not whole.
bool ReadKernelDataBytes(ModelStream* stream, std::string& data);
// Restores the first body of the data and binds it as ReadEntityAcisBody does.
short RestoreEntityAcisBody(EntData* entity, const std::string& data);
// A hidden or deleted solid still writes its body when a shown entity
// depends on it.
bool SolidBodyNeeded(EntData* entity);

short WriteModelKernelBlock(ModelStream* stream, int major, int minor, std::int16_t filterMode);
// Whether the kernel block written with the filter mode holds the entity's body.
bool KernelBlockHoldsBody(EntData* entity, std::int16_t filterMode);
// Tags the body with the entity's id, so that a load finds its entity again.
void SetBodyEntityId(EntData* entity, kern::Body* body);
