// The environment map settings dialog: which kinds may be accepted with
// which pictures, size and placement; pictures too large taken out on OK
// with one box; the centre shown in millimetres and kept in inches; the
// runner handing the record to the model; the name dialog's answers and an
// entry stored twice under one name.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/CLocaleNumbers.h"
#include "base/FolderList.h"
#include "base/IniFile.h"
#include "base/IniFileCache.h"
#include "base/FoundationPrefs.h"
#include "base/LengthUnits.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "dialogs/RenderDlgRun.h"
#include "dialogs/tests/toolkit_folder_fixture.h"
#include "dialogs/zolAddEnvMapToLibDlgC.h"
#include "dialogs/zolLwEnvMapSettingsDlgC.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/tests/render_library_fixture.h"
#include "rurarivadev/zolRenderSpecDB.h"
#include "rurarivadev/zolRenderSpecKinds.h"
#include "testing/test_env.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "ui/zolInputSet.h"
#include "windows/system/ShellGlobals.h"
#include "undo/UndoManager.h"
#include "windows/system/Window.h"

namespace {

using E = zolLwEnvMapSettingsDlgC;
using uitest::ControlEnabled;
using uitest::OpenShown;
using uitest::PressButton;
using uitest::TypeText;

// Points at the library owned by EnvMapLibraryTest. The accessor lambda there captures nothing, so
// it has to reach the library through a variable at file level. The fixture nulls this pointer
// before it releases the library.
zolEnvMapSpecDB* gEntryLibrary = nullptr;
// Longer than the 39 characters a fixed buffer would keep.
constexpr const char* kLongName = "a picture whose name runs well past forty bytes.bmp";

// Base of the fixtures in this namespace. It lays out pictures on disk, catches message boxes in
// boxes_ and offers helpers that act as a user would. The helpers change a control and then send
// its event by hand, because a test drives a dialog that nobody clicks.
class EnvMapSettingsDlgTest : public ToolkitFolderTest {
 protected:
  void SetUp() override {
    ToolkitFolderTest::SetUp();
    // The tests write files while they run, so a folder list kept from an earlier read would miss
    // them.
    FILE_SetFolderCaching(false);
    const std::string textures = Installed() + "RurarIvadev/Textures/";
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp", "d.bmp", "e.bmp", "f.bmp", kLongName})
      ASSERT_TRUE(zoltest::WriteFile(textures + name, rendertest::Bmp(4, 4, 10, 20, 30)));
    // At 4100 by 2 this picture is over the size limit, while the 4 by 4 ones above are accepted.
    // The test of oversized pictures depends on that difference.
    ASSERT_TRUE(zoltest::WriteFile(textures + "huge.bmp", rendertest::Bmp(4100, 2, 1, 1, 1)));
    // An empty file is enough to make the user's EnvMaps folder exist before a test stores an
    // entry in it.
    ASSERT_TRUE(zoltest::WriteFile(User() + "RurarIvadev/EnvMaps/.folder", ""));
    FILE_ForgetFolderLists();
    // The answerer captures this, so it must not outlive the fixture; TearDown clears it. Null
    // titles and texts become empty strings, because building a std::string from a null pointer is
    // undefined.
    SetMessageBoxDlgAnswerer([this](const char* text, const char* title, int) {
      boxes_.push_back(std::string(title ? title : "") + "|" + (text ? text : ""));
      return answer_;
    });
  }
  // Takes back every hook a test may have set, since they are shared by the whole program.
  // Publishing empty preferences also drops the pointer to a units group that lived on a test's
  // stack.
  void TearDown() override {
    SetMessageBoxDlgAnswerer({});
    SetRenderDlgAnswerer({});
    SetEnvMapLibraryAccess(nullptr);
    PublishFoundationPrefs({});
    FILE_ForgetFolderLists();
    ToolkitFolderTest::TearDown();
  }
  // Selects by list position. The tests pass a kind's constant as the position for E::kType, so
  // the order of that list has to follow the values of the kinds.
  static void Choose(zolDialog& d, std::int32_t id, int position) {
    auto* list = dynamic_cast<zolBaseListControl*>(d.FindControlById(id));
    ASSERT_NE(list, nullptr);
    list->SetSelection(position);
    zolEventBaseList change(LIST_SELCHANGE, list);
    d.DispatchEvent(id, &change);
  }
  // The picture by its name in drop-down k.
  static void ChoosePicture(E& d, int k, const char* name) {
    auto* list = dynamic_cast<zolDropDownControl*>(d.FindControlById(E::PictureId(k)));
    ASSERT_NE(list, nullptr);
    std::int32_t at = -1;
    // FindText fills in the position. When the name is not in the list the assertion leaves the
    // helper here, so Choose does not run with -1.
    ASSERT_TRUE(list->FindText(name, &at)) << name;
    Choose(d, E::PictureId(k), at);
  }
  // Sends the click event and nothing else; it does not turn the box over. Call SetChecked first,
  // or the dialog sees the old state.
  static void Click(zolDialog& d, std::int32_t id) {
    zolEventCheckBtn click(CHK_CLICKED);
    d.DispatchEvent(id, &click);
  }
  // Reads a field back as a number. No end pointer is passed, so text after the number goes
  // unnoticed.
  static double Shown(zolDialog& d, std::int32_t id) {
    char text[64] = {};
    d.GetControlText(id, text, sizeof text);
    return CStrToD(text, nullptr);
  }

  // One "title|text" string for each box shown, in order.
  std::vector<std::string> boxes_;
  // The result every message box gives; 1 counts as agreement in the tests below.
  int answer_ = 1;
};

// Each row picks a kind, fills the first pictures, types a size and may tick automatic placement.
// Cubes need six pictures and the other kinds one. Only the two fixed kinds need a size, which
// must evaluate to something above zero: "3*2" passes, "two" and "0" do not. With automatic
// placement the size no longer counts, so "two" passes there.
TEST_F(EnvMapSettingsDlgTest, OkNeedsThePicturesAndSizeOfTheKind) {
  const struct Case {
    std::int16_t type;
    int pictures;
    const char* size;
    bool autoPlace, complete;
  } cases[] = {
      {kEnvMapCube, 6, "", false, true},          {kEnvMapCube, 5, "2", false, false},
      {kEnvMapFixedCube, 6, "2", false, true},     {kEnvMapFixedCube, 6, "two", false, false},
      {kEnvMapFixedCube, 6, "0", false, false},    {kEnvMapFixedCube, 6, "two", true, true},
      {kEnvMapFixedCross, 1, "3*2", false, true},  {kEnvMapFixedCross, 0, "2", false, false},
      {kEnvMapCross, 1, "", false, true},          {kEnvMapSphere, 1, "junk", false, true},
      {kEnvMapAngular, 0, "", false, false},       {kEnvMapLatLong, 1, "", false, true},
  };
  const char* faces[] = {"a.bmp", "b.bmp", "c.bmp", "d.bmp", "e.bmp", "f.bmp"};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << c.pictures << " pictures, size " << c.size
                                    << (c.autoPlace ? ", auto" : ""));
    // A new record for each row keeps pictures and size from carrying over. It is declared before
    // the dialog, which holds its address, and so is destroyed after it.
    RenderParams record;
    // With 0 the placement starts as typed, so a fixed kind depends on its size until the row
    // ticks the box.
    record.fit_to_model = 0;
    E dialog(kDlgNoOwner);
    dialog.SetRecord(&record);
    OpenShown(dialog);
    Choose(dialog, E::kType, c.type);
    // The kind is expected in the record at once, before OK is pressed.
    EXPECT_EQ(record.type, c.type);
    for (int k = 0; k < c.pictures; ++k) ChoosePicture(dialog, k, faces[k]);
    // Typed even for kinds that take no size; the sphere row types "junk" to show that it is
    // ignored there.
    TypeText(dialog, E::kSize, c.size);
    if (c.autoPlace) {
      static_cast<zolCheckBtnControl*>(dialog.FindControlById(E::kAuto))->SetChecked(1);
      Click(dialog, E::kAuto);
      EXPECT_FALSE(ControlEnabled(dialog, E::kSize)) << "placement is automatic";
      EXPECT_FALSE(ControlEnabled(dialog, E::kX));
    }
    // The completeness check and both buttons must agree, so an entry that could not be accepted
    // cannot be stored in the library either.
    EXPECT_EQ(dialog._IsComplete(), c.complete ? 1 : 0);
    EXPECT_EQ(ControlEnabled(dialog, kIdOk), c.complete);
    EXPECT_EQ(ControlEnabled(dialog, E::kAddToLibrary), c.complete);
    const bool cube = c.type == kEnvMapCube || c.type == kEnvMapFixedCube;
    // Drop-down 5 is the sixth picture, which only the two cube kinds use.
    EXPECT_EQ(ControlEnabled(dialog, E::PictureId(5)), cube);
    EXPECT_EQ(ControlEnabled(dialog, E::kAuto), c.type == kEnvMapFixedCube || c.type == kEnvMapFixedCross);
  }
}

// While the centre cannot be typed (automatic placement, or a kind
// without a box) the drawing asks for no centre point.
std::vector<std::string> gStatus;

TEST_F(EnvMapSettingsDlgTest, TheCentreIsPickedOnlyWhileItCanBeTyped) {
  // The hooks are program-wide. A copy is kept, only showStatus is replaced, and the copy goes
  // back at the end of the test.
  const InputSetHooks saved = GetInputSetHooks();
  InputSetHooks hooks = saved;
  hooks.showStatus = [](short, const char* text) { gStatus.emplace_back(text ? text : ""); };
  SetInputSetHooks(hooks);
  RenderParams record;
  record.fit_to_model = 0;
  E dialog(kDlgNoOwner);
  dialog.SetRecord(&record);
  OpenShown(dialog);
  Choose(dialog, E::kType, kEnvMapFixedCube);
  zolInputSet* centre = dialog.GetActiveInputSet();
  ASSERT_NE(centre, nullptr);
  // Starts a pick and returns the first status text it shows, or an empty string if it shows none.
  // ToolChanged must be set before the call so that the pick does not wait for a point, and reset
  // afterwards so that later code does not see a tool change.
  const auto prompt = [&] {
    gStatus.clear();
    ToolChanged = 1;  // the pick returns at once
    centre->PickFromView();
    ToolChanged = 0;
    return gStatus.empty() ? std::string() : gStatus.front();
  };
  EXPECT_TRUE(centre->enabled);
  EXPECT_NE(prompt(), "");
  auto* autoBox = static_cast<zolCheckBtnControl*>(dialog.FindControlById(E::kAuto));
  // Off comes last, so when the sphere is chosen below, only the kind can have disabled the
  // centre.
  for (const int on : {1, 0}) {
    SCOPED_TRACE(on ? "auto" : "typed");
    autoBox->SetChecked(on);
    Click(dialog, E::kAuto);
    EXPECT_EQ(centre->enabled != 0, on == 0);
    EXPECT_EQ(prompt().empty(), on == 1);
  }
  Choose(dialog, E::kType, kEnvMapSphere);
  EXPECT_FALSE(centre->enabled) << "a sphere has no box to place";
  EXPECT_EQ(prompt(), "");
  SetInputSetHooks(saved);
}

// Pictures 0 and 2 start as huge.bmp, then picture 0 is changed to a.bmp. At OK only the disabled
// drop-down 2 still names the large file, so the test fails if the check stops at the one picture
// a sphere uses.
TEST_F(EnvMapSettingsDlgTest, TwoFacesOfOneOversizedPictureAreClearedAndNamedOnce) {
  RenderParams record;
  record.type = kEnvMapCube;
  E dialog(kDlgNoOwner);
  dialog.SetRecord(&record);
  OpenShown(dialog);
  const char* faces[] = {"huge.bmp", "b.bmp", "huge.bmp", "d.bmp", "e.bmp", "f.bmp"};
  for (int k = 0; k < kEnvMapImages; ++k) ChoosePicture(dialog, k, faces[k]);
  // Switched to one picture, the other five names stay and are checked too.
  Choose(dialog, E::kType, kEnvMapSphere);
  ChoosePicture(dialog, 0, "a.bmp");
  EXPECT_FALSE(ControlEnabled(dialog, E::PictureId(2)));
  PressButton(dialog, kIdOk);
  // Clearing picture 2 does not hold the dialog open, because a sphere needs only picture 0 and
  // a.bmp is still there.
  EXPECT_EQ(dialog.GetResult(), 1);
  EXPECT_EQ(record.image[0], "a.bmp");
  EXPECT_EQ(record.image[2], "") << "the hidden face is cleared as well";
  EXPECT_EQ(record.image[1], "b.bmp");
  ASSERT_EQ(boxes_.size(), 1u);
  const std::string& box = boxes_[0];
  // A second search starts one character after the first hit, so the name must stand in the box
  // exactly once.
  const std::size_t first = box.find("huge.bmp");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(box.find("huge.bmp", first + 1), std::string::npos) << box;
}

TEST_F(EnvMapSettingsDlgTest, TheCentreIsShownInTheDocumentsUnitAndKeptInInches) {
  // The preferences hold a pointer to this group, so it must live as long as the dialogs that read
  // it.
  zolUnitPrefsGroup units;
  units.UnitType = kUnitMillimetre;
  FoundationPrefs prefs;
  prefs.unit = &units;
  PublishFoundationPrefs(prefs);
  RenderParams record;
  record.type = kEnvMapFixedCross;
  record.image[0] = "A.BMP";  // found whatever its letter case
  // In millimetres 1, -2 and a size of 2 inches show as 25.4, -50.8 and 50.8.
  record.centre = Pt3D{1, -2, 0.5};
  record.size = 2;
  record.fit_to_model = 0;
  {
    // This dialog sits in its own scope so that it is gone before the second one opens on the same
    // record.
    E dialog(kDlgNoOwner);
    dialog.SetRecord(&record);
    OpenShown(dialog);
    EXPECT_NEAR(Shown(dialog, E::kX), 25.4, 1e-6);
    EXPECT_NEAR(Shown(dialog, E::kY), -50.8, 1e-6);
    EXPECT_NEAR(Shown(dialog, E::kSize), 50.8, 1e-6);
    EXPECT_TRUE(ControlEnabled(dialog, kIdOk)) << "picture 1 was found in the list";
    PressButton(dialog, kIdOk);
    ASSERT_EQ(dialog.GetResult(), 1);
  }
  // The limit of 1e-12 is far tighter than the 1e-6 used for the shown text. Opening and accepting
  // without an edit must not replace the inches by values read back from rounded fields.
  EXPECT_NEAR(record.centre.x, 1.0, 1e-12);
  EXPECT_NEAR(record.centre.y, -2.0, 1e-12);
  EXPECT_NEAR(record.centre.z, 0.5, 1e-12);
  EXPECT_NEAR(record.size, 2.0, 1e-12);
  E dialog(kDlgNoOwner);
  dialog.SetRecord(&record);
  OpenShown(dialog);
  // 127 mm is 5 inches, and the 254 mm typed below is 10 inches.
  TypeText(dialog, E::kZ, "127");
  TypeText(dialog, E::kSize, "not a size");
  EXPECT_NEAR(record.size, 2.0, 1e-12) << "a text that does not evaluate keeps the size";
  EXPECT_FALSE(ControlEnabled(dialog, kIdOk));
  TypeText(dialog, E::kSize, "254");
  PressButton(dialog, kIdOk);
  EXPECT_NEAR(record.centre.z, 5.0, 1e-12);
  EXPECT_NEAR(record.centre.x, 1.0, 1e-12) << "the other coordinates stay exact";
  EXPECT_NEAR(record.size, 10.0, 1e-12);
}

// Adds a model to the base fixture: an entity list, an undo manager and an application context,
// put in place of the global ones. With these RunEnvMapSettingsDlg can be run whole, from the
// model's record and back.
class EnvMapRunTest : public EnvMapSettingsDlgTest {
 protected:
  void SetUp() override {
    EnvMapSettingsDlgTest::SetUp();
    savedList_ = gEntList;
    gEntList = &list_;
    gUndo = &undo_;
    savedGlobals_ = globals;
    globals = &context_;
  }
  // gUndo is nulled before the list is emptied, so the clean-up finds no undo manager to record
  // in. gEntList still points at list_ until that is done.
  void TearDown() override {
    globals = savedGlobals_;
    gUndo = nullptr;
    list_.DeleteAll();
    gEntList = savedList_;
    EnvMapSettingsDlgTest::TearDown();
  }
  EntListClass list_;
  EntListClass* savedList_ = nullptr;
  AppContext context_{};
  AppContext* savedGlobals_ = nullptr;
  // Declared after list_, so it is destroyed first, while the list its steps worked on still
  // exists.
  UndoManager undo_;
};

TEST_F(EnvMapRunTest, OkHandsTheRecordToTheModelAsOneUndoStepAndCancelKeepsNothing) {
  // Called with 1 while the test's model has no record yet, and the result is used directly. The
  // later reads pass 0.
  RENU_GetModelRenderParams(1)->image[0] = "old.bmp";
  // Cancel runs first, so that "old.bmp" must still be in the model afterwards. The OK run then
  // makes the only undo group.
  for (const std::int16_t answer : {0, 1}) {
    SCOPED_TRACE(answer);
    // Plays the user: it edits the open dialog, and the value returned becomes the dialog's
    // result. An unexpected dialog gets 0, which is Cancel.
    SetRenderDlgAnswerer([answer](zolDialog& d) -> std::int16_t {
      auto* dialog = dynamic_cast<E*>(&d);
      if (!dialog) return 0;
      Choose(*dialog, E::kType, kEnvMapSphere);
      ChoosePicture(*dialog, 0, kLongName);
      return answer;
    });
    // The result is 1 for Cancel as well as OK, so it does not tell whether the model changed;
    // Modified does.
    EXPECT_EQ(RunEnvMapSettingsDlg(), 1);
    EXPECT_EQ(context_.Modified, answer) << "marked once the model holds the record";
    const RenderParams* model = RENU_GetModelRenderParams(0);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->image[0], answer ? kLongName : "old.bmp") << "the name is kept whole";
    EXPECT_EQ(model->type, answer ? kEnvMapSphere : kEnvMapCube);
  }
  ASSERT_EQ(undo_.CountUndoGroups(), 1) << "Cancel records nothing";
  undo_.PerformUndo(0);
  // The record is fetched again, because the pointer read before the undo need not be the one the
  // model holds now.
  EXPECT_EQ(RENU_GetModelRenderParams(0)->image[0], "old.bmp");

  // Without a model to take the record the drawing is not marked.
  context_.Modified = 0;
  // The answerer of the last loop pass is still set and holds its answer of 1 by value, so this
  // run is accepted too. Only the missing list keeps the drawing unmarked.
  gEntList = nullptr;
  EXPECT_EQ(RunEnvMapSettingsDlg(), 1);
  EXPECT_EQ(context_.Modified, 0);
  gEntList = &list_;
}

// Adds a library of two entries: Studio, installed and marked as system defined, and Mine, which
// belongs to the user. The files must be on disk before the library is built, as it is expected to
// know both at once.
class EnvMapLibraryTest : public EnvMapSettingsDlgTest {
 protected:
  void SetUp() override {
    EnvMapSettingsDlgTest::SetUp();
    const std::string installed = Installed() + "RurarIvadev/EnvMaps/";
    ASSERT_TRUE(zoltest::WriteFile(installed + "Rooms - Studio.twy",
                                   rendertest::SpecText("Info", "Cube", "Studio", "SysDefined=TRUE\r\n")));
    ASSERT_TRUE(zoltest::WriteFile(User() + "RurarIvadev/EnvMaps/Cube - Mine.twy",
                                   rendertest::SpecText("Info", "Cube", "Mine")));
    FILE_ForgetFolderLists();
    library_ = std::make_unique<zolEnvMapSpecDB>(1);
    gEntryLibrary = library_.get();
    SetEnvMapLibraryAccess([] { return gEntryLibrary; });
  }
  // The accessor goes first, then the pointer it returns, then the library, so there is no moment
  // when the accessor could hand out a destroyed one.
  void TearDown() override {
    SetEnvMapLibraryAccess(nullptr);
    gEntryLibrary = nullptr;
    library_.reset();
    EnvMapSettingsDlgTest::TearDown();
  }
  std::unique_ptr<zolEnvMapSpecDB> library_;
};

// "New" is added without a question. "Studio" is refused even though the box is answered 1. "mine"
// matches Mine in spite of its letter case, and answer 0 keeps the dialog open, while "Mine" with
// 1 replaces that entry. "On Disk" is asked about but still ends as an addition.
TEST_F(EnvMapLibraryTest, TheNameDialogRefusesSystemEntriesAndAsksBeforeReplacing) {
  ASSERT_EQ(library_->Count(), 2);
  const struct Case {
    const char* name;
    int answer;
    bool ends, add, replaces, boxShown;
  } cases[] = {
      {"New", 1, true, true, false, false},   {"Studio", 1, false, false, false, true},
      {"mine", 0, false, false, false, true}, {"Mine", 1, true, false, true, true},
      {"On Disk", 1, true, true, false, true},
  };
  // Written after SetUp built the library, so the library does not hold this entry. The dialog has
  // to notice the file itself, and there is no entry to report as replaced.
  ASSERT_TRUE(zoltest::WriteFile(User() + "RurarIvadev/EnvMaps/Cube - On Disk.twy",
                                 rendertest::SpecText("Info", "Cube", "On Disk")));
  FILE_ForgetFolderLists();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes_.clear();
    answer_ = c.answer;
    zolAddEnvMapToLibDlgC dialog("Cube", kDlgNoOwner);
    OpenShown(dialog);
    EXPECT_FALSE(ControlEnabled(dialog, kIdOk)) << "no name yet";
    TypeText(dialog, zolAddEnvMapToLibDlgC::kName, c.name);
    EXPECT_TRUE(ControlEnabled(dialog, kIdOk));
    PressButton(dialog, kIdOk);
    EXPECT_EQ(dialog.IsDone() && dialog.GetResult() == 1, c.ends);
    // The add switch is read only when the dialog has ended, since until then no choice has been
    // made.
    if (c.ends) {
      EXPECT_EQ(dialog.AddSwitch(), c.add);
    }
    EXPECT_EQ(dialog.ReplacedEntry() != nullptr, c.replaces);
    EXPECT_EQ(!boxes_.empty(), c.boxShown);
  }
  // Blanks alone, a line break and a tab are refused. The button and the static check are tested
  // together, so they cannot drift apart.
  for (const char* refused : {"   ", "line\nbreak", "tab\t"}) {
    zolAddEnvMapToLibDlgC dialog("Cube", kDlgNoOwner);
    OpenShown(dialog);
    TypeText(dialog, zolAddEnvMapToLibDlgC::kName, refused);
    EXPECT_FALSE(ControlEnabled(dialog, kIdOk)) << refused;
    EXPECT_FALSE(zolAddEnvMapToLibDlgC::NameAcceptable(refused));
  }
}

// The first run stores size 3 with no question. The second stores size 4 under the same name, is
// asked once, and must replace both the file's content and the one entry in the library.
TEST_F(EnvMapLibraryTest, StoringTwiceUnderOneNameAsksAndLeavesOneEntry) {
  RenderParams record;
  record.type = kEnvMapFixedCube;
  for (int k = 0; k < kEnvMapImages; ++k) record.image[k] = std::string(1, static_cast<char>('a' + k)) + ".bmp";
  record.size = 3;
  record.fit_to_model = 0;
  // Types the name and presses the real OK button, so the dialog's own checks run. If they keep it
  // open the result is 0, as for Cancel.
  SetRenderDlgAnswerer([](zolDialog& d) -> std::int16_t {
    auto* names = dynamic_cast<zolAddEnvMapToLibDlgC*>(&d);
    if (!names) return 0;
    TypeText(d, zolAddEnvMapToLibDlgC::kName, "Hall");
    PressButton(d, kIdOk);
    return d.IsDone() ? d.GetResult() : 0;
  });
  // Must match letter for letter the file name the dialog stores under, because the size is read
  // back from this path.
  const std::string path = User() + "RurarIvadev/EnvMaps/Fixed Cude - Hall.twy";
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    boxes_.clear();
    record.size = 3 + run;
    E dialog(kDlgNoOwner);
    dialog.SetRecord(&record);
    OpenShown(dialog);
    ASSERT_TRUE(ControlEnabled(dialog, E::kAddToLibrary));
    PressButton(dialog, E::kAddToLibrary);
    EXPECT_EQ(boxes_.size(), run == 0 ? 0u : 1u) << "the second time the user is asked";
    EXPECT_FALSE(dialog.IsDone()) << "the settings dialog stays open";
    int entries = 0;
    for (int i = 0; i < library_->Count(); ++i)
      if (std::string(library_->GetSpec(i)->NameText()) == "Hall") ++entries;
    EXPECT_EQ(entries, 1);
    // Without this the second read could come from the cached content of the first run. The
    // default of 0.0 below matches neither size, so a missing key fails the test.
    IniFileCache::Forget(path);
    const IniFile ini(path, false);
    EXPECT_EQ(ini.GetDFLOAT("EnvironmentMap", "size", 0.0), 3.0 + run);
  }
}

}  // namespace
