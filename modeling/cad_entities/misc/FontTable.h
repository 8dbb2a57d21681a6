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
  std::string face;  // at most 79 bytes, never a cut UTF-8 sequence
  short id = 0;
  short trueType = 0;
  short inUse = 0;  // the default text or dimension font or a visible entity's font
};

constexpr int kFixedEntries = 2;
constexpr int kFirstSortedIndex = 2;
constexpr std::size_t kFaceMax = 79;
constexpr short kPlotterFontId = 32000;
// The name a text record stores for a font id that no entry has.
inline constexpr const char* kUndefinedName = "UNDEFINED";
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
// The entry at the index, or a shared empty entry (no name, id 0) outside the table.
const Entry& Get(int index);
// Appends an entry; its face is cut to 79 bytes.
void Add(const std::string& face, short id, short trueType, short inUse);
// Sets the in-use mark of the entry (indexes from 1; the first entry is never marked).
void SetInUse(int index, bool inUse);

// The face cut to at most 79 bytes without splitting a UTF-8 sequence.
std::string CutFace(const std::string& face);

// First entry whose face is exactly the name, from index 0 when fromStart
// is set, else from the first sorted entry; null when none matches.
const Entry* FindByName(const std::string& face, bool fromStart);
// Index of the first entry whose face is exactly the name (null: "Arial");
// 0 when none matches.
short FindIndex(const char* face);
short DefaultIndex();  // FindIndex("Arial")

// The interface font's index (set to 0 when the table is built).
short InterfaceFontIndex();

// Font id of a face name; never fails. A face the table lacks is looked up
// in the substitution file ("face,substitute" lines), else it is "Arial",
// else the first entry. Answers are kept per name until the table changes.
short IdOfName(const std::string& name);
// Face name of a font id from entry 1 on, as shown (a face marked "<O" without its first two characters);
// "UNDEFINED" when no entry has the id.
std::string NameOfId(short id);
// True when an entry from index 1 on has the id.
bool HasId(short id);
// TrueType flag of the first entry from index 1 on with the id; 0 without one.
short IsTrueType(short id);

// Where the substitution file is read; empty: "fonts" of the environment folder.
void SetSubstitutionFile(const std::string& path);

}  // namespace FontTable

// Font id of the system's default font: the entry "Arial", else 0.
short GetDefaultFontIndex();
// Index of the table's entry with exactly that face name; 0 when none has it.
short FindFontIndex(const char* face);
