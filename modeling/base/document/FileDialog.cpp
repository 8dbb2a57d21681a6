#include "base/document/FileDialog.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "base/AsciiCase.h"
#include "base/FileSpec.h"
#include "base/FileTables.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/document/FileDialogFilters.h"
#include "base/document/FileDialogFolders.h"
#include "base/document/NativeFileKinds.h"

namespace {

constexpr std::uint32_t kTextFileMissing = 812;
constexpr std::uint32_t kTextFileMissingCaption = 813;
constexpr FolderID kProgramFolder = 5;
constexpr const char* kDialogProgram = "comdialog";
constexpr short kImageFormatType = 67;

FileDialog::Chooser& CurrentChooser() {
  static FileDialog::Chooser chooser;
  return chooser;
}

FileDialog::Chooser& SystemDialog() {
  static FileDialog::Chooser dialog;
  return dialog;
}

struct Requester {
  FileDialog::PathRequester ask;
  std::function<void()> drain;
};

Requester& CurrentRequester() {
  static Requester requester;
  return requester;
}

bool& SaveRunning() {
  static bool running = false;
  return running;
}

// A chooser answers for the whole request.
bool RunChooser(const FileDialog::Chooser& chooser, bool open, short type, FileSpec& spec) {
  if (!chooser(open, type, spec) || spec.Name().empty()) return false;
  if (open && !spec.Exists()) {
    ShowMessageBox(kMessageBoxInformation, LanguageText(kTextFileMissing).c_str(),
                   LanguageText(kTextFileMissingCaption).c_str());
    return false;
  }
  return true;
}

bool FitsRecord(const FileDialog::PathRequest& r) {
  constexpr std::size_t kMax = FileDialog::PathRequest::kMaxRequestText;
  return r.initialFolder.size() <= kMax && r.proposedName.size() <= kMax && r.extra.size() <= kMax &&
         r.filters.size() <= kMax && r.program.size() <= kMax;
}

void Drain() {
  if (CurrentRequester().drain) CurrentRequester().drain();
}

// The extension of the chosen file, upper-cased: the image format a save of
// type 67 asked for.
std::string ImageFormatOf(const FileSpec& spec) {
  const std::string& name = spec.Name();
  const std::size_t dot = name.rfind('.');
  std::string format = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  AsciiUpperInPlace(format);
  return format;
}

}  // namespace

void FileDialog::SetChooser(Chooser chooser) { CurrentChooser() = std::move(chooser); }

void FileDialog::SetSystemDialog(Chooser dialog) { SystemDialog() = std::move(dialog); }

void FileDialog::SetPathRequester(PathRequester ask, std::function<void()> drain) {
  CurrentRequester() = Requester{std::move(ask), std::move(drain)};
}

std::string FileDialog::ProposedName(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

bool FileDialog::Run(bool isOpen, FileSpec& spec, const std::string& filterText, short type) {
  if (!CurrentRequester().ask) {
    Log::Warning(kNoFileDialog);
    return false;
  }
  PathRequest request;
  const unsigned filterIndex = LoadLastFolder(isOpen, type, request.initialFolder);
  request.mode = isOpen ? 'O' : 'S';
  request.proposedName = isOpen ? std::string() : ProposedName(spec.Name());
  request.filters = filterText;
  request.program = FILE_GetFolderPath(kProgramFolder, kDialogProgram);
  if (!FitsRecord(request)) {
    Log::Warning("The file dialog request is too long for its record: no dialog was shown.");
    return false;
  }

  bool chosen = false;
  if (CurrentRequester().ask(request) && !request.answer.empty()) {
    const std::string& answer = request.answer;
    const std::size_t slash = answer.rfind('/');
    const std::string name = slash == std::string::npos ? answer : answer.substr(slash + 1);
    const std::string folder = slash == std::string::npos ? std::string() : answer.substr(0, slash + 1);
    if (answer.size() >= FileSpec::kTextSize || name.empty()) {
      Log::Warning("The file dialog answered a path the file record cannot hold: " + answer);
    } else {
      FileSpec chosenSpec(folder.c_str(), name.c_str());
      chosenSpec.third = spec.third;
      if (!isOpen) {
        chosenSpec.OpenedReadOnly = spec.OpenedReadOnly;
        chosenSpec.Untitled = spec.Untitled;
      }
      if (isOpen && !chosenSpec.Exists()) {
        ShowMessageBox(kMessageBoxInformation, LanguageText(kTextFileMissing).c_str(),
                       LanguageText(kTextFileMissingCaption).c_str());
        return false;
      }
      spec = chosenSpec;
      chosen = true;
      if (IsPictureType(type)) StorePictureFolder(isOpen, spec.Folder());
      StoreLastFolder(isOpen, type, spec.Folder(), filterIndex);
    }
  }
  Drain();
  return chosen;
}

bool FileDialog::Open(FileSpec& spec, short type) {
  spec = FileSpec();
  if (CurrentChooser()) return RunChooser(CurrentChooser(), true, type, spec);
  if (!CurrentRequester().ask && SystemDialog()) return RunChooser(SystemDialog(), true, type, spec);
  return Run(true, spec, FilterText(type, true), type);
}

bool FileDialog::Save(short type, FileSpec& spec) { return Save(type, spec, {}); }

bool FileDialog::Save(short type, FileSpec& spec, const std::vector<short>& alsoOffered) {
  if (SaveRunning()) return false;
  SaveRunning() = true;
  bool chosen = false;
  if (CurrentChooser()) {
    chosen = RunChooser(CurrentChooser(), false, type, spec);
  } else if (!CurrentRequester().ask && SystemDialog()) {
    chosen = RunChooser(SystemDialog(), false, type, spec);
  } else {
    std::string filters = FilterText(type, false);
    for (short other : alsoOffered) {
      if (other == type) continue;
      const std::string more = GetFilters(other, false);
      // Only whole entries, while the request can carry them.
      if (!more.empty() && filters.find(more) == std::string::npos && filters.size() + more.size() <= kMaxFilterText)
        filters += more;
    }
    chosen = Run(false, spec, filters, type);
  }
  spec.third = chosen && type == kImageFormatType ? ImageFormatOf(spec) : std::string();
  SaveRunning() = false;
  return chosen;
}
