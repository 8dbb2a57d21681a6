#pragma once
// A text as a long count of its bytes with the terminator, then the bytes
// and the terminator as a data block (hex lines in the text form); an
// absent text is the count 0 and no bytes.
#include <optional>
#include <string>

#include "files/stream/ModelStream.h"

short ModelWriteCountedText(ModelStream* stream, short kind, const std::optional<std::string>& text);
// Reads no further than the stream position end: false (text unchanged)
// for a negative count, one that does not fit before end, or a stream cut
// short. A text read is cut at its first terminator.
bool ModelReadCountedText(ModelStream* stream, short kind, long end, std::optional<std::string>* text);
