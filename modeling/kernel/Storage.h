#pragma once
// Kernel data: bodies with their attribute tables written to and read from a
// stream, as text or binary. Both forms are self-delimiting, so kernel data
// can sit between other records of a file.
#include <cstddef>
#include <istream>
#include <ostream>
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

enum class DataFormat { Text, Binary, Sat };

Outcome SaveBodies(const std::vector<const Body*>& bodies, std::ostream& out, DataFormat format);
// Appends the restored bodies to out, in saved order. The file units of the
// data become the current file units (FileUnits).
Outcome RestoreBodies(std::istream& in, DataFormat format, std::vector<BodyPtr>& out);

// Binary kernel data opens with an envelope of this many bytes, which tells
// the size of the whole data.
inline constexpr std::size_t BinaryEnvelopeSize = 12;
// The size of the binary kernel data, envelope included, from its first
// BinaryEnvelopeSize bytes; 0 when they are not such an envelope.
std::size_t BinaryDataSize(const char* envelope);

}  // namespace kern
