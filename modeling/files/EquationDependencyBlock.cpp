/*
 * Writes and reads the equation dependencies as a counted table at the stream's current position.
 * Loading first looks ahead for data, then adds pairs to the map one by one, so damage found
 * midway keeps what was added before it. Such damage leaves through one helper, which logs the
 * reason and notes the drop.
 */
#include "files/EquationDependencyBlock.h"

#include <cstdio>
#include <string>

#include "base/EquationDependencies.h"
#include "base/LoadNotices.h"
#include "base/Log.h"

namespace {

constexpr std::int16_t kBlockVersion = 1;
constexpr std::uint32_t kTextDependenciesDropped = 5986;

// Whether anything but the text form's blanks is left; the position stays.
bool DataFollows(ModelStream* stream, short kind) {
  const long at = std::ftell(stream);
  bool present = false;
  // In the text form trailing blanks do not count as data; in the binary form any byte does, as a
  // blank's value may be part of a number.
  for (int ch = std::fgetc(stream); ch != EOF && !present; ch = std::fgetc(stream))
    present = !ModelStreamIsText(kind) || !(ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t');
  // Scanning to the end sets the stream's end flag, which must not outlast this look ahead.
  std::clearerr(stream);
  if (at >= 0) std::fseek(stream, at, SEEK_SET);
  return present;
}

short Dropped(const std::string& why) {
  Log::Warning("The equation dependencies of the file were not all read: " + why + ".");
  NoteLoadDrop(kTextDependenciesDropped);
  return kDependenciesDamaged;
}

}  // namespace

short SaveEquationDependencies(ModelStream* stream, short kind, const EquationDependencies* map) {
  const std::size_t held = map ? map->Count() : 0;
  const auto count = static_cast<std::int16_t>(held > static_cast<std::size_t>(kMaxDependencyPairs)
                                                   ? kMaxDependencyPairs
                                                   : held);
  if (held > static_cast<std::size_t>(count))
    Log::Warning("Only the first " + std::to_string(count) + " of " + std::to_string(held) +
                 " equation dependencies are saved.");
  if (!ModelWriteShort(stream, kind, kBlockVersion) || !ModelWriteShort(stream, kind, count)) return 0;
  if (!map) return 1;
  std::int16_t written = 0;
  for (const auto& [key, value] : map->All()) {
    // Stops at the stored count, because the loader reads that many pairs: of 40000 held, 32767
    // are written.
    if (written++ == count) break;
    if (!ModelWriteStdString(stream, kind, key) || !ModelWriteStdString(stream, kind, value)) return 0;
  }
  return 1;
}

short LoadEquationDependencies(ModelStream* stream, short kind, EquationDependencies* map) {
  if (!stream) return 0;
  if (std::feof(stream) || ModelReadPastEnd(stream, kind) || !DataFollows(stream, kind)) return 1;
  const std::int16_t version = ModelReadShort(stream, kind);
  if (ModelReadPastEnd(stream, kind)) return Dropped("the table is cut short");
  // A version of 0 or less adds nothing and is no damage; any positive version is read in the one
  // layout known here.
  if (version <= 0) return 1;
  const std::int16_t count = ModelReadShort(stream, kind);
  if (ModelReadPastEnd(stream, kind) || count < 0) return Dropped("the count is damaged");
  std::string key, value;
  for (std::int16_t i = 0; i < count; ++i) {
    const bool read = ModelReadStdString(stream, kind, key) && ModelReadStdString(stream, kind, value);
    if (!read || ModelReadPastEnd(stream, kind))
      return Dropped("the count of " + std::to_string(count) + " exceeds the data after " + std::to_string(i) +
                     " pairs");
    if (key.size() > EquationDependencies::kNameLimit || value.size() > EquationDependencies::kNameLimit)
      return Dropped("pair " + std::to_string(i + 1) + " holds a text longer than a name");
    if (map) map->Add(key, value);
  }
  return 1;
}
