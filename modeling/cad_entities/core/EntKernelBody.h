#pragma once
// Which kernel body an entity holds. Each kernel-backed class says where it
// keeps its body; the kernel bridge binds, copies and deletes the bodies.
#include <cstdint>
#include <string>

class EntData;

namespace kern {
class Body;
}

// The bound body; null for unbound entities and kinds without a body.
kern::Body* GetAcisEntity(EntData* entity);
// Stores the pointer only: the previous body is neither deleted nor renumbered.
void SetAcisEntity(EntData* entity, kern::Body* body);
// Whether the entity's kind keeps kernel geometry of its own.
bool EntityHasAcisBody(EntData* entity);

// The stored kernel data of a body that a load could not restore; the save
// writes it back unchanged while the entity has no body. Null for kinds
// without a body, empty when nothing is kept. Binding a body drops it.
const std::string* GetUnreadBody(EntData* entity);
void SetUnreadBody(EntData* entity, std::string data);

// A load waits for the entity's body from a later kernel data block.
bool HasAcisBodyPlaceholder(EntData* entity);
void SetAcisBodyPlaceholder(EntData* entity, bool waiting);
