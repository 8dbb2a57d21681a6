/*
 * Keeps one table of colours and their names for the whole program, alive from Create to Destroy;
 * without it lookups find nothing and changes are refused or ignored. An empty name marks an entry
 * as free, and the colour search passes over it. Create lays a grey ramp and puts the fixed
 * colours over its beginning. Load and Save carry the entries after the fixed ones, up to 255, to
 * and from a text file, while FindRGB can hand out free document entries for colours not yet
 * known.
 */
#include "display/view/ColorPalette.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/AsciiCase.h"
#include "base/FileReplace.h"
#include "base/FileTables.h"
#include "base/IString.h"
#include "base/Log.h"

namespace {

using Table = std::array<ColorPalette::Entry, ColorPalette::kEntries>;
std::unique_ptr<Table> gTable;
constexpr int kListedAtStart = 256;
int gListCount = 0;

constexpr int kFirstNameText = 546;
// The words of the fixed entries follow the entries, but for blue (3) and
// green (4), whose words stand the other way round in the language file.
int NameText(int entry) {
  // Entry 3 reads text 550 and entry 4 text 549; the others read 546 plus their index.
  if (entry == 3) return kFirstNameText + 4;
  if (entry == 4) return kFirstNameText + 3;
  return kFirstNameText + entry;
}
constexpr RGBColor kFixed[ColorPalette::kFixedEntries] = {
    {0, 0, 0},   {255, 255, 255}, {255, 0, 0},   {0, 0, 255},  {0, 255, 0},
    {0, 255, 255}, {128, 128, 128}, {255, 0, 255}, {255, 255, 0},
};

constexpr FolderID kColorFileFolder = 2;
constexpr FileID kColorFile = 3;
constexpr int kLastFileEntry = 255;
std::string gTestPath;

constexpr std::size_t kLineLimit = 255;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One line of the file without its end, cut to the line limit; false at the
// end of the file. The rest of a longer line is passed over.
bool ReadLine(std::FILE* file, std::string* line) {
  line->clear();
  int c = std::fgetc(file);
  // Only an end of file before the first character gives false. An empty line gives true with no
  // text, and a last line without a line end is still delivered.
  if (c == EOF) return false;
  for (; c != EOF && c != '\n' && c != '\r'; c = std::fgetc(file))
    if (line->size() < kLineLimit) line->push_back(static_cast<char>(c));
  // "\r\n" counts as one line end. After a lone '\r' the character read ahead belongs to the next
  // line and is put back.
  if (c == '\r') {
    const int next = std::fgetc(file);
    if (next != '\n' && next != EOF) std::ungetc(next, file);
  }
  return true;
}

// Red, green and blue and the name of a colour line; false for a comment or
// a line without three numbers.
bool ParseColorLine(const std::string& line, RGBColor* color, std::string* name) {
  // A '!' anywhere in the line makes it a comment, not just one at the start.
  if (line.find('!') != std::string::npos) return false;
  std::size_t at = 0;
  int parts[3] = {0, 0, 0};
  for (int& part : parts) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (at == line.size() || !IsDigit(line[at])) return false;
    // The remainder is taken at each digit, so a long run of digits cannot overflow: "300" goes 3,
    // 30, 44.
    for (; at < line.size() && IsDigit(line[at]); ++at) part = (part * 10 + (line[at] - '0')) % 256;
    if (at < line.size() && !IsBlank(line[at])) return false;
  }
  // The name follows the blanks after the third number; it may begin with
  // a digit ("9,9,9", the name of a colour without a name of its own).
  while (at < line.size() && IsBlank(line[at])) ++at;
  *color = {static_cast<std::uint8_t>(parts[0]), static_cast<std::uint8_t>(parts[1]), static_cast<std::uint8_t>(parts[2])};
  *name = line.substr(at);
  return true;
}

std::string RGBText(RGBColor c) {
  // The longest text, "255,255,255", takes 12 characters with its terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%d,%d,%d", c.r, c.g, c.b);
  return text;
}

// Needs an existing table, which both callers have checked or made. With from above to it does
// nothing, as when Load has filled every entry up to 255.
void LayRamp(int from, int to) {
  for (int i = from; i <= to; ++i) {
    const RGBColor grey = ColorPalette::RampColor(i);
    (*gTable)[static_cast<std::size_t>(i)] = {grey, RGBText(grey)};
  }
}

}  // namespace

RGBColor ColorPalette::RampColor(int index) {
  if (index < 0 || index > kLastFileEntry) return RGBColor{};
  // 255 * i / 256 rounded, halves upwards.
  const auto v = static_cast<std::uint8_t>((255 * index + 128) / 256);
  return {v, v, v};
}

void ColorPalette::Create() {
  gTable = std::make_unique<Table>();
  // The ramp must come first, as the fixed colours overwrite its lowest entries.
  LayRamp(0, kLastFileEntry);
  for (int i = 0; i < kFixedEntries; ++i) {
    // A fixed colour the language file does not name stays unnamed.
    const LocalString name(static_cast<std::uint32_t>(NameText(i)));
    Entry& e = (*gTable)[static_cast<std::size_t>(i)];
    e.color = kFixed[i];
    e.name = name.c_str() ? std::string(name.c_str()).substr(0, kNameSize - 1) : std::string();
  }
  gListCount = kListedAtStart;
}

void ColorPalette::Destroy() {
  gTable.reset();
  gListCount = 0;
}

int ColorPalette::ListCount() { return gTable ? gListCount : 0; }

// Clamps the count to 0 ... kEntries; it changes only what ListCount answers, not the entries.
void ColorPalette::SetListCount(int count) {
  if (gTable) gListCount = count < 0 ? 0 : (count > kEntries ? kEntries : count);
}
bool ColorPalette::Exists() { return gTable != nullptr; }

// The pointer leads into the table itself: later changes show through it, and it dangles after
// Destroy or a new Create.
const ColorPalette::Entry* ColorPalette::Get(int index) {
  if (!gTable || index < 0 || index >= kEntries) return nullptr;
  return &(*gTable)[static_cast<std::size_t>(index)];
}

bool ColorPalette::Set(int index, RGBColor color, const char* name) {
  if (!gTable || index < 0 || index >= kEntries) return false;
  Entry& e = (*gTable)[static_cast<std::size_t>(index)];
  e.color = color;
  // A missing name becomes the "r,g,b" text, since an entry left unnamed would count as free.
  e.name = name && *name ? std::string(name).substr(0, kNameSize - 1) : RGBText(color);
  return true;
}

// Answers the lowest index within the tolerance on each channel, not the nearest colour. On a
// fresh table grey 101 with tolerance 2 finds entry 99, although entry 101 matches exactly.
int ColorPalette::FindColor(RGBColor color, int notFound, int tolerance) {
  if (!gTable) return notFound;
  for (int i = 0; i < kEntries; ++i) {
    const Entry& e = (*gTable)[static_cast<std::size_t>(i)];
    if (e.name.empty()) continue;
    if (std::abs(e.color.r - color.r) <= tolerance && std::abs(e.color.g - color.g) <= tolerance &&
        std::abs(e.color.b - color.b) <= tolerance)
      return i;
  }
  return notFound;
}

int ColorPalette::FindName(const char* name, int notFound) {
  // An empty name is refused because it would match the first free entry.
  if (!gTable || !name || !*name) return notFound;
  for (int i = 0; i < kEntries; ++i)
    if (AsciiEqualNoCase((*gTable)[static_cast<std::size_t>(i)].name, name)) return i;
  return notFound;
}

int ColorPalette::FindRGB(RGBColor color, int notFound, int tolerance) {
  const int found = FindColor(color, -1, tolerance);
  if (found >= 0) return found;
  // Only kAddIfMissing lets the search change the table; then -1 means that no document entry was
  // free.
  if (notFound != kAddIfMissing) return notFound;
  if (!gTable) return -1;
  for (int i = kFirstDocumentEntry; i < kEntries; ++i) {
    Entry& e = (*gTable)[static_cast<std::size_t>(i)];
    if (!e.name.empty()) continue;
    e.color = color;
    e.name = RGBText(color);
    return i;
  }
  return -1;
}

void ColorPalette::ClearDocumentColors() {
  if (!gTable) return;
  // Emptying the names frees the entries for FindRGB, so indices it gave out earlier no longer
  // stand for their colours.
  for (int i = kFirstDocumentEntry; i < kEntries; ++i) (*gTable)[static_cast<std::size_t>(i)] = Entry{};
}

std::string ColorPalette::ColorName(RGBColor color, int tolerance) {
  const int found = FindColor(color, -1, tolerance);
  return found >= 0 ? (*gTable)[static_cast<std::size_t>(found)].name : RGBText(color);
}

RGBColor ColorPalette::GetColor(int index, bool* ok) {
  const Entry* e = Get(index);
  // Black is also the answer for a bad index, so only ok tells the two apart.
  if (ok) *ok = e != nullptr;
  return e ? e->color : RGBColor{};
}

RGBColor ColorPalette::GetColorByName(const char* name, bool* ok) {
  return GetColor(FindName(name, -1), ok);
}

std::string FormatRGBName(RGBColor color) { return RGBText(color); }

std::string ColorPalette::FilePath() {
  return gTestPath.empty() ? FILE_GetFilePath(kColorFileFolder, kColorFile) : gTestPath;
}

void ColorPalette::SetFilePathForTesting(const std::string& path) { gTestPath = path; }

bool ColorPalette::Save() { return Save(FilePath()); }

bool ColorPalette::Save(const std::string& path) {
  if (!gTable || path.empty()) return false;
  // Written beside the old file and renamed over it: a failed write keeps
  // the colours saved before.
  FileReplacement replacement(path);
  if (!replacement.Ready()) return false;
  std::FILE* file = std::fopen(replacement.WritePath().c_str(), "wb");
  if (!file) return false;
  bool ok = true;
  for (int i = kFixedEntries; i <= kLastFileEntry; ++i) {
    const Entry& e = (*gTable)[static_cast<std::size_t>(i)];
    if (e.name.empty()) continue;
    // The print stands before "&& ok" so that it runs for each entry while an earlier failure is
    // still remembered.
    ok = std::fprintf(file, "%03d %03d %03d %s\n", e.color.r, e.color.g, e.color.b, e.name.c_str()) > 0 && ok;
  }
  // Buffered text may fail only when it is flushed here, so the result of closing counts, and the
  // file is closed before it is committed.
  ok = std::fclose(file) == 0 && ok;
  if (!ok) {
    replacement.Discard();
    return false;
  }
  return replacement.Commit();
}

int ColorPalette::Load(int start) { return Load(FilePath(), start); }

int ColorPalette::Load(const std::string& path, int start) {
  // A start among the fixed entries is refused, so no file can replace them.
  if (!gTable || start < kFixedEntries || start > kLastFileEntry || path.empty()) return 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return 0;
  // Cleared only once the file is open, so a missing file leaves the table as it was. The old
  // entries must go before reading, or the lines would be taken for repeats of them.
  for (int i = start; i <= kLastFileEntry; ++i) (*gTable)[static_cast<std::size_t>(i)] = Entry{};
  int next = start;
  int skipped = 0;
  std::string line;
  std::string name;
  RGBColor color;
  while (next <= kLastFileEntry && ReadLine(file, &line)) {
    if (!ParseColorLine(line, &color, &name)) {
      if (line.find('!') == std::string::npos && line.find_first_not_of(" \t") != std::string::npos) ++skipped;
      continue;
    }
    if (name.empty()) name = RGBText(color);
    const int byColor = FindColor(color, -1, 0);
    const int byName = FindName(name.c_str(), -1);
    // Skipped only if colour and name lead to the same entry. A known colour under a new name gets
    // a second entry; a known name with another colour gets a suffix, such as "Rust (200,90,40)".
    if (byColor >= 0 && byColor == byName) continue;
    if (byName >= 0) name += " (" + RGBText(color) + ")";
    Set(next++, color, name.c_str());
  }
  std::fclose(file);
  // Entries the file did not fill become greys again, all of them if it held no colours.
  LayRamp(next, kLastFileEntry);
  if (skipped > 0) Log::Warning("The colour file " + path + " has " + std::to_string(skipped) + " lines that are not colours.");
  return next - start;
}
