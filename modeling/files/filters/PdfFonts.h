#pragma once
// The 161 fonts every PDF page names (F1 ... F161), the 100 face names a text
// picks its font by, the width tables and the two encodings.
#include <cstdint>
#include <string>

constexpr int kPdfFontCount = 161;
constexpr int kPdfFaceCount = 100;
constexpr int kPdfHelveticaCode = 316;

// Encoding selectors.
constexpr int kPdfEncodingMacRoman = 0;
constexpr int kPdfEncodingCyrillic = 1;
constexpr int kPdfEncodingWestern = 2;

const char* PdfFontBaseName(int resource);  // 1 ... 161
// The face name of an index; empty from 100 on.
std::string PdfFontFaceName(int index);
// The resource number (k of "F" k) of a font code: face index * 4 + style
// (0 regular, 1 bold, 2 bold italic, 3 italic); 400 or more selects 1.
int PdfFontResource(int code);
// The code of a face name (exact match) and text style (1 bold, 2 italic,
// 3 bold italic); Helvetica in that style when the face is not known.
int PdfFontCodeFor(const std::string& face, int style);
// Width of a character code 31 ... 255 in a font, thousandths of the size.
int PdfFontWidth(int resource, int code);
bool PdfFontHasOwnWidths(int resource);

void PdfSelectFont(int code, double size);
void PdfSetEncoding(int selector);
int PdfCurrentEncoding();
// The current font's resource name and size, for the text operator.
std::string PdfCurrentFontName();
double PdfCurrentFontSize();
void PdfResetFontState();
// The fonts and the two encoding objects.
void PdfWriteFonts();

// The bytes of a UTF-8 text in the code page of the selector (1251 for
// Cyrillic, else 1252); characters the code page lacks become "?". Bytes
// that are not UTF-8 are taken as they are.
std::string PdfEncodeText(const std::string& utf8, int selector);
