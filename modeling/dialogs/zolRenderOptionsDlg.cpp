#include "dialogs/zolRenderOptionsDlg.h"

#include "base/NotAvailable.h"

namespace {
constexpr std::uint32_t kNoDialogText = 6937, kRenderCaption = 10037;
}  // namespace

short RunRenderOptionsDialog(std::uint8_t*, std::uint8_t*, std::uint8_t*, std::uint8_t*, std::uint8_t*, std::uint8_t*,
                             std::uint8_t*, std::uint8_t*, std::uint8_t*, std::uint8_t*, float*, std::int16_t*,
                             std::uint8_t*, EnvMapSettings*, float*, std::string*) {
  TellNotAvailable("The Render Options dialog", kNoDialogText, kRenderCaption);
  return 0;
}
