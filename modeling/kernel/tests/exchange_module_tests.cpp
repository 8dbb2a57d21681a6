// The exchange module: the shared form the main program loads on first use
// works in a program that gives it the kernel's functions, and a module that
// cannot be used is refused with a reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/MassProps.h"
#include "kernel/Iges.h"
#include "kernel/Primitives.h"
#include "kernel/Step.h"
#include "kernel/errors.h"
#include "kernel/src/ExchangeModule.h"
#include "test_paths.h"
#include "testing/test_env.h"

namespace {

std::string StagedModule() { return std::string(ZOL_STAGE_DIR) + "/lib/" + kern::detail::ExchangeModuleFile; }

TEST(ExchangeModule, StagedModuleWritesWhatTheLinkedReaderReadsBack) {
  const std::string folder = zoltest::MakeTempFolder("exchange_module");
  std::string problem;
  const kern::detail::ExchangeModule* module = kern::detail::OpenExchangeModule(StagedModule(), problem);
  ASSERT_NE(module, nullptr) << problem;
  EXPECT_TRUE(module->startIges().ok());
  module->prepareReaders();

  kern::BodyPtr box;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 2, 3}, box).ok());
  ASSERT_TRUE(module->writeStep({box.get()}, folder + "box.stp", kern::StepWriteOptions{}).ok());
  std::vector<kern::BodyPtr> read;
  ASSERT_TRUE(kern::ReadStep(folder + "box.stp", kern::StepReadOptions{}, read).ok());
  ASSERT_EQ(read.size(), 1u);
  double volume = 0;
  ASSERT_TRUE(kern::Volume(*read[0], 1e-6, volume).ok());
  EXPECT_NEAR(volume, 6, 6e-6);

  // IGES too, through the module's writer.
  ASSERT_TRUE(module->writeIges({box.get()}, folder + "box.igs", kern::IgesWriteOptions{}).ok());
  read.clear();
  ASSERT_TRUE(kern::ReadIges(folder + "box.igs", kern::IgesReadOptions{}, read).ok());
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(kern::IgesItemKindOf(*read[0]), kern::IgesItemKind::Body);

  // And the other way: what the linked writer wrote, the module reads.
  read.clear();
  ASSERT_TRUE(module->readStep(folder + "box.stp", kern::StepReadOptions{}, read).ok());
  ASSERT_EQ(read.size(), 1u);
  ASSERT_TRUE(kern::Volume(*read[0], 1e-6, volume).ok());
  EXPECT_NEAR(volume, 6, 6e-6);
}

TEST(ExchangeModule, UnusableModulesAreRefusedWithTheReason) {
  const std::string folder = zoltest::MakeTempFolder("exchange_module");
  ASSERT_TRUE(zoltest::WriteFile(folder + "text.so", "not a library\n"));
  struct Case {
    std::string file;
    const char* reason;  // words the problem holds
  };
  const Case cases[] = {
      {folder + "missing.so", "missing.so"},
      {folder + "text.so", "text.so"},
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
