#pragma once
// The table of dash patterns a pen's pattern byte names, read from
// "cadd.lin". Entry 0 is built in: the solid line. Indices at or beyond the
// count draw solid.
#include <string>
#include <vector>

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
// 0 when the table is full, the count is not positive or the name is taken.
short Add(const std::string& name, const std::string& picture, int count, const double* values);
// out[0] the dash count, out[1..] scale times each dash.
void GetDashes(int index, double scale, double out[kMaxDashes + 1]);

}  // namespace LinePattern
