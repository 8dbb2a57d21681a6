#include "files/CatiaFiles.h"

#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "files/ExchangeReaders.h"

namespace {


}  // namespace

std::int16_t ReportCatiaUnavailable() {
  const std::string text = FormatUnavailableText(kCatiaFormatName);
  Log::Warning(text);
  ShowMessageBox(kMessageBoxInformation, text.c_str(), nullptr);
  return 0;
}
