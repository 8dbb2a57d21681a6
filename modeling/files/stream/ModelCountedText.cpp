/*
 * Writes and reads optional texts so that absent and empty stay apart: the count includes the
 * terminator, which makes an absent text 0, an empty one 1 and "abc" 4.
 */
#include "files/stream/ModelCountedText.h"

#include <cstdio>
#include <cstring>
#include <vector>

short ModelWriteCountedText(ModelStream* stream, short kind, const std::optional<std::string>& text) {
  if (!text) return ModelWriteLong(stream, kind, 0);
  const auto count = static_cast<std::int32_t>(text->size() + 1);
  if (!ModelWriteLong(stream, kind, count)) return 0;
  return ModelWriteBlock(stream, kind, text->c_str(), count);
}

bool ModelReadCountedText(ModelStream* stream, short kind, long end, std::optional<std::string>* text) {
  if (!stream || !text) return false;
  const std::int32_t count = ModelReadLong(stream, kind);
  if (ModelReadPastEnd(stream, kind) || count < 0) return false;
  if (count == 0) {
    text->reset();
    return true;
  }
  const long here = std::ftell(stream);
  // Checked before the vector is sized, so a damaged count cannot ask for more memory than the
  // record holds.
  if (here < 0 || count > end - here) return false;
  std::vector<char> bytes(static_cast<std::size_t>(count));
  if (ModelReadBlock(stream, kind, bytes.data(), count) != count) return false;
  *text = std::string(bytes.data(), strnlen(bytes.data(), bytes.size()));
  return true;
}
