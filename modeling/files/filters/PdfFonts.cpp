#include "files/filters/PdfFonts.h"

#include <array>
#include <cstdio>

#include "files/filters/PdfWriter.h"

namespace {

#include "files/filters/PdfFontWidths.inc"

constexpr int kFirstChar = 31;
constexpr int kLastChar = 255;

const char* const kBaseNames[kPdfFontCount] = {
    "Algerian", "BookAntiqua-Bold", "BookAntiqua-BoldItalic", "BookAntiqua-Italic", "Arial", "Arial-Bold",
    "Arial-BoldItalic", "Arial-Italic", "ArialNarrow", "ArialNarrow-Bold", "ArialNarrow-BoldItalic",
    "ArialNarrow-Italic", "ArialUnicodeMS", "ArialBlack", "BaskervilleOldFace", "Bauhaus93", "BellMT",
    "BellMT-Bold", "BellMT-Italic", "BernardMTCondensed", "BookAntiqua", "BodoniMTPosterCompressed",
    "BookmanOldStyle", "BookmanOldStyle-Bold", "BookmanOldStyle-BoldItalic", "BookmanOldStyle-Italic",
    "BritannicBold", "BerlinSansFB-Bold", "BerlinSansFBDemi-Bold", "BerlinSansFB", "Broadway",
    "ComicSansMS-Bold", "CooperBlack", "CourierNew", "CourierNew-Bold", "CourierNew-BoldItalic",
    "CourierNew-Italic", "Courier-Bold", "Courier-BoldOblique", "Courier-Oblique", "Courier",
    "EstrangeloEdessa", "FranklinGothicMedium", "FranklinGothicMedium-Italic", "FreestyleScript",
    "FootlightMTLight", "Garamond", "Garamond-Bold", "Garamond-Italic", "Gautami", "Georgia", "Georgia-Bold",
    "Georgia-Italic", "Georgia-BoldItalic", "CenturyGothic", "CenturyGothic-Bold", "CenturyGothic-BoldItalic",
    "CenturyGothic-Italic", "HarlowSolidItalic-Italic", "Harrington", "Haettenschweiler", "Helvetica-Bold",
    "Kartika", "KunstlerScript", "Latha", "WideLatin", "LucidaBright", "LucidaBright-Demibold",
    "LucidaBright-DemiboldItalic", "LucidaBright-Italic", "LucidaCalligraphy-Italic", "LucidaFax",
    "LucidaFax-Demibold", "LucidaFax-DemiboldItalic", "LucidaFax-Italic", "LucidaHandwriting-Italic",
    "LucidaSans", "LucidaSans-DemiboldRoman", "LucidaSans-DemiboldItalic", "LucidaSans-Italic",
    "LucidaConsole", "LucidaSansUnicode", "Magneto-Bold", "Mangal", "Marlett", "MaturaMTScriptCapitals",
    "MicrosoftSansSerif", "Mistral", "MonotypeCorsiva", "MVBoli", "NiagaraEngraved", "NiagaraSolid",
    "OldEnglishTextMT", "MSReferenceSansSerif", "MSReferenceSpecialty", "ShowcardGothic", "Shruti", "SimHei",
    "SnapITC", "Stencil", "Sylfaen", "SymbolMT", "Tahoma", "Tahoma-Bold", "TempusSansITC", "Times-Bold",
    "Times-BoldItalic", "Times-Italic", "Times-Roman", "TimesNewRoman", "TimesNewRoman-Bold",
    "TimesNewRoman-BoldItalic", "TimesNewRoman-Italic", "TrebuchetMS", "TrebuchetMS-Bold",
    "TrebuchetMS-BoldItalic", "TrebuchetMS-Italic", "Tunga", "Verdana", "Verdana-Bold", "Verdana-Italic",
    "Verdana-BoldItalic", "VinerHandITC", "Vivaldi-Italic", "BrushScriptMT-Italic", "BookshelfSymbol7",
    "CalifornianFB-Bold", "CalifornianFB-Italic", "CalifornianFB", "Centaur", "Century", "Chiller",
    "ColonnaMT", "ComicSansMS", "Helvetica-BoldOblique", "Helvetica-Oblique", "Helvetica", "HighTowerText",
    "HighTowerText-Italic", "Impact", "InformalRoman", "KristenITC", "Jokerman", "JuiceITC", "Onyx",
    "PalatinoLinotype", "PalatinoLinotype-Bold", "PalatinoLinotype-BoldItalic", "PalatinoLinotype-Italic",
    "Parchment", "Playbill", "PoorRichard", "Raavi", "Ravie", "VladimirScript", "Vrinda", "Webdings",
    "Wingdings", "Wingdings2", "Wingdings3", "ZapfDingbats",
};

struct Face {
  const char* name;
  std::array<int, 4> resources;  // regular, bold, bold italic, italic
};

// Times regular is Times-Roman and Verdana's italic and bold italic are
// their own fonts.
const Face kFaces[kPdfFaceCount] = {
    {"Algerian", {1, 1, 1, 1}},
    {"Book Antiqua", {21, 2, 3, 4}},
    {"Arial", {5, 6, 7, 8}},
    {"Arial Narrow", {9, 10, 11, 12}},
    {"ArialUnicodeMS", {13, 13, 13, 13}},
    {"Arial Black", {14, 14, 14, 14}},
    {"BaskervilleOldFace", {15, 15, 15, 15}},
    {"Bauhaus93", {16, 16, 16, 16}},
    {"BellMT", {17, 18, 18, 19}},
    {"BernardMTCondensed", {20, 20, 20, 20}},
    {"BodoniMTPosterCompressed", {22, 22, 22, 22}},
    {"Bookman Old Style", {23, 24, 25, 26}},
    {"BritannicBold", {27, 27, 27, 27}},
    {"BerlinSansFB", {30, 28, 28, 28}},
    {"BerlinSansFBDemi", {29, 29, 29, 29}},
    {"Broadway", {31, 31, 31, 31}},
    {"Comic Sans MS", {134, 32, 32, 32}},
    {"CooperBlack", {33, 33, 33, 33}},
    {"Courier New", {34, 35, 36, 37}},
    {"Courier", {41, 38, 39, 40}},
    {"Estrangelo Edessa", {42, 42, 42, 42}},
    {"Franklin Gothic Medium", {43, 44, 44, 44}},
    {"Freestyle Script", {45, 45, 45, 45}},
    {"Footlight MT Light", {46, 46, 46, 46}},
    {"Garamond", {47, 48, 48, 49}},
    {"Gautami", {50, 50, 50, 50}},
    {"Georgia", {51, 52, 54, 53}},
    {"Century Gothic", {55, 56, 57, 58}},
    {"Harlow Solid Italic", {59, 59, 59, 59}},
    {"Harrington", {60, 60, 60, 60}},
    {"Haettenschweiler", {61, 61, 61, 61}},
    {"Kartika", {63, 63, 63, 63}},
    {"KunstlerScript", {64, 64, 64, 64}},
    {"Latha", {65, 65, 65, 65}},
    {"Wide Latin", {66, 66, 66, 66}},
    {"Lucida Bright", {67, 68, 69, 70}},
    {"Lucida Calligraphy", {71, 71, 71, 71}},
    {"Lucida Fax", {72, 73, 74, 75}},
    {"Lucida Handwriting", {76, 76, 76, 76}},
    {"Lucida Sans", {77, 78, 79, 80}},
    {"Lucida Console", {81, 81, 81, 81}},
    {"Lucida Sans Unicode", {82, 82, 82, 82}},
    {"Magneto", {83, 83, 83, 83}},
    {"Mangal", {84, 84, 84, 84}},
    {"Marlett", {85, 85, 85, 85}},
    {"Matura MT Script Capitals", {86, 86, 86, 86}},
    {"Microsoft Sans Serif", {87, 87, 87, 87}},
    {"Mistral", {88, 88, 88, 88}},
    {"Monotype Corsiva", {89, 89, 89, 89}},
    {"MVBoli", {90, 90, 90, 90}},
    {"Niagara Engraved", {91, 91, 91, 91}},
    {"Niagara Solid", {92, 92, 92, 92}},
    {"Old English Text MT", {93, 93, 93, 93}},
    {"MS Reference Sans Serif", {94, 94, 94, 94}},
    {"MS Reference Specialty", {95, 95, 95, 95}},
    {"Showcard Gothic", {96, 96, 96, 96}},
    {"Shruti", {97, 97, 97, 97}},
    {"Sim Hei", {98, 98, 98, 98}},
    {"Snap ITC", {99, 99, 99, 99}},
    {"Stencil", {100, 100, 100, 100}},
    {"Sylfaen", {101, 101, 101, 101}},
    {"Symbol MT", {102, 102, 102, 102}},
    {"Tahoma", {103, 104, 104, 104}},
    {"Tempus Sans ITC", {105, 105, 105, 105}},
    {"Times", {109, 106, 107, 108}},
    {"Times Roman", {109, 109, 109, 109}},
    {"Times New Roman", {110, 111, 112, 113}},
    {"Trebuchet MS", {114, 115, 116, 117}},
    {"Tunga", {118, 118, 118, 118}},
    {"Verdana", {119, 120, 122, 121}},
    {"Viner Hand ITC", {123, 123, 123, 123}},
    {"Vivaldi", {124, 124, 124, 124}},
    {"Brush Script MT", {125, 125, 125, 125}},
    {"Bookshelf Symbol7", {126, 126, 126, 126}},
    {"Californian FB", {129, 127, 128, 128}},
    {"Centaur", {130, 130, 130, 130}},
    {"Century", {131, 131, 131, 131}},
    {"Chiller", {132, 132, 132, 132}},
    {"Colonna MT", {133, 133, 133, 133}},
    {"Helvetica", {137, 62, 135, 136}},
    {"High Tower Text", {138, 139, 139, 139}},
    {"Impact", {140, 140, 140, 140}},
    {"Informal Roman", {141, 141, 141, 141}},
    {"Kristen ITC", {142, 142, 142, 142}},
    {"Jokerman", {143, 143, 143, 143}},
    {"JuiceITC", {144, 144, 144, 144}},
    {"Onyx", {145, 145, 145, 145}},
    {"Palatino Linotype", {146, 147, 148, 149}},
    {"Parchment", {150, 150, 150, 150}},
    {"Playbill", {151, 151, 151, 151}},
    {"Poor Richard", {152, 152, 152, 152}},
    {"Raavi", {153, 153, 153, 153}},
    {"Ravie", {154, 154, 154, 154}},
    {"Vladimir Script", {155, 155, 155, 155}},
    {"Vrinda", {156, 156, 156, 156}},
    {"Webdings", {157, 157, 157, 157}},
    {"Wingdings", {158, 158, 158, 158}},
    {"Wingdings2", {159, 159, 159, 159}},
    {"Wingdings3", {160, 160, 160, 160}},
    {"ZapfDingbats", {161, 161, 161, 161}},
};

struct FontState {
  int resource = 1;
  double size = 20;
  int encoding = kPdfEncodingMacRoman;
};

FontState& Current() {
  static FontState state;
  return state;
}

const std::uint16_t* WidthsOf(int resource) {
  for (const OwnWidths& own : kOwnWidths)
    if (own.resource == resource) return own.widths;
  return nullptr;
}

void Line(const char* text) { PdfWrite(text, std::char_traits<char>::length(text)); }

void Difference(int code, const char* glyph) {
  PdfWriteInt(code);
  Line("/");
  Line(glyph);
  Line("\n");
}

const char* const kCyrillicUpper[32] = {
    "afii10017", "afii10018", "afii10019", "afii10020", "afii10021", "afii10022", "afii10024", "afii10025",
    "afii10026", "afii10027", "afii10028", "afii10029", "afii10030", "afii10031", "afii10032", "afii10033",
    "afii10034", "afii10035", "afii10036", "afii10037", "afii10038", "afii10039", "afii10040", "afii10041",
    "afii10042", "afii10043", "afii10044", "afii10045", "afii10046", "afii10047", "afii10048", "afii10049",
};

void WriteCyrillicEncoding() {
  PdfMarkObject();
  PdfWriteInt(PdfCurrentObject());
  Line(" 0 obj\n<</Type/Encoding\n/BaseEncoding/WinAnsiEncoding\n/Differences[");
  Difference(168, "afii10023");
  Difference(184, "afii10071");
  // 192 onwards, one list: the upper case letters, then the lower case ones
  // (afii10065 ... afii10097 without afii10071, which is ё at 184).
  PdfWriteInt(192);
  for (const char* glyph : kCyrillicUpper) {
    Line("/");
    Line(glyph);
    Line("\n");
  }
  for (int n = 10065; n <= 10097; ++n) {
    if (n == 10071) continue;
    char glyph[16];
    std::snprintf(glyph, sizeof glyph, "/afii%d\n", n);
    Line(glyph);
  }
  Difference(176, "degree");
  Difference(128, "Euro");
  Difference(177, "plusminus");
  Line("]>>\nendobj\n");
}

void WriteWesternEncoding() {
  PdfMarkObject();
  PdfWriteInt(PdfCurrentObject());
  Line(" 0 obj\n<</Type/Encoding\n/BaseEncoding/WinAnsiEncoding\n/Differences[");
  const std::pair<int, const char*> entries[] = {
      {196, "Adieresis"},     {228, "adieresis"},      {201, "Eacute"},       {233, "eacute"},
      {214, "Odieresis"},     {246, "odieresis"},      {220, "Udieresis"},    {252, "udieresis"},
      {223, "germandbls"},    {171, "guillemotleft"},  {187, "guillemotright"}, {132, "quotedblbase"},
      {147, "quotedblleft"},  {148, "quotedblright"},  {176, "degree"},       {128, "Euro"},
      {177, "plusminus"},     {216, "Oslash"},
  };
  for (const auto& [code, glyph] : entries) Difference(code, glyph);
  Line("]>>\nendobj\n");
}

void AppendUtf8Unit(std::string& out, char32_t c, int selector) {
  if (c < 128) {
    out += static_cast<char>(c);
    return;
  }
  const std::uint16_t* high = selector == kPdfEncodingCyrillic ? kCp1251High : kCp1252High;
  for (int i = 0; i < 128; ++i)
    if (high[i] == c) {
      out += static_cast<char>(128 + i);
      return;
    }
  out += '?';
}

}  // namespace

const char* PdfFontBaseName(int resource) {
  return resource >= 1 && resource <= kPdfFontCount ? kBaseNames[resource - 1] : "";
}

std::string PdfFontFaceName(int index) { return index >= 0 && index < kPdfFaceCount ? kFaces[index].name : ""; }

int PdfFontResource(int code) {
  if (code < 0 || code >= kPdfFaceCount * 4) return 1;
  return kFaces[code / 4].resources[static_cast<std::size_t>(code % 4)];
}

int PdfFontCodeFor(const std::string& face, int style) {
  const int offset = style == 1 ? 1 : style == 2 ? 3 : style == 3 ? 2 : 0;
  for (int i = 0; i < kPdfFaceCount; ++i)
    if (face == kFaces[i].name) return i * 4 + offset;
  return kPdfHelveticaCode + offset;
}

int PdfFontWidth(int resource, int code) {
  if (code < kFirstChar || code > kLastChar) return 0;
  const std::uint16_t* own = WidthsOf(resource);
  return (own ? own : kDefaultWidths)[code - kFirstChar];
}

bool PdfFontHasOwnWidths(int resource) { return WidthsOf(resource) != nullptr; }

void PdfSelectFont(int code, double size) {
  Current().resource = PdfFontResource(code);
  Current().size = size;
}

void PdfSetEncoding(int selector) { Current().encoding = selector; }
int PdfCurrentEncoding() { return Current().encoding; }
std::string PdfCurrentFontName() { return "F" + std::to_string(Current().resource); }
double PdfCurrentFontSize() { return Current().size; }
void PdfResetFontState() { Current() = FontState{}; }

void PdfWriteFonts() {
  const int selector = Current().encoding;
  const int first = PdfCurrentObject() + 1;
  for (int k = 0; k < kPdfFontCount; ++k) {
    const char* name = kBaseNames[k];
    PdfMarkObject();
    PdfWriteInt(first + 2 * k);
    Line(" 0 obj\n<< /Type/FontDescriptor\n/Flags 32\n/FontBBox [0 0 1000 900]\n/ItalicAngle 0\n/FontName/");
    Line(name);
    Line("\n>> endobj\n");
    PdfMarkObject();
    PdfWriteInt(first + 2 * k + 1);
    Line(" 0 obj\n<< /Type/Font\n/Subtype /TrueType\n/BaseFont/");
    Line(name);
    Line("\n/FirstChar 31\n/LastChar 255\n/FontDescriptor ");
    PdfWriteInt(first + 2 * k);
    Line(" 0 R\n/Widths [");
    const std::uint16_t* widths = WidthsOf(k + 1);
    if (!widths) widths = kDefaultWidths;
    std::string row;
    row.reserve(1200);
    for (int c = 0; c <= kLastChar - kFirstChar; ++c) {
      if (c) row += ' ';
      row += std::to_string(widths[c]);
    }
    PdfWrite(row);
    Line("]\n");
    if (selector == kPdfEncodingCyrillic || selector == kPdfEncodingWestern) {
      Line("/Encoding ");
      PdfWriteInt(first + 322 + (selector == kPdfEncodingWestern ? 1 : 0));
      Line(" 0 R\n");
    } else {
      Line("/Encoding /MacRomanEncoding\n");
    }
    Line(">>\nendobj\n");
  }
  WriteCyrillicEncoding();
  WriteWesternEncoding();
}

std::string PdfEncodeText(const std::string& utf8, int selector) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    int extra = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : 0;
    if (lead >= 0xF8) extra = 0;
    char32_t c = extra == 3 ? lead & 0x07 : extra == 2 ? lead & 0x0F : lead & 0x1F;
    bool valid = extra > 0 && i + static_cast<std::size_t>(extra) < utf8.size();
    for (int k = 1; valid && k <= extra; ++k) {
      const unsigned char next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) valid = false;
      c = (c << 6) | (next & 0x3F);
    }
    if (lead < 128 || !valid) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    AppendUtf8Unit(out, c, selector);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}
