#include "base/FileTypes.h"

#include <iterator>

#include "base/AsciiCase.h"
#include "base/TextCopy.h"

namespace {

// Ids 22 and 69 have two entries each; 55 and 73 have none.
constexpr FileTypeEntry kFileTypes[] = {
    {0, "*", "All Files"},
    {1, "pn", "Tarvex Solids (Binary)"},
    {2, "asc", "Tarvex Solids (ASCII)"},
    {16, "trx", "Tarvex 3 (Binary)"},
    {3, "dxf", "DXF"},
    {18, "dwg", "DWG"},
    {4, "sat", "ACIS SAT"},
    {6, "igs", "IGES"},
    {34, "stp", "STEP"},
    {37, "prt*", "ProE prt"},
    {7, "fac", "Facet"},
    {15, "spl", "Spline"},
    {5, "stl", "3D Systems"},
    {14, "wrl", "Virtual Reality Modelling Language"},
    {36, "cgm", "Computer Graphics Metafile"},
    {63, "pdf", "Portable Document Format"},
    {31, "raw", "Raw Triangles"},
    {32, "ai", "Adobe Illustrator"},
    {33, "3ds", "3D Studio"},
    {45, "cob", "Caligari Truespace"},
    {48, "obj", "Maya/Alias"},
    {46, "3dm", "Rhino"},
    {17, "qm", "Quad Mesh"},
    {12, "eps", "Encapsulated Postscript"},
    {19, "bmp", "Windows Bitmap"},
    {20, "tga", "Targa"},
    {21, "tif", "TIFF"},
    {22, "jpeg", "JPEG"},
    {23, "lwi", "LightWorks Image"},
    {74, "lwi", "All LightWorks formats"},
    {10, "mov", "Movie"},
    {8, "wmf", "Windows MetaFile"},
    {24, "twm", "TW Material Definition"},
    {25, "twf", "TW Foreground Definition"},
    {26, "twb", "TW Background Definition"},
    {27, "twd", "TW Decal Definition"},
    {99, "twy", "TW Environment Map Definition"},
    {9, "aif", "AIFF"},
    {11, "???", "3DMF"},
    {13, "bin", "Raw Binary"},
    {28, "mov", "QTVR Panoramic Movie"},
    {29, "mov", "QTVR Object Movie"},
    {30, "log", "Data Log"},
    {35, "geo", "Feldrun KV-CADD"},
    {39, "mov", "QT Walk Through Movie"},
    {40, "mov", "QT Fly By Movie"},
    {41, "mov", "QT Paths Movie"},
    {65, "mov", "QT Static Movie"},
    {56, "o2c", "O2C"},
    {47, "w3d", "Macromedia"},
    {42, "x_t", "ParaSolids .x_t Ascii"},
    {49, "x_b", "ParaSolids .x_b Binary"},
    {50, "x_t", "ParaSolids .x_t Ascii"},
    {51, "g", "Granite One"},
    {54, "neu", "Neutral"},
    {53, "vda", "VDA"},
    {52, "dll", "System Dyn Library"},
    {57, "qm6", "Tarvex Quillmar"},
    {58, "mtx", "Viewpoint Media"},
    {60, "c3d", "Mechsoft Part"},
    {61, "etq", "e-Tarvex"},
    {44, "dat", "Surface Grid"},
    {59, "tw", "Tarvex Solids"},
    {38, "model", "Catia v4"},
    {64, "dwg", "Autocad"},
    {43, "txt", "ASCII text"},
    {62, "bmp", "Picture"},
    {66, "bmp", "2D Image"},
    {68, "jpg", "JPG"},
    {22, "jpeg", "JPEG"},
    {69, "png", "PNG"},
    {69, "png", "PNG"},
    {75, "pbm", "PBM"},
    {76, "pgm", "PGM"},
    {70, "ppm", "PPM"},
    {71, "xbm", "XBM"},
    {72, "xpm", "XPM"},
    {67, "bmp", "2D Image"},
    {77, "lwi", "LightWorks Image"},
    {78, "tga", "Targa"},
    {79, "tif", "TIFF"},
    {80, "bmp", "Background"},
    {81, "gif", "GIF"},
    {82, "hdr", "HDR"},
    {83, "ico", "ICO"},
    {84, "wbmp", "WBMP"},
    {85, "bmp", "Alpha"},
    {86, "cut", "CUT"},
    {87, "g3", "FAXG3"},
    {88, "iff", "IFF"},
    {89, "lbm", "LBM"},
    {90, "jng", "JNG"},
    {91, "koa", "KOA"},
    {92, "mng", "MNG"},
    {93, "pcd", "PCD"},
    {94, "pcx", "PCX"},
    {95, "psd", "PSD"},
    {96, "ras", "RAS"},
    {97, "sgi", "SGI"},
    {98, "ccad", "Claris CAD"},
};

// Formats whose files are as often named by a longer extension than the
// one the table gives them.
constexpr struct {
  const char* extension;
  short id;
} kOtherExtensions[] = {{"step", 34}, {"iges", 6}};

const FileTypeEntry* FindById(short id) {
  for (const auto& entry : kFileTypes)
    if (entry.id == id) return &entry;
  return nullptr;
}

}  // namespace

const FileTypeEntry* FileTypeTable(int* count) {
  if (count) *count = static_cast<int>(std::size(kFileTypes));
  return kFileTypes;
}

const char* FILE_GetFileTypeExtension(short typeId, char* buffer, int size) {
  const FileTypeEntry* entry = FindById(typeId);
  return entry ? CopyTextOrOwn(entry->extension, buffer, size) : nullptr;
}

const char* FILE_GetFileTypeName(short typeId, char* buffer, int size) {
  const FileTypeEntry* entry = FindById(typeId);
  return entry ? CopyTextOrOwn(entry->name, buffer, size) : nullptr;
}

short FILE_FindFileTypeByExtension(const char* extension) {
  if (!extension) return -1;
  for (const auto& entry : kFileTypes)
    if (AsciiEqualNoCase(entry.extension, extension)) return entry.id;
  for (const auto& other : kOtherExtensions)
    if (AsciiEqualNoCase(other.extension, extension)) return other.id;
  return -1;
}
