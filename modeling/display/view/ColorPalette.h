#pragma once
// The document's colour table: 512 named colours. Entries 0 to 8 are the
// fixed colours (black, white, red, blue, green, cyan, grey, magenta,
// yellow) named from the language file; entries 9 to 255 come from the
// colour file, and those the file does not fill keep a grey ramp named by
// its RGB texts; entries 256 to 511 collect the colours documents use that
// the others lack.
#include <array>
#include <string>

#include "math/RGBColor.h"

class ColorPalette {
 public:
  static constexpr int kEntries = 512;
  static constexpr int kFixedEntries = 9;
  static constexpr std::size_t kNameSize = 80;

  struct Entry {
    RGBColor color;
    std::string name;
  };

  // Makes the table: a grey ramp over entries 0 to 255 (entry i has
  // 255 * i / 256, rounded, in each component, from 0 to 254), the fixed
  // entries over its start, 256 entries offered in colour lists. Again, it
  // starts anew.
  static void Create();
  static void Destroy();
  static bool Exists();
  // Null outside 0..511 or before Create.
  static const Entry* Get(int index);
  // Sets an entry; the name is cut to 79 bytes, and a null or empty name
  // becomes the colour's RGB text (an entry without a name would end the
  // table). False outside the table.
  static bool Set(int index, RGBColor color, const char* name);
  static bool SetEntryColor(int index, const RGBColor& color, const char* name) { return Set(index, color, name); }
  // The grey of the ramp at an entry of 0 to 255.
  static RGBColor RampColor(int index);
  // The first named entry whose components are each within the tolerance.
  static int FindColor(RGBColor color, int notFound, int tolerance);
  // The first entry with that name, compared without regard to case.
  static int FindName(const char* name, int notFound);
  // FindColor; with kAddIfMissing as notFound a colour not in the table is
  // added as a document colour (the first free entry from 256, named by
  // its RGB text), or -1 when they are all taken.
  static constexpr int kAddIfMissing = -512;
  static constexpr int kFirstDocumentEntry = 256;
  static int FindRGB(RGBColor color, int notFound, int tolerance);
  // Frees the document colours; done when the last document closes.
  static void ClearDocumentColors();
  // The name of the entry FindColor finds, else the colour's RGB text.
  static std::string ColorName(RGBColor color, int tolerance);
  // An entry's colour; black, with *ok false, outside the table.
  static RGBColor GetColor(int index, bool* ok);
  // The colour of the entry FindName finds; black, with *ok false, when
  // none has that name (or name is null).
  static RGBColor GetColorByName(const char* name, bool* ok);

  // How many entries, from 0, colour lists offer the user (256 at start).
  static int ListCount();
  // Bounded by the table; 0 before Create.
  static void SetListCount(int count);

  // The user's colours (entries after the fixed ones up to 255) into the
  // colour file ("RGB.txt" of the user folder), one "rrr ggg bbb name" line
  // each, replacing it. False when it cannot be written.
  static bool Save();
  static bool Save(const std::string& path);
  // Reads the colour file into the entries from `start` (after the fixed
  // ones) on, one per line, up to entry 255; those entries are emptied first
  // when the file opens, and those the file leaves empty take the grey ramp
  // again. Lines holding "!" are comments;
  // a line needs red, green and blue as decimal numbers (each taken modulo
  // 256) and takes the rest, after the blanks that follow them, as the name. A line
  // whose colour and name are already one entry adds nothing; a name that
  // another colour has is followed by " (r,g,b)"; a line without a name is
  // named by its colour. Lines longer than 255 characters keep their first
  // 255. Returns the number of entries read; 0 when the file cannot be read.
  static int Load(int start = kFixedEntries);
  static int Load(const std::string& path, int start = kFixedEntries);
  static std::string FilePath();
  // Tests write elsewhere; an empty path gives back the user folder's file.
  static void SetFilePathForTesting(const std::string& path);
};

// A colour's RGB text, such as 255,0,0: the name of a colour without one.
std::string FormatRGBName(RGBColor color);
