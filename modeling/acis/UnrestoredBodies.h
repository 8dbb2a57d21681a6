#pragma once
// Kernel bodies that a load could not restore. The readers note each entity
// left without its body while a model loads; after the load the user is told
// how many there are and which entities they belong to.
#include <string>
#include <vector>

class EntData;

// Forgets what an earlier load noted.
void BeginUnrestoredBodies();
void NoteUnrestoredBody(EntData* entity);
// The entities noted since the start, each once, in the order noted; the
// list starts empty again.
std::vector<EntData*> TakeUnrestoredBodies();
// The names of the entities ("Solid_12, ..."), for the message and the log.
std::string UnrestoredBodyNames(const std::vector<EntData*>& entities);
