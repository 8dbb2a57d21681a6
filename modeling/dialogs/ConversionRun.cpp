/*
 * Reads files through one filter and writes them through another, using a temporary drawing window
 * for each file. The names are gathered first, from the open dialog or one folder listing, and the
 * loop then takes them one at a time. Raster pairs are converted file to file and skip the
 * windows. For the rest, the output place is asked for once, after the first successful import,
 * and reused for later files. A file that fails to import or export gets its own message and the
 * run goes on, while the summary counts the successes.
 */
#include "dialogs/ConversionRun.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/DataFolders.h"
#include "base/FileSpec.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "base/document/FileDialog.h"
#include "base/document/FileDocumentHooks.h"
#include "cad_entities/core/AppContext.h"
#include "drafting/PictClass.h"
#include "files/filters/zolBMPFilterC.h"
#include "files/filters/zolFileFilterC.h"
#include "files/filters/zolPictureFilterC.h"
#include "windows/system/ShellServices.h"
#include "windows/system/Window.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kUntitledText = 605;
constexpr std::uint32_t kFinishedTitle = 2985;
constexpr std::uint32_t kWarningTitle = 3986;
constexpr std::uint32_t kOneConvertedText = 5584;
constexpr std::uint32_t kManyConvertedText = 5585;
constexpr std::uint32_t kFailedText = 5586;
constexpr int kOkStyle = 1;

// Reports one file and returns, so the caller's loop can go on with the next.
void ShowFailure(const FileSpec& input) {
  const std::string text = LanguageText(kFailedText) + "\n" + input.Name();
  RunMessageBoxDlg(text.c_str(), LanguageText(kWarningTitle).c_str(), kOkStyle);
}

void ShowSummary(int converted) {
  const std::string text =
      std::to_string(converted) + " " + LanguageText(converted == 1 ? kOneConvertedText : kManyConvertedText);
  RunMessageBoxDlg(text.c_str(), LanguageText(converted >= 1 ? kFinishedTitle : kWarningTitle).c_str(), kOkStyle);
}

// The files of the folder, by name, listed once.
std::vector<std::string> FolderFiles(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // The error_code forms do not throw: a folder that cannot be opened or read further ends the
  // loop, and the names found so far are returned.
  for (fs::directory_iterator it(fs::path(folder), ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string PathOf(const FileSpec& file) { return file.Folder() + file.Name(); }

std::string Joined(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return folder + name;
  return folder + "/" + name;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  // This recognises one existing file under two spellings. It cannot succeed for an output that
  // does not exist yet, so the normalised paths are compared next, and weakly_canonical accepts a
  // path whose last parts are missing.
  if (fs::equivalent(fs::path(a), fs::path(b), ec)) return true;
  const fs::path left = fs::weakly_canonical(fs::path(a), ec);
  if (ec) return false;
  const fs::path right = fs::weakly_canonical(fs::path(b), ec);
  return !ec && left == right;
}

// The document's name without its extension, followed by the output's.
std::string ProposedOutputName(const zolFileFilterC& output) {
  std::string name = CurrentFileSpec().Name();
  // The last dot is used here, so a document "plate.v2.abc" proposes "plate.v2" plus the output
  // extension.
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  if (name.empty()) name = LanguageText(kUntitledText);
  return name + "." + output.GetExtension();
}

// The windows a file was read into: the one opened for it and whatever
// the reader made current besides.
void CloseConvertedDocuments(short before, short opened) {
  if (!globals) return;
  const short current = globals->CurDrawWindow;
  // The user's earlier window is left alone even if it is still current, and the opened one is
  // skipped here because the next step destroys it.
  if (current >= 0 && current != before && current != opened) Window::DestroyById(current);
  if (Window::Get(opened)) Window::DestroyById(opened);
}

}  // namespace

std::string ConversionExtension(const std::string& name) {
  // The first dot counts: "a.b.txt" gives ".b.txt", which differs from ".txt", so a folder run for
  // ".txt" leaves that file out. The comparison in RunConversion is also case-sensitive.
  const std::size_t dot = name.find('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::int16_t RunConversion(const ConversionOrder& order) {
  zolFileFilterC* input = order.input;
  zolFileFilterC* output = order.output;
  if (!input || !output) return 0;
  FileSpec in;
  std::vector<std::string> entries;
  std::string inputFolder;
  const std::string inputExtension = std::string(".") + input->GetExtension();
  const std::string outputExtension = std::string(".") + output->GetExtension();
  if (order.folderMode) {
    inputFolder = BrowseForFolder(order.owner);
    if (inputFolder.empty()) return 0;
    for (const std::string& name : FolderFiles(inputFolder))
      if (ConversionExtension(name) == inputExtension) entries.push_back(name);
  } else {
    if (!FileDialog::Open(in, input->GetTypeId())) return 0;
    entries.push_back(in.Name());
  }
  // Both casts must succeed. A raster input with a different kind of output still goes through a
  // drawing window.
  const bool raster = dynamic_cast<zolBMPFilterC*>(input) && dynamic_cast<zolPictureFilterC*>(output);
  input->modeFlag = 0;
  output->modeFlag = 0;

  const short userWindow = globals ? globals->CurDrawWindow : -1;
  int converted = 0;
  bool outputChosen = false;
  std::string outputFolder;
  FileSpec out;
  for (const std::string& entry : entries) {
    if (order.folderMode) in.SetFromPath(Joined(inputFolder, entry).c_str());
    if (raster) {
      // The proposal is the input's stem with the new extension in the input's folder; the save
      // dialog appears for each raster file.
      out = FileSpec(in.Folder().c_str(), (fs::path(entry).stem().string() + outputExtension).c_str());
      if (!FileDialog::Save(output->GetTypeId(), out)) return 0;
      if (!SameFile(PathOf(in), PathOf(out)) && ConvertImageFile(PathOf(in).c_str(), PathOf(out).c_str()))
        ++converted;
      continue;
    }
    // Each file goes into a document of its own, never into the empty
    // one the user may have open.
    const short before = globals ? globals->CurDrawWindow : -1;
    const short opened = Window::OpenNew(0);
    // Import gets a pointer to this copy, so in keeps the source path for the same-file test and
    // the failure message.
    FileSpec reading = in;
    if (opened < 0 || !input->Import(&reading)) {
      CloseConvertedDocuments(before, opened);
      ShowFailure(in);
      continue;
    }
    if (!outputChosen) {
      // Built after the import because the name comes from the current document, which does not
      // exist for this file any earlier.
      const std::string proposal = ProposedOutputName(*output);
      if (order.folderMode) {
        outputFolder = BrowseForFolder(order.owner);
        if (outputFolder.empty()) return 0;
      } else {
        out = FileSpec(in.Folder().c_str(), proposal.c_str());
        if (!FileDialog::Save(output->GetTypeId(), out)) return 0;
      }
      outputChosen = true;
    }
    if (order.folderMode) {
      // Folder entries were accepted because their text from the first dot equals inputExtension,
      // so find stops at that dot: "plate.abc" written as ".xyz" becomes "plate.xyz".
      const std::string stem = entry.substr(0, entry.find(inputExtension));
      const std::string path = Joined(outputFolder, stem + outputExtension);
      FILE_CreateFolderPath(fs::path(path).parent_path().string());
      out.SetFromPath(path.c_str());
    }
    // The same-file test comes first and short-circuits, so Export never runs on the file that was
    // just read.
    const bool written = !SameFile(PathOf(in), PathOf(out)) && output->Export(out);
    if (written && output->GetFlag()) output->FixLineEndings(PathOf(out).c_str(), order.lineEnd.c_str(), true);
    CloseConvertedDocuments(before, opened);
    if (written) {
      ++converted;
    } else {
      ShowFailure(in);
    }
  }
  // The window that was current at the start is activated again, provided it still exists after
  // the temporary ones were destroyed.
  if (Window::Get(userWindow)) Window::ActivateById(userWindow, 0);
  ShowSummary(converted);
  return 1;
}
