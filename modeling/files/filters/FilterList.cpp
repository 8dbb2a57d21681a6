/*
 * Creates one object for each supported file format and picks from them those that work in a given
 * direction. BuildFilterList hands the same page to every filter and returns a list that owns
 * them. FiltersFor asks each filter for its description in the wanted direction and returns plain
 * pointers into that list, so the list must outlive the result.
 */
#include "files/filters/FilterList.h"

#include <string>

#include "base/LanguageText.h"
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

namespace {

constexpr std::uint32_t kNativeDescriptionText = 6404;
constexpr std::uint32_t kNativeTextDescriptionText = 6418;

}  // namespace

// The order of the calls below is the order of the list, and FiltersFor keeps it. A filter that is
// not added here is unknown to both functions.
FilterList BuildFilterList(FilterPage* page) {
  FilterList list;
  list.push_back(std::make_unique<zolPelmorFilterC>(page, 0, LanguageText(kNativeDescriptionText).c_str()));
  // The base class itself serves formats that need no class of their own; the file type, the
  // description and the flags passed here are what tell them apart.
  list.push_back(std::make_unique<zolFileFilterC>(page, kFileTypeNativeText,
                                                  LanguageText(kNativeTextDescriptionText).c_str(), "asc", 1, 1, 1));
  list.push_back(std::make_unique<zolDraftFilterC>(page));
  list.push_back(std::make_unique<zolDXFFilterC>(page, 0, "DXF"));
  list.push_back(std::make_unique<zolDWGFilterC>(page, 0, "DWG"));
  list.push_back(std::make_unique<zolIGSFilterC>(page, 0));
  list.push_back(std::make_unique<zolSATFilterC>(page, 0));
  list.push_back(std::make_unique<zolSTEPFilterC>(page, 0));
  list.push_back(std::make_unique<zolSTLFilterC>(page, 0));
  list.push_back(std::make_unique<zolVRMLFilterC>(page, 0, "VRML"));
  list.push_back(std::make_unique<zolTWFilterC>(page, 0, "TW"));
  list.push_back(std::make_unique<zolTRXFilterC>(page, 0, "Tarvex 3D"));
  list.push_back(std::make_unique<zolPARAFilterC>(page, 0, "Parasolid"));
  list.push_back(std::make_unique<zol3DSFilterC>(page, "3D Studio"));
  list.push_back(std::make_unique<zolFileFilterC>(page, kFileTypeClarisCad, "Claris CAD", "ccad", 1, 0, 0));
  list.push_back(std::make_unique<zolAIFilterC>(page, 0, "Adobe Illustrator"));
  list.push_back(std::make_unique<zolRhinoFilterC>(page, 0, "Rhino 3DM"));
  list.push_back(std::make_unique<zolBMPFilterC>(page));
  list.push_back(std::make_unique<zolPictureFilterC>(page));
  list.push_back(std::make_unique<zolPDFFilterC>(page, 0, "PDF"));
  list.push_back(std::make_unique<zolEPSFilterC>(page));
  list.push_back(std::make_unique<zolMeshFilterC>(page, 0));
  list.push_back(std::make_unique<zolFileFilterC>(page, kFileTypeCgm, "Computer Graphics Metafile", "cgm", 0, 1, 0));
  list.push_back(std::make_unique<zolFileFilterC>(page, kFileTypeAsciiText, "ASCII text", "txt", 1, 1, 1));
  list.push_back(std::make_unique<zolFileFilterC>(page, kFileTypeCob, "Caligari Truespace", "cob", 1, 0, 0));
  return list;
}

// The pointers returned own nothing and must not be deleted; they dangle once the list is
// destroyed or its filter is removed.
std::vector<zolFileFilterC*> FiltersFor(const FilterList& list, bool forImport) {
  std::vector<zolFileFilterC*> chosen;
  // A null description means that the filter does not go that way. If A only imports, B does both
  // and C only exports, the result is A and B for import and B and C for export.
  for (const auto& filter : list)
    if (filter->GetDescription(forImport)) chosen.push_back(filter.get());
  return chosen;
}
