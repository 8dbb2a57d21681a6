// The kit session of the render worlds (start by the first, stop by the
// last, journal, diagnostics, interruption, image search path, texture
// names) and the settings the worlds read and write.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/DataFolders.h"
#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/IniFileCache.h"
#include "cad_entities/core/AppContext.h"
#include "render_library_fixture.h"
#include "renderkit/LiInternal.h"
#include "rurarivadev/LightShaderInfo.h"
#include "rurarivadev/RenderFixFile.h"
#include "rurarivadev/RenderSession.h"
#include "rurarivadev/zolRenderWorld.h"
#include "test_paths.h"
#include "testing/log_capture.h"

namespace {

// The tests refer to these codes by name. Other control codes appear below as bare numbers where a
// test needs them once or twice.
constexpr std::int32_t kDriverStarted = 0x1A0011;
constexpr std::int32_t kJournalOn = 0x10006;
constexpr std::int32_t kImagePath = 0x50017;

std::string RenderIni() { return FILE_GetFilePath(2, 7); }
std::string PresetsIni() { return FILE_GetFilePath(2, 32); }

// The value read is thrown away and the status alone decides, so a control holding 0 counts as set
// as long as the kit answers LI_OK.
bool ControlSet(std::int32_t code) {
  LiValue v;
  return LiControlGet(code, &v) == LI_OK;
}

// The session is shared by the worlds of the whole process, so a world left alive by one test
// would stop the next test's first world from becoming the owner. The live count is therefore
// checked to be zero on both sides of a test, and cached settings files are dropped there too.
class RenderSessionTest : public RenderLibraryFixture {
 protected:
  void SetUp() override {
    RenderLibraryFixture::SetUp();
    ForgetFiles();
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on top of a session
    // that is still in use. TearDown still runs.
    ASSERT_EQ(RND2_LiveWorldCount(), 0);
  }
  void TearDown() override {
    // The hooks outlive the test that set them. Replacing them with empty ones keeps one test's
    // failing start or fake Esc key out of the next.
    RND2_SetSessionHooks({});
    // This expects rather than asserts, so that the files are still forgotten and the base fixture
    // still torn down when a world was left over.
    EXPECT_EQ(RND2_LiveWorldCount(), 0);
    ForgetFiles();
    RenderLibraryFixture::TearDown();
  }
  // Besides its use around each test, this is called between two worlds in the test of kept
  // settings, so that the later world has to find the values in the files.
  static void ForgetFiles() {
    IniFileCache::Forget(RenderIni());
    IniFileCache::Forget(PresetsIni());
    IniFileCache::Forget(RenderFixFilePath());
  }
  // Some tests write the same file several times. The cached copy is dropped before the write, so
  // the next reader gets the new text and not that of an earlier step.
  static void WriteIni(const std::string& path, const std::string& text) {
    IniFileCache::Forget(path);
    Write(path, text);
  }
};

TEST_F(RenderSessionTest, TheFirstWorldStartsTheKitAndTheLastStopsIt) {
  const std::string journal = root_ + "journal.txt";
  WriteIni(RenderIni(), "[LightWorks]\r\nJournalFileIsOn=TRUE\r\nJournalFileName=" + journal + "\r\n");
  // Held by pointer so that the test can end this world at a chosen moment, after the second one
  // has gone, and look at the session afterwards.
  auto main = std::make_unique<zolRenderWorld>();
  EXPECT_EQ(RND2_LiveWorldCount(), 1);
  EXPECT_TRUE(main->IsSessionOwner());
  EXPECT_TRUE(RND2_SessionStarted());
  EXPECT_TRUE(ControlSet(kDriverStarted));
  LiValue on;
  ASSERT_EQ(LiControlGet(kJournalOn, &on), LI_OK);
  EXPECT_EQ(on.u32, 1u);
  const LiFile file = RND2_Journal();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(LiFileWriteText(file, "# mark\n"), LI_OK);
  // The file is read while the journal is still open, so the mark must already be on disk. The
  // comparison is exact, which also shows that starting the session wrote nothing before it.
  EXPECT_EQ(zoltest::ReadFile(journal), "# mark\n") << "the journal is unbuffered";

  {
    // The block ends this world while the first still lives, taking the count from 2 back to 1.
    // The session may stop only on the step from 1 to 0.
    const zolRenderWorld preview;
    EXPECT_EQ(RND2_LiveWorldCount(), 2);
    EXPECT_FALSE(preview.IsSessionOwner());
    EXPECT_EQ(preview.DefaultMaterial(), nullptr);
    EXPECT_EQ(RND2_Journal(), file) << "a second world leaves the journal";
  }
  EXPECT_EQ(RND2_LiveWorldCount(), 1);
  EXPECT_TRUE(ControlSet(kDriverStarted)) << "a second world's end does not stop the kit";
  main.reset();
  EXPECT_EQ(RND2_LiveWorldCount(), 0);
  EXPECT_FALSE(RND2_SessionStarted());
  EXPECT_EQ(RND2_Journal(), nullptr);
  EXPECT_FALSE(ControlSet(kDriverStarted));

  // A later world starts a new session; without a journal name the
  // journal goes to the temporary folder.
  WriteIni(RenderIni(), "[LightWorks]\r\nJournalFileIsOn=TRUE\r\n");
  // A journal left by an earlier run would satisfy the existence check below, so it is removed
  // before the world is made.
  const std::string temporary = FILE_GetTempFilePath("journal.txt");
  std::remove(temporary.c_str());
  {
    const zolRenderWorld again;
    EXPECT_TRUE(again.IsSessionOwner());
    EXPECT_NE(RND2_Journal(), nullptr);
  }
  // Checked after the world has ended: stopping the session leaves the journal file in place.
  EXPECT_TRUE(std::filesystem::exists(temporary)) << temporary;
  std::remove(temporary.c_str());
}

TEST_F(RenderSessionTest, AKitThatDoesNotStartIsToldOnceAndNotStopped) {
  RenderSessionHooks hooks;
  // The start is replaced by one that returns a status other than LI_OK, so the worlds are built
  // without a kit session.
  hooks.initialise = [] { return LiStatus{2}; };
  RND2_SetSessionHooks(hooks);
  zoltest::LogCapture log;
  // A control someone else set: a stop would forget it.
  const LiValue mark = LiMakeWhole(7);
  ASSERT_EQ(LiControlSet(0x10004, &mark), LI_OK);
  // Two worlds in turn, each the first alive when it is made, and both meet the failing start. The
  // message must still appear once in total, so the log capture spans both.
  for (int i = 0; i < 2; ++i) {
    const zolRenderWorld world;
    EXPECT_FALSE(world.IsSessionOwner());
    EXPECT_FALSE(RND2_SessionStarted());
  }
  int told = 0;
  // The comparison adds 0 or 1, so this counts lines holding the phrase, not occurrences within a
  // line.
  for (const std::string& line : log.Lines()) told += line.find("did not start") != std::string::npos;
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(ControlSet(0x10004)) << "nothing was started, so nothing was stopped";
  // No world stopped the kit, so the control set by hand above would stay for later tests. The
  // test stops the kit itself to clear it.
  LiSystemTerminate();
}

TEST_F(RenderSessionTest, DiagnosticsAreLoggedByTheirLevel) {
  const zolRenderWorld world;
  struct Case {
    std::uint32_t flags;
    const char* level;  // null: not logged
  };
  // With both flags present the error decides the level. A note, or no flag at all, leaves the log
  // empty.
  const Case cases[] = {
      {kLiDiagnosticError, "Error"},
      {kLiDiagnosticWarning, "Warning"},
      {kLiDiagnosticError | kLiDiagnosticWarning, "Error"},
      {kLiDiagnosticNote, nullptr},
      {0, nullptr},
  };
  for (const Case& c : cases) {
    // The start-up handler and the regular one must behave alike, so both go through the same
    // rows. The 0x89 passed below has to come out as a module name, the 42 as a plain number.
    for (auto handler : {&RND2_DiagHandler, &RND2_StartupDiagHandler}) {
      // A fresh capture for each call makes the line count below that of a single diagnostic.
      zoltest::LogCapture log;
      handler(c.flags, 42, 0x89);
      if (!c.level) {
        EXPECT_TRUE(log.Lines().empty()) << c.flags;
        continue;
      }
      ASSERT_EQ(log.Lines().size(), 1u) << c.flags;
      EXPECT_TRUE(log.Contains("Mod(ray trace full) Code(42)")) << log.Lines()[0];
      EXPECT_TRUE(log.Contains("LW Diag Handler")) << log.Lines()[0];
      EXPECT_TRUE(log.Contains(c.level)) << log.Lines()[0];
    }
  }
}

TEST_F(RenderSessionTest, EscInterruptsElseThePreviousCallbackAnswers) {
  // Static, because the hook's lambda captures nothing and can read the flag only if it has static
  // storage.
  static bool esc = false;
  RenderSessionHooks hooks;
  hooks.escPressed = [] { return esc; };
  RND2_SetSessionHooks(hooks);
  RND2_SetPreviousInterruptCallback(nullptr);
  EXPECT_EQ(RND2_InterruptCallback(), 0);
  // With Esc up, the previous callback's answer is passed on unchanged, here 5. With no previous
  // callback the answer was 0.
  RND2_SetPreviousInterruptCallback([] { return std::int32_t{5}; });
  EXPECT_EQ(RND2_InterruptCallback(), 5);
  esc = true;
  EXPECT_EQ(RND2_InterruptCallback(), LI_INTERRUPTED);
  esc = false;
  // Esc is up again, so the answer would come from the previous callback, which is now the
  // function itself. Handing on without a check would recurse without end; 0 is the answer as if
  // there were none.
  RND2_SetPreviousInterruptCallback(&RND2_InterruptCallback);
  EXPECT_EQ(RND2_InterruptCallback(), 0) << "never calls itself round";
  // TearDown resets the hooks but does not touch the previous callback, so it is cleared here.
  RND2_SetPreviousInterruptCallback(nullptr);
}

TEST_F(RenderSessionTest, FlushingRunsEveryWaitingEvent) {
  AppContext context;
  AppContext* const saved = globals;
  // The global points at a local object from here to the restore at the end. The checks between
  // are expectations, which do not leave the function, so the pointer cannot be left dangling by a
  // failed one.
  globals = &context;
  static int waiting = 0, handled = 0;
  // Statics keep their values when the test is repeated in one process, so both counters are set
  // anew.
  waiting = 4;
  handled = 0;
  RenderSessionHooks hooks;
  // Stands in for the event queue: four polls each handle one event, and the fifth finds none and
  // raises the idle flag. That flag is how the flush learns it may stop.
  hooks.pollEvent = [] {
    if (waiting > 0) {
      --waiting;
      ++handled;
    } else {
      globals->EventQueueIdle = 1;
    }
  };
  RND2_SetSessionHooks(hooks);
  RND2_FlushEvents();
  EXPECT_EQ(handled, 4);
  EXPECT_EQ(context.EventQueueIdle, 0) << "the flag is cleared again";
  globals = saved;
}

TEST_F(RenderSessionTest, ImagePathsAreJoinedWithinTheirLimit) {
  struct Case {
    std::vector<std::size_t> lengths;
    std::size_t joined;
  };
  // An entry costs its length plus one for the semicolon, and the total must stay below 2048. In
  // the first row seven entries of 255 make 7 * 256 = 1792, the eighth is passed over, and the
  // last still fits: 1792 + 101 = 1893. So an entry that does not fit is skipped and later,
  // shorter ones are still tried. Alone, 2046 fits as 2047, while 2047 would make 2048 and is
  // dropped.
  const Case cases[] = {
      {{255, 255, 255, 255, 255, 255, 255, 255, 100}, 1893},  // the eighth would reach 2048
      {{2047}, 0},
      {{2046}, 2047},
      {{0, 10, 0}, 11},  // empty entries are left out
      {{}, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> values;
    for (std::size_t n : c.lengths) values.push_back(std::string(n, 'p'));
    const std::string joined = RND2_JoinImagePaths(values);
    EXPECT_EQ(joined.size(), c.joined) << c.lengths.size();
    // Calling back() on an empty string is undefined, and some rows do join to nothing.
    if (!joined.empty()) {
      EXPECT_EQ(joined.back(), ';');
    }
  }
  // Through the settings file: each entry cut to 255 characters.
  std::string ini = "[ImagePaths]\r\n";
  // Eight entries of 300 and one of 100. Cut to 255, they are the first row above again, hence the
  // same 1893. Uncut, 301 each would give another total.
  for (int i = 0; i < 9; ++i)
    ini += "Path" + std::to_string(i) + "=" + std::string(i == 8 ? 100 : 300, static_cast<char>('a' + i)) + "\r\n";
  WriteIni(RenderIni(), ini);
  const zolRenderWorld world;
  EXPECT_EQ(RND2_ImageSearchPath().size(), 1893u);
  LiValue path;
  ASSERT_EQ(LiControlGet(kImagePath, &path), LI_OK);
  // The kit must hold the very string the session reports, not one joined separately.
  EXPECT_EQ(std::string(path.s), RND2_ImageSearchPath());
}

TEST_F(RenderSessionTest, TextureNamesStayInsideTheirBuffers) {
  Write(Library("Textures") + "oak.bmp", rendertest::Bmp(2, 2, 1, 2, 3));
  char small[8];
  struct Case {
    const char* name;
    int size;
    bool found;
    const char* expected;  // null: the texture's full path
  };
  const std::string longPath = "C:\\" + std::string(300, 'x');
  // The found flag tells whether the lookup failure stays out of the log, not whether a file
  // exists. Full paths are passed through without a file behind them, and names that climb with
  // ".." or do not fit give an empty answer without that message. In "a..b.bmp" the dots are part
  // of a name, so it is looked up like any other and its absence is logged.
  const Case cases[] = {
      {"", 64, true, ""},
      {nullptr, 64, true, ""},
      {"C:\\images\\wood.bmp", 64, true, "C:\\images\\wood.bmp"},
      {"/images/wood.bmp", 64, true, "/images/wood.bmp"},
      {longPath.c_str(), 0, true, ""},  // does not fit the 255 characters of its own
      {"../secret.bmp", 64, true, ""},
      {"maps\\..\\..\\secret.bmp", 64, true, ""},
      {"a..b.bmp", 64, false, ""},  // a bare name, not in the folder
      {"oak.bmp", 256, true, nullptr},
      {"oak.bmp", 8, true, ""},  // the path is longer than the buffer
      {"missing.bmp", 64, false, ""},
  };
  for (const Case& c : cases) {
    zoltest::LogCapture log;
    // Filled with z, so that a buffer the call never wrote to cannot pass for an empty answer. For
    // size 0 a null buffer is handed over instead.
    std::vector<char> buffer(static_cast<std::size_t>(c.size > 0 ? c.size : 1), 'z');
    const char* answer = _FixFileName(c.name, c.size > 0 ? buffer.data() : nullptr, c.size);
    const std::string label = c.name ? c.name : "(null)";
    if (c.expected) {
      EXPECT_STREQ(answer, c.expected) << label;
    } else {
      EXPECT_EQ(std::string(answer), Library("Textures") + "oak.bmp") << label;
    }
    EXPECT_EQ(log.Contains("_FixFileName, !folder.GetFullName"), !c.found) << label;
  }
  // The path has 10 characters and needs 11 with its terminator, but the buffer holds 8. A
  // shortened path could name a different file, so the answer is empty.
  EXPECT_STREQ(_FixFileName("C:\\a\\b.bmp", small, sizeof small), "") << "never a cut name";
}

TEST_F(RenderSessionTest, ANewWorldWithoutFilesHasTheDefaults) {
  const zolRenderWorld world;
  EXPECT_EQ(world.GetProjection(), kProjectionOrthographic);
  EXPECT_EQ(world.GetOrthoFieldOfView(), 12.0);
  EXPECT_EQ(world.GetPerspFieldOfView(), 65.0);
  EXPECT_EQ(world.GetOutputFileType(), 19);
  EXPECT_EQ(world.OutputWidth, 64);
  EXPECT_EQ(world.OutputHeight, 64);
  const RenderSettingsRecord defaults;
  const RenderSettingsRecord& r = world.Settings;
  EXPECT_EQ(r.shadows, 0);
  EXPECT_EQ(r.maxGlobalReflections, defaults.maxGlobalReflections);
  EXPECT_EQ(r.sampleCutoff, 0.1);
  EXPECT_EQ(r.autoClip, 1);
  EXPECT_EQ(r.clipNear, 1.0);
  EXPECT_EQ(r.clipFar, 100.0);
  EXPECT_EQ(r.useAmbientLight, 1);
  EXPECT_EQ(r.maxRayBounces, 6);
  EXPECT_EQ(r.rayContribution, 5.0);
  EXPECT_EQ(r.oversamplingLevel, 1);
  // The ambient light is static, shared by all worlds and not part of the settings record. This
  // check therefore relies on other tests putting 0.2 back after changing it.
  EXPECT_EQ(zolRenderWorld::GetAmbientIntensity(), 0.2);
}

TEST_F(RenderSessionTest, OnlyTheMainWorldKeepsItsSettingsBetweenRuns) {
  // An empty file is enough: the preset's name is the file name without its extension.
  Write(Installed() + "RurarIvadev/Sketch/Pencil.tws", "");
  {
    auto main = std::make_unique<zolRenderWorld>();
    EXPECT_EQ(main->SketchPreset(), "Pencil") << "the first preset of the folder";
    // This pointer marks the main world, whose settings are the ones kept. The world clears it
    // when it ends, as checked after the reset.
    REN2_pRenderWorld = main.get();
    // Made before the main world's settings change and ended after it, so the preview is the last
    // to write if it wrote at all.
    auto preview = std::make_unique<zolRenderWorld>();
    main->SetProjection(kProjectionPerspective);
    main->SetOrthoFieldOfView(3.5);
    main->SetPerspFieldOfView(40.0);
    main->SetOutputFileName("/tmp/picture.jpg");
    main->SetOutputFileType(22);
    main->OutputWidth = 640;
    main->OutputHeight = 480;
    main->OutputSizeChosen = true;
    // The main world goes first on purpose. Had the preview's end also stored its settings, 99.0
    // would replace 3.5 as the orthographic field of view read below.
    main.reset();
    EXPECT_EQ(REN2_pRenderWorld, nullptr);
    // The preview outlives the main world; its choices are not the user's.
    preview->SetProjection(kProjectionOrthographic);
    preview->SetOrthoFieldOfView(99.0);
  }
  ForgetFiles();
  const zolRenderWorld next;
  EXPECT_EQ(next.GetProjection(), kProjectionPerspective);
  EXPECT_EQ(next.GetOrthoFieldOfView(), 3.5);
  EXPECT_EQ(next.GetPerspFieldOfView(), 40.0);
  EXPECT_EQ(next.GetOutputFileName(), "/tmp/picture.jpg");
  EXPECT_EQ(next.GetOutputFileType(), 22);
  EXPECT_EQ(next.OutputWidth, 640);
  EXPECT_EQ(next.OutputHeight, 480);
  EXPECT_TRUE(next.OutputSizeChosen) << "a size from the settings file is a chosen one";
  EXPECT_EQ(next.SketchPreset(), "Pencil");
}

TEST_F(RenderSessionTest, BadStoredValuesTakeTheDefaults) {
  WriteIni(RenderIni(),
           "[PhotoRealRenderSettings]\r\nUsePerspective=maybe\r\nOrthoFieldOfView=-4\r\nPerspFieldOfView=abc\r\n"
           "ImgType=7\r\nImgWidth=wide\r\nImgHeight=-3\r\nImgFileName=" +
               std::string(300, 'n') + "\r\n");
  const zolRenderWorld world;
  EXPECT_EQ(world.GetProjection(), kProjectionOrthographic);
  EXPECT_EQ(world.GetOrthoFieldOfView(), 12.0);
  EXPECT_EQ(world.GetPerspFieldOfView(), 65.0);
  EXPECT_EQ(world.GetOutputFileType(), 19);
  EXPECT_EQ(world.OutputWidth, 64);
  EXPECT_EQ(world.OutputHeight, 64);
  // An overlong file name is cut to 255 characters and kept, unlike the other bad values here,
  // which are replaced by defaults.
  EXPECT_EQ(world.GetOutputFileName(), std::string(255, 'n'));
}

TEST_F(RenderSessionTest, PresetsLoadUnderTheWritersKeysAndTheOlderOnes) {
  WriteIni(PresetsIni(),
           "[Written]\r\nglobal_max_reflections=7\r\nsample_cutoff=0.3\r\ntransparent_shadows=TRUE\r\n"
           "use_clip=FALSE\r\nclip_near=2.5\r\nclip_far=50\r\nmax_ray_contribution=2.5\r\nallow_shadows=TRUE\r\n"
           "use_materials_for_rendering=FALSE\r\nambient_light_intensity=0.6\r\nambient_light_color=10,20,30\r\n"
           "[Older]\r\nMaxRefl=9\r\nSampleCutoff=0.4\r\nTranspShadows=TRUE\r\nAutoClip=FALSE\r\nClipNear=3\r\n"
           "ClipFar=30\r\n"
           "[Broken]\r\nglobal_max_reflections=lots\r\nclip_near=x\r\nmax_ray_bounces=1e\r\n");
  zolRenderWorld world;
  struct Case {
    const char* preset;
    unsigned maxGlobal;
    double cutoff;
    std::int16_t transparentShadows, autoClip;
    double clipNear, clipFar;
  };
  // The two families of keys state clipping in opposite senses: use_clip=FALSE becomes autoClip 1,
  // while AutoClip=FALSE is taken as it stands and gives 0.
  const Case cases[] = {
      {"Written", 7, 0.3, 1, 1, 2.5, 50},  // clipping distances not used: automatic clipping
      {"Older", 9, 0.4, 1, 0, 3, 30},
      {"Broken", 16, 0.1, 0, 1, 1.0, 100},
      {"Missing", 16, 0.1, 0, 1, 1.0, 100},
  };
  for (const Case& c : cases) {
    // The rows load into one world in turn, so "Broken" follows "Older". Its unreadable values
    // must give the defaults, 16 and not the 9 still there from the row before.
    world.LoadPhotorealisticPreset(c.preset);
    EXPECT_EQ(world.PhotorealisticPreset(), c.preset);
    const RenderSettingsRecord& r = world.Settings;
    EXPECT_EQ(r.maxGlobalReflections, c.maxGlobal) << c.preset;
    EXPECT_DOUBLE_EQ(r.sampleCutoff, c.cutoff) << c.preset;
    EXPECT_EQ(r.transparentShadows, c.transparentShadows) << c.preset;
    EXPECT_EQ(r.autoClip, c.autoClip) << c.preset;
    EXPECT_DOUBLE_EQ(r.clipNear, c.clipNear) << c.preset;
    EXPECT_DOUBLE_EQ(r.clipFar, c.clipFar) << c.preset;
    EXPECT_EQ(r.useAmbientLight, 0) << "off unless the preset says so";
    EXPECT_EQ(r.maxRayBounces, 6) << c.preset;
  }
  // Loaded again because the rows after it have overwritten its values.
  world.LoadPhotorealisticPreset("Written");
  EXPECT_DOUBLE_EQ(world.Settings.rayContribution, 2.5);
  EXPECT_EQ(world.Settings.shadows, 1);
  EXPECT_EQ(world.UseMaterials, 0);
  EXPECT_DOUBLE_EQ(zolRenderWorld::GetAmbientIntensity(), 0.6);
  std::uint8_t colour[3];
  zolRenderWorld::GetAmbientColor(colour);
  EXPECT_EQ(colour[0], 10);
  EXPECT_EQ(colour[2], 30);
  // The preset does not exist, yet the ambient colour stays 10,20,30 from the one before, where
  // the record's fields above went back to defaults.
  world.LoadPhotorealisticPreset("Missing");
  zolRenderWorld::GetAmbientColor(colour);
  EXPECT_EQ(colour[1], 20) << "a missing colour leaves the one there";
  // Intensity and colour are static and would carry over into later tests, so both are put back.
  zolRenderWorld::SetAmbientIntensity(0.2);
  const std::uint8_t black[3] = {0, 0, 0};
  zolRenderWorld::SetAmbientColor(black);
}

// The preset a new user renders with, the working one, is shipped: its
// ambient light fills the shadows, which are not pure black.
TEST_F(RenderSessionTest, TheShippedWorkingPresetLightsTheShadowsWithAmbientLight) {
  WriteIni(FILE_GetFilePath(2, 32), zoltest::ReadFile(std::string(ZOL_DATA_SOURCE_DIR) + "/Environ/RenderPresets.ini"));
  zolRenderWorld world;
  world.LoadPhotorealisticPreset("Working");
  EXPECT_EQ(world.Settings.useAmbientLight, 1);
  EXPECT_EQ(world.Settings.shadows, 1);
  EXPECT_DOUBLE_EQ(zolRenderWorld::GetAmbientIntensity(), 0.2);
}

TEST_F(RenderSessionTest, RenderModesComeFromTheShippedFixFile) {
  // The line break before the added section keeps its header off the shipped file's last line,
  // should that have no line end.
  WriteIni(RenderFixFilePath(), zoltest::ReadFile(std::string(ZOL_DATA_SOURCE_DIR) + "/Environ/RenderFix.ini") +
                                    "\r\n[RENMODE_TEST]\r\ntransparency=FALSE\r\n");
  const zolRenderWorld world;
  for (std::int32_t mode = 1; mode <= 10; ++mode) {
    // A new record for each mode, so nothing set by one mode can be mistaken for the work of the
    // next.
    RenderSettingsRecord r;
    r.clipNear = 7;  // not a render mode's field
    world.LoadRenderMode(r, mode);
    // The whole chain of comparisons is the condition: the even modes cast shadows, the odd ones
    // do not. Anti-aliasing belongs to the pair 5 and 6 alone.
    EXPECT_EQ(r.shadows, mode == 2 || mode == 4 || mode == 6 || mode == 8 || mode == 10 ? 1 : 0) << mode;
    EXPECT_EQ(r.antiAliasing, mode == 5 || mode == 6 ? 1 : 0) << mode;
    EXPECT_GT(r.rayContribution, 0.0) << mode;
    EXPECT_EQ(r.clipNear, 7) << mode;
  }
  // The lights of a scene without any.
  zolRenderWorld lit;
  IniFile fix(RenderFixFilePath(), false);
  EXPECT_EQ(lit.LoadLights(fix, "DefaultLights", 1), 4);
  // Asserted, since the lines below index up to 3 and a shorter list would be read past its end.
  ASSERT_EQ(lit.Lights().size(), 4u);
  EXPECT_STREQ(lit.Lights()[0]->GetLabel(), "Key light");
  Pt3D location;
  ASSERT_EQ(lit.Lights()[1]->GetPoint("location", location), 1);
  EXPECT_DOUBLE_EQ(location.y, 9.0);
  EXPECT_STREQ(lit.Lights()[3]->PrototypeName(), "ambient");

  // A section without the limit gives 5.
  WriteIni(RenderFixFilePath(), "[RENMODE_RAYTRACE_SH_AA]\r\nallow_shadows=TRUE\r\n");
  RenderSettingsRecord r;
  // Set to something other than 5 first, so the 5 below must come from loading the mode. The world
  // was made before the file was rewritten, so the mode is also read afresh from the file.
  r.rayContribution = 1;
  world.LoadRenderMode(r, 6);
  EXPECT_EQ(r.rayContribution, 5.0);
  EXPECT_EQ(r.shadows, 1);
}

TEST_F(RenderSessionTest, RaytraceArgumentsAndClipRange) {
  zolRenderWorld world;
  LiShader style = LiShaderCreate(LI_SHADER_CLASS_RENDER_STYLE, "photorealistic");
  ASSERT_NE(style, nullptr);
  const LiValue seven = LiMakeWhole(7);
  // The shader starts with 7 and the record asks for 2, so the value read back tells whether the
  // record's limit was applied: 7 until overrideGlobalBounces is set, then 2.
  ASSERT_EQ(LiShaderSetArg(style, "max reflections", &seven), LI_OK);
  RenderSettingsRecord r;
  r.maxReflections = 2;
  r.antiAliasing = 1;
  r.rayContribution = 1.5;
  EXPECT_EQ(world.ApplyRaytraceArgs(r, style), 1);
  LiValue v;
  ASSERT_EQ(LiShaderGetArg(style, "max reflections", &v), LI_OK);
  EXPECT_EQ(v.u32, 7u) << "left alone while the global bounces rule";
  ASSERT_EQ(LiShaderGetArg(style, "anti aliasing", &v), LI_OK);
  EXPECT_EQ(v.i16, 1);
  ASSERT_EQ(LiShaderGetArg(style, "min ray contribution", &v), LI_OK);
  EXPECT_FLOAT_EQ(v.f, 1.5f);
  r.overrideGlobalBounces = 1;
  EXPECT_EQ(world.ApplyRaytraceArgs(r, style), 1);
  ASSERT_EQ(LiShaderGetArg(style, "max reflections", &v), LI_OK);
  EXPECT_EQ(v.u32, 2u);
  // Without a shader there is nothing to write to, which is reported as 0.
  EXPECT_EQ(world.ApplyRaytraceArgs(r, nullptr), 0);
  LiShaderDestroy(style);

  struct Clip {
    double nearDistance, farDistance;
    std::int16_t result;
  };
  // The near distance must be strictly below the far one, so 5 and 5 is refused as well as 6 and
  // 5. A NaN compares false with everything: a check for near >= far would let it through, one
  // that demands near < far refuses it.
  const Clip clips[] = {{5.0, 5.0, 0}, {6.0, 5.0, 0}, {0.5, 50.0, 1}, {std::numeric_limits<double>::quiet_NaN(), 1.0, 0}};
  for (const Clip& c : clips) {
    // A refused range must leave both distances alone. The third row stores 0.5 and 50, so the NaN
    // row after it must find those two still there, not the initial 1 and 100.
    const RenderSettingsRecord before = world.Settings;
    EXPECT_EQ(world.SetClipRange(c.nearDistance, c.farDistance), c.result) << c.nearDistance;
    if (c.result) {
      EXPECT_EQ(world.Settings.clipNear, c.nearDistance);
      EXPECT_EQ(world.Settings.clipFar, c.farDistance);
    } else {
      EXPECT_EQ(world.Settings.clipNear, before.clipNear);
      EXPECT_EQ(world.Settings.clipFar, before.clipFar);
    }
  }
}

TEST_F(RenderSessionTest, OnlyTheWorldThatStartsTheKitGetsTheDefaultMaterial) {
  Write(Library("Materials") + "PlasticGlossy.twm",
        zoltest::ReadFile(std::string(ZOL_DATA_SOURCE_DIR) + "/RurarIvadev/Materials/PlasticGlossy.twm"));
  struct Case {
    const char* value;  // null: no key
    bool made;
    bool told;
  };
  // A message is due only when a named file cannot be found. An empty name and an absent key both
  // give no material and no message.
  const Case cases[] = {
      {"PlasticGlossy.twm", true, false},
      {"Missing.twm", false, true},
      {"", false, false},
      {nullptr, false, false},  // "None.twm", not installed here
  };
  for (const Case& c : cases) {
    // An empty value writes the key with nothing after it, whereas null leaves the key out
    // altogether.
    const std::string key = c.value ? std::string("DefaultTWMFile=") + c.value + "\r\n" : "";
    WriteIni(RenderIni(), "[PhotoRealRenderSettings]\r\n" + key);
    zoltest::LogCapture log;
    // Both worlds end with the loop body, so the next row starts a new session and reads the
    // settings again. Locals go in reverse order, so the owner is the last to end.
    const zolRenderWorld first;
    const zolRenderWorld second;
    EXPECT_EQ(first.DefaultMaterial() != nullptr, c.made) << (c.value ? c.value : "(none)");
    EXPECT_EQ(second.DefaultMaterial(), nullptr);
    EXPECT_EQ(log.Contains("RENU_DefaultMaterialFile, !folder.GetFullName"), c.told) << (c.value ? c.value : "");
  }
}

TEST_F(RenderSessionTest, TheEnvironmentTunesTheKitAndTheJpegDriverGetsItsQuality) {
  // LI_DIR below names the kit folder, and the messages file is found beneath it. It has to exist
  // before the world starts the session.
  Write(root_ + "kit/messages/english/diagnos", "messages");
  Set("LI_DIR", root_ + "kit");
  Set("LI_DEBUG", "7");
  // Digits followed by letters are refused as a whole rather than read as 12, so the control
  // checked below stays unset.
  Set("LI_FREE_LIST", "12abc");  // not a number: left alone
  {
    const zolRenderWorld world;
    LiValue v;
    ASSERT_EQ(LiControlGet(0x10004, &v), LI_OK);
    EXPECT_EQ(v.u32, 7u);
    EXPECT_FALSE(ControlSet(0x10009));
    ASSERT_EQ(LiControlGet(0x10001, &v), LI_OK);
    EXPECT_NE(v.p, nullptr) << "the messages file is the kit's";
    for (std::int32_t text : {0x500009, 0x50000A, 0x50000B}) EXPECT_TRUE(ControlSet(text)) << std::hex << text;
    // The quality is a control of the driver, not of the kit, so it is asked of the driver found
    // by name. None of the variables set above carries the 95.
    ASSERT_EQ(LiDriverGetControl(LiDriverFindFromName("lidrvjpg"), LI_CONTROL_JPEG_QUALITY, &v), LI_OK);
    EXPECT_EQ(v.u32, 95u);
  }
  // Removed after the first world has ended and before the next is made. The second session then
  // shows that the controls came from the environment and did not survive the stop.
  unsetenv("LI_DIR");
  unsetenv("LI_DEBUG");
  unsetenv("LI_FREE_LIST");
  const zolRenderWorld plain;
  EXPECT_FALSE(ControlSet(0x10001));
  EXPECT_FALSE(ControlSet(0x10004));
}

}  // namespace
