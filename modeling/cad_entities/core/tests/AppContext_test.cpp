/*
 * Exercises AppContext, the program-wide state behind the global pointer `globals`: its start
 * values, palette slots, colours, text defaults, hooks, error log and clipboard. Each fixture test
 * builds a fresh context in a temporary data folder and points `globals` at it, because code such
 * as MemAlloc reaches the context that way. NextRun replaces the context but keeps the folder,
 * which separates what is stored on disk from what lives in memory. The allocation failures run in
 * a child process, since they need a capped address space.
 */
#include "cad_entities/core/AppContext.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>

#include <memory>

#include "base/CLocaleNumbers.h"
#include "base/DataFolders.h"
#include "base/FileTables.h"
#include "base/FolderResolver.h"
#include "base/IniFile.h"
#include "base/Memory.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/misc/FontTable.h"
#include "display/view/View.h"
#include "testing/test_env.h"

namespace {

// Each test a run of its own in a fresh per-user folder.
class AppContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("XDG_DATA_HOME");
    savedDataHome_ = old ? old : "";
    // The folder must be set, and the remembered folder state dropped, before the context is
    // built, because its constructor already opens the error log there.
    setenv("XDG_DATA_HOME", zoltest::MakeTempFolder("appcontext").c_str(), 1);
    FILE_ForgetFolderState();
    context_ = std::make_unique<AppContext>();
    globals = context_.get();
  }
  void TearDown() override {
    // The globals are cleared before the context goes, so nothing can reach it through them while
    // it is destroyed.
    globals = nullptr;
    gCurView = nullptr;
    context_.reset();
    setenv("XDG_DATA_HOME", savedDataHome_.c_str(), 1);
    FILE_ForgetFolderState();
  }
  // The program ends and starts again.
  void NextRun() {
    globals = nullptr;
    // The old context is destroyed before the new one is built; a plain assignment would overlap
    // the two and the log file would be open twice.
    context_.reset();
    context_ = std::make_unique<AppContext>();
    globals = context_.get();
  }
  // Opens the file anew on each call, so it sees what was written to disk and not a value held by
  // the context.
  static std::string StoredText(const char* key) {
    return IniFile(FILE_GetFilePath(2, 0), false).GetString("DefaultText", key);
  }
  AppContext& ctx() { return *context_; }
  std::unique_ptr<AppContext> context_;
  std::string savedDataHome_;
};

// Slots are numbered from 1 to 24 and start with window id -1, hidden.
TEST_F(AppContextTest, FreshContext) {
  EXPECT_EQ(ctx().CurDrawWindow, -1);
  EXPECT_EQ(ctx().CommandGroup, 100);
  EXPECT_EQ(ctx().CommandItem, 3);
  EXPECT_EQ(ctx().ErrorCode, 0);
  EXPECT_EQ(ctx().GLAvailable, 0);
  for (short slot = 1; slot <= 24; ++slot) {
    EXPECT_EQ(ctx().GetWindowSlot(slot), -1) << slot;
    EXPECT_EQ(ctx().IsPaletteShown(slot), 0) << slot;
  }
  EXPECT_EQ(ctx().RedrawEnabled, 1);
  EXPECT_EQ(ctx().RegenerateEnabled, 1);
  EXPECT_EQ(ctx().ProgressEnabled, 1);
  EXPECT_EQ(ctx().EscapePollEnabled, 1);
  EXPECT_EQ(ctx().LinkUpdateEnabled, 1);
  EXPECT_EQ(ctx().FeatureTreeRefresh, 1);
  EXPECT_EQ(ctx().UpdateSucceeded, 1);
  EXPECT_EQ(ctx().PendingAction, 0);
  EXPECT_EQ(ctx().LastCursorX, -1);
  EXPECT_EQ(ctx().LastCursorY, -1);
  EXPECT_DOUBLE_EQ(ctx().PerspectiveDistance, 0.8);
  EXPECT_DOUBLE_EQ(ctx().CurvatureDensity, 40.0);
  EXPECT_EQ(ctx().PointBufferSize, 4000);
  ASSERT_NE(ctx().PointBuffer, nullptr);
  ASSERT_NE(ctx().ScreenX, nullptr);
  ASSERT_NE(ctx().ScreenY, nullptr);
  // The shared buffers hold the whole capacity.
  auto* points = reinterpret_cast<double*>(ctx().PointBuffer);
  // Writes the last element of each buffer: 4000 points of three doubles end at index 11999. A
  // smaller allocation would show up under a memory checker.
  points[3 * 4000 - 1] = 1.0;
  ctx().ScreenX[3999] = ctx().ScreenY[3999] = 7;
  ASSERT_NE(ctx().Clipboard, nullptr);
  EXPECT_EQ(ctx().Clipboard->Head(), nullptr);
  EXPECT_EQ(ctx().DefaultTextStyle.pixelSize, 12);
  EXPECT_FLOAT_EQ(ctx().DefaultTextStyle.height, 5.0f);
  EXPECT_EQ(ctx().AltTextStyle.pixelSize, 10);
  EXPECT_FLOAT_EQ(ctx().AltTextStyle.height, 0.0f);
  EXPECT_EQ(ctx().DefaultFillColor, ctx().GetPenColor());
  EXPECT_EQ(ctx().GetShiftKeyHook(), nullptr);
  EXPECT_EQ(ctx().GetControlKeyHook(), nullptr);
  EXPECT_EQ(ctx().GetControlShiftKeyHook(), nullptr);
  EXPECT_EQ(ctx().GetMenuCommandHook(), nullptr);
  EXPECT_EQ(ctx().GetDrawAllHook(), nullptr);
  EXPECT_EQ(ctx().GetPaletteActivateHook(), nullptr);
  EXPECT_EQ(ctx().GetEventHook(), nullptr);
}

// Slot numbers start at 1 and the arrays at 0, so slot 11 is element 10. Numbers outside 1 to 24
// are turned down without touching the arrays.
TEST_F(AppContextTest, PaletteSlots) {
  EXPECT_EQ(ctx().SetPaletteShown(11, 1), 1);
  EXPECT_EQ(ctx().PaletteShown[10], 1);
  for (short bad : {0, 25, -1}) {
    EXPECT_EQ(ctx().SetPaletteShown(bad, 1), 0) << bad;
    EXPECT_EQ(ctx().IsPaletteShown(bad), 0) << bad;
    EXPECT_EQ(ctx().GetWindowSlot(bad), -1) << bad;
  }
  ctx().PaletteWindow[10] = 0;
  EXPECT_EQ(ctx().IsPaletteShown(11), 0) << "a slot whose window id is 0 is not shown";
  ctx().PaletteWindow[10] = 42;
  EXPECT_EQ(ctx().IsPaletteShown(11), 1);
  ctx().HidePalette(11);
  EXPECT_EQ(ctx().IsPaletteShown(11), 0);

  ctx().PaletteWindow[4] = 77;
  ctx().PaletteWindow[20] = 77;
  // Two slots hold window 77, at elements 4 and 20; the search returns the lower slot, 5. A result
  // of 0 means not found, which works because no slot has that number.
  EXPECT_EQ(ctx().FindPaletteSlot(77), 5);
  EXPECT_EQ(ctx().FindPaletteSlot(78), 0);
  EXPECT_EQ(ctx().GetWindowSlot(5), 77);
}

// The pen and fill setters return 1 for a change and 0 when the colour was already set. The
// dimension pen's setter returns 1 even for its present colour.
TEST_F(AppContextTest, PenAndFillColours) {
  const RGBColor own = ctx().GetPenColor();
  EXPECT_EQ(ctx().SetDefaultPenColor(own), 0);
  const RGBColor red{255, 0, 0};
  EXPECT_EQ(ctx().SetDefaultPenColor(red), 1);
  EXPECT_EQ(ctx().GetPenColor(), red);
  EXPECT_EQ(ctx().GetDefaultFillColor(), own) << "the fill colour is separate from the pen";
  EXPECT_EQ(ctx().SetDefaultFillColor(own), 0);
  EXPECT_EQ(ctx().SetDefaultFillColor(red), 1);
  EXPECT_EQ(ctx().GetDefaultFillColor(), red);
  EXPECT_EQ(ctx().SetDimensionPenColor(ctx().GetDimensionPenColor()), 1);
}

// Heights are stored without sign and divided by the scale, and multiplied by it when read: 3 at
// scale 2 is kept as 1.5 and read back at scale 2 as 3.
TEST_F(AppContextTest, DefaultText) {
  EXPECT_EQ(ctx().SetDefaultTextHeight(-2.0f, 1.0f), 1);
  EXPECT_FLOAT_EQ(ctx().GetDefaultTextHeight(1.0f), 2.0f);
  EXPECT_EQ(ctx().SetDefaultTextHeight(3.0, 2.0), 1);
  EXPECT_FLOAT_EQ(ctx().GetDefaultTextHeight(2.0f), 3.0f);
  EXPECT_EQ(ctx().SetDefaultTextStyle(5), 1);
  EXPECT_EQ(ctx().GetDefaultTextStyle(), 5);
  EXPECT_EQ(ctx().SetDefaultTextFont(3), 1);
  EXPECT_EQ(ctx().GetDefaultTextFont(), 3);

  // The setters above have written their values to the file, so the section is removed to reach
  // the built-in defaults.
  IniFile(FILE_GetFilePath(2, 0)).DeleteSection("DefaultText");
  ctx().LoadDefaultTextStyle();  // no view, no stored keys
  EXPECT_EQ(ctx().GetDefaultTextFont(), 0);
  EXPECT_EQ(ctx().GetDefaultTextStyle(), 0);
  EXPECT_FLOAT_EQ(ctx().GetDefaultTextHeight(1.0f), 1.0f);

  ViewClass view;
  // The window is 40 wide and 20 high. 5 % of the width is 2, while the height would give 1, the
  // same as the default without a view.
  view.windowMin = {-10.0, -4.0, 0.0};
  view.windowMax = {30.0, 16.0, 0.0};
  gCurView = &view;
  ctx().LoadDefaultTextStyle();
  EXPECT_FLOAT_EQ(ctx().GetDefaultTextHeight(1.0f), 2.0f) << "5 % of the model window's width, not its height";
  ctx().PutDefaultTextHeight(-3.0f, 2.0f);
  EXPECT_FLOAT_EQ(ctx().GetDefaultTextHeight(1.0f), 1.5f);
}

// The Text menu's choices are written to "glPrefs.ini" as they are made and
// are the defaults of the next run; a stored font that is no longer
// installed gives the default font.
TEST_F(AppContextTest, DefaultTextIsKeptBetweenRuns) {
  FontTable::Build({{"Alpha", true}, {"Beta", true}});
  // The font is chosen by id but stored by name, so the choice does not depend on the order of the
  // font table.
  const short beta = FontTable::At(FontTable::FindIndex("Beta"))->id;
  ctx().SetDefaultTextFont(beta);
  ctx().SetDefaultTextStyle(3);
  ctx().SetDefaultTextHeight(-0.25, 1.0);
  EXPECT_EQ(StoredText("TextFontType"), "Beta");
  EXPECT_EQ(StoredText("TextFontStyle"), "3");
  EXPECT_DOUBLE_EQ(CStrToD(StoredText("TextFontHeight").c_str(), nullptr), 0.25) << "written in the C locale";

  NextRun();
  EXPECT_FLOAT_EQ(ctx().GetDefaultTextHeight(1.0f), 5.0f) << "read only when the text palette is set up";
  ctx().LoadDefaultTextStyle();
  EXPECT_EQ(ctx().GetDefaultTextFont(), beta);
  EXPECT_EQ(ctx().GetDefaultTextStyle(), 3);
  EXPECT_FLOAT_EQ(ctx().GetDefaultTextHeight(1.0f), 0.25f);

  IniFile(FILE_GetFilePath(2, 0)).SetString("DefaultText", "TextFontType", "Gone");
  ctx().LoadDefaultTextStyle();
  EXPECT_EQ(ctx().GetDefaultTextFont(), GetDefaultFontIndex());
  // The font table is shared by the whole process and would otherwise carry over into later tests.
  FontTable::Clear();
}

// "CADDErr.log" is made afresh in the per-user temporary folder by every
// run and stays open, writable, until the run ends.
TEST_F(AppContextTest, ErrorLogIsOpenedEmptyInTheUserTemporaryFolder) {
  const std::string path = FILE_GetUserTempFolder() + "CADDErr.log";
  ASSERT_NE(ctx().ErrorLogFile, nullptr);
  ASSERT_TRUE(std::filesystem::exists(path));
  // The text may still sit in the stream's buffer, so the size is checked after NextRun, when the
  // old context has gone and the new one has opened the file.
  EXPECT_GE(std::fputs("left by the last run", ctx().ErrorLogFile), 0);
  NextRun();
  ASSERT_NE(ctx().ErrorLogFile, nullptr);
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

// Keeps the arguments of the last logged hook call and the number of calls. The hooks are plain
// functions, so the record has to be global.
struct CallLog {
  int calls = 0;
  short a = 0;
  int b = 0;
  short c = 0;
};
CallLog gCalls;

// Returns 11 where KeyHookB returns 22, so the result shows which of the two was called.
short KeyHookA(short state) {
  ++gCalls.calls;
  gCalls.a = state;
  return 11;
}
short KeyHookB(short) { return 22; }
short MenuHook(short menu, int item, short phase) {
  gCalls = {gCalls.calls + 1, menu, item, phase};
  return 5;
}
// This hook and the two below compute their result from the argument, so the result also proves
// that the argument arrived.
short DrawAll(short mode) { return static_cast<short>(mode + 40); }
short Palette(PopUpClass* p) { return p ? 2 : 3; }
short Input(short id) { return static_cast<short>(-id); }

// An unset hook gives 0, and none of the calls to a set hook here does, so 0 stands for no hook. A
// null palette is passed on: the result 3 comes from the hook itself.
TEST_F(AppContextTest, HooksAreCalledOnlyWhenSet) {
  EXPECT_EQ(ctx().CallShiftKeyHook(0), 0);
  EXPECT_EQ(ctx().CallControlKeyHook(1), 0);
  EXPECT_EQ(ctx().CallControlShiftKeyHook(0), 0);
  EXPECT_EQ(ctx().CallMenuCommandHook(129, 2, 1), 0);
  EXPECT_EQ(ctx().CallDrawAllHook(1), 0);
  EXPECT_EQ(ctx().CallPaletteActivateHook(nullptr), 0);
  EXPECT_EQ(ctx().CallEventHook(4), 0);

  gCalls = {};
  ctx().SetShiftKeyHook(KeyHookA);
  ctx().SetControlKeyHook(KeyHookB);
  ctx().SetControlShiftKeyHook(KeyHookA);
  ctx().SetMenuCommandHook(MenuHook);
  ctx().SetDrawAllHook(DrawAll);
  ctx().SetPaletteActivateHook(Palette);
  ctx().SetEventHook(Input);
  EXPECT_EQ(ctx().CallShiftKeyHook(1), 11);
  EXPECT_EQ(gCalls.a, 1);
  EXPECT_EQ(ctx().CallControlKeyHook(1), 22);
  EXPECT_EQ(ctx().CallControlShiftKeyHook(0), 11);
  EXPECT_EQ(ctx().CallMenuCommandHook(129, 6, 1), 5);
  EXPECT_EQ(gCalls.a, 129);
  EXPECT_EQ(gCalls.b, 6);
  EXPECT_EQ(gCalls.c, 1);
  EXPECT_EQ(ctx().CallDrawAllHook(1), 41);
  EXPECT_EQ(ctx().CallPaletteActivateHook(nullptr), 3);
  EXPECT_EQ(ctx().CallEventHook(4), -4);
  EXPECT_EQ(ctx().GetEventHook(), &Input);

  ctx().SetShiftKeyHook(KeyHookB);
  EXPECT_EQ(ctx().CallShiftKeyHook(0), 22) << "setting a hook replaces the previous one";
  ctx().SetShiftKeyHook(nullptr);
  EXPECT_EQ(ctx().CallShiftKeyHook(0), 0);
}

// Counts its live instances in an int of the test, which must outlive every instance because the
// destructor still writes to it.
class CountedEntity : public EntData {
 public:
  explicit CountedEntity(int& live) : live_(live) {
    Header.SetKind(EntKind::kLine);
    ++live_;
  }
  ~CountedEntity() override { --live_; }

 private:
  int& live_;
};

TEST_F(AppContextTest, DestructionDeletesTheClipboardEntities) {
  int live = 0;
  ctx().Clipboard->Append(new CountedEntity(live));
  ctx().Clipboard->Append(new CountedEntity(live));
  EXPECT_EQ(live, 2);
  globals = nullptr;
  // The context is destroyed inside the test, while `live` still exists; left to TearDown, the
  // destructors would write to a dead variable.
  context_.reset();
  EXPECT_EQ(live, 0);
}

#if !defined(__SANITIZE_ADDRESS__)
// In a child process whose address space is capped, so that a large
// allocation really fails.
void CapAddressSpace() {
  rlimit limit{};
  // The present limits are read first so that only the soft one changes. The cap is 512 MiB, so a
  // request for 1 << 30 bytes, 1 GiB, cannot be met.
  getrlimit(RLIMIT_AS, &limit);
  limit.rlim_cur = 512ull << 20;
  setrlimit(RLIMIT_AS, &limit);
}

// Each exit code from 1 to 4 names the step that failed, and 0 means that all passed. _Exit ends
// the child at once, without destructors or exit handlers.
void FailingAllocationsSetTheErrorCode() {
  CapAddressSpace();
  auto context = std::make_unique<AppContext>();
  globals = context.get();
  void* big = MemAlloc(1 << 30, kMemTagGeneral);
  if (big || globals->ErrorCode != kErrorMemoryExhausted) std::_Exit(1);

  // Cleared so that the next check sees the code set by MemRealloc and not the one left by
  // MemAlloc.
  globals->ErrorCode = 0;
  char* small = static_cast<char*>(MemAlloc(32, kMemTagGeneral));
  small[0] = 'k';
  if (MemRealloc(small, 1 << 30, kMemTagGeneral) || globals->ErrorCode != kErrorMemoryExhausted) std::_Exit(2);
  if (small[0] != 'k') std::_Exit(3);  // the old block stays valid

  globals = nullptr;
  if (MemAlloc(1 << 30, kMemTagGeneral)) std::_Exit(4);  // no context: nothing to record, no crash
  std::_Exit(0);
}

// GoogleTest runs suites named DeathTest before the others, while the process is less likely to
// have started threads. It uses no fixture, as the child builds its own context.
TEST(MemAllocDeathTest, FailingAllocationsSetTheErrorCode) {
  EXPECT_EXIT(FailingAllocationsSetTheErrorCode(), ::testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
