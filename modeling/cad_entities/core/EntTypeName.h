#pragma once
// Type names of entities, the basis of their default names.
#include <cstdint>

// The language text id of a kind and subtype.
std::uint32_t EntTypeTextId(int kind, int subtype);
// The type text, cut to the buffer and followed by "_<id>" when id > 0 and
// it fits. Without a buffer (or with size < 1) a static buffer of 32
// characters is used.
const char* EntTypeName(int kind, int subtype, char* buffer, int size, long id);
