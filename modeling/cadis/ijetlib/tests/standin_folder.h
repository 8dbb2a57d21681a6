#pragma once
// A catalog folder "<root>/common/CAdis" that holds the stand-in library as
// the catalog's main library, safe to load (no one else may write it), and
// named as the shared programs folder.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

inline std::string InstallStandInCatalog(const std::string& root) {
  namespace fs = std::filesystem;
  const std::string common = (fs::path(root) / "common").string(), folder = common + "/CAdis";
  fs::create_directories(folder);
  for (const std::string& f : {root, common, folder}) chmod(f.c_str(), 0755);
  fs::copy_file(ZOL_STANDIN_LIBRARY, folder + "/InterJet.dll", fs::copy_options::overwrite_existing);
  chmod((folder + "/InterJet.dll").c_str(), 0755);
  setenv("ZOL_COMMON_FILES_DIR", common.c_str(), 1);
  return folder;
}
