#include "files/ReplacedFile.h"

#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/WholeFileWrite.h"

namespace {
constexpr std::uint32_t kReplacedFileNotCreatedText = 6882;

std::string TargetPath(const FileSpec& file) {
  char path[FileSpec::kTextSize + 1] = {};
  return file.GetFullPath(path, sizeof path) ? path : "";
}
}  // namespace

std::string WriteReplacingFile(const FileSpec& file, const char*, const std::function<bool(std::FILE*)>& write) {
  const std::string path = TargetPath(file);
  if (path.empty()) return "the path is too long";
  return WriteWholeFile(path, write);
}

std::string WriteReplacingFileAt(const FileSpec& file, const std::function<std::string(const std::string& path)>& write) {
  const std::string path = TargetPath(file);
  if (path.empty()) return "the path is too long";
  return WriteWholeFileAt(path, write);
}

void ReportFileNotCreated(const FileSpec& file, const std::string& reason, std::uint32_t titleText) {
  std::string text = LanguageText(kReplacedFileNotCreatedText);
  const std::size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, file.Name());
  if (!reason.empty()) text += "\n" + reason;
  Log::Warning(text);
  ShowMessageBox(kMessageBoxInformation, text.c_str(), titleText ? LanguageText(titleText).c_str() : nullptr);
}
