/*
 * Reads the configured default material from the render INI file and turns it into a full path,
 * through the materials folder when it is a bare name.
 */
#include "rurarivadev/DefaultMaterialFile.h"

#include <cstdio>

#include "base/FileTables.h"
#include "base/FolderList.h"
#include "base/IniFile.h"
#include "base/TextCopy.h"
#include "base/msglog.h"

namespace {
constexpr short kEnvironFolder = 2;
constexpr short kRenderIniFile = 7;
constexpr short kMaterialsFolder = 11;
constexpr std::size_t kValueMax = 256;
}  // namespace

std::string RENU_DefaultMaterialFile(char* buffer, int size) {
  const IniFile ini(FILE_GetFilePath(kEnvironFolder, kRenderIniFile), false);
  const zolFolder folder(kMaterialsFolder, "", "", 1, kSearchAll);
  // Tells a missing entry from one set to empty: the first falls back to "None.twm", the second
  // gives an empty result.
  bool usedDefault = true;
  std::string value =
      CutText(ini.GetString("PhotoRealRenderSettings", "DefaultTWMFile", "", &usedDefault), kValueMax);
  std::string result;
  if (usedDefault) {
    folder.GetFullName("None.twm", result);
  } else if (value.find_first_of("\\/") != std::string::npos) {
    // A value with a separator counts as a path and is taken without looking whether the file
    // exists.
    result = value;
  } else if (!value.empty() && !folder.GetFullName(value, result)) {
    AssertFailed("RENU_DefaultMaterialFile, !folder.GetFullName(IniVal, fullname", __FILE__, __LINE__);
    result.clear();
  }
  if (buffer && size > 0) std::snprintf(buffer, static_cast<std::size_t>(size), "%s", result.c_str());
  return result;
}
