#pragma once
#include <string>
// The tolerancing symbol font for the toolkit's controls: the stroke font's
// glyphs made into a font file when the library is built, under the family
// that "gdt.ini" names, so that symbol lists and fields show the symbols.

// The font file's bytes and its family (SymbolFontData.cpp, made by
// scripts/make-symbol-font.py).
const unsigned char* SymbolFontData(unsigned long* size);
const char* SymbolFontFamily();

// Adds the font for the run on first use; true once it is there.
bool EnsureSymbolFont();

// The text as the symbol font shows it in a control: characters U+0080 to
// U+009F, which text layout takes for controls (one of them ends a line),
// become the font's copies of them at U+F080 to U+F09F.
std::string SymbolFontText(const std::string& utf8);
