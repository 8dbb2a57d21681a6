#include "dialogs/RenderDialogs.h"

#include <string>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"

namespace {

constexpr std::uint32_t kNoRendererText = 10036, kRenderCaption = 10037;
constexpr int kInformation = 1;

short NotAvailable(const char* dialog) {
  Log::Warning(std::string("The ") + dialog + " dialog was asked for; rendering is not available");
  RunMessageBoxDlg(LanguageText(kNoRendererText).c_str(), LanguageText(kRenderCaption).c_str(), kInformation);
  return 0;
}

}  // namespace

short RenderLibraryDlgCommand(short, short) { return NotAvailable("render library"); }
short SunLightSettingsDlgCommand(short, short) { return NotAvailable("sun light settings"); }
short EnvironmentMapSettingsDlgCommand(short, short) { return NotAvailable("environment map settings"); }
short WireframeGeometrySettingsDlgCommand(short, short) { return NotAvailable("wireframe geometry settings"); }
short RenderSettingsDlgCommand(short, short) { return NotAvailable("render settings"); }
