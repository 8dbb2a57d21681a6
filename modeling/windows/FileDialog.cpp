#include "windows/FileDialog.h"

#include <utility>

#include "base/FileSpec.h"
#include "base/Log.h"
#include "dialogs/MessageBoxDlg.h"
#include "files/LanguageText.h"
#include "plat/message_box.h"
#include "plat/win32_values.h"

namespace {

constexpr int kMessageKindInfo = 1;
constexpr std::uint32_t kTextFileMissing = 812;
constexpr std::uint32_t kTextFileMissingCaption = 813;

FileDialog::Chooser& CurrentChooser() {
  static FileDialog::Chooser chooser;
  return chooser;
}

bool Run(bool open, short type, FileSpec& spec) {
  const FileDialog::Chooser& chooser = CurrentChooser();
  if (!chooser) {
    Log::Warning(kNoFileDialog);
    plat::MessageBox(0, kNoFileDialog, "", plat::MB_OK | plat::MB_ICONINFORMATION);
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

bool FileDialog::Open(FileSpec& spec, short type) {
  spec = FileSpec();
  return Run(true, type, spec);
}

bool FileDialog::Save(short type, FileSpec& spec) { return Run(false, type, spec); }
