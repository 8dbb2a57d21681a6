// Fonts in use: the default text font is marked, the others are cleared,
// and the first entry is never touched.
#include <gtest/gtest.h>

#include <memory>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntFonts.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/misc/FontTable.h"

namespace {

TEST(EntFonts, DefaultTextFontIsMarkedAndOthersCleared) {
  FontTable::Build({{"Alpha", true}, {"Beta", true}, {"Gamma", false}});
  ASSERT_GE(FontTable::Count(), 5);
  std::unique_ptr<AppContext> context;
  AppContext* saved = globals;
  if (!globals) {
    context = std::make_unique<AppContext>();
    globals = context.get();
  }
  const short beta = FontTable::FindIndex("Beta");
  const short gamma = FontTable::FindIndex("Gamma");
  FontTable::SetInUse(gamma, true);
  globals->DefaultTextStyle.fontId = FontTable::At(beta)->id;

  EntListClass list;
  EntListClass* savedList = gEntList;
  gEntList = &list;
  EXPECT_EQ(MarkFontsInUse(), 0);
  gEntList = savedList;
  EXPECT_EQ(FontTable::At(beta)->inUse, 1);
  EXPECT_EQ(FontTable::At(gamma)->inUse, 0);
  EXPECT_EQ(FontTable::At(0)->inUse, 0);

  EntData plain;
  short font = 7;
  EXPECT_FALSE(GetEntityFont(&plain, &font));
  EXPECT_EQ(font, -1);
  globals = saved;
  FontTable::Clear();
}

}  // namespace
