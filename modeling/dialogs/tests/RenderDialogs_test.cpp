// A render dialog that is not built says so once and opens nothing; it
// does not blame a renderer that the Render command uses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "dialogs/RenderDialogs.h"

namespace {

TEST(RenderDialogs, EachSaysItIsNotAvailableYet) {
  std::vector<std::string> told;
  SetMessageBoxDlgAnswerer([&](const char* text, const char*, int) {
    told.emplace_back(text);
    return 1;
  });
  using Command = short (*)(short, short);
  const Command commands[] = {RenderLibraryDlgCommand};
  for (Command command : commands) {
    told.clear();
    EXPECT_EQ(command(0, 0), 0) << "nothing was shown";
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], LanguageText(6746));
  }
  SetMessageBoxDlgAnswerer({});
}

}  // namespace
