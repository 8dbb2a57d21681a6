#include "drafting/bom/BomSeams.h"

#include <cstdint>

#include "base/FileSpec.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/document/FileDialog.h"

namespace {

constexpr short kTextFileType = 43;
constexpr std::uint32_t kBillOfMaterialsText = 5222;

BomSeams gSeams;
constexpr double kFirstTextHeight = 0.2;
double gLastTextHeight = kFirstTextHeight;

}  // namespace

BomSeams SetBomSeams(const BomSeams& seams) {
  const BomSeams before = gSeams;
  gSeams = seams;
  return before;
}

bool RunBomSettingsDialog(BomSettings* values) {
  if (!values) return false;
  if (!gSeams.settings) {
    Log::Warning("The BOM Settings dialog is not available yet");
    return false;
  }
  BomSettings proposed = *values;
  proposed.textHeight = gLastTextHeight;
  if (!gSeams.settings(&proposed)) return false;
  *values = proposed;
  gLastTextHeight = proposed.textHeight;
  return true;
}

double BomTextHeight() { return gLastTextHeight; }
void ResetBomTextHeight() { gLastTextHeight = kFirstTextHeight; }

bool AskBomExportPath(std::string* path) {
  if (!path) return false;
  if (gSeams.exportPath) return gSeams.exportPath(path);
  FileSpec spec;
  if (!FileDialog::Save(kTextFileType, spec)) return false;
  const char* full = spec.GetFullPath();
  if (!full) return false;
  *path = full;
  return !path->empty();
}

void ReportBomProblem(const std::string& text) {
  if (gSeams.report) {
    gSeams.report(text);
    return;
  }
  Log::Warning(text);
  ShowMessageBox(kMessageBoxInformation, text.c_str(), LanguageText(kBillOfMaterialsText).c_str());
}

