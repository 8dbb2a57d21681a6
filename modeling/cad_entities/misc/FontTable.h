#pragma once
// The list of fonts that texts can use: two fixed entries ("MS Sans Serif"
// and "Plotter") and then the system's families, TrueType families first,
// each group by face name in byte order. A font's id is its index in the
// table; the first entry's id is that of the system's "MS Sans Serif" family
// (0 when there is none). Empty until the table is built.
#include <string>
#include <vector>

namespace FontTable {

struct Entry {
  std::string face;  // at most 79 characters
  short id = 0;
  short trueType = 0;
  short inUse = 0;  // the default text font or a visible entity's font
};

constexpr int kFixedEntries = 2;
constexpr short kPlotterFontId = 32000;
struct Family {
  std::string face;
  bool trueType = false;
};
// Rebuilds the table from the system's families in their order; a family
// whose face is already listed is skipped. Returns the faces skipped.
std::vector<std::string> Build(const std::vector<Family>& families);
void Clear();
int Count();
const Entry* At(int index);
// Sets the in-use mark of the entry (indexes from 1; the first entry is never marked).
void SetInUse(int index, bool inUse);

// Index of the first entry whose face is exactly the name (null: "Arial");
// 0 when none matches.
short FindIndex(const char* face);
short DefaultIndex();  // FindIndex("Arial")

// The interface font's index (set to 0 when the table is built).
short InterfaceFontIndex();

// Font id of a face name, or -1 when the table has no such font.
short IdOfName(const std::string& name);
// Face name of a font id; empty when no entry has the id.
std::string NameOfId(short id);

}  // namespace FontTable
