// The numeric, colour, coordinate, string and sub-shader argument pages on
// shaders edited in the render material dialog: what they show, what a
// typed, slid or chosen value writes, and values past their limits.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "base/CLocaleNumbers.h"
#include "base/FolderList.h"
#include "base/FoundationPrefs.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "dialogs/rendermaterialdlg/zolRenderMaterialDlgC.h"
#include "display/view/ColorPalette.h"
#include "math/pt3d.h"
#include "plat/window.h"
#include "renderkit/LiKit.h"
#include "rurarivadev/LightShaderInfo.h"
#include "rurarivadev/zolShaderColor.h"
#include "rurarivadev/zolShaderKinds.h"
#include "rurarivadev/zolShaderTxSpace.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolInputSets.h"
#include "ui/zolListControl.h"
#include "ui/zolSliderControl.h"
#include "windows/tests/ShellFixture.h"

namespace {

// Drives the render material dialog the way a user would and then reads the dialog's own shader
// copy to see what was written. A test opens the dialog on a shader with Show, picks an argument,
// and then types, slides or chooses through control ids and dispatched events. Each helper drains
// pending notices before it returns, so the asserts that follow see the settled state. The
// modified flag is cleared once an argument is shown, so a later 1 comes from the test's own
// action. The millimetre unit is published for the whole test, which is why lengths held in inches
// show multiplied by 25.4.
class ArgPagesTest : public StagedShellTest {
 protected:
  void SetUp() override {
    StagedShellTest::SetUp();
    ColorPalette::Create();
    units_.UnitType = kUnitMillimetre;
    FoundationPrefs prefs;
    // The published preferences hold a pointer to the fixture's member, so that member has to
    // outlive every dialog a test opens.
    prefs.unit = &units_;
    PublishFoundationPrefs(prefs);
  }
  void TearDown() override {
    // The published pointer, the importer and the answerer outlast a test unless reset here. An
    // answerer left behind would work on a host dialog that no longer exists. The base class goes
    // down last, in the reverse of SetUp.
    PublishFoundationPrefs({});
    SetTextureImporter(nullptr);
    SetRenderMaterialDlgAnswerer(nullptr);
    ColorPalette::Destroy();
    StagedShellTest::TearDown();
  }
  // The dialog on a shader, opened, the argument's page shown and the
  // binding's own change notices delivered.
  std::unique_ptr<zolRenderMaterialDlgC> Show(zolShaderInfo& shader, const char* arg) {
    // The settings flag of 1 keeps the dialog's destructor from saving its layout, so a test
    // leaves no window placement behind.
    auto d = std::make_unique<zolRenderMaterialDlgC>(&shader, nullptr, 1, kDlgNoOwner);
    zolEventDlg opened(DLG_OPENED);
    // Opening fills the lists and shows the first class and argument, but it also marks the dialog
    // modified. ShowArg clears that mark afterwards.
    d->DoDialog(kIdDialog, &opened);
    ShowArg(*d, arg);
    return d;
  }
  // Selecting the text is followed by an explicit LIST_SELCHANGE, which is what makes the dialog
  // change its page. The flag is cleared after the drain, because a notice still waiting could set
  // it again. A failed ASSERT leaves just this helper, and the calling test goes on.
  static void ShowArg(zolRenderMaterialDlgC& d, const char* arg) {
    zolBaseListControl* list = d.List(zolRenderMaterialDlgC::kArgList);
    ASSERT_TRUE(list && list->SelectText(arg)) << arg;
    zolEventList changed(LIST_SELCHANGE, list);
    d.DispatchEvent(zolRenderMaterialDlgC::kArgList, &changed);
    Drain();
    d.SetModified(0);
  }
  // As the user types: the text changes outside the program's own setters.
  static void Type(zolRenderMaterialDlgC& d, std::int32_t id, const char* text) {
    zolControl* c = d.FindControlById(id);
    ASSERT_NE(c, nullptr) << id;
    // The text goes straight to the native window, and the drain lets the resulting change reach
    // the page before the caller reads the shader.
    plat::SetWindowText(c->GetSysObj(), text);
    Drain();
  }
  static std::string Text(zolRenderMaterialDlgC& d, std::int32_t id) {
    char text[256] = {};
    d.GetControlText(id, text, sizeof text);
    return text;
  }
  static double Number(zolRenderMaterialDlgC& d, std::int32_t id) { return CStrToD(Text(d, id).c_str(), nullptr); }
  // Builds the event a slider would send, with the step and the value the slider itself gives for
  // that step. The slider is not moved here, so what a test sees comes from the page's handling of
  // the event. The reason tells a drag in progress from its end.
  static void Scroll(zolRenderMaterialDlgC& d, std::int32_t id, std::int16_t reason, int step) {
    auto* slider = dynamic_cast<zolSliderControl*>(d.FindControlById(id));
    ASSERT_NE(slider, nullptr);
    zolEventSlider event(reason);
    event.position = static_cast<std::int16_t>(step);
    event.value = slider->StepToValue(static_cast<std::uint16_t>(step));
    d.DispatchEvent(id, &event);
    Drain();
  }
  static void Choose(zolRenderMaterialDlgC& d, std::int32_t id, int at) {
    zolBaseListControl* list = d.List(id);
    ASSERT_TRUE(list && list->SetSelection(at)) << at;
    zolEventList changed(LIST_SELCHANGE, list);
    d.DispatchEvent(id, &changed);
    Drain();
  }
  static std::vector<std::string> Items(zolRenderMaterialDlgC& d, std::int32_t id) {
    std::vector<std::string> out;
    auto* drop = dynamic_cast<zolDropDownControl*>(d.List(id));
    std::int32_t count = 0;
    // The count stays 0 when the control is missing or is not a drop-down, so the result is then
    // an empty list.
    if (drop) drop->GetCount(&count);
    for (int i = 0; i < count; ++i) {
      char text[256] = {};
      drop->GetItemText(i, text, sizeof text);
      out.emplace_back(text);
    }
    return out;
  }
  static std::string Help(zolRenderMaterialDlgC& d) { return Text(d, zolRenderMaterialDlgC::kHelpLine); }
  zolUnitPrefsGroup units_;
};

TEST(ArgPageUnits, RealSubTypesConvertToTheDocumentUnit) {
  zolUnitPrefsGroup units;
  units.UnitType = kUnitMillimetre;
  FoundationPrefs prefs;
  prefs.unit = &units;
  PublishFoundationPrefs(prefs);
  // One inch is 25.4 mm, so an area goes by 25.4 squared (645.16) and a volume by 25.4 cubed
  // (16387.064). Two cubic inches thus show as 32774.128. Sub-types 12 and 99 pass through
  // unchanged, the latter as an example of a value with no conversion.
  const struct {
    int subType;
    double shown;
  } cases[] = {{12, 2.0}, {13, 50.8}, {14, 2.0 * 645.16}, {15, 2.0 * 16387.064}, {99, 2.0}};
  for (const auto& c : cases) {
    EXPECT_NEAR(InchesToDisplayUnits(c.subType, 2.0), c.shown, 1e-9) << c.subType;
    EXPECT_NEAR(DisplayUnitsToInches(c.subType, c.shown), 2.0, 1e-12) << c.subType;
  }
  // The preferences point to a local, so they are withdrawn before it goes. The checks above are
  // EXPECTs, which let a failing row still reach this line.
  PublishFoundationPrefs({});
}

TEST_F(ArgPagesTest, IntegerSlidersSpanTheWholeRangeAndTypedValuesKeepToTheLimits) {
  zolShaderDispl rough("rough");
  auto d = Show(rough, "sharpness");
  auto* page = dynamic_cast<IntCtlPage*>(d->CurrentPage());
  ASSERT_NE(page, nullptr);
  auto* slider = dynamic_cast<zolSliderControl*>(d->FindControlById(IntCtlPage::kSlider));
  ASSERT_NE(slider, nullptr);
  // Line and page steps of small ranges.
  const struct {
    std::int64_t lower, upper;
    int line, page;
  } ranges[] = {{0, 100, 5, 20}, {0, 3, 1, 2}, {-100, 100, 10, 40}};
  // The first and last rows step by a twentieth and a fifth of the span: 200 gives 10 and 40. A
  // span of 3 is too short for that and still has to move by 1 and 2. The last row's range stays
  // set and is the one dragged over below.
  for (const auto& r : ranges) {
    page->SetSliderRange(r.lower, r.upper);
    double lo = 0, hi = 0;
    slider->GetRange(&lo, &hi);
    EXPECT_EQ(lo, static_cast<double>(r.lower));
    EXPECT_EQ(hi, static_cast<double>(r.upper));
    EXPECT_EQ(slider->GetLineSize(), r.line) << r.upper;
    EXPECT_EQ(slider->GetPageSize(), r.page) << r.upper;
  }
  // Both ends of -100 to 100 are reached and written at every step.
  std::int32_t first = 0, last = 0;
  slider->GetStepRange(&first, &last);
  std::int16_t value = 0;
  // An integer page writes at each drag step, unlike the real and colour pages, which wait for the
  // drag to end.
  Scroll(*d, IntCtlPage::kSlider, SLIDER_VALDRAG, first);
  ASSERT_TRUE(rough.GetInt16("sharpness", value) || d->ShaderCopy()->GetInt16("sharpness", value));
  // The assert above can be met by the caller's shader, which the dialog leaves alone until OK.
  // The value is therefore read again from the copy.
  d->ShaderCopy()->GetInt16("sharpness", value);
  EXPECT_EQ(value, -100);
  EXPECT_EQ(Text(*d, IntCtlPage::kEdit), "-100");
  Scroll(*d, IntCtlPage::kSlider, SLIDER_VALDRAG, last);
  d->ShaderCopy()->GetInt16("sharpness", value);
  EXPECT_EQ(value, 100);
  EXPECT_EQ(d->IsModified(), 1);
  // Typed values: past the limits they are taken at the limit.
  const struct {
    const char* arg;
    const char* typed;
    double stored;
  } typed[] = {{"sharpness", "70000", 100}, {"sharpness", "-42", -42}, {"sharpness", "1e300", 100},
               {"octaves", "-5", 1},        {"octaves", "70000", 16},  {"octaves", "7", 7},
               {"seed", "-123456", -123456}};
  // Limits must be applied before narrowing: 70000 cut to 16 bits would be 4464 rather than 100.
  // GetDouble reads the arguments through one type, so 16-bit and wider ones share the loop. The
  // first row also covers the unchanged case: the drag above left 100, 70000 is held to 100 again,
  // and the flag must stay 0.
  for (const auto& t : typed) {
    ShowArg(*d, t.arg);
    double before = 0, stored = 0;
    d->ShaderCopy()->GetDouble(t.arg, before);
    Type(*d, IntCtlPage::kEdit, t.typed);
    ASSERT_TRUE(d->ShaderCopy()->GetDouble(t.arg, stored)) << t.arg;
    EXPECT_EQ(stored, t.stored) << t.arg << " " << t.typed;
    EXPECT_EQ(d->IsModified(), stored != before ? 1 : 0) << "written only when changed: " << t.typed;
  }
  // Text that does not evaluate writes nothing.
  d->SetModified(0);
  Type(*d, IntCtlPage::kEdit, "abc");
  EXPECT_EQ(d->IsModified(), 0);
}

TEST_F(ArgPagesTest, RealLengthsShowInTheDocumentUnitAndADragWritesWhenItEnds) {
  zolShaderDispl rough("rough");
  ASSERT_TRUE(rough.SetValue("amplitude", 1.0f));
  auto d = Show(rough, "amplitude");
  auto* page = dynamic_cast<FloatCtlPage*>(d->CurrentPage());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->SubType(), 13);
  // The shader holds 1 inch and sub-type 13 converts lengths, hence 25.4 in the box. Typing 50.8
  // below comes back as 2 inches.
  EXPECT_NEAR(Number(*d, FloatCtlPage::kEdit), 25.4, 1e-9);
  EXPECT_NE(Help(*d).find("0 to +" + LanguageText(2852)), std::string::npos) << Help(*d);
  EXPECT_NE(Help(*d).find("Hint: "), std::string::npos) << "the suggested range as the hint";
  EXPECT_EQ(d->IsModified(), 0) << "showing writes nothing";
  Type(*d, FloatCtlPage::kEdit, "50.8");
  float stored = 0;
  d->ShaderCopy()->GetFloat("amplitude", stored);
  EXPECT_NEAR(stored, 2.0f, 1e-6);
  // A page that compared new text with the text it first loaded would take this as no change and
  // leave 2 inches stored.
  Type(*d, FloatCtlPage::kEdit, "25.4");
  d->ShaderCopy()->GetFloat("amplitude", stored);
  EXPECT_NEAR(stored, 1.0f, 1e-6) << "the text first shown, typed again";
  // Back to 2 inches, so the drag below starts from a stored value that differs from the one it
  // shows.
  Type(*d, FloatCtlPage::kEdit, "50.8");
  // A drag shows its value and writes it only when it ends.
  auto* slider = dynamic_cast<zolSliderControl*>(d->FindControlById(FloatCtlPage::kSlider));
  double lo = 0, hi = 0;
  slider->GetRange(&lo, &hi);
  EXPECT_EQ(lo, 0.0);
  EXPECT_EQ(hi, 1000.0) << "an open end";
  d->SetModified(0);
  Scroll(*d, FloatCtlPage::kSlider, SLIDER_VALDRAG, 14);
  // Step 14 of this slider stands for 100 in the unit shown. The box follows at once while the
  // shader still holds 2 inches.
  EXPECT_NEAR(Number(*d, FloatCtlPage::kEdit), 100.0, 1e-6);
  d->ShaderCopy()->GetFloat("amplitude", stored);
  EXPECT_NEAR(stored, 2.0f, 1e-6);
  EXPECT_EQ(d->IsModified(), 0);
  Scroll(*d, FloatCtlPage::kSlider, SLIDER_PAGE_VALDROP, 14);
  d->ShaderCopy()->GetFloat("amplitude", stored);
  // The end of the drag writes the shown 100 mm converted back, about 3.937 inches.
  EXPECT_NEAR(stored, 100.0f / 25.4f, 1e-5);
  EXPECT_EQ(d->IsModified(), 1);
  // Past a hard limit, or not a number a float can hold: nothing wrong.
  Type(*d, FloatCtlPage::kEdit, "-5");
  d->ShaderCopy()->GetFloat("amplitude", stored);
  EXPECT_EQ(stored, 0.0f);
  Type(*d, FloatCtlPage::kEdit, "1e300");
  d->ShaderCopy()->GetFloat("amplitude", stored);
  EXPECT_EQ(stored, 0.0f);
  // A real with both ends open: the slider's own range, a plain number.
  zolShaderTxSpace uv("uv");
  auto t = Show(uv, "u offset");
  auto* open = dynamic_cast<zolSliderControl*>(t->FindControlById(FloatCtlPage::kSlider));
  open->GetRange(&lo, &hi);
  EXPECT_EQ(lo, -1000.0);
  EXPECT_EQ(hi, 1000.0);
  EXPECT_NE(Help(*t).find("-" + LanguageText(2852) + " to +" + LanguageText(2852)), std::string::npos);
  // This argument has no length conversion, so 2.5 is stored as 2.5 although the document unit is
  // millimetres.
  Type(*t, FloatCtlPage::kEdit, "2.5");
  double offset = 0;
  t->ShaderCopy()->GetDouble("u offset", offset);
  EXPECT_EQ(offset, 2.5);
}

TEST_F(ArgPagesTest, AColourChosenByNameOrSlidWritesOnceAndComponentsKeepToAByte) {
  zolShaderColor plain("plain");
  auto d = Show(plain, "colour");
  auto* page = dynamic_cast<ColorCtlPage*>(d->CurrentPage());
  ASSERT_NE(page, nullptr);
  // The range said is the one the page keeps to, a byte a component.
  EXPECT_NE(Help(*d).find("[255, 255, 255]"), std::string::npos) << Help(*d);
  EXPECT_EQ(Help(*d).find(LanguageText(2852)), std::string::npos) << Help(*d);
  const std::vector<std::string> names = Items(*d, ColorCtlPage::kList);
  ASSERT_EQ(names.size(), 256u);
  // Comparing std::string values orders them by byte, not by locale. Equal neighbours are
  // accepted.
  for (std::size_t i = 1; i < names.size(); ++i) EXPECT_LE(names[i - 1], names[i]) << "byte order";
  const int red = ColorPalette::FindName(LanguageText(2).empty() ? "Red" : ColorPalette::Get(2)->name.c_str(), -1);
  ASSERT_GE(red, 0);
  int at = -1;
  // The list is sorted by name, so a row is not a palette index. The page's order gives the
  // palette index of each row, and this loop searches it for the row that shows red.
  for (std::size_t i = 0; i < page->PaletteOrder().size(); ++i)
    if (page->PaletteOrder()[i] == red) at = static_cast<int>(i);
  Choose(*d, ColorCtlPage::kList, at);
  RGBColor stored;
  d->ShaderCopy()->GetColor("colour", stored);
  EXPECT_EQ(stored, ColorPalette::Get(red)->color);
  EXPECT_EQ(Number(*d, ColorCtlPage::kFirstRow + 1), ColorPalette::Get(red)->color.r);
  EXPECT_EQ(d->IsModified(), 1);
  d->SetModified(0);
  Choose(*d, ColorCtlPage::kList, at);
  EXPECT_EQ(d->IsModified(), 0) << "the same colour again writes nothing";
  // A green drag: shown at each step, written when it ends.
  const std::int32_t greenEdit = ColorCtlPage::kFirstRow + 4, greenSlider = greenEdit + 1;
  Scroll(*d, greenSlider, SLIDER_VALDRAG, 128);
  EXPECT_EQ(Text(*d, greenEdit), "128");
  EXPECT_EQ(d->IsModified(), 0);
  Scroll(*d, greenSlider, SLIDER_PAGE_VALDROP, 128);
  d->ShaderCopy()->GetColor("colour", stored);
  EXPECT_EQ(stored.g, 128);
  EXPECT_EQ(d->IsModified(), 1);
  // Typed components past a byte, negative or not numbers.
  const struct {
    const char* typed;
    int blue;
  } typed[] = {{"256", 255}, {"-20", 0}, {"64", 64}, {"text", 0}};
  // Unlike the integer page, text that is not a number counts as 0 here. The row before it stores
  // 64, so the 0 is seen to be written. The page's own colour has to agree with the shader after
  // each entry.
  for (const auto& t : typed) {
    Type(*d, ColorCtlPage::kFirstRow + 7, t.typed);
    d->ShaderCopy()->GetColor("colour", stored);
    EXPECT_EQ(stored.b, t.blue) << t.typed;
    EXPECT_EQ(page->Colour().b, t.blue) << t.typed;
  }
}

TEST_F(ArgPagesTest, APointShowsInTheDocumentUnitAndTypingKeepsTheOtherCoordinates) {
  LightShaderInfo point("point");
  ASSERT_TRUE(point.SetPoint("location", Pt3D(1, 2, 3)));
  auto d = Show(point, "location");
  auto* page = dynamic_cast<PointCtlPage*>(d->CurrentPage());
  ASSERT_NE(page, nullptr);
  // The location of 1, 2 and 3 inches fills boxes 136, 138 and 140 in that order.
  EXPECT_NEAR(Number(*d, 136), 25.4, 1e-9);
  EXPECT_NEAR(Number(*d, 138), 50.8, 1e-9);
  EXPECT_NEAR(Number(*d, 140), 76.2, 1e-9);
  EXPECT_EQ(d->IsModified(), 0) << "showing writes nothing back";
  EXPECT_EQ(d->GetActiveInputSet(), page->Set(0)) << "picked points fill the page's boxes";
  EXPECT_EQ(page->Set(0)->enabled, 1);
  // 254 mm is 10 inches. Only x was typed, so y and z must come through without a trace of their
  // trip to millimetres and back.
  Type(*d, 136, "254");
  Pt3D stored;
  d->ShaderCopy()->GetPoint("location", stored);
  EXPECT_NEAR(stored.x, 10.0, 1e-9);
  EXPECT_DOUBLE_EQ(stored.y, 2.0);
  EXPECT_DOUBLE_EQ(stored.z, 3.0);
  EXPECT_EQ(d->IsModified(), 1);
  // A coordinate that does not evaluate keeps its value in the unit shown;
  // the text first shown, typed again, counts.
  Type(*d, 138, "oops");
  d->ShaderCopy()->GetPoint("location", stored);
  EXPECT_DOUBLE_EQ(stored.y, 2.0);
  // This is the text the box held when the page opened. It has to replace the 10 inches stored
  // since then.
  Type(*d, 136, "25.4");
  d->ShaderCopy()->GetPoint("location", stored);
  EXPECT_NEAR(stored.x, 1.0, 1e-12);
  // Bounds: shown without writing; a typed corner writes both.
  BackgroundShaderInfo environment("environment");
  ASSERT_TRUE(environment.SetBounds("box", Pt3D(-1, -2, -3), Pt3D(1, 2, 3)));
  auto b = Show(environment, "box");
  EXPECT_EQ(b->IsModified(), 0);
  // Bounds are shown as held, with no unit conversion: box 255 is the low z and box 261 the high
  // z. Box 257, typed below, is the high x.
  EXPECT_EQ(Number(*b, 255), -3.0);
  EXPECT_EQ(Number(*b, 261), 3.0);
  Type(*b, 257, "5");
  Pt3D low, high;
  b->ShaderCopy()->GetBounds("box", low, high);
  EXPECT_EQ((std::vector<double>{low.x, low.y, low.z, high.x, high.y, high.z}),
            (std::vector<double>{-1, -2, -3, 5, 2, 3}));
  EXPECT_EQ(b->IsModified(), 1);
  // A vector is shown as held; another page's sets go disabled.
  ShowArg(*d, "fall off");
  EXPECT_EQ(page->Set(0)->enabled, 0);
  LightShaderInfo area("area");
  auto v = Show(area, "normal vector");
  // The vector's z is in box 146 and its x in box 142. The 0.5 typed into x is stored as it stands
  // while z keeps its -1.
  EXPECT_EQ(Number(*v, 146), -1.0);
  Type(*v, 142, "0.5");
  Pt3D normal;
  v->ShaderCopy()->GetVector("normal vector", normal);
  EXPECT_EQ(normal.x, 0.5);
  EXPECT_EQ(normal.z, -1.0);
}

TEST_F(ArgPagesTest, PicturesOfTheTexturesFolderAreListedByTheirLastExtension) {
  std::string folder;
  zolFolder(StringCtlPage::kTextureFolder, "", "").GetFirstFolder(folder);
  // An empty folder name would have the files below written into the working directory.
  ASSERT_FALSE(folder.empty());
  const struct {
    const char* name;
    bool listed;
  } files[] = {{"a.jpg", true},      {"b.TGA", true},  {"c.txt", false},     {"d.jpeg", true},
               {"noextension", false}, {"e.bmp.old", false}, {"f.tiff", true}};
  // Each stream is a temporary closed at the end of its statement, so the files are complete
  // before the refresh. The single letter written is no picture, so listing has to go by the name.
  // The capitals of b.TGA do not matter, and e.bmp.old fails because its last extension is old.
  for (const auto& f : files) std::ofstream(folder + f.name) << "x";
  zolFolder(StringCtlPage::kTextureFolder, "", "").Refresh(true);
  BackgroundShaderInfo scaled("scaled image");
  auto d = Show(scaled, "file name");
  const std::vector<std::string> items = Items(*d, StringCtlPage::kList);
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.back(), LanguageText(5332)) << "the import entry last";
  for (const auto& f : files)
    EXPECT_EQ(std::count(items.begin(), items.end(), f.name), f.listed ? 1 : 0) << f.name;
  EXPECT_EQ(Help(*d), LanguageText(2878));
  // Choosing a picture stores its whole path.
  const auto pick = [&](const std::string& name) {
    // The row comes from the items read when the page was first shown, so this helper holds only
    // while the folder's pictures are the same.
    const auto at = std::find(items.begin(), items.end(), name) - items.begin();
    Choose(*d, StringCtlPage::kList, static_cast<int>(at));
  };
  pick("b.TGA");
  char value[512] = {};
  d->ShaderCopy()->GetString("file name", value, sizeof value);
  EXPECT_EQ(std::string(value), folder + "b.TGA");
  // A stored path outside the folder selects nothing.
  d->ShaderCopy()->SetString("file name", "../../outside/a.jpg/../x.jpg");
  ShowArg(*d, "file name");
  std::int32_t selected = -1;
  EXPECT_FALSE(d->List(StringCtlPage::kList)->GetSelection(&selected, nullptr, 0)) << selected;
  // The import entry brings a picture in and selects it.
  static std::string gFolder;
  // A static local can be used in the lambda without a capture. It is assigned apart from its
  // declaration because a static initialiser runs once, and a repeated test would keep the old
  // folder.
  gFolder = folder;
  SetTextureImporter([](std::string& name) {
    name = "new.bmp";
    std::ofstream(gFolder + name) << "x";
    return true;
  });
  Choose(*d, StringCtlPage::kList, static_cast<int>(items.size() - 1));
  d->ShaderCopy()->GetString("file name", value, sizeof value);
  EXPECT_EQ(std::string(value), folder + "new.bmp");
  char shown[256] = {};
  d->List(StringCtlPage::kList)->GetSelectedText(shown, sizeof shown);
  EXPECT_STREQ(shown, "new.bmp");
  // An import that brings nothing in changes nothing.
  SetTextureImporter([](std::string&) { return false; });
  // The imported picture made the list longer, so the import entry has moved and its row is read
  // again.
  const std::vector<std::string> again = Items(*d, StringCtlPage::kList);
  Choose(*d, StringCtlPage::kList, static_cast<int>(again.size() - 1));
  d->ShaderCopy()->GetString("file name", value, sizeof value);
  EXPECT_EQ(std::string(value), folder + "new.bmp");
}

// The nested dialog's answer, and what it saw of its host.
std::int16_t gNestedAnswer = 0;
// The value the answerer writes into the nested dialog's shader, whether that dialog then ends
// with OK or Cancel.
float gNestedDiffuse = 0.0f;
bool gHostWasDisabled = false;
// Borrowed from the running test and used by the answerer, which captures nothing.
zolRenderMaterialDlgC* gHost = nullptr;

TEST_F(ArgPagesTest, ASubShaderMadeForTheNestedDialogGoesAgainOnCancel) {
  zolShaderRefl decal("decal");
  auto d = Show(decal, "base reflectance");
  auto* page = dynamic_cast<ShaderCtlPage*>(d->CurrentPage());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->ClassIndex(), 1);
  EXPECT_EQ(Help(*d), LanguageText(2869));
  gHost = d.get();
  // Stands in for the user of the nested dialog: it notes whether the host is disabled, edits the
  // nested copy and returns the dialog's result. The edit is made even when the result is 0, so a
  // cancel has something to discard.
  SetRenderMaterialDlgAnswerer([](zolRenderMaterialDlgC& nested) -> std::int16_t {
    gHostWasDisabled = !plat::IsWindowEnabled(gHost->GetSysObj());
    char prototype[64] = {};
    nested.ShaderCopy()->PrototypeName(prototype, sizeof prototype);
    EXPECT_STREQ(prototype, "constant");
    nested.ShaderCopy()->SetValue("diffuse factor", gNestedDiffuse);
    return gNestedAnswer;
  });
  const auto press = [&] {
    zolEventPushBtn click(BTN_CLICKED);
    d->DispatchEvent(ShaderCtlPage::kEditButton, &click);
  };
  const auto diffuse = [&](float* out) {
    zolShaderRefl sub;
    // The wrapper only borrows the sub-shader. Without this its destructor could destroy a shader
    // that still belongs to the dialog's copy.
    sub.SetOwnsShader(0);
    if (!d->ShaderCopy()->GetShaderArg("base reflectance", sub) || !sub.GetShader()) return false;
    sub.GetFloat("diffuse factor", *out);
    return true;
  };
  // Counted before the first press, so an equal count after the cancel shows that the sub-shader
  // made for editing was destroyed.
  const std::int32_t live = LiLiveObjectCount();
  gNestedAnswer = 0, gNestedDiffuse = 0.5f;
  press();
  float value = 0;
  EXPECT_FALSE(diffuse(&value)) << "cancelled: no sub-shader again";
  EXPECT_EQ(LiLiveObjectCount(), live) << "the new sub-shader destroyed";
  EXPECT_TRUE(gHostWasDisabled);
  EXPECT_TRUE(plat::IsWindowEnabled(d->GetSysObj()));
  // Even a cancelled edit leaves the host marked as modified.
  EXPECT_EQ(d->IsModified(), 1);
  gNestedAnswer = 1, gNestedDiffuse = 0.25f;
  press();
  ASSERT_TRUE(diffuse(&value));
  EXPECT_EQ(value, 0.25f) << "OK keeps the new sub-shader with its edit";
  d->SetModified(0);
  // This time a sub-shader exists already. The cancelled 0.9 must reach neither it nor its place,
  // and 0.25 stays.
  gNestedAnswer = 0, gNestedDiffuse = 0.9f;
  press();
  ASSERT_TRUE(diffuse(&value));
  EXPECT_EQ(value, 0.25f) << "an existing sub-shader stays as it was";
  EXPECT_EQ(d->IsModified(), 1);
  // The value to write is still 0.9 from the cancelled round, so this time OK has to bring it in.
  gNestedAnswer = 1;
  press();
  ASSERT_TRUE(diffuse(&value));
  EXPECT_EQ(value, 0.9f);
}

}  // namespace
