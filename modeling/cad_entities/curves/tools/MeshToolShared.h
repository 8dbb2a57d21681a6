#pragma once
// What the mesh tools share: their undo steps and the lookup of meshes by id.
#include <cstdint>
#include <string>
#include <vector>

class EntData;
class MeshClass;

namespace meshtools {

// One undo group titled by the language text holding one action on the
// entity (3 its creation, 6 its data); the group's number, 0 when none was
// recorded.
std::int32_t RecordStep(EntData* entity, std::uint32_t title, int action);
// A mesh of the current list by its entity id; null once it is deleted.
MeshClass* FindMesh(std::int32_t id);
// The entities of the selection in picking order, each once.
std::vector<EntData*> PickedEntities();
// A language text, empty when the table lacks it.
std::string Text(std::uint32_t id);
// The idle cursor of the tools.
constexpr short kIdleCursor = 38;

}  // namespace meshtools
