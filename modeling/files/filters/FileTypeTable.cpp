#include "files/filters/FileTypeTable.h"

#include "files/filters/zolAutocadFilterC.h"
#include "files/filters/zolBMPFilterC.h"
#include "files/filters/zolEPSFilterC.h"
#include "files/filters/zolIGSFilterC.h"
#include "files/filters/zolMeshFilterC.h"
#include "files/filters/zolMeshSceneFilters.h"
#include "files/filters/zolNativeFilters.h"
#include "files/filters/zolPARAFilterC.h"
#include "files/filters/zolPDFFilterC.h"
#include "files/filters/zolPictureFilterC.h"
#include "files/filters/zolSATFilterC.h"
#include "files/filters/zolSTEPFilterC.h"
#include "files/filters/zolSTLFilterC.h"
#include "files/filters/zolTRXFilterC.h"
#include "files/filters/zolVRMLFilterC.h"
#include "files/filters/zolW3DFilterC.h"

namespace {

using Made = std::unique_ptr<zolFileFilterC>;

// The classes whose constructors take (page, placement, description).
template <class Filter>
Made Described(FilterPage* page, const char* description) {
  return std::make_unique<Filter>(page, 0, description);
}
Made Igs(FilterPage* page, const char*) { return std::make_unique<zolIGSFilterC>(page, 0); }
Made Eps(FilterPage* page, const char* description) { return std::make_unique<zolEPSFilterC>(page, description); }
Made Bmp(FilterPage* page, const char*) { return std::make_unique<zolBMPFilterC>(page); }
Made Picture(FilterPage* page, const char*) { return std::make_unique<zolPictureFilterC>(page); }
Made Mesh(FilterPage* page, const char*) { return std::make_unique<zolMeshFilterC>(page, 0); }
Made W3d(FilterPage* page, const char*) { return std::make_unique<zolW3DFilterC>(page, 0); }
Made Autocad(FilterPage* page, const char*) { return std::make_unique<zolAutocadFilterC>(page, 0); }
Made Tds(FilterPage* page, const char* description) { return std::make_unique<zol3DSFilterC>(page, description); }
Made Ai(FilterPage* page, const char* description) { return std::make_unique<zolAIFilterC>(page, 0, description); }
Made Draft(FilterPage* page, const char*) { return std::make_unique<zolDraftFilterC>(page); }

// The rows served by the open and save dispatchers alone.
template <std::int16_t Type, const char* Extension, std::int16_t In, std::int16_t Out, std::int16_t Text>
Made Plain(FilterPage* page, const char* description) {
  return std::make_unique<zolFileFilterC>(page, Type, description, Extension, In, Out, Text);
}
constexpr char kCgm[] = "cgm", kFac[] = "fac", kRaw[] = "raw", kCob[] = "cob", kModel[] = "model", kCcad[] = "ccad",
               kSpl[] = "spl", kTxt[] = "txt", kDat[] = "dat";

constexpr FileTypeRow kFormats[] = {
    {"*.PN", Described<zolPelmorFilterC>},
    {"*.TW", Described<zolTWFilterC>},
    {"*.TRX, *.QM6", Described<zolTRXFilterC>},
    // Export only: the older file flattened to the current view.
    {nullptr, Draft},
    {"*.DWG", Described<zolDWGFilterC>},
    {"*.DXF", Described<zolDXFFilterC>},
    {nullptr, Igs},
    {"*.STP, *.STEP", Described<zolSTEPFilterC>},
    {"*.SAT", Described<zolSATFilterC>},
    {"*.X_T, *.X_B", Described<zolPARAFilterC>},
    {"*.EPS", Eps},
    {"*.CGM", Plain<36, kCgm, 0, 1, 0>},
    {"*.PDF", Described<zolPDFFilterC>, true},
    {"*.FAC", Plain<7, kFac, 1, 1, 1>},
    {"*.WRL", Described<zolVRMLFilterC>},
    {"*.RAW", Plain<31, kRaw, 0, 1, 1>},
    {"*.COB", Plain<kFileTypeCob, kCob, 1, 0, 0>},
    {nullptr, Bmp},
    {nullptr, Picture},
    {"*.3DM", Described<zolRhinoFilterC>},
    {"*.STL", Described<zolSTLFilterC>},
    {"*.AI", Ai},
    {"*.3DS", Tds},
    {"*.EXP, *.DLV...", Plain<38, kModel, 1, 1, 0>},
    {"*.CCAD, *.*", Plain<kFileTypeClarisCad, kCcad, 1, 0, 0>},
    {nullptr, Mesh},
    {"*.SPL", Plain<15, kSpl, 1, 0, 1>},
    {"*.TXT", Plain<kFileTypeAsciiText, kTxt, 1, 1, 1>},
    {"*.DAT", Plain<44, kDat, 1, 0, 1>},
    {nullptr, W3d},
};

constexpr FileTypeRow kApplications[] = {
    {"2D", Described<zolDXFFilterC>},
    {"3D", Described<zolSATFilterC>},
    {"3dMAX", Described<zolSTLFilterC>},
    {"3D Studio", Tds},
    {"Adobe Acrobat", Described<zolPDFFilterC>, true},
    {"Adobe Illustrator 8", Ai},
    {"ArchiCAD", Described<zolDXFFilterC>},
    {"Autodesk AliasStudio", Described<zolSTEPFilterC>},
    {nullptr, Autocad},
    {"Autodesk Inventor", Described<zolSTEPFilterC>},
    {"Autodesk ADT", Described<zolSATFilterC>},
    {"Autodesk MDT", Described<zolSATFilterC>},
    {"CADKEY", Described<zolSATFilterC>},
    {"CATIA v4", Plain<38, kModel, 1, 1, 0>},
    {"Claris CAD", Plain<kFileTypeClarisCad, kCcad, 1, 0, 0>},
    {"CATIA v5", Described<zolSTLFilterC>},
    {"Pelmor", Described<zolPelmorFilterC>},
    {"CoCreate Designer", Described<zolSATFilterC>},
    {"Cosmos", Described<zolSATFilterC>},
    {"Form/Z", Described<zolSATFilterC>},
    {"Quillmar", Described<zolTRXFilterC>},
    {"I-DEAS", Described<zolVRMLFilterC>},
    {nullptr, Picture},
    {"Microstation", Described<zolSATFilterC>},
    {"PTC Pro/DESKTOP", Described<zolSATFilterC>},
    {"PTC Pro/Engineer", Described<zolSATFilterC>},
    {"Rhinoceros 3d", Described<zolRhinoFilterC>},
    {"Solid Edge", Described<zolPARAFilterC>},
    {"SolidWorks", Described<zolPARAFilterC>},
    {"Think3", Described<zolVRMLFilterC>},
    {"Truespace", Plain<kFileTypeCob, kCob, 1, 0, 0>},
    {"Unigraphics", Described<zolPARAFilterC>},
    {"Tarvex Solids", Described<zolTWFilterC>},
};

}  // namespace

std::span<const FileTypeRow> FormatTable() { return kFormats; }
std::span<const FileTypeRow> ApplicationTable() { return kApplications; }

std::unique_ptr<zolFileFilterC> MakeRowFilter(const FileTypeRow& row, FilterPage* page) {
  return row.make ? row.make(page, row.description) : nullptr;
}
