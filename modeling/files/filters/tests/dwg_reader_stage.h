#pragma once
// The DWG reader the build staged for the tests, and whether Node.js and
// its library are there to run it.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "test_paths.h"

namespace zoltest {

inline const std::string kDwgReaderStage = ZOL_STAGE_DIR "/bin/readdwg";

inline bool DwgReaderInstalled() {
  static const bool installed = std::filesystem::exists(kDwgReaderStage + "/node_modules/@mlightcad/libredwg-web") &&
                                std::system("node --version > /dev/null 2>&1") == 0;
  return installed;
}

}  // namespace zoltest
