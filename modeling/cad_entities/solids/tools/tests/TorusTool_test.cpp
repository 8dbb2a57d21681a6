// The torus tool on scripted input: typed values per mode make or change a
// torus as one undo group; out-of-range values are refused silently in mode
// 0, with a beep in mode 1 and naming the flat direction in mode 2; mode 1
// reads its fields by the one edited last; a base dragged from its high
// corner remembers positive radii; a centre without its circle point builds
// nothing and is asked again.
#include <gtest/gtest.h>

#include "base/LanguageText.h"
#include "base/SystemLanguage.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/tools/TorusTool.h"
#include "cad_entities/solids/tools/tests/PrimitiveToolFixture.h"

namespace {

// Exercises the three torus modes in two ways: typed values go straight to a mode's handler, and
// recorded clicks are replayed through TorusTool_Run. With the bar empty, typed values make a
// torus; with a torus bound, they change it. Sizes that are accepted stay in gTorusSizes, which
// outlives a single call, so tests reset it to tell new values from remembered ones. This counter
// adds up beeps through a listener, which separates a silent refusal from an audible one.
int gBeeps = 0;

class TorusToolTest : public PrimitiveToolTest {
 protected:
  void SetUp() override {
    PrimitiveToolTest::SetUp();
    // Empty braces bring back the default radii, 0.5 and 0.125, which the refusal test expects to
    // find untouched.
    gTorusSizes = {};
    gTorusFirstRun = 0;
    gBeeps = 0;
    SetBeepListener([](int count) { gBeeps += count; });
  }
  void TearDown() override {
    SetBeepListener(nullptr);
    PrimitiveToolTest::TearDown();
  }
};

TEST_F(TorusToolTest, TypedValuesMakeATorusPerModeAsOneUndoGroup) {
  // Modes 0 and 1 halve the typed diameters: -6 and 2 give radii 3 and 1, the sign dropped. In
  // mode 1 an edited diameter of 8 with a zero vector puts the circle point at 4 along X. Mode 2
  // takes extents: 8 by 12 with height 2 gives a tube radius of 1 and a major radius of 8 / 2 - 1
  // = 3.
  struct Case {
    Handler handler;
    std::vector<const char*> fields;
    std::uint8_t changed;
    std::uint8_t subtype;
    double major, minor;  // remembered afterwards
    double shown3, shown4;
  } const cases[] = {
      {TorusTool_OnValues0, {"1", "2", "0", "-6", "2"}, 3, 150, 3, 1, 6, 2},
      {TorusTool_OnValues1, {"0", "0", "0", "0", "0", "0", "8", "2"}, 6, 151, 4, 1, 4, 0},
      {TorusTool_OnValues1, {"0", "0", "0", "4", "0", "0", "8", "3"}, 3, 151, 4, 1.5, 4, 0},
      {TorusTool_OnValues2, {"0", "0", "0", "8", "12", "2"}, 3, 152, 3, 1, 8, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subtype);
    gEntList->DeleteAll();
    // The bar must hold no solid here, or the values would change that one instead of making a new
    // one.
    DataEntryBar_Update(nullptr);
    gTorusSizes = {};
    Type(c.handler, c.fields, c.changed);
    ASSERT_EQ(Solids().size(), 1u);
    EXPECT_NEAR(gTorusSizes.major, c.major, 1e-9);
    EXPECT_NEAR(gTorusSizes.minor, c.minor, 1e-9);
    EXPECT_NEAR(Shown(3), c.shown3, 1e-9);
    EXPECT_NEAR(Shown(4), c.shown4, 1e-9);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(gBeeps, 0);
    ExpectOneUndoneSolid(c.subtype);
  }
}

TEST_F(TorusToolTest, OutOfRangeValuesAreRefused) {
  // The zero vector row has the same fields as an accepted row above; only the edited index
  // differs, 3 instead of 6, so the vector is what counts and it has no length.
  struct Case {
    const char* what;
    Handler handler;
    std::vector<const char*> fields;
    std::uint8_t changed;
    int beeps;
    int message;  // 0: no message
    int field;
  } const cases[] = {
      {"equal diameters", TorusTool_OnValues0, {"0", "0", "0", "2", "-2"}, 3, 0, 0, 0},
      {"zero minor diameter", TorusTool_OnValues0, {"0", "0", "0", "2", "0"}, 4, 0, 0, 0},
      {"zero vector edited", TorusTool_OnValues1, {"0", "0", "0", "0", "0", "0", "8", "2"}, 3, 1, 0, 0},
      {"zero major diameter", TorusTool_OnValues1, {"0", "0", "0", "1", "0", "0", "0", "2"}, 6, 1, 0, 0},
      {"minor not below major", TorusTool_OnValues1, {"0", "0", "0", "1", "0", "0", "2", "2"}, 7, 1, 0, 0},
      {"no extent along X", TorusTool_OnValues2, {"0", "0", "0", "0", "2", "1"}, 3, 0, 3356, 3},
      {"no extent along Y", TorusTool_OnValues2, {"0", "0", "0", "2", "0", "1"}, 3, 0, 3357, 4},
      {"no height", TorusTool_OnValues2, {"0", "0", "0", "2", "2", "0"}, 3, 0, 3370, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.clear();
    gBeeps = 0;
    DataEntryBar_SetMode(0);
    Type(c.handler, c.fields, c.changed);
    EXPECT_TRUE(Solids().empty());
    // The sizes are not reset between rows, so a refused value that was stored would show here and
    // in the rows after it.
    EXPECT_EQ(gTorusSizes.major, 0.5);
    EXPECT_EQ(gTorusSizes.minor, 0.125);
    EXPECT_EQ(gBeeps, c.beeps);
    if (c.message == 0) {
      EXPECT_TRUE(boxes.empty());
      continue;
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], LanguageText(static_cast<std::uint32_t>(c.message)));
    EXPECT_EQ(GetDataEntryBar()->Current, c.field);
  }
}

TEST_F(TorusToolTest, EditingTheMajorDiameterMovesTheCirclePointAlongTheTorusX) {
  auto* torus = new TorusClass(Pt3D{0, 0, 0}, Pt3D{0, 2, 0});
  ASSERT_TRUE(gEntList->Append(torus));
  DataEntryBar_Update(torus);
  const Pt3D x = torus->data.xDir;
  // The typed vector still has length 2 while the diameter says 10. Field 6 was edited last, so
  // the diameter wins and the radius becomes 5.
  Type(TorusTool_OnValues1, {"0", "0", "0", "0", "2", "0", "10", "1"}, 6);
  ASSERT_EQ(Solids().size(), 1u) << "the bound torus is changed, no other made";
  EXPECT_NEAR((P(torus, 1) - 5 * x.Normalized()).Length(), 0, 1e-9);
  EXPECT_NEAR(torus->data.params[0], 5, 1e-9);
  gUndo->PerformUndo(0);
  EXPECT_NEAR(torus->data.params[0], 2, 1e-9) << "the change is one undo group";
}

TEST_F(TorusToolTest, BaseDraggedFromItsHighCornerRemembersPositiveRadii) {
  LookFromFront();
  struct Case {
    Pt3D a, b;
  } const cases[] = {{{0, 0, 0}, {4, 6, 0}}, {{4, 6, 0}, {0, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a.x);
    gEntList->DeleteAll();
    std::vector<JournalRecord> r;
    Drag(r, c.a, c.b, {c.b.x, c.b.y, 1});
    Esc(r);
    Play(r, [] { TorusTool_Run(2); });
    ASSERT_EQ(Solids().size(), 1u);
    EXPECT_EQ(Solids()[0]->Header.SubType, 152);
    EXPECT_NEAR(gTorusSizes.major, 4, 0.2);
    EXPECT_NEAR(gTorusSizes.minor, 1, 0.2);
  }
}

TEST_F(TorusToolTest, ACentreWithoutItsCirclePointBuildsNothingAndIsAskedAgain) {
  std::vector<JournalRecord> r;
  Click(r, 30, 270);
  Enter(r);
  Click(r, 100, 270);
  // The circle point is 70 pixels from the centre, which at 10 pixels per unit is the radius of 7
  // checked below.
  Click(r, 100, 200);
  Esc(r);
  Play(r, [] { TorusTool_Run(1); });
  // Enter also confirms the bar's fields, which make a torus of their own
  // at the work plane's origin; picks make only the one at the later pair.
  std::vector<SolidClass*> picked;
  for (SolidClass* s : Solids())
    if (P(s, 0).Length() > 1e-9) picked.push_back(s);
  ASSERT_EQ(picked.size(), 1u);
  // The lone centre was clicked at pixel 30, so reusing it would give x = 3 here.
  EXPECT_NEAR(P(picked[0], 0).x, 10, 1e-9) << "the lone centre is not reused";
  EXPECT_NEAR(picked[0]->data.params[0], 7, 1e-9);
  EXPECT_EQ(picked[0]->data.params[1], 0.125) << "the remembered tube radius";
}

}  // namespace
