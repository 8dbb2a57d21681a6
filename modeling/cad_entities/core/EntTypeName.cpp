/*
 * Turns an entity's kind and subtype into a language text id, and that text into a display name
 * with an optional id behind it. EntTypeTextId settles the kinds whose text depends on the subtype
 * and leaves the rest to ByKind, which has a fallback for unlisted kinds. EntTypeName loads the
 * text and copies it into the buffer.
 */
#include "cad_entities/core/EntTypeName.h"

#include <cstdio>
#include <cstring>

#include "base/IString.h"

namespace {

constexpr std::uint32_t kUnknownKindText = 3609;
constexpr int kStaticNameSize = 32;

std::uint32_t ByKind(int kind) {
  switch (kind) {
    case 1: return 3616;
    case 3: return 3622;
    case 4: return 3621;
    case 5: return 3624;
    case 6:
    case 33: return 3625;
    case 7: return 3623;
    case 11: return 3618;
    case 12: return 3619;
    case 13: return 3620;
    case 15: return 3612;
    case 18: return 3631;
    case 21: return 3613;
    case 22: return 3626;
    case 23: return 3627;
    case 24: return 3628;
    case 25: return 3629;
    case 26: return 3615;
    case 29: return 3614;
    case 31: return 3610;
    case 34: return 3633;
    case 35: return 3634;
    case 36: return 3632;
    case 37: return 3635;
    case 40: return 4696;
    default: return kUnknownKindText;
  }
}

}  // namespace

// Kind 9 with subtype 7 gives 2570, while a subtype not named there, such as 4, gives that kind's
// general text 3617.
std::uint32_t EntTypeTextId(int kind, int subtype) {
  switch (kind) {
    case 2:
      return subtype == 10 ? 3864 : subtype == 73 ? 4962 : 3611;
    case 8:
      switch (subtype) {
        case 0: return 3642;
        case 20: return 3641;
        case 21: return 3640;
        case 53: return 5474;
        default: return 3643;
      }
    case 9:
      return subtype == 3 ? 5699 : subtype == 7 ? 2570 : subtype == 8 ? 6110 : 3617;
    case 10:
      switch (subtype) {
        case 4: case 5: case 6: case 8: case 9: case 10: return 3638;
        default: return 3639;
      }
    case 16:
      return subtype == 10 ? 3637 : subtype == 20 ? 2171 : 3636;
    case 17:
      return subtype == 2 || subtype == 4 ? 399 : subtype == 3 ? 2171 : 3630;
    default:
      return ByKind(kind);
  }
}

const char* EntTypeName(int kind, int subtype, char* buffer, int size, long id) {
  // Shared by the calls that bring no buffer: the next such call overwrites the name returned
  // before.
  static char staticName[kStaticNameSize];
  if (!buffer || size < 1) {
    buffer = staticName;
    size = kStaticNameSize;
  }
  const LocalString text(EntTypeTextId(kind, subtype));
  const char* typeText = text.c_str() ? text.c_str() : "";
  std::snprintf(buffer, static_cast<std::size_t>(size), "%s", typeText);
  const int length = static_cast<int>(std::strlen(buffer));
  // In 32 characters, a text of 4 leaves 32 - 5 - 2 = 25 and the id follows; a text of 29 leaves 0
  // and stands alone.
  const int room = size - (length + 1) - 2;
  if (id > 0 && room > 0) std::snprintf(buffer + length, static_cast<std::size_t>(size - length), "_%ld", id);
  return buffer;
}
