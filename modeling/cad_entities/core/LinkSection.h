#pragma once
// The links section of the model file: every link record of the written
// entities after the entity records, resolved again by entity id on reading,
// with the check that repairs inconsistent links after a load, and a
// readable dump of all links.
#include <cstdint>

#include "cad_entities/core/LinkRecord.h"
#include "files/stream/ModelStream.h"

class EntData;
class EntListElement;

// Entities whose records the writer leaves out (leftOut answers true) write
// no links either.
void LINK_WriteLinks(bool all, ModelStream* stream, short mode, std::int16_t saveVersion,
                     bool (*leftOut)(const EntData*, short) = nullptr);
void LINK_WriteRecord(ModelStream* stream, short mode, const LinkRecord* record, std::int16_t saveVersion);
// last: the list's last entity before the load, null when it was empty.
bool LINK_ReadLinks(ModelStream* stream, short mode, EntData* last, std::int16_t masterVersion, double fileVersion);
bool LINK_ReadEntityLinks(ModelStream* stream, short mode, EntData* entity, int count, std::int16_t masterVersion);
// Resolves the entity's records among the entities of this load only.
void LINK_ResolveLinks(EntData* entity, EntListElement* firstLoaded, EntListElement* current, bool* warnOnce);
void LINK_RenumberLoaded(EntListElement* firstLoaded);
// The number of entities deleted in its last step.
int LINK_CheckLinks(EntData* start, double fileVersion);
// Writes "Link.Map" (with the suffix appended) in the user's data folder.
void LINK_DumpLinkMap(const char* suffix);
