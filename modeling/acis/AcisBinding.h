#pragma once
// The binding of document entities to kernel bodies: the only place that
// knows where each entity class keeps its body. The entity owns its body.
#include <cstdint>
#include <string>

#include "kernel/Body.h"

class EntData;
class SolidClass;
class ASurfClass;
class ACurveClass;

// The bound body; null for unbound entities and kinds without a body.
kern::Body* GetAcisEntity(EntData* entity);
// Stores the pointer only: the previous body is neither deleted nor renumbered.
void SetAcisEntity(EntData* entity, kern::Body* body);
// Whether the entity's kind keeps kernel geometry of its own.
bool EntityHasAcisBody(EntData* entity);

// A load waits for the entity's body from a later kernel data block.
bool HasAcisBodyPlaceholder(EntData* entity);
void SetAcisBodyPlaceholder(EntData* entity, bool waiting);

// The stored kernel data of a body that a load could not restore; the save
// writes it back unchanged while the entity has no body. Null for kinds
// without a body, empty when nothing is kept. Binding a body drops it.
const std::string* GetUnreadBody(EntData* entity);
void SetUnreadBody(EntData* entity, std::string data);

// Removes the ids, then deletes the body.
void DeleteAcisEntity(kern::Body* body);
// Solids and kernel surfaces: frees the body-derived data and the body, and
// unbinds it. Other kinds: nothing.
kern::Body* ReleaseAcisEntity(EntData* entity);
// Binds a copy of the source's body to the target (ids renumbered on request).
void CopyAcisEntity(EntData* source, EntData* target, std::int16_t renumber);
short CopyAcisBody(EntData* entity, kern::BodyPtr& out);
// Binds the new body in place of the old one, keeping the old ids where the
// new body lacks them; takes ownership of the body. Duplicate ids are repaired.
short ReplaceAcisEntity(EntData* entity, kern::Body* body, std::int16_t renumber);
// Binds a two-sided sheet of the source's face with that id (-1: the first
// face that converts) to the target.
short ExtractFaceSheet(EntData* source, const int* faceId, EntData* target);
// A new solid (closed bodies), kernel surface (other bodies with faces) or
// kernel curve (bodies of edges) bound to the body; not listed anywhere.
// Takes ownership of the body when an entity is made.
short MakeEntityFromBody(kern::Body* body, SolidClass** solid, ASurfClass** surface, ACurveClass** curve);
