#pragma once
// The variables block of the native model file: a count, then that many
// "Equation" records. The document's variables are kept by the Equations
// dialog's own block, so a save writes the count 0; a load reads the records
// of other writers, ties their dimension ids to the loaded entities and then
// lets them go, leaving the document's variables as they were.
#include <cstdint>

#include "files/stream/ModelStream.h"

class EntData;

constexpr short kVariablesBlockDone = 101;

short WriteVariables(ModelStream* stream, short mode);
// last is the last entity before the load (null: none). kVariablesBlockDone,
// or 0 when a record's length is damaged and nothing after it can be found.
short ReadVariables(ModelStream* stream, short mode, EntData* last);

// The id of the first entity after last whose id in the model file it was
// read from is fileId; 0 when none.
std::int32_t FindLoadedEntityId(std::int32_t fileId, const EntData* last);
