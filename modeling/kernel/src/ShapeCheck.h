#pragma once
// Walks over a shape in the modelling library's binary or text form that
// check it before the library reads it. The library takes every count and
// index as stored and allocates from the counts before it reads what they
// count, so a damaged count can ask for gigabytes; and it follows nested
// curves and compound locations as deep as the data says. The walks follow
// the forms the layer writes (without triangulations) and answer true only
// when each count is matched by the data present, each index names an item
// read before it, nesting stays shallow and the data ends where the shape
// ends: what the library then allocates stays within a small multiple of the
// size.
#include <cstddef>
#include <istream>
#include <string>

namespace kern::detail {

bool BinaryShapeFits(const char* data, std::size_t size);
// Takes a text shape from the stream into text, checking it on the way: the
// stream then stands where the library's reader would have left it. False,
// with the stream part way through, when the shape does not fit.
bool TakeTextShape(std::istream& in, std::string& text);

}  // namespace kern::detail
