/*
 * The log line with the command's name is written before the box runs; both texts are looked up by
 * id at each call.
 */
#include "base/NotAvailable.h"

#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"

namespace {

constexpr int kInformation = 1;

}  // namespace

void TellNotAvailable(const std::string& command, std::uint32_t textId, std::uint32_t captionId) {
  Log::Warning(command + " was asked for; it is not available yet");
  RunMessageBoxDlg(LanguageText(textId).c_str(), LanguageText(captionId).c_str(), kInformation);
}
