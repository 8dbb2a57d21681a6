#include "base/IString.h"

#include <algorithm>
#include <filesystem>

#include "base/FileTables.h"

namespace {

constexpr const char* kPrefix = "Strings_";

std::vector<std::string> SortedLanguageFileNames(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& item : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = item.path().filename().string();
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".lng") == 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::string MakeLanguageFileName(const std::string& language) { return kPrefix + language + ".lng"; }

bool ParseLanguageFileName(const std::string& fileName, std::string& language) {
  if (fileName.rfind(kPrefix, 0) != 0 && fileName.rfind("strings_", 0) != 0) return false;
  const std::string rest = fileName.substr(8);
  language = rest.substr(0, rest.find('.'));
  return true;
}

bool IsValidLanguageName(const std::string& language) {
  if (language.empty() || language.size() > 99 || language.front() == '.') return false;
  return std::none_of(language.begin(), language.end(), [](char c) {
    return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  });
}

void ListLanguages(std::vector<std::string>& languages, bool withExtraNames) {
  const std::string defaultLanguage = GetDefaultLanguage();
  bool appended = false;
  bool defaultListed = false;
  for (const std::string& name : SortedLanguageFileNames(FILE_GetFolderPath(9, "win/"))) {
    std::string language;
    if (!ParseLanguageFileName(name, language) || !IsValidLanguageName(language)) continue;
    languages.push_back(language);
    appended = true;
    defaultListed = defaultListed || language == defaultLanguage;
  }
  if (!appended) {
    for (const char* name : {"English USA", "French", "German", "Italian", "Portuguese", "Russian", "Swedish",
                             "English UK", "Slovak"})
      languages.emplace_back(name);
    if (withExtraNames) {
      languages.emplace_back("English");
      languages.emplace_back("UK");
    }
  } else if (!defaultListed) {
    languages.push_back(defaultLanguage);
  }
}
