#pragma once
// A walk over a shape in the modelling library's binary form that checks it
// before the library reads it. The library takes every count and index as
// stored and allocates from the counts before it reads what they count, so a
// damaged count can ask for gigabytes; and it follows nested curves and
// compound locations as deep as the data says. The walk follows the form the
// layer writes (version 3, without triangulations) and answers true only
// when each count fits the bytes that remain, each index names an item read
// before it, nesting stays shallow and the data ends where the shape ends:
// what the library then allocates stays within a small multiple of the size.
#include <cstddef>

namespace kern::detail {

bool BinaryShapeFits(const char* data, std::size_t size);

}  // namespace kern::detail
