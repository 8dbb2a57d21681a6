#include "files/ReplacedFile.h"

#include <memory>

#include "base/FileReplace.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"

namespace {
constexpr int kMessageKindInfo = 1;
constexpr std::uint32_t kNotCreatedText = 6882;
}  // namespace

std::string WriteReplacingFile(const FileSpec& file, const char* mode, const std::function<bool(std::FILE*)>& write) {
  char path[FileSpec::kTextSize + 1] = {};
  if (!file.GetFullPath(path, sizeof path)) return "the path is too long";
  FileReplacement replacement(path);
  if (!replacement.Ready()) return replacement.Error().empty() ? "no new file can be made" : replacement.Error();
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(replacement.WritePath().c_str(), mode), std::fclose);
  if (!out) {
    replacement.Discard();
    return "it cannot be opened";
  }
  bool ok = write(out.get());
  ok = std::fclose(out.release()) == 0 && ok;
  if (!ok) {
    replacement.Discard();
    return "a write failed";
  }
  if (!replacement.Commit()) return replacement.Error().empty() ? "it cannot take the old file's place" : replacement.Error();
  return {};
}

void ReportFileNotCreated(const FileSpec& file, const std::string& reason, std::uint32_t titleText) {
  std::string text = LanguageText(kNotCreatedText);
  const std::size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, file.Name());
  Log::Warning(text + " (" + reason + ")");
  ShowMessageBox(kMessageKindInfo, text.c_str(), titleText ? LanguageText(titleText).c_str() : nullptr);
}
