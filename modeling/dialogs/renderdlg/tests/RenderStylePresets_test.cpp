// Render style presets over a preset folder: a system preset found only on
// the search path, the user's own presets; choosing, save as (onto another
// name and onto the preset itself), rename (never onto an existing file),
// remove (down to none), reset without "Default" in both families, and the
// preset-name dialog's OK for the names it takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/IniFile.h"
#include "dialogs/renderdlg/RenderStylePresetManager.h"
#include "dialogs/renderdlg/zolRenderDlgC.h"
#include "dialogs/renderdlg/zolSavePresetDlgC.h"
#include "plat/test.h"
#include "plat/win32_values.h"
#include "rurarivadev/RenderStylePresets.h"
#include "rurarivadev/RenderStyleShaderInfo.h"
#include "rurarivadev/tests/render_library_fixture.h"
#include "testing/log_capture.h"
#include "ui/DialogParts.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolButtons.h"
#include "ui/zolDropDownControl.h"
#include "windows/EventPump.h"

namespace {

// Each test prepares preset files in the installed and the user folder, drives the manager over a
// small dialog and compares files, list and current name afterwards. A preset is chosen in the
// drop-down first, as save as, rename, remove and reset work on the current style. The manager's
// questions are answered from name_ and yes_, while proposed_ and questions_ record what was
// asked. Values are read back through a new IniFile, so the checks see what reached the disk and
// not what the style holds in memory.
constexpr const char* kPencil =
    "[Settings]\r\nClass=RenderStyle\r\nType=pencil\r\nline thickness=2\r\n"
    "[Default]\r\nClass=RenderStyle\r\nType=pencil\r\nline thickness=1\r\n"
    "[Alignment]\r\nAngle=30\r\n";
// "SysDefined=FALSE" makes this a preset of the user's; the pencil text above has no such key and
// so counts as a system preset. Thickness and angle differ between the two texts, and also between
// the sections, so a check can tell where a value came from.
constexpr const char* kMine =
    "[Settings]\r\nClass=RenderStyle\r\nType=pencil\r\nSysDefined=FALSE\r\nline thickness=3\r\n"
    "[Default]\r\nClass=RenderStyle\r\nType=pencil\r\nSysDefined=FALSE\r\nline thickness=1.5\r\n"
    "[Alignment]\r\nAngle=45\r\n";

// A style dialog with the preset list and the five preset buttons.
class PresetHostDlg : public zolRenderDlgC {
 public:
  // The controls are not kept here; the manager and the tests find them by id. The list has to
  // carry kPresetList, and the buttons 103 to 107 cover the ids of both families. They stand 25
  // apart, so 103 starts at 10 and 104 at 35.
  PresetHostDlg()
      : zolRenderDlgC(nullptr, 9001, "Presets", DialogRect(0, 0, 400, 200), kDlgNoOwner, nullptr, "PresetHostDlg") {
    new zolDropDownControl(this, RenderStylePresetManager::kPresetList, 0, DialogRect(10, 10, 200, 200));
    for (std::int32_t id = 103; id <= 107; ++id)
      new zolPushBtnControl(this, id, 0, "b", DialogRect(210, 10 + 25 * (id - 103), 300, 30 + 25 * (id - 103)));
  }
};

class RenderStylePresetsTest : public RenderLibraryFixture {
 protected:
  // Pencil is written only to the installed folder and Mine only to the user's, so that copying on
  // choice can be seen. The files are there before Manager fills the list.
  void SetUp() override {
    RenderLibraryFixture::SetUp();
    ASSERT_TRUE(plat::test::EnsureApplication());
    SetToolkitEventPump({GetNextEvent, TrackMouse});
    std::filesystem::create_directories(Library("Sketch"));
    std::filesystem::create_directories(UserLibrary("Sketch"));
    std::filesystem::create_directories(UserLibrary("Photorealistic"));
    Write(Library("Sketch") + "Pencil.tws", kPencil);
    Write(UserLibrary("Sketch") + "Mine.tws", kMine);
  }
  // Waiting events are drained while the event pump is still set; the pump is taken out after that
  // and the folders of the base fixture go last.
  void TearDown() override {
    uitest::Drain();
    SetToolkitEventPump({});
    RenderLibraryFixture::TearDown();
  }
  // The manager of the dialog with scripted answers.
  RenderStylePresetManager& Manager(const RenderPresetFamily& family = kSketchPresetFamily) {
    // A second call replaces the manager, so a reference from an earlier call must not be used any
    // more.
    manager_ = std::make_unique<RenderStylePresetManager>(dialog_, family);
    // The answers are read when the question is asked, so a test can change name_ or yes_ between
    // two actions on the same manager.
    manager_->SetQuestions({[this](const std::string& proposed) {
                              proposed_.push_back(proposed);
                              return name_;
                            },
                            [this] {
                              ++questions_;
                              return yes_;
                            }});
    // The list is filled once here. A preset file that a test needs in the list has to be written
    // before this call.
    manager_->_FillPresetList();
    return *manager_;
  }
  // The handler is called directly after the selection, in place of an event from the list.
  void Choose(RenderStylePresetManager& manager, const char* name) {
    static_cast<zolDropDownControl*>(dialog_.FindControlById(102))->SelectText(name);
    manager.OnPresetSelected();
  }
  std::vector<std::string> Listed() {
    auto* list = static_cast<zolDropDownControl*>(dialog_.FindControlById(102));
    std::int32_t count = 0;
    list->GetCount(&count);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
      char text[80] = {};
      list->GetItemText(i, text, sizeof text);
      names.emplace_back(text);
    }
    return names;
  }
  // A missing key or section gives -1, which no test expects as a thickness.
  static double Thickness(const std::string& path, const char* section) {
    return IniFile(path, false).GetDFLOAT(section, "line thickness", -1.0);
  }
  std::string Sketch(const std::string& name) const { return UserLibrary("Sketch") + name + ".tws"; }

  // Declared before manager_, which holds a reference to it: members are destroyed in reverse
  // order, so the manager goes first.
  PresetHostDlg dialog_;
  std::unique_ptr<RenderStylePresetManager> manager_;
  // No value stands for Cancel in the name dialog.
  std::optional<std::string> name_;
  bool yes_ = true;
  int questions_ = 0;
  std::vector<std::string> proposed_;
};

TEST_F(RenderStylePresetsTest, ASystemPresetOnlyOnTheSearchPathIsCopiedWhenChosenAndStaysTheSystems) {
  RenderStylePresetManager& m = Manager();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Mine", "Pencil"}));
  // Filling the list alone must not copy anything; the copy checked below is made by the choice.
  ASSERT_FALSE(std::filesystem::exists(Sketch("Pencil")));
  Choose(m, "Pencil");
  ASSERT_NE(m.CurrentStyle(), nullptr);
  EXPECT_STREQ(m.GetPresetName(), "Pencil");
  EXPECT_TRUE(std::filesystem::exists(Sketch("Pencil"))) << "a writable copy in the user's folder";
  EXPECT_EQ(m.CurrentStyle()->GetPresetFile(), Sketch("Pencil"));
  EXPECT_EQ(m.CurrentStyle()->IsSysDefined(), 1);
  EXPECT_FALSE(uitest::ControlEnabled(dialog_, 106)) << "rename";
  EXPECT_FALSE(uitest::ControlEnabled(dialog_, 104)) << "remove";
  // With a usable name ready, a rename that got as far as asking would go through. The empty
  // proposed_ shows that it stopped before the question.
  name_ = "Renamed";
  m.OnRename();
  m.OnRemove();
  EXPECT_TRUE(proposed_.empty()) << "no name is asked for a system preset";
  EXPECT_TRUE(std::filesystem::exists(Sketch("Pencil")));

  Choose(m, "Mine");
  EXPECT_EQ(m.CurrentStyle()->IsSysDefined(), 0);
  EXPECT_TRUE(uitest::ControlEnabled(dialog_, 106));
  EXPECT_TRUE(uitest::ControlEnabled(dialog_, 104));
}

TEST_F(RenderStylePresetsTest, SaveAsWritesTheUsersCopyAndCarriesTheOtherSections) {
  RenderStylePresetManager& m = Manager();
  Choose(m, "Pencil");
  // The 4 exists only in the style in memory. Save as writes it to both sections of the copy,
  // while Pencil keeps its 2.
  m.CurrentStyle()->SetValue("line thickness", 4.0);
  name_ = "Copy";
  m.OnSaveAs();
  EXPECT_EQ(proposed_, (std::vector<std::string>{""})) << "asked without a proposal";
  EXPECT_EQ(questions_, 0);
  const std::string copy = Sketch("Copy");
  for (const char* section : {"Settings", "Default"}) {
    EXPECT_DOUBLE_EQ(Thickness(copy, section), 4.0) << section;
    EXPECT_FALSE(IniFile(copy, false).GetBool(section, "SysDefined", true)) << section;
  }
  // The style does not hold "Alignment", so the 30 can only have come over from the source file.
  EXPECT_EQ(IniFile(copy, false).GetString("Alignment", "Angle"), "30");
  EXPECT_DOUBLE_EQ(Thickness(Sketch("Pencil"), "Settings"), 2.0) << "the source is left";
  EXPECT_STREQ(m.GetPresetName(), "Copy");
  EXPECT_EQ(m.CurrentStyle()->GetPresetFile(), copy);
  EXPECT_EQ(Listed().back(), "Copy");

  // The user's name in another letter case replaces that preset, not a twin.
  Choose(m, "Mine");
  m.CurrentStyle()->SetValue("line thickness", 7.0);
  // The name differs from "Copy" in case only. The existing file is replaced under its old
  // spelling, and its "Alignment" changes from Pencil's 30 to Mine's 45.
  name_ = "COPY";
  m.OnSaveAs();
  EXPECT_FALSE(std::filesystem::exists(Sketch("COPY")));
  EXPECT_DOUBLE_EQ(Thickness(copy, "Settings"), 7.0);
  EXPECT_EQ(IniFile(copy, false).GetString("Alignment", "Angle"), "45") << "the old sections went";

  // Names that would leave the folder are never written.
  for (const char* bad : {"../Out", "a/b", "..", " x", "x "}) {
    name_ = bad;
    m.OnSaveAs();
  }
  EXPECT_FALSE(std::filesystem::exists(UserLibrary("") + "Out.tws"));
  EXPECT_FALSE(std::filesystem::exists(UserLibrary("Sketch") + "a"));
  // This covers two things: the refused names changed nothing, and saving as "COPY" took over the
  // spelling of the file that was there.
  EXPECT_STREQ(m.GetPresetName(), "Copy");
}

TEST_F(RenderStylePresetsTest, SaveAsOntoItselfAsksAndKeepsTheSectionsItDoesNotWrite) {
  RenderStylePresetManager& m = Manager();
  Choose(m, "Mine");
  m.CurrentStyle()->SetValue("line thickness", 9.0);
  // Another letter case of the current preset's own name, so source and target are the same file.
  name_ = "mine";
  yes_ = false;
  m.OnSaveAs();
  EXPECT_EQ(questions_, 1);
  EXPECT_DOUBLE_EQ(Thickness(Sketch("Mine"), "Settings"), 3.0) << "No writes nothing";
  yes_ = true;
  // The refused attempt left the 9 in the style, so the same call with Yes can now write it.
  m.OnSaveAs();
  EXPECT_DOUBLE_EQ(Thickness(Sketch("Mine"), "Settings"), 9.0);
  EXPECT_DOUBLE_EQ(Thickness(Sketch("Mine"), "Default"), 9.0);
  // Here the target is also the source. If the old file were cleared before its other sections
  // were read, the 45 would be gone.
  EXPECT_EQ(IniFile(Sketch("Mine"), false).GetString("Alignment", "Angle"), "45") << "nothing of the file is lost";
  EXPECT_FALSE(std::filesystem::exists(Sketch("mine")));
}

TEST_F(RenderStylePresetsTest, RenameNeverReplacesAnExistingPreset) {
  Write(Sketch("Other"), "[Settings]\r\nClass=RenderStyle\r\nType=pencil\r\nSysDefined=FALSE\r\nline thickness=8\r\n");
  RenderStylePresetManager& m = Manager();
  Choose(m, "Mine");
  {
    zoltest::LogCapture log;
    name_ = "Other";
    m.OnRename();
    // The message names the target of the failed rename, not the preset being renamed.
    EXPECT_TRUE(log.Contains("Could not rename file: " + Sketch("Other")));
  }
  EXPECT_EQ(proposed_, (std::vector<std::string>{"Mine"})) << "the current name is proposed";
  EXPECT_DOUBLE_EQ(Thickness(Sketch("Other"), "Settings"), 8.0);
  // After a failed rename both files, the current name and the style stay as they were, so the
  // next rename can start from Mine again.
  EXPECT_TRUE(std::filesystem::exists(Sketch("Mine")));
  EXPECT_STREQ(m.GetPresetName(), "Mine");

  name_ = "Renamed";
  m.OnRename();
  EXPECT_FALSE(std::filesystem::exists(Sketch("Mine")));
  EXPECT_DOUBLE_EQ(Thickness(Sketch("Renamed"), "Settings"), 3.0);
  EXPECT_EQ(m.CurrentStyle()->GetPresetFile(), Sketch("Renamed"));
  EXPECT_STREQ(m.GetPresetName(), "Renamed");
  // The user's presets first, then the installed ones.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Other", "Renamed", "Pencil"}));
}

TEST_F(RenderStylePresetsTest, RemovingChoosesTheFirstAndTheLastLeavesNothingToWriteBack) {
  // Without the installed Pencil the list holds the user's presets only and can become empty.
  std::filesystem::remove(Library("Sketch") + "Pencil.tws");
  Write(Sketch("Another"), kMine);
  RenderStylePresetManager& m = Manager();
  Choose(m, "Mine");
  // The removed preset was the current one, so the manager has to open another at once; otherwise
  // the style would still point to the deleted file.
  m.OnRemove();
  EXPECT_FALSE(std::filesystem::exists(Sketch("Mine")));
  EXPECT_STREQ(m.GetPresetName(), "Another") << "the first one is chosen";
  EXPECT_EQ(m.CurrentStyle()->GetPresetFile(), Sketch("Another"));
  m.OnRemove();
  EXPECT_TRUE(Listed().empty());
  EXPECT_STREQ(m.GetPresetName(), "");
  // With the last preset gone there is no current style, and WriteBack has to report that instead
  // of creating the file again.
  EXPECT_FALSE(m.WriteBack());
  EXPECT_FALSE(std::filesystem::exists(Sketch("Another"))) << "the removed file is not written again";
}

// Without "Default" the shader's own values go into "Default", and into
// "Settings" only for the photorealistic family.
TEST_F(RenderStylePresetsTest, ResetWithoutDefaultWritesTheShadersOwnValues) {
  // There is no "Default" section, so the reset takes the pencil shader's own 0.75 in place of the
  // 6.
  const std::string bare = "[Settings]\r\nClass=RenderStyle\r\nType=pencil\r\nSysDefined=FALSE\r\nline thickness=6\r\n";
  for (const RenderPresetFamily* family : {&kPhotorealisticPresetFamily, &kSketchPresetFamily}) {
    const bool photo = family == &kPhotorealisticPresetFamily;
    SCOPED_TRACE(photo ? "photorealistic" : "sketch");
    const std::string path = UserLibrary(photo ? "Photorealistic" : "Sketch") + "Bare.tws";
    Write(path, bare);
    // Folder lists are remembered between calls. They are dropped after the write so that the list
    // filled by Manager contains "Bare".
    FILE_ForgetFolderLists();
    RenderStylePresetManager& m = Manager(*family);
    int resets = 0;
    // Only the third follow-up is set; the empty ones are skipped when their turn comes. The
    // counter is local to this pass, so this manager must not reset again after it.
    m.SetFollowups({nullptr, nullptr, [&resets] { ++resets; }});
    Choose(m, "Bare");
    ASSERT_NE(m.CurrentStyle(), nullptr);
    m.OnResetDefaults();
    EXPECT_EQ(resets, 1);
    EXPECT_NEAR(Thickness(path, "Default"), 0.75, 1e-6);
    // The photorealistic reset writes 0.75 here as well, while the sketch reset leaves the 6 in
    // the file.
    EXPECT_NEAR(Thickness(path, "Settings"), photo ? 0.75 : 6.0, 1e-6);
    EXPECT_EQ(m.CurrentStyle()->GetPresetFile(), path) << "the new style keeps the file";
    EXPECT_EQ(m.CurrentStyle()->IsSysDefined(), 0);
  }
}

TEST_F(RenderStylePresetsTest, AFileThatMakesNoStyleChangesNothing) {
  // This text has no "Settings" section at all. The next one is a readable file, but its class is
  // Color, so it gives no render style either.
  Write(Sketch("Broken"), "\x01\x02 not an ini [[[\r\nClass=Material\r\n");
  Write(Sketch("Material"), "[Settings]\r\nClass=Color\r\nType=plain\r\n");
  RenderStylePresetManager& m = Manager();
  Choose(m, "Mine");
  // The address is compared, so the test also fails if the old style is replaced by an equal new
  // one.
  const zolShaderInfo* before = m.CurrentStyle();
  for (const char* name : {"Broken", "Material"}) {
    Choose(m, name);
    EXPECT_EQ(m.CurrentStyle(), before) << name;
    EXPECT_STREQ(m.GetPresetName(), "Mine") << name;
  }
}

// OK of the preset-name dialog: never for an empty field or a blank at an
// end; an existing preset is taken only after Yes.
TEST_F(RenderStylePresetsTest, ThePresetNameDialogTakesOnlyValidNames) {
  zolSaveSketchPresetDlgC dialog("Preset Name");
  uitest::OpenShown(dialog);
  EXPECT_FALSE(uitest::ControlEnabled(dialog, kIdOk)) << "empty at opening";
  // One character more than the 63 that a preset name may have. It is a variable of its own
  // because the table keeps only a pointer to its text.
  const std::string tooLong(64, 'n');
  const struct {
    const char* text;
    bool ok;
  } names[] = {{" x", false}, {"x ", false}, {"x", true}, {"a/b", false}, {"a\\b", false},
               {"..", false}, {"a\tb", false}, {tooLong.c_str(), false}, {"New one", true}};
  for (const auto& n : names) {
    uitest::TypeText(dialog, zolSavePresetDlgC::kNameField, n.text);
    EXPECT_EQ(uitest::ControlEnabled(dialog, kIdOk), n.ok) << n.text;
  }
  // "Mine" exists in the user's folder. The lower-case name is still taken as that preset, so OK
  // asks before it accepts.
  uitest::TypeText(dialog, zolSavePresetDlgC::kNameField, "mine");
  // The answer is arranged before OK is pressed, because the message box holds up PressButton
  // until it is closed.
  plat::test::PressMessageBoxButtonLater(plat::IDNO, 50);
  uitest::PressButton(dialog, kIdOk);
  EXPECT_EQ(dialog.GetResult(), 0) << "No keeps the dialog open";
  plat::test::PressMessageBoxButtonLater(plat::IDYES, 50);
  uitest::PressButton(dialog, kIdOk);
  EXPECT_EQ(dialog.GetResult(), 1);
  EXPECT_EQ(dialog.TypedName(), "mine");

  zolSavePresetDlgC proposed("Preset Name");
  proposed.SetProposedName("Mine");
  uitest::OpenShown(proposed);
  EXPECT_EQ(proposed.TypedName(), "Mine");

  // These presets are sections of one ini file and not files of their own. That is why "a]b" is
  // refused, as the bracket would end the section's name, and why "Default" cannot be taken.
  const std::string presets = UserLibrary("") + "RenderPresets.ini";
  Write(presets, "[Bright]\r\nShadows=1\r\n");
  zolSaveRenderPresetDlgC render("Preset Name", presets);
  uitest::OpenShown(render);
  // "Bright" already exists but leaves OK enabled: a name in use is dealt with by the question
  // after OK, not while typing.
  for (const auto& [text, ok] : std::vector<std::pair<const char*, bool>>{
           {"Default", false}, {"a]b", false}, {"Dim", true}, {"Bright", true}}) {
    uitest::TypeText(render, zolSavePresetDlgC::kNameField, text);
    EXPECT_EQ(uitest::ControlEnabled(render, kIdOk), ok) << text;
  }
  plat::test::PressMessageBoxButtonLater(plat::IDNO, 50);
  uitest::PressButton(render, kIdOk);
  EXPECT_EQ(render.GetResult(), 0) << "an existing section is asked about";
}

}  // namespace
