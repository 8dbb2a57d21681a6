#include "base/document/FileDialog.h"

#include <utility>

#include "base/FileSpec.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"

namespace {

constexpr int kMessageKindInfo = 1;
constexpr std::uint32_t kTextFileMissing = 812;
constexpr std::uint32_t kTextFileMissingCaption = 813;

FileDialog::Chooser& CurrentChooser() {
  static FileDialog::Chooser chooser;
  return chooser;
}

FileDialog::Chooser& SystemDialog() {
  static FileDialog::Chooser dialog;
  return dialog;
}

bool Run(bool open, short type, FileSpec& spec) {
  const FileDialog::Chooser& chooser = CurrentChooser() ? CurrentChooser() : SystemDialog();
  if (!chooser) {
    Log::Warning(kNoFileDialog);
    return false;
  }
  if (!chooser(open, type, spec) || spec.Name().empty()) return false;
  if (open && !spec.Exists()) {
    ShowMessageBox(kMessageKindInfo, LanguageText(kTextFileMissing).c_str(),
                   LanguageText(kTextFileMissingCaption).c_str());
    return false;
  }
  return true;
}

}  // namespace

void FileDialog::SetChooser(Chooser chooser) { CurrentChooser() = std::move(chooser); }

void FileDialog::SetSystemDialog(Chooser dialog) { SystemDialog() = std::move(dialog); }

bool FileDialog::Open(FileSpec& spec, short type) {
  spec = FileSpec();
  return Run(true, type, spec);
}

bool FileDialog::Save(short type, FileSpec& spec) { return Run(false, type, spec); }
