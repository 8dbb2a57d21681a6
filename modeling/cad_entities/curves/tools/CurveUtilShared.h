#pragma once
// What the curve utilities share: looking entities up again by id, the
// curves a pick stands for, and undo groups the tools may take back only
// while they are the latest step.
#include <cstdint>
#include <string>
#include <vector>

class EntData;

namespace curveutils {

// An entity of the current list by its id; null once deleted.
EntData* FindEntity(std::int32_t id);
std::vector<std::int32_t> IdsOf(const std::vector<EntData*>& entities);
// The entities of the ids that still exist, in order.
std::vector<EntData*> EntitiesOf(const std::vector<std::int32_t>& ids);
// The picked entities with a curve block in picking order, each once; a
// group gives its members with a curve block (nested groups opened).
std::vector<EntData*> PickedCurves();
// Whether any picked entity is of the kind.
bool PickedKind(int kind);

// Opens an undo group titled by the language text; its number, 0 when no
// group was opened.
std::int32_t BeginStep(std::uint32_t title);
// Closes the group; the number again when the group holds actions, else 0.
std::int32_t EndStep(std::int32_t number);
// Takes back the step when it is still the latest; false, with nothing
// undone, when another step came after it.
bool UndoOwnStep(std::int32_t number);

std::string Text(std::uint32_t id);
constexpr short kIdleCursor = 38;

}  // namespace curveutils
