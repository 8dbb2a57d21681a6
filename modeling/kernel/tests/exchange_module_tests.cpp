// The exchange module: the shared form the main program loads on first use
// works in a program that gives it the kernel's functions, and a module that
// cannot be used is refused with a reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kernel/MassProps.h"
#include "kernel/Primitives.h"
#include "kernel/Step.h"
#include "kernel/errors.h"
#include "kernel/src/ExchangeModule.h"
#include "test_paths.h"

namespace {

namespace fs = std::filesystem;

std::string StagedModule() { return std::string(ZOL_STAGE_DIR) + "/lib/" + kern::detail::ExchangeModuleFile; }

class ExchangeModuleFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("zol_exchange_module_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(ExchangeModuleFiles, StagedModuleWritesWhatTheLinkedReaderReadsBack) {
  std::string problem;
  const kern::detail::ExchangeModule* module = kern::detail::OpenExchangeModule(StagedModule(), problem);
  ASSERT_NE(module, nullptr) << problem;
  EXPECT_TRUE(module->startIges().ok());
  module->prepareReaders();

  kern::BodyPtr box;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 2, 3}, box).ok());
  ASSERT_TRUE(module->writeStep({box.get()}, Path("box.stp"), kern::StepWriteOptions{}).ok());
  std::vector<kern::BodyPtr> read;
  ASSERT_TRUE(kern::ReadStep(Path("box.stp"), kern::StepReadOptions{}, read).ok());
  ASSERT_EQ(read.size(), 1u);
  double volume = 0;
  ASSERT_TRUE(kern::Volume(*read[0], 1e-6, volume).ok());
  EXPECT_NEAR(volume, 6, 6e-6);

  // And the other way: what the linked writer wrote, the module reads.
  read.clear();
  ASSERT_TRUE(module->readStep(Path("box.stp"), kern::StepReadOptions{}, read).ok());
  ASSERT_EQ(read.size(), 1u);
  ASSERT_TRUE(kern::Volume(*read[0], 1e-6, volume).ok());
  EXPECT_NEAR(volume, 6, 6e-6);
}

TEST_F(ExchangeModuleFiles, UnusableModulesAreRefusedWithTheReason) {
  std::ofstream(Path("text.so")) << "not a library\n";
  struct Case {
    std::string file;
    const char* reason;  // words the problem holds
  };
  const Case cases[] = {
      {Path("missing.so"), "missing.so"},
      {Path("text.so"), "text.so"},
      // A library of the system without the module's entry.
      {"libm.so.6", "holds no exchange translators"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string problem;
    EXPECT_EQ(kern::detail::OpenExchangeModule(c.file, problem), nullptr);
    EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
    const kern::Outcome failed = kern::detail::ExchangeModuleMissing(problem);
    EXPECT_EQ(failed.error, kern::err::ModuleMissing);
    EXPECT_NE(failed.text.find("IGES and STEP translators could not be loaded"), std::string::npos);
    EXPECT_NE(failed.text.find(problem), std::string::npos);
  }
}

}  // namespace
