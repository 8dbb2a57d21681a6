/*
 * Record codes are positions in one table of names, and the lookups here go from name to code and
 * from code to name. The dispatch test keeps its own list of codes, so a name in the table does
 * not mean that its records are read. DispatchRecord consults that list before it looks for a
 * registered reader.
 */
#include "files/tarvexread/RecordCatalogue.h"

#include <algorithm>
#include <cstring>

namespace tarvex {

// Entries must keep their places, the empty ones included, because the position is the code:
// "line" is 27 and "clump" is 45.
const std::array<const char*, kRecordCodes> RecordClassNames = {
    "class",    "scrllbox", "cmboctl",    "cursor",       "window",      "menu",        "dialog",   "btnctl",
    "stxtctl",  "chkctl",   "etxtctl",    "lboxctl",      "rboxctl",     "gboxctl",     "sldctl",   "actctl",
    "thrmctl",  "picctl",   "colorTable", "cTabIterator", "cTabIPointer", "colortbl",   "colorent", "layer",
    "layrtbl",  "gobject",  "curve",      "line",         "arc",         "arc3pt",      "arctan",   "arcctr",
    "point",    "ellipse",  "chain",      "textEd",       "style",       "dimen",       "ldimen",   "rdimen",
    "raddimen", "diadimen", "adimen",     "arclendimen",  "contain",     "clump",       "symbcopy", "symbmast",
    "instanc2", "wall",     "grid",       "sieve",        "group",       "viewobj",     "view",     "sheet",
    "model",    "document", "wplane",     "vdefs",        "file",        "units",       "hatch",    "fill",
    "snap",     "win",      "meta",       "bitmap",       "myCurve",     "spline",      "surface",  "pcurve",
    "nurbsurf", "light",    "volume",     "pnode",        "ppoint",      "pline",       "pcircle",  "pcons",
    "ballon",   "supGDT",   "gdt",        "label",        "getinfo",     "rect",        "poly",     "",
    "",         "",         "",           "",             "",            "",            "",         "RegData",
    "",         "",         "",           "pict"};

// A name shorter than 8 characters must match whole, while "arclendi" is enough to find 43. An
// empty name gives 87. As 0 is also the code of "class", IsCatalogueClassName is needed to tell
// that class from no match.
std::int16_t ClassIdByName(const std::string& name) {
  for (int code = 0; code < kRecordCodes; ++code)
    if (std::strncmp(name.c_str(), RecordClassNames[code], 8) == 0) return static_cast<std::int16_t>(code);
  return 0;
}

bool IsCatalogueClassName(const std::string& name) {
  if (name.empty()) return false;
  for (const char* known : RecordClassNames)
    if (*known && std::strncmp(name.c_str(), known, 8) == 0) return true;
  return false;
}

std::string ClassName(std::int16_t id) {
  return id >= 0 && id < kRecordCodes ? RecordClassNames[static_cast<std::size_t>(id)] : "";
}

void ClassName(std::int16_t id, std::uint16_t length, char* buffer) {
  // With a length of 0, length - 1u would wrap to a huge number and the copy would overrun the
  // buffer. A length of 4 stores "point" as "poi" and the terminator.
  if (!buffer || length == 0) return;
  const std::string name = ClassName(id);
  const std::size_t n = std::min<std::size_t>(name.size(), length - 1u);
  std::memcpy(buffer, name.data(), n);
  buffer[n] = '\0';
}

bool IsDispatchedCode(std::int16_t code) {
  // Built once, on the first call. Until a reader is registered for a code listed here,
  // DispatchRecord counts its records in balloonRecords.
  static const std::array<bool, kRecordCodes> dispatched = [] {
    std::array<bool, kRecordCodes> table{};
    for (const int c : {27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40,
                        41, 42, 45, 48, 49, 61, 62, 63, 69, 72, 73, 74, 80})
      table[static_cast<std::size_t>(c)] = true;
    return table;
  }();
  return code >= 0 && code < kRecordCodes && dispatched[static_cast<std::size_t>(code)];
}

}  // namespace tarvex
