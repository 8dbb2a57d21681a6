/*
 * Checks how an edit field converts between its text and typed values, and how a control takes
 * size and position changes. Setters write a number as text and getters evaluate the text as an
 * expression, so most tests set one side and read the other. Outputs are preset to odd values to
 * show whether a refused read left them alone. The fixture's field sits in a recording dialog that
 * must exist first.
 */
#include <gtest/gtest.h>

#include <string>

#include "testing/test_env.h"
#include "toolkit_fixture.h"

using namespace uitest;

class UserObjValues : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    dlg = std::make_unique<RecordingDialog>(0);
    edit = new TestEdit(dlg.get(), 101);
    ASSERT_NE(edit->GetSysObj(), 0);
  }
  // Returns the text the field currently shows, for comparing with what a setter should have
  // written.
  std::string Text() {
    char buffer[128];
    edit->GetText(buffer, sizeof buffer);
    return buffer;
  }
  std::unique_ptr<RecordingDialog> dlg;
  TestEdit* edit = nullptr;
};

TEST_F(UserObjValues, IntegerSettersNarrowTheirValue) {
  // Plain function pointers: GCC's UBSan crashes on member-function-pointer
  // calls here, and the table reads the same either way.
  using Setter = std::int16_t (*)(zolUserObj&, int);
  // The lambdas capture nothing, so they convert to plain pointers. They take an int, which leaves
  // the narrowing to the setter's own parameter type.
  const Setter setByte = [](zolUserObj& o, int v) { return o.SetByte(v); };
  const Setter setShort = [](zolUserObj& o, int v) { return o.SetShort(v); };
  const Setter setUShort = [](zolUserObj& o, int v) { return o.SetUShort(v); };
  struct Case {
    Setter set;
    int value;
    // Narrowing keeps the low bits: 300 - 256 = 44, 70000 - 65536 = 4464, and -1 as an unsigned
    // 16-bit value is 65535.
    const char* text;
  } cases[] = {{setByte, 300, "44"}, {setShort, -1, "-1"}, {setShort, 70000, "4464"}, {setUShort, -1, "65535"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(c.set(*edit, c.value));
    EXPECT_EQ(Text(), c.text) << c.value;
  }
}

// Fractions are cut towards zero, so 2.9 gives 2 and -2.9 gives -2, not -3. A failed read leaves
// the caller's variable as it was.
TEST_F(UserObjValues, IntegerGettersTruncateAndNarrow) {
  std::int32_t l = 0;
  std::int16_t s = 0;
  edit->SetText("2.9");
  ASSERT_TRUE(edit->GetLong(&l));
  EXPECT_EQ(l, 2);
  edit->SetText("-2.9");
  ASSERT_TRUE(edit->GetLong(&l));
  EXPECT_EQ(l, -2);
  // A value the integer cannot hold does not read: it is not wrapped.
  s = 5;
  edit->SetText("70000");
  EXPECT_FALSE(edit->GetShort(&s));
  EXPECT_EQ(s, 5);
  // The lowest 16-bit value still fits, so the range check must include it.
  edit->SetText("-32768");
  ASSERT_TRUE(edit->GetShort(&s));
  EXPECT_EQ(s, -32768);
  l = 77;
  edit->SetText("3000000000");
  EXPECT_FALSE(edit->GetLong(&l));
  EXPECT_EQ(l, 77);
  edit->SetText("1/0");
  EXPECT_FALSE(edit->GetLong(&l)) << "an infinite value is no number";
  edit->SetText("abc");
  l = 77;
  EXPECT_FALSE(edit->GetLong(&l));
  EXPECT_EQ(l, 77);
}

// The second argument decides about negatives: 0 refuses them, 1 delivers the magnitude and sets
// the flag. The flag is written even on refusal, which is why the preset 7 becomes 0.
TEST_F(UserObjValues, UnsignedGetterRefusesOrFlagsNegatives) {
  edit->SetText("-5");
  std::uint32_t u = 9;
  std::int16_t negated = 7;
  EXPECT_FALSE(edit->GetULong(&u, 0, &negated));
  EXPECT_EQ(u, 9u);
  EXPECT_EQ(negated, 0);
  ASSERT_TRUE(edit->GetULong(&u, 1, &negated));
  EXPECT_EQ(u, 5u);
  EXPECT_EQ(negated, 1);
  std::uint8_t byte = 0;
  edit->SetText("300");
  // Unlike GetShort, the byte getter wraps instead of refusing: 300 - 256 = 44.
  ASSERT_TRUE(edit->GetUChar(&byte));
  EXPECT_EQ(byte, 44);
}

// The limit applies to the magnitude, so -4294967296 is refused even though negatives are allowed
// here. A refused read leaves u at 9 but still resets the flag.
TEST_F(UserObjValues, UnsignedGetterRefusesCountsThatDoNotFit) {
  const struct {
    const char* text;
    bool read;
    std::uint32_t value;
  } cases[] = {
      {"4294967295", true, 4294967295u},
      {"4294967296", false, 9},  // would wrap to 0
      {"1e12", false, 9},
      {"-4294967296", false, 9},
      {"-0", true, 0},
      {"2.9", true, 2},
  };
  for (const auto& c : cases) {
    edit->SetText(c.text);
    std::uint32_t u = 9;
    std::int16_t negated = 7;
    EXPECT_EQ(edit->GetULong(&u, 1, &negated) != 0, c.read) << c.text;
    EXPECT_EQ(u, c.value) << c.text;
    if (!c.read) {
      EXPECT_EQ(negated, 0) << c.text;
    }
  }
}

TEST_F(UserObjValues, LongTextIsEvaluatedWhole) {
  // 69 characters make 35; their first 63 alone would make 32.
  std::string text;
  for (int i = 0; i < 34; ++i) text += "1+";
  text += "1";
  ASSERT_GT(text.size(), 63u);
  edit->SetText(text.c_str());
  double value = 0;
  ASSERT_TRUE(edit->GetExpressionValue(&value));
  EXPECT_DOUBLE_EQ(value, 35.0);
}

TEST_F(UserObjValues, EmptyAndInvalidTexts) {
  edit->SetText("");
  // The argument says whether an empty field counts as valid. It does not excuse a broken
  // expression such as "1+".
  EXPECT_TRUE(edit->HasValidValue(1));
  EXPECT_FALSE(edit->HasValidValue(0));
  edit->SetText("1+");
  EXPECT_FALSE(edit->HasValidValue(1));
}

TEST_F(UserObjValues, GeometryHooksAndRefusals) {
  class Hooked : public TestEdit {
   public:
    using TestEdit::TestEdit;
    void SizeChanged(const zolSize& size) override { sizes.push_back(size.width); }
    std::vector<int> sizes;
  };
  auto* hooked = new Hooked(dlg.get(), 102);
  // A width of 0 is refused, yet the hook has already run with it, so an override must be ready
  // for sizes that never take effect.
  EXPECT_FALSE(hooked->SetSize({0, 20}));
  EXPECT_EQ(hooked->sizes, std::vector<int>{0});
  EXPECT_TRUE(hooked->SetSize({120, 20}));
  zolRect r;
  ASSERT_TRUE(hooked->GetRect(r, 1));
  EXPECT_EQ(r.Width(), 120);
  EXPECT_EQ(r.Height(), 20);
  // The right edge 9 lies left of the left edge 10, so the rectangle is refused.
  EXPECT_FALSE(hooked->SetRect(Box(10, 10, 9, 30), 1, 0));
  EXPECT_FALSE(hooked->SetZOrder(2));
  ASSERT_TRUE(hooked->MoveBy({5, 3}));
  zolRect moved;
  ASSERT_TRUE(hooked->GetRect(moved, 1));
  EXPECT_EQ(moved.left, r.left + 5);
  EXPECT_EQ(moved.top, r.top + 3);
}

namespace {

// A field takes back the value it shows, under every locale.
TEST_F(UserObjValues, FieldsReadBackWhatTheyShowUnderEveryLocale) {
  for (const std::string& locale : zoltest::TestLocales()) {
    // Lives for one pass of the loop, so setting and reading back both happen under the same
    // locale.
    const zoltest::LocaleScope scope(locale);
    std::int16_t shown = 0;
    // Four digits are enough for a locale to insert a group separator, which the getter would then
    // have to accept.
    ASSERT_TRUE(edit->SetShort(1250));
    ASSERT_TRUE(edit->GetShort(&shown)) << Text() << " under " << scope.Name();
    EXPECT_EQ(shown, 1250);
    float number = 0;
    ASSERT_TRUE(edit->SetNumber(2.5, 3, 0));
    EXPECT_EQ(Text().substr(0, 3), "2.5") << scope.Name();
    ASSERT_TRUE(edit->GetFloat(&number)) << Text() << " under " << scope.Name();
    // 2.5 is exact in binary, so a plain comparison is enough.
    EXPECT_EQ(number, 2.5f);
  }
}

}  // namespace
