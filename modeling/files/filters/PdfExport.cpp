#include "files/filters/PdfExport.h"

#include "base/DataFolders.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/Log.h"
#include "base/document/FileSaveDispatcher.h"
#include "files/filters/FilterImport.h"
#include "files/filters/zolFileFilterC.h"

namespace {

constexpr std::uint32_t kWriterMissingText = 6561;
constexpr const char* kModelCopyName = "PdfAttachment.zol";

PdfSetupDialog& Dialog() {
  static PdfSetupDialog dialog = nullptr;
  return dialog;
}

}  // namespace

void SetPdfSetupDialog(PdfSetupDialog dialog) { Dialog() = dialog; }
PdfSetupDialog GetPdfSetupDialog() { return Dialog(); }

std::int32_t PdfUnitForLengthUnit(std::int16_t unit) {
  switch (unit) {
    case kUnitInch:
    case kUnitFoot:
    case kUnitFeetInches:
    case kUnitYard: return kPdfUnitInches;
    case kUnitMillimetre:
    case kUnitCentimetre:
    case kUnitMetre:
    case kUnitDecimetre: return kPdfUnitMillimetres;
    default: return kPdfUnitPoints;
  }
}

std::int16_t PdfExportRun(FileSpec& file, zolPDFFilterC&) {
  ReportFilterFailure(file, LanguageText(kWriterMissingText), false);
  return 0;
}

std::string PdfWriteModelCopy() {
  const std::string path = FILE_GetTempFilePath(kModelCopyName);
  if (path.empty()) return {};
  const std::size_t slash = path.rfind('/');
  const FileSpec copy(path.substr(0, slash + 1).c_str(), path.substr(slash + 1).c_str());
  if (!FILE_SaveFile(copy, kFileTypeNative, kSaveBackupCopy)) {
    Log::Warning("Cannot attach source file");
    return {};
  }
  return path;
}
