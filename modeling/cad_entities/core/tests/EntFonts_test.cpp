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
  // Three faces are built, yet at least five entries are expected: the table holds entries of its
  // own besides the faces given to Build.
  ASSERT_GE(FontTable::Count(), 5);
  std::unique_ptr<AppContext> context;
  AppContext* saved = globals;
  // An AppContext is made only when none is installed; the unique_ptr keeps it alive until the
  // test returns, after globals has been put back.
  if (!globals) {
    context = std::make_unique<AppContext>();
    globals = context.get();
  }
  const short beta = FontTable::FindIndex("Beta");
  const short gamma = FontTable::FindIndex("Gamma");
  // Gamma starts out marked, since otherwise its cleared flag at the end would prove nothing.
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
  // The 7 shows that the output is written even when the answer is false: it has to come back as
  // -1.
  short font = 7;
  EXPECT_FALSE(GetEntityFont(&plain, &font));
  EXPECT_EQ(font, -1);
  globals = saved;
  FontTable::Clear();
}

TEST(EntFonts, TheDimensionFontAndTheFontsOfVisibleEntitiesAreMarked) {
  FontTable::Build({{"Alpha", true}, {"Beta", true}, {"Gamma", false}});
  AppContext context;
  AppContext* saved = globals;
  globals = &context;
  context.DefaultTextStyle.fontId = FontTable::FindIndex("Alpha");
  context.DefaultDimensionFont = FontTable::FindIndex("Beta");
  // Entities of kind 5 answer the id in their x coordinate.
  SetEntityFontQuery([](EntData* e) -> short {
    return e->Header.Kind == EntKind::kText && e->HasPoints() ? static_cast<short>(e->Pts[0].x) : -1;
  });
  EntListClass list;
  EntListClass* savedList = gEntList;
  gEntList = &list;
  const short gamma = FontTable::FindIndex("Gamma");
  // Both texts name Gamma and differ only in Shown. A result of 1 from MarkFontsInUse therefore
  // comes from the first text, and Alpha and Beta, marked through the context, are not part of
  // that count.
  for (bool shown : {true, false}) {
    auto* text = new EntData;
    text->Header.SetKind(EntKind::kText);
    const Pt3D at{static_cast<double>(gamma), 0, 0};
    text->AssignPoints(&at, 1);
    text->Header.Shown = shown ? 1 : 0;
    list.Append(text);
  }
  EXPECT_EQ(MarkFontsInUse(), 1) << "the hidden text marks nothing";
  for (const char* face : {"Alpha", "Beta", "Gamma"}) EXPECT_EQ(FontTable::At(FontTable::FindIndex(face))->inUse, 1) << face;
  EXPECT_EQ(FontTable::At(1)->inUse, 0) << "the stroke font is not in use";
  list.Clear(true);
  gEntList = savedList;
  SetEntityFontQuery(nullptr);
  globals = saved;
  FontTable::Clear();
}

}  // namespace
