#include "dialogs/RenderDialogs.h"

#include <string>

#include "base/NotAvailable.h"

namespace {

constexpr std::uint32_t kNoRendererText = 10036, kRenderCaption = 10037;

short NotAvailable(const char* dialog) {
  TellNotAvailable(std::string("The ") + dialog + " dialog", kNoRendererText, kRenderCaption);
  return 0;
}

}  // namespace

short RenderLibraryDlgCommand(short, short) { return NotAvailable("render library"); }
short SunLightSettingsDlgCommand(short, short) { return NotAvailable("sun light settings"); }
short EnvironmentMapSettingsDlgCommand(short, short) { return NotAvailable("environment map settings"); }
short WireframeGeometrySettingsDlgCommand(short, short) { return NotAvailable("wireframe geometry settings"); }
short RenderSettingsDlgCommand(short, short) { return NotAvailable("render settings"); }
