// Kept apart from the entity tests: the file record and the model stream
// headers cannot meet in one unit.
#include <gtest/gtest.h>

#include <filesystem>

#include "acis/KernelExport.h"
#include "acis/KernelImport.h"
#include "base/FileSpec.h"
#include "testing/log_capture.h"
#include "testing/test_env.h"

namespace {

TEST(SatFile, ASatFileFailsWithAClearMessage) {
  const std::string folder = zoltest::MakeTempFolder("sat");
  ASSERT_TRUE(zoltest::WriteFile(folder + "part.sat", "700 0 1 0\n@8 acis 7.0\nbody $-1 $1 $-1 $-1 #\nEnd-of-ACIS-data\n"));
  const FileSpec spec((folder + "part.sat").c_str());
  zoltest::LogCapture log(Log::Level::Warning);
  EXPECT_EQ(ImportSatFile(&spec, nullptr, true, nullptr), 0);
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_TRUE(log.Contains("SAT kernel data")) << log.Lines().back();
  EXPECT_EQ(ImportSatFile(nullptr, nullptr, true, nullptr), 0);
}

// The single-entity road of the drawing exchange says the same, and a save
// leaves no file that another kernel would take for SAT.
TEST(SatFile, SingleEntityFilesAnswerThatSatIsNotAvailable) {
  const std::string folder = zoltest::MakeTempFolder("sat_single");
  ASSERT_TRUE(zoltest::WriteFile(folder + "one.sat", "700 0 1 0\n@8 acis 7.0\nbody $-1 $1 $-1 $-1 #\nEnd-of-ACIS-data\n"));
  EntData* solid = nullptr;
  EntData* surface = nullptr;
  EntData* curve = nullptr;
  {
    zoltest::LogCapture log(Log::Level::Warning);
    EXPECT_EQ(RestoreSatFile(folder + "one.sat", &solid, &surface, &curve), 0);
    EXPECT_TRUE(log.Contains("SAT kernel data"));
  }
  EXPECT_EQ(solid, nullptr);
  EXPECT_EQ(surface, nullptr);
  EXPECT_EQ(curve, nullptr);
  {
    zoltest::LogCapture log(Log::Level::Warning);
    EXPECT_EQ(RestoreSatFile(folder + "missing.sat", &solid, &surface, &curve), 0);
    EXPECT_FALSE(log.Lines().empty());
  }
  zoltest::LogCapture log(Log::Level::Warning);
  EXPECT_FALSE(AcisSaveEntityToSatFile(folder + "out.sat", nullptr, 7, 0));
  EXPECT_TRUE(log.Contains("SAT kernel data"));
  EXPECT_FALSE(std::filesystem::exists(folder + "out.sat"));
}

}  // namespace
