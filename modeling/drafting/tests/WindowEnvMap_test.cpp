// The window's environment map inside its analysis record, in both file
// forms, with what follows the record read in step.
#include "drafting/WindowEnvMap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "display/view/WindowData.h"
#include "drafting/EnvMapSettings.h"
#include "files/stream/ModelStream.h"

namespace {

// Saves window analysis settings to a temporary stream and loads them into fresh ones, once in
// text form and once in binary. The map takes part only while the hooks set by InstallWindowEnvMap
// are in place, and these are shared by the program, so both tests clear them at the end. A number
// written right behind each record shows whether loading stopped exactly at its end.
TEST(WindowEnvMapRecord, TheMapComesBackWithTheWindowInBothForms) {
  InstallWindowEnvMap();
  for (short kind : {kModelStreamText, kModelStreamBinary}) {
    SCOPED_TRACE(kind);
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    WindowAnalysisSettings written;
    written.EnvMap = std::make_shared<EnvMapSettings>(EnvMapSettings::kNoPicture);
    written.EnvMap->ShaderType = EnvMapSettings::kPlainColor;
    written.EnvMap->Red = 200;
    written.EnvMap->FileNameStr = "Sky.bmp";
    written.EnvMap->ThicknessLevel = 4;
    written.SetRange(3, -1, 1);
    ASSERT_TRUE(written.Save(stream, kind));
    ModelWriteShort(stream, kind, 777);
    // The second record differs only in its empty name. It is loaded into the same object, so the
    // name from the first record has to be overwritten, not kept.
    written.EnvMap->FileNameStr.clear();
    ASSERT_TRUE(written.Save(stream, kind)) << "an empty file name too";
    ModelWriteShort(stream, kind, 778);
    std::rewind(stream);
    WindowAnalysisSettings read;
    ASSERT_EQ(read.Load(stream, kind), 1);
    ASSERT_NE(read.EnvMap, nullptr);
    EXPECT_EQ(read.EnvMap->ShaderType, EnvMapSettings::kPlainColor);
    EXPECT_EQ(read.EnvMap->Red, 200);
    EXPECT_EQ(read.EnvMap->FileNameStr, "Sky.bmp");
    EXPECT_EQ(read.EnvMap->ThicknessLevel, 4);
    EXPECT_EQ(ModelReadShort(stream, kind), 777);
    ASSERT_EQ(read.Load(stream, kind), 1);
    EXPECT_EQ(read.EnvMap->FileNameStr, "");
    EXPECT_EQ(ModelReadShort(stream, kind), 778);
    std::fclose(stream);
  }
  SetWindowEnvMapHooks({});
}

TEST(WindowEnvMapRecord, ARecordWithoutAMapLeavesTheWindowsOwn) {
  for (short kind : {kModelStreamText, kModelStreamBinary}) {
    SCOPED_TRACE(kind);
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    // Without the hooks the new settings get no map and the record is written without one. They
    // are installed again before the reading side is made.
    SetWindowEnvMapHooks({});
    WindowAnalysisSettings written;  // no map without the library
    written.SetCurvatureKind(1);
    ASSERT_TRUE(written.Save(stream, kind));
    ModelWriteShort(stream, kind, 777);
    std::rewind(stream);
    InstallWindowEnvMap();
    WindowAnalysisSettings read;
    read.EnvMap = std::make_shared<EnvMapSettings>(EnvMapSettings::kNoPicture);
    // A value of its own, so that a map replaced or reset by Load would show.
    read.EnvMap->ThicknessLevel = 3;
    ASSERT_EQ(read.Load(stream, kind), 1);
    EXPECT_EQ(read.CurvatureKind, 1);
    ASSERT_NE(read.EnvMap, nullptr);
    EXPECT_EQ(read.EnvMap->ThicknessLevel, 3);
    EXPECT_EQ(ModelReadShort(stream, kind), 777);
    std::fclose(stream);
    SetWindowEnvMapHooks({});
  }
}

}  // namespace
