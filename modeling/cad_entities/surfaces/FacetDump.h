#pragma once
// A text dump of an entity's display facets for diagnosis: "facet.debug" in
// the per-user temporary folder, beside the program's other logs.
#include <string>

class EntData;

// Writes the dump (replacing an earlier one) and answers its path; empty,
// with nothing written, without facet data or when the file cannot be made.
std::string DumpFacetsDebug(EntData* entity);
