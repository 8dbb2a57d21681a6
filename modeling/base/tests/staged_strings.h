#pragma once
// For tests that read the program's English texts: the language file of the
// staged program folder is loaded while the object lives; the earlier
// program folder comes back after it.
#include <cstdlib>
#include <string>

#include "base/FolderResolver.h"
#include "base/IString.h"
#include "base/ShellFolders.h"
#include "test_paths.h"

class StagedStrings {
 public:
  StagedStrings() {
    if (const char* old = std::getenv("ZOL_PROGRAM_DIR")) saved_ = old;
    UseProgramFolder(std::string(ZOL_STAGE_DIR) + "/bin/");
    loaded_ = LoadStringTable() == 1;
  }
  ~StagedStrings() {
    FreeStringTable();
    UseProgramFolder(saved_);
  }
  StagedStrings(const StagedStrings&) = delete;
  StagedStrings& operator=(const StagedStrings&) = delete;
  bool Loaded() const { return loaded_; }

 private:
  static void UseProgramFolder(const std::string& folder) {
    setenv("ZOL_PROGRAM_DIR", folder.c_str(), 1);
    ResetExeFolder();
    FILE_ForgetFolderState();
  }
  std::string saved_;
  bool loaded_ = false;
};
