// Skinned palette buttons: the loaded skin's item records recolour the
// buttons, a second skin recolours them at once, and "None" gives the plain
// look back.
#include "ui/commands/PaletteSkins.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "base/IniFile.h"
#include "base/tests/folder_fixture.h"
#include "cad_entities/core/AppContext.h"
#include "plat/control.h"
#include "preferences/SkinPrefs.h"
#include "testing/log_capture.h"
#include "ui/SkinPict.h"
#include "ui/commands/PopUpClass.h"
#include "ui/tests/toolkit_fixture.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/Window.h"

namespace {

using uitest::Drain;

// Serves both the frame and the palette window class. Default handling is enough, because the
// buttons are painted through PopUpClass::Draw and read back from the window's surface.
std::intptr_t SkinFrameProc(plat::Wnd wnd, std::uint32_t m, std::uintptr_t w, std::intptr_t l) {
  return plat::DefWindowProc(wnd, m, w, l);
}

class PaletteSkinsTest : public FolderFixture {
 protected:
  void SetUp() override {
    FolderFixture::SetUp();
    ASSERT_TRUE(plat::test::EnsureApplication());
    SetToolkitEventPump({GetNextEvent, TrackMouse});
    savedGlobals_ = globals;
    globals = new AppContext;
    frame_ = uitest::MakeFrame(SkinFrameProc);
    ASSERT_NE(frame_, 0);
    // The class name may still be registered from earlier use, and a second registration under the
    // same name would clash with it.
    plat::UnregisterClass(kMenuClass);
    plat::RegisterClass(kMenuClass, SkinFrameProc, plat::CS_OWNDC, 8, 0, 0);
    PaletteTable.fill(nullptr);
    InstallPaletteSkinHooks();
  }
  void TearDown() override {
    SetSkinRefreshHooks({});
    // The former group is published again before group_ is freed, so the published pointer never
    // refers to a deleted group. The refresh hooks are dropped ahead of this, while the palettes
    // still exist.
    PublishSkinGroup(previous_);
    group_.reset();
    // Layout enters a palette in the table and the tests keep no owner of their own, so the slots
    // are what gets deleted. An empty slot is null, for which delete does nothing.
    for (PopUpClass*& slot : PaletteTable) {
      delete slot;
      slot = nullptr;
    }
    ClearSkinPicts();
    DestroyWindowRecords();
    SetFrameWindows(0, 0);
    plat::DestroyWindow(frame_);
    plat::UnregisterClass(kMenuClass);
    plat::UnregisterClass(kFrameClass);
    delete globals;
    globals = savedGlobals_;
    Drain();
    SetToolkitEventPump({});
    FolderFixture::TearDown();
  }
  // A skin of one colour for the plain and the pressed buttons of both
  // orientations.
  void WriteSkin(const std::string& name, const char* rgb, const char* kind = "1") {
    // The items are merely enabled, while kind and colour stand once in the Default section, so
    // one entry colours all four. The colour parts run from 0 to 1: "0,1,0" comes back from the
    // button's edge as 0xFF00FF00.
    std::filesystem::create_directories(Installed() + "Environ/Skins");
    IniFile ini(Installed() + "Environ/Skins/" + name + ".ini");
    for (const char* item : {"TLB_ITEM_HORZ", "TLB_ITEM_VERT", "TLB_ITEM_HORZ_HI", "TLB_ITEM_VERT_HI"})
      ini.SetBool("Main options", (std::string(item) + ".Enable").c_str(), true);
    ini.SetString("Default", "SkinType", kind);
    ini.SetString("Default", "SkinRGB", rgb);
  }
  void MakeGroup() {
    group_ = std::make_unique<zolSkinPrefsGroup>();
    // Keeps the group that was published before, which TearDown needs in order to put it back.
    previous_ = PublishSkinGroup(group_.get());
  }
  PopUpClass* Palette(short orientation) {
    PopUpClass* p = PopUpClass::Create(orientation, POPUP_SKINNED, 1, 1, 200, 100);
    p->SetButtonSize(0, 30, 24);
    p->SetMenuId(90);
    for (short i = 0; i < 2; ++i) p->AddTool(129, "n", "t", "N");
    EXPECT_EQ(p->Layout(0), 1);
    return p;
  }
  std::uint32_t Pixel(const PopUpClass& p, int x, int y) const {
    const plat::Point o = PaletteGridOrigin(p);
    // The alpha byte is forced to opaque, so comparisons depend on the colour alone.
    return plat::GetSurface(GetViewWindowHandle(p.WindowId)).Pixel(o.x + x, o.y + y) | 0xFF000000;
  }

  plat::Wnd frame_ = 0;
  AppContext* savedGlobals_ = nullptr;
  std::unique_ptr<zolSkinPrefsGroup> group_;
  zolSkinPrefsGroup* previous_ = nullptr;
};

TEST_F(PaletteSkinsTest, ASecondSkinRecoloursTheButtonsAtOnceAndNoneGivesThePlainLookBack) {
  WriteSkin("Green", "0,1,0");
  WriteSkin("Red", "1,0,0");
  MakeGroup();
  // The list holds just the skins found as files; "None" is not among them, although SetSkin
  // accepts it below.
  ASSERT_EQ(group_->SkinList(), (std::vector<std::string>{"Green", "Red"}));
  PopUpClass* p = Palette(kHorizontalPalette);
  const auto draw = [&] {
    p->Draw(2, -1, -1);
    Drain();
  };
  // The first cell's edge shows the cell's fill, its face the picture's.
  const auto channels = [&](int x) {
    // Splits 0xAARRGGBB into red, green and blue, so index 1 of 0xFF00FF00 is 255. The steps'
    // `strongest` uses the same indices.
    const std::uint32_t c = Pixel(*p, x, 12);
    return std::array<int, 3>{int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)};
  };
  draw();
  // Measured before any skin is applied, so the last step compares with the real plain look and
  // not with fixed colours.
  const std::uint32_t plainEdge = Pixel(*p, 0, 12), plainFace = Pixel(*p, 5, 12);

  struct Step {
    const char* skin;
    std::uint32_t edge;
    int strongest;  // the channel the face's colour leans to
  };
  const Step steps[] = {{"Green", 0xFF00FF00u, 1}, {"Red", 0xFFFF0000u, 0}};
  for (const Step& s : steps) {
    std::string name = s.skin;
    group_->SetSkin(name, true);
    // Asked before draw(), since painting could otherwise be what builds the picture.
    EXPECT_TRUE(HasSkinPict(129, kSkinItemHorz)) << s.skin << ": built for the open row palette when applied";
    draw();
    EXPECT_EQ(Pixel(*p, 0, 12), s.edge) << s.skin;
    const std::array<int, 3> face = channels(5);
    for (int i = 0; i < 3; ++i) {
      if (i == s.strongest) continue;
      // The face is a picture with shades of its own, so the test asks for a clear lead over both
      // other channels instead of an exact colour.
      EXPECT_GT(face[s.strongest], face[i] + 100) << s.skin << " " << i;
    }
  }

  std::string name = "None";
  group_->SetSkin(name, true);
  draw();
  EXPECT_EQ(Pixel(*p, 0, 12), plainEdge);
  EXPECT_EQ(Pixel(*p, 5, 12), plainFace);
}

TEST_F(PaletteSkinsTest, ItemsWithoutAPictureOrOfAnUnknownKindKeepThePlainLook) {
  WriteSkin("Plain", "0,1,0", "0");
  WriteSkin("Odd", "0,1,0", "7");
  MakeGroup();
  struct Case {
    const char* skin;
    bool built;
    int warnings;
  };
  const Case cases[] = {{"Plain", false, 0}, {"Odd", false, 1}};
  for (const Case& c : cases) {
    std::string name = c.skin;
    group_->SetSkin(name, false);
    // The capture starts after the skin is applied and is new for each case, so it counts only
    // what the two builds below report.
    zoltest::LogCapture log;
    // The second build shows that an unknown kind is refused again but not reported again: "Odd"
    // fails twice and leaves one line.
    for (int twice = 0; twice < 2; ++twice)
      EXPECT_EQ(BuildPaletteSkinPict(129, 0, kSkinItemHorz, 1, 31, 25, 0), c.built) << c.skin;
    int told = 0;
    for (const std::string& line : log.Lines()) told += line.find("unknown SkinType") != std::string::npos;
    EXPECT_EQ(told, c.warnings) << c.skin << ": said once";
  }
}

}  // namespace
