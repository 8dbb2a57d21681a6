#pragma once
// The table of dash patterns a pen's pattern byte names, read from
// "cadd.lin". Entry 0 is built in: the solid line. Indices at or beyond the
// count draw solid.
#include <cstdio>
#include <string>
#include <vector>

class EntData;

namespace LinePattern {

constexpr int kMaxPatterns = 75;
constexpr int kMaxDashes = 9;
constexpr std::size_t kNameChars = 19;

// Rebuilds the table from the file (a missing file leaves entry 0 only).
void Load(const std::string& path);
// The file of the configuration folder.
void Load();
void Free();
short Count();
// At most 31 characters of the name and 18 of the picture, either buffer
// may be absent; 0 for an index outside the table.
short GetName(int index, char* name, char* picture);
// Index of the first entry whose name begins with the text; -1 when none
// (an empty text matches nothing).
short FindByName(const char* text);
// Index of the entry of the whole name, letter case ignored, the name cut as
// Add cuts it; -1 when none. Importers look names up this way: a prefix
// would take "DASHED" for "DASH".
short FindExact(const char* name);
// 0 when the table is full, the count is not positive or the name is taken.
short Add(const std::string& name, const std::string& picture, int count, const double* values);
// out[0] the dash count, out[1..] scale times each dash.
void GetDashes(int index, double scale, double out[kMaxDashes + 1]);
// The whole name; 0 for an index outside the table or no buffer (which
// must hold kNameChars + 1 bytes).
short CopyName(int index, char* buffer);
// The same for the picture.
short CopyPicture(int index, char* buffer);

// The patterns the drawing code looks up by name (texts 4153 to 4155), set
// by LookUpNamedPatterns after every load; -1 when the table lacks one.
extern short SketchIndex;
extern short DetailIndex;
extern short HiddenIndex;
void LookUpNamedPatterns();

// The model-file block of the patterns the current entity list uses: a
// short count N, then per pattern ten doubles (count, nine dashes), the
// name and the picture as 20 NUL-padded bytes each, and the pattern's index
// byte. Entities naming an empty slot are made solid and nothing is written
// for them.
short WriteUsed(std::FILE* stream, short kind);
// Adds the names the table lacks and gives the entities loaded after the
// marker (all of them without one) the local index of their pattern. 0 when
// the block cannot be read (a negative N, or more records than the stream
// holds), the table untouched; 100 for a stream kind without the block.
short ReadUsed(std::FILE* stream, short kind, EntData* marker);

}  // namespace LinePattern
