#pragma once
// The program's English texts, compiled from the master text once a run,
// for tests that read back the wording a tool shows.
#include <gtest/gtest.h>

#include <string>

#include "base/IString.h"
#include "base/LanguageCompiler.h"
#include "test_paths.h"
#include "testing/test_env.h"

namespace zoltest {

// The table, loaded at the first call; null (with a failure) when it could
// not be compiled or loaded.
inline IString* EnglishTexts() {
  static IString table;
  static const bool loaded = [] {
    const std::string folder = MakeTempFolder("strings");
    const std::string compiled = folder + "/Strings_English USA.lng";
    return CompileMasterText(std::string(ZOL_DATA_SOURCE_DIR) + "/Strings/win/Master_Strings_English USA.txt",
                             compiled, folder + "/compile.log") == 1 &&
           table.LoadFile(compiled);
  }();
  if (!loaded) ADD_FAILURE() << "the English texts could not be compiled";
  return loaded ? &table : nullptr;
}

// The English texts are the program's for the holder's lifetime.
class EnglishTextsShown {
 public:
  EnglishTextsShown() : previous_(gStringTable) { gStringTable = EnglishTexts(); }
  ~EnglishTextsShown() { gStringTable = previous_; }
  EnglishTextsShown(const EnglishTextsShown&) = delete;
  EnglishTextsShown& operator=(const EnglishTextsShown&) = delete;

 private:
  IString* previous_;
};

}  // namespace zoltest
