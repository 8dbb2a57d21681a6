#pragma once
// Regeneration of out-of-date entities, sources before dependants.
#include <cstdint>

class EntData;

// Rebuilds every out-of-date entity of the current list; with strict set a
// failed entity makes the answer false. firstFailed, when given, names the
// first entity that could not be rebuilt (null when none).
// The progress dialog's Cancel stops the run between two entities: the
// entities left keep their flag, and with strict set the answer is false.
bool RegenerateOutOfDate(bool strict, EntData** firstFailed = nullptr);
// Whether the last RegenerateOutOfDate run was stopped by Cancel.
bool RegenerationCancelled();
// The RegenerateOutOfDate run under way, 0 outside one. In a run each entity
// is rebuilt after its sources: a box worked out in its rebuild holds for
// the rest of the run while it is not marked out of date again.
std::uint32_t RegenerationPass();
// Brings the entities this one depends on up to date; false when one of them
// failed to regenerate.
bool LINK_UpdateParents(EntData* entity);
void RegenerateAllVisible(bool force);
// True for a sound entity, after handing it to its play routine.
bool PlaySoundEntity(EntData* entity);

// Rebuilds a solid with its feature chain; the solid entities install the
// rebuild. Without one an out-of-date solid cannot be rebuilt.
using SolidChainRebuildFn = bool (*)(EntData* solid, int mode);
void SetSolidChainRebuild(SolidChainRebuildFn fn);
bool RebuildSolidChain(EntData* solid, int mode);
bool SolidChainRebuildAvailable();
