/*
 * mkdtemp fills in the name in place; it is kept only on success, so after a failure the
 * destructor removes nothing.
 */
#include "base/PrivateTempFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "base/ShellFolders.h"

PrivateTempFolder::PrivateTempFolder(const std::string& prefix) {
  std::string pattern = GetTempFolder() + prefix + "-XXXXXX";
  if (::mkdtemp(pattern.data())) path_ = pattern;
}

PrivateTempFolder::~PrivateTempFolder() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}
