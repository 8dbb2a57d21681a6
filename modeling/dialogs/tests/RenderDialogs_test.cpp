// Without a renderer every render dialog says so once and opens nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/MessageBoxDlg.h"
#include "dialogs/RenderDialogs.h"

namespace {

TEST(RenderDialogs, EachSaysRenderingIsNotAvailable) {
  std::vector<std::string> told;
  SetMessageBoxDlgAnswerer([&](const char* text, const char*, int) {
    told.emplace_back(text);
    return 1;
  });
  using Command = short (*)(short, short);
  const Command commands[] = {RenderLibraryDlgCommand, SunLightSettingsDlgCommand, EnvironmentMapSettingsDlgCommand,
                              WireframeGeometrySettingsDlgCommand, RenderSettingsDlgCommand};
  for (Command command : commands) {
    told.clear();
    EXPECT_EQ(command(0, 0), 0) << "nothing was shown";
    ASSERT_EQ(told.size(), 1u);
    EXPECT_FALSE(told[0].empty());
  }
  SetMessageBoxDlgAnswerer({});
}

}  // namespace
