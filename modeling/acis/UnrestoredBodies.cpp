/*
 * Collects, in one process-wide list, the entities noted during a load, and turns such a list into
 * a readable string. Starting a load and taking the list both empty it. The list holds plain
 * pointers, so the entities must still exist when their names are built.
 */
#include "acis/UnrestoredBodies.h"

#include <algorithm>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntTypeName.h"

namespace {

std::vector<EntData*> gNoted;

}  // namespace

void BeginUnrestoredBodies() { gNoted.clear(); }

void NoteUnrestoredBody(EntData* entity) {
  if (entity && std::find(gNoted.begin(), gNoted.end(), entity) == gNoted.end()) gNoted.push_back(entity);
}

std::vector<EntData*> TakeUnrestoredBodies() {
  std::vector<EntData*> noted;
  noted.swap(gNoted);
  return noted;
}

std::string UnrestoredBodyNames(const std::vector<EntData*>& entities) {
  std::string names;
  for (EntData* entity : entities) {
    if (!entity) continue;
    char name[64];
    EntTypeName(entity->Header.Kind, entity->Header.SubType, name, sizeof name, entity->Header.EntityId);
    if (!names.empty()) names += ", ";
    names += name;
  }
  return names;
}
