#pragma once
// The tolerancing symbols: one character each of a symbol font, whose name
// and character codes come from "gdt.ini" of the environment folder. Read on
// first use and kept for the run.
#include <cstddef>
#include <string>

namespace GDTSymbol {
// Table indexes by key.
enum Index {
  kPlusMinus, kBetween, kCtrBore, kDiameter, kContRadius, kModFreeState, kSphDiameter, kSphRadius, kRadius,
  kModLeastMC, kModMaxMC, kDimOrigin, kProjTolZone, kRegardlessFS, kStatTol, kTangentPln, kNumTimes, kAllAround,
  kDepthDeep, kCtrSink, kFlatness, kStraightness, kCircularity, kCylindricity, kAngularity, kPerpendicularity,
  kParallelism, kPosition, kProfileSurf, kProfileLine, kCircRunout, kTotRunout, kSymmetry, kConcentricity, kSquare,
  kConicalTaper, kSlope,
  kCount
};
constexpr std::size_t kKeyMost = 31;
constexpr std::size_t kFontNameMost = 64;
constexpr const char* kDefaultFontName = "ZezidUvadodaGDT";

// The key of an index; null outside the table.
const char* KeyName(int index);

// Table indexes of the frame record's codes; -1 for a code without a symbol.
int OfFeatureSymbol(int code);     // 1 to 11
int OfCalloutModifier(int code);   // 1, 2
int OfCharacteristic(int code);    // 1 to 14
int OfMaterialCondition(int code); // 1 to 3, rows and datums
int OfRowModifier(int code);       // 1 to 3
}  // namespace GDTSymbol

// Reads the table unless it is loaded.
void GDT_LoadSymbolTable();
// The entry's code (-1 before loading, 0 for a key the file lacks).
int GDT_GetSymbolCode(int index);
// The one-character text of the entry, loading the table first; null for an
// index outside 0 to 36. The character is the code's low byte, in UTF-8; a
// code of 0 gives an empty text.
const char* GDT_GetSymbolText(int index);
// The symbol font's face name, copied into the buffer (cut to size) when one is given.
const char* GDT_GetFontName(char* buffer, std::size_t size);
// The symbol font's id in the font table, kept once found; 0 while the face
// is not in the table.
short GDT_GetFontIndex();
// Forgets the table, the font name and the font (tests).
void GDT_ForgetSymbolTable();
