#pragma once
// One import of a DXF file through the filter into the current document, as
// File > Import brings it in; true when the file was imported.
#include <string>

#include "base/FileSpec.h"
#include "files/filters/zolAutocadFilterC.h"

namespace bench {

inline bool ImportDxfFile(const std::string& path) {
  zolDXFFilterC filter;
  filter.modeFlag = 1;
  FileSpec file(path.c_str());
  return filter.Import(&file) == 1;
}

}  // namespace bench
