// The exchange reader program in a process of its own: what it reads comes
// back whole, and a limit it runs into, or a reader that cannot be started,
// is told as such with nothing read.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "acis/AcisOperation.h"
#include "acis/ReaderProcess.h"
#include "acis/tests/acis_fixture.h"
#include "base/tests/staged_strings.h"
#include "kernel/ExchangeReaderOrder.h"
#include "kernel/Iges.h"
#include "kernel/Kernel.h"
#include "kernel/MassProps.h"
#include "kernel/Step.h"
#include "test_paths.h"
#include "testing/test_env.h"

namespace {

// The path is joined at compile time from the stage folder macro, so the tests run the reader of
// this build.
constexpr const char* kBuiltReader = ZOL_STAGE_DIR "/bin/exchread";

class ReaderProcessTest : public acistest::AcisTest {
 protected:
  void SetUp() override {
    AcisTest::SetUp();
    // The strings are held in an optional so that they load after the base set-up and go before
    // the base tear-down.
    strings_.emplace();
    ASSERT_TRUE(strings_->Loaded());
    SetReaderProgramPath(kBuiltReader);
    dir_ = zoltest::MakeTempFolder("reader");
  }
  void TearDown() override {
    // Reader path and interrupt peek are settings of the whole process. A missing program or a
    // constant Esc left behind would fail the tests that follow.
    SetReaderProgramPath(kBuiltReader);
    SetAcisInterruptPeek(nullptr);
    strings_.reset();
    AcisTest::TearDown();
  }
  // A block of 4 x 3 x 2 written in the format.
  std::string BlockFile(kern::ExchangeFormat format) {
    kern::BodyPtr block;
    EXPECT_TRUE(kern::Block(4, 3, 2, block).ok());
    const std::vector<const kern::Body*> bodies{block.get()};
    // Only IGES is told apart; any other format gets a STEP file.
    if (format == kern::ExchangeFormat::Iges) {
      const std::string path = dir_ + "block.igs";
      EXPECT_TRUE(kern::WriteIges(bodies, path, {}).ok());
      return path;
    }
    const std::string path = dir_ + "block.stp";
    EXPECT_TRUE(kern::WriteStep(bodies, path).ok());
    return path;
  }
  std::optional<StagedStrings> strings_;
  std::string dir_;
};

double TotalVolume(const std::vector<kern::BodyPtr>& bodies) {
  double total = 0;
  for (const kern::BodyPtr& body : bodies) {
    double volume = 0;
    // A body whose volume cannot be computed adds nothing, so two failed totals would agree at 0.
    // The caller therefore also checks that the total is above zero.
    if (kern::Volume(*body, 1e-6, volume).ok()) total += volume;
  }
  return total;
}

TEST_F(ReaderProcessTest, ReadsWhatTheReaderInThisProcessReads) {
  struct Case {
    kern::ExchangeFormat format;
    std::string path;
  };
  const Case cases[] = {{kern::ExchangeFormat::Step, BlockFile(kern::ExchangeFormat::Step)},
                        {kern::ExchangeFormat::Iges, BlockFile(kern::ExchangeFormat::Iges)},
                        {kern::ExchangeFormat::Brep, "/usr/share/opencascade/data/occ/wedge_ok.brep"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(kern::ExchangeFormatName(c.format));
    if (!std::filesystem::exists(c.path)) continue;  // the library's samples are not installed
    std::vector<kern::BodyPtr> here, apart;
    ASSERT_TRUE(kern::ReadExchangeFile(c.format, c.path, true, here).ok());
    // The units are set after the read in this process, which may change them, so the check below
    // sees only what the read in the other process does to them.
    kern::SetFileUnits(7);
    const kern::Outcome outcome = ReadInReaderProcess(c.format, c.path, true, apart);
    ASSERT_TRUE(outcome.ok()) << outcome.text;
    EXPECT_EQ(kern::FileUnits(), 7);
    ASSERT_EQ(apart.size(), here.size());
    EXPECT_GT(TotalVolume(apart), 0);
    // The tolerance is relative: for a volume of 24, as of the 4 x 3 x 2 block, the totals may
    // differ by 0.000024.
    EXPECT_NEAR(TotalVolume(apart), TotalVolume(here), 1e-6 * TotalVolume(here));
  }
}

// The ids of this process's children that run the program file.
std::vector<pid_t> ChildrenRunning(const std::string& program) {
  std::vector<pid_t> found;
  std::error_code ec;
  // Linux lists children under the thread that started them, so every thread of this process is
  // searched.
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
    std::ifstream children(task.path() / "children");
    for (pid_t pid = 0; children >> pid;) {
      // The exe link holds the resolved path, so the program must be given in canonical form to
      // match. A child that ended meanwhile gives an empty path and is passed over.
      if (std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec) == program) found.push_back(pid);
    }
  }
  return found;
}

TEST_F(ReaderProcessTest, AReaderServerThatWentAwayIsStartedAgain) {
  const std::string block = BlockFile(kern::ExchangeFormat::Step);
  std::vector<kern::BodyPtr> read;
  ASSERT_TRUE(ReadInReaderProcess(kern::ExchangeFormat::Step, block, true, read).ok());
  const std::vector<pid_t> servers = ChildrenRunning(std::filesystem::canonical(kBuiltReader).string());
  // The server stays alive after the read has returned, and there must be exactly one, or the kill
  // below could miss the one in use.
  ASSERT_EQ(servers.size(), 1u);
  // SIGKILL cannot be caught, so the server gets no chance to say that it is going.
  ASSERT_EQ(::kill(servers[0], SIGKILL), 0);
  // The first round meets the dead server and has to start another; the second shows that reads go
  // on working after that.
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    read.clear();
    const kern::Outcome outcome = ReadInReaderProcess(kern::ExchangeFormat::Step, block, true, read);
    EXPECT_TRUE(outcome.ok()) << outcome.text;
    EXPECT_EQ(read.size(), 1u);
  }
}

TEST_F(ReaderProcessTest, ALimitEscapeOrAMissingReaderIsToldAndNothingIsRead) {
  struct Case {
    const char* what;
    ReaderLimits limits;
    const char* program;
    const char* reason;
    int error;
    AcisInterruptPeek peek = nullptr;
  };
  // Both the fixed time and the time per megabyte are zero, so the limit is 0 whatever the size of
  // the file.
  const ReaderLimits noTime{ReaderLimits{}.memoryBytes, std::chrono::milliseconds(0), std::chrono::milliseconds(0)};
  // 1 shifted by 20 is 1048576 bytes, the 1 MB named in the expected message. The times keep their
  // defaults so that memory is the limit that gets hit.
  const ReaderLimits tinyMemory{std::uint64_t{1} << 20, ReaderLimits{}.fixedTime, ReaderLimits{}.timePerMegabyte};
  const Case cases[] = {
      {"time", noTime, kBuiltReader, "took longer than 0 seconds", kern::err::Failed},
      {"memory", tinyMemory, kBuiltReader, "needs more than 1 MB of memory", kern::err::OutOfMemory},
      {"no reader", ReaderLimits{}, "/nonexistent/exchread", "exchread", kern::err::Failed},
      {"no file", ReaderLimits{}, kBuiltReader, "cannot be found", kern::err::BadData},
      {"escape", ReaderLimits{}, kBuiltReader, "stopped with Esc", kern::err::Interrupted, [] { return true; }},
  };
  const std::string block = BlockFile(kern::ExchangeFormat::Step);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Where the reader cannot limit its memory this row could not fail as expected, so it is
    // skipped.
    if (c.error == kern::err::OutOfMemory && !kern::ExchangeReaderLimitsMemory) continue;
    SetReaderProgramPath(c.program);
    SetAcisInterruptPeek(c.peek);
    std::vector<kern::BodyPtr> read;
    // The row without a file asks for a name that is never written to the temp folder; the others
    // read the real block, so only their limit, program or peek can stop them.
    const std::string path = std::string(c.what) == "no file" ? dir_ + "none.stp" : block;
    const kern::Outcome outcome = ReadInReaderProcess(kern::ExchangeFormat::Step, path, true, read, c.limits);
    EXPECT_EQ(outcome.error, c.error);
    EXPECT_NE(outcome.text.find(c.reason), std::string::npos) << outcome.text;
    if (c.error != kern::err::BadData) {
      // Searching backwards from position 0 can match only at the very start, so this checks how
      // the message begins. The row with the missing file is exempt.
      EXPECT_EQ(outcome.text.rfind("The file could not be read: ", 0), 0u) << outcome.text;
    }
    EXPECT_TRUE(read.empty());
  }
  // 3 shifted by 19 is 1572864 bytes, or 1.5 MB. At 30000 ms per megabyte that adds 45000 to the
  // fixed 30000, which shows that part of a megabyte counts in proportion.
  EXPECT_EQ(ReaderTimeLimit(std::uint64_t{3} << 19, ReaderLimits{}), std::chrono::milliseconds(30000 + 45000));
}

}  // namespace
