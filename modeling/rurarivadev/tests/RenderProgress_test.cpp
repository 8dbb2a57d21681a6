// The kit's progress reports as scripted sequences: status-line updates at
// most once a second and at 100 %, pass summaries, the pass shown, and the
// log records of the other notices by their value's tag.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/FileTables.h"
#include "base/IniFileCache.h"
#include "base/StatusMessage.h"
#include "render_library_fixture.h"
#include "rurarivadev/RenderExecution.h"
#include "rurarivadev/RenderProgress.h"
#include "rurarivadev/zolRenderWorld.h"
#include "testing/log_capture.h"

namespace {

std::vector<std::string> gStatus;

class RenderProgressTest : public RenderLibraryFixture {
 protected:
  void SetUp() override {
    RenderLibraryFixture::SetUp();
    IniFileCache::Forget(FILE_GetFilePath(2, 7));
    world_ = std::make_unique<zolRenderWorld>();
    world_->Timer() = RenderTimer([this] { return now_; });
    saved_ = REN2_pRenderWorld;
    REN2_pRenderWorld = world_.get();
    gStatus.clear();
    SetStatusMessageHook([](short type, const char* text) {
      if (type == kStatusMessage) gStatus.emplace_back(text);
    });
  }
  void TearDown() override {
    SetStatusMessageHook(nullptr);
    REN2_pRenderWorld = saved_;
    world_.reset();
    gRenderPassIndex = 0;
    gRenderPassCount = 1;
    IniFileCache::Forget(FILE_GetFilePath(2, 7));
    RenderLibraryFixture::TearDown();
  }
  // A progress report of the main process at a time (in ticks from the
  // timer's start).
  void Report(double percent, std::uint32_t tick) {
    now_ = 1000 + tick;
    LiValue value = LiMakeDouble(percent);
    RND2_ProgressCallback(0x890105, &value);  // module 0x89, process 1, progress, main
  }
  static int Summaries(const zoltest::LogCapture& log) {
    int n = 0;
    for (const std::string& line : log.Lines()) n += line.find("/2  ") != std::string::npos ||
                                                    line.find("/1  ") != std::string::npos;
    return n;
  }

  std::uint32_t now_ = 1000;
  std::unique_ptr<zolRenderWorld> world_;
  zolRenderWorld* saved_ = nullptr;
};

TEST_F(RenderProgressTest, OnePassUpdatesOnceASecondAndAtTheEnd) {
  world_->Timer().Start();
  gRenderPassCount = 1;
  gRenderPassIndex = 0;
  zoltest::LogCapture log;
  struct {
    double percent;
    std::uint32_t tick;
    bool update;
  } script[] = {{0, 12, true}, {10, 30, false}, {50, 90, true}, {60, 120, false}, {100, 126, true}};
  for (const auto& s : script) {
    const std::size_t before = gStatus.size();
    Report(s.percent, s.tick);
    EXPECT_EQ(gStatus.size() - before, s.update ? 1u : 0u) << s.percent;
  }
  EXPECT_EQ(gRenderPassIndex, 1);
  EXPECT_EQ(Summaries(log), 0) << "one pass: no summary";
  ASSERT_FALSE(gStatus.empty());
  EXPECT_NE(gStatus.back().find("1/1...100.00%"), std::string::npos) << gStatus.back();
  EXPECT_NE(gStatus.back().find("00:00:02"), std::string::npos) << "two digits each: " << gStatus.back();
}

TEST_F(RenderProgressTest, ASecondPassLogsTheFirstOnesTime) {
  world_->Timer().Start();
  gRenderPassCount = 2;
  gRenderPassIndex = 0;
  zoltest::LogCapture log;
  Report(0, 0);
  Report(100, 180);
  EXPECT_EQ(gRenderPassIndex, 2) << "the end of a pass of several moves on";
  Report(0, 200);
  Report(40, 300);
  EXPECT_EQ(Summaries(log), 1);
  EXPECT_NE(gStatus.back().find("2/2..."), std::string::npos) << gStatus.back();
  EXPECT_LE(gRenderPassIndex, gRenderPassCount);
}

TEST_F(RenderProgressTest, OtherNoticesAreLoggedByTheirTag) {
  auto make = [](std::int32_t type) {
    LiValue v;
    v.type = type;
    return v;
  };
  LiValue text = make(LI_TYPE_STRING);
  text.s = "scene";
  LiValue whole = make(LI_TYPE_UINT32);
  whole.u32 = 7;
  LiValue single = LiMakeFloat(2.5f);
  LiValue odd = make(LI_TYPE_COLOR);
  struct {
    std::int32_t code;
    const LiValue* value;
    const char* expected;
  } cases[] = {
      {0x890003, &text, "Main START: Mod("},
      {0x890002, &text, "): [scene]"},
      {0x890002, nullptr, "Sub START: Mod("},
      {0x890004, nullptr, " TICK"},
      {0x890004, &whole, "NAT32[7]"},
      {0x890004, &single, "FLOAT[2.5]"},
      {0x890004, &odd, "UNKNOWN[7]"},
      {0x890008, nullptr, "Sub END: Mod("},
      {0x890106, nullptr, "DEFAULT: Mod("},
      {0x890106, nullptr, "Flag[6]"},
  };
  const std::size_t before = gStatus.size();
  for (const auto& c : cases) {
    zoltest::LogCapture log;
    RND2_ProgressCallback(c.code, c.value);
    EXPECT_TRUE(log.Contains(c.expected)) << c.expected << (log.Lines().empty() ? "" : ": " + log.Lines()[0]);
  }
  EXPECT_EQ(gStatus.size(), before) << "no progress shown for them";
}

TEST_F(RenderProgressTest, PassStatusShowsThePassStarting) {
  gRenderPassCount = 2;
  RND2_ShowPassStatus(2);
  ASSERT_EQ(gStatus.size(), 1u);
  EXPECT_NE(gStatus[0].find(": 2/2...  "), std::string::npos) << gStatus[0];
}

}  // namespace
