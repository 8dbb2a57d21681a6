// Jobs handed to the companion render program, played by a scripted stand-in
// that reads the command file and writes the result file: the command file's
// fields and extra data by code, left-over and stuck temporary files, a
// failed status, no program to start, an answer that never comes or is
// given up with Esc, and result files named outside the temporary folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/DataFolders.h"
#include "base/FolderResolver.h"
#include "base/MessageBoxDlg.h"
#include "base/ShellFolders.h"
#include "cad_entities/core/AppContext.h"
#include "files/stream/ModelFile.h"
#include "files/stream/ModelStream.h"
#include "plat/shell.h"
#include "rurarivadev/RenderAppResult.h"
#include "rurarivadev/zolRenderWorld.h"
#include "rurarivadev/zolShader.h"
#include "testing/log_capture.h"
#include "testing/test_env.h"
#include "ui/commands/zolRenderApp.h"

namespace {

namespace fs = std::filesystem;

// What the stand-in read from the command file.
struct CommandSeen {
  // The code -1 marks a command file that could not be opened: ReadCommand then returns these
  // defaults, and a check of the code fails instead of passing on an earlier job's values.
  std::int32_t code = -1, mode = 0, number = 0, width = 0, height = 0;
  std::int16_t type = 0, projection = 0, horizontalFrames = 0, verticalFrames = 0;
  std::string file, imageText, imageCredit;
  double angle = 0;
  std::vector<float> camera;
  std::int8_t autoClip = -1, kept = -1;
  std::vector<std::int32_t> pointCounts;
  std::vector<float> points;
  std::int32_t value = 0;
  std::string text;
  bool readToEnd = false;
};

// Reads the fields in the order and with the types that WriteCommandFile uses. The stream is read
// purely by position here, so a field added, moved or retyped there needs the same change here, or
// the values after it come out wrong.
CommandSeen ReadCommand(const std::string& path) {
  CommandSeen c;
  double version = 0;
  ModelStream* in = ModelFileOpen(kModelStreamBinary, kModelFileRead, path.c_str(), &version, 1);
  if (!in) return c;
  const short k = kModelStreamBinary;
  char text[512];
  c.code = ModelReadInt(in, k);
  c.mode = ModelReadInt(in, k);
  c.number = ModelReadInt(in, k);
  c.type = ModelReadShort(in, k);
  ModelReadString(in, k, text, sizeof text);
  c.file = text;
  c.width = ModelReadInt(in, k);
  c.height = ModelReadInt(in, k);
  ModelReadString(in, k, text, sizeof text);
  c.imageText = text;
  ModelReadString(in, k, text, sizeof text);
  c.imageCredit = text;
  c.horizontalFrames = ModelReadShort(in, k);
  // The start, end and initial angles behind each frame count are read just to reach the next
  // field; no test looks at them.
  for (int i = 0; i < 3; ++i) ModelReadDouble(in, k);
  c.verticalFrames = ModelReadShort(in, k);
  for (int i = 0; i < 3; ++i) ModelReadDouble(in, k);
  c.projection = ModelReadShort(in, k);
  c.angle = ModelReadDouble(in, k);
  // Nine floats in a row: eye, reference and up, three each, as the three DPt3D writes lay them
  // down.
  for (int i = 0; i < 9; ++i) c.camera.push_back(ModelReadFloat(in, k));
  c.autoClip = ModelReadChar(in, k);
  c.kept = ModelReadChar(in, k);
  if (c.code == RenderAppCode::kMovie) {
    // Three lists follow, for eye, reference and up, each a count and then three floats a point: a
    // count of 2 brings 6 floats, a count of 0 none. The movie's compression settings come after
    // them and are not read.
    for (int list = 0; list < 3; ++list) {
      c.pointCounts.push_back(ModelReadLong(in, k));
      for (int i = 0; i < 3 * c.pointCounts.back(); ++i) c.points.push_back(ModelReadFloat(in, k));
    }
  } else if (c.code == RenderAppCode::kSpecPreview) {
    c.value = ModelReadInt(in, k);
    ModelReadString(in, k, text, sizeof text);
    c.text = text;
  }
  // Asked before the stream is closed. It is true when none of the reads above ran past the end of
  // the file; it does not show that nothing was left over.
  c.readToEnd = !ModelReadPastEnd(in, k);
  ModelFileClose(in, k);
  return c;
}

// Plays the companion program within the test process. The shell handler reads the command file
// and runs the answer before the start request returns, so a scripted result file is already there
// when CalFunc first looks for it.
class RenderAppTest : public ::testing::Test {
 public:
  void SetUp() override {
    programFolder = zoltest::MakeTempFolder("ostrel-program");
    // Copied into a string before setenv can change the environment that the pointer refers to. An
    // unset variable stays an empty string, which UseProgramFolder turns back into an unset one.
    if (const char* old = std::getenv("ZOL_PROGRAM_DIR")) savedProgramDir = old;
    UseProgramFolder(programFolder);
    InstallProgram();
    savedGlobals = globals;
    // CalFunc refuses to work without a context and a drawing window number of 0 or more, so the
    // test supplies both where they are lacking.
    if (!globals) globals = &context;
    savedWindow = globals->CurDrawWindow;
    globals->CurDrawWindow = 1;
    savedWait = zolRenderApp::GetWaitHooks();
    zolRenderApp::WaitHooks wait;
    wait.limitMs = 2000;
    // The sleep hook just adds up the milliseconds, so a wait of the full 2000 takes no real time
    // and its length can be checked.
    wait.sleep = [this](std::int32_t ms) { slept += ms; };
    wait.servePaint = [this] { ++paints; };
    zolRenderApp::SetWaitHooks(wait);
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      boxes.push_back(text ? text : "");
      return 1;
    });
    plat::SetShellRequestHandler([this](const plat::ShellRequest& request) {
      started.push_back(request.program);
      EXPECT_TRUE(request.args.empty()) << "the program gets no arguments";
      // The command has to be read here, during the start, because CalFunc removes the file before
      // it returns.
      seen = ReadCommand(FILE_GetTempFilePath(kRenderAppCommandFile));
      if (answer) answer();
      return true;
    });
    zolRenderApp::RemoveTempFiles();
  }
  void TearDown() override {
    plat::SetShellRequestHandler(nullptr);
    SetMessageBoxDlgAnswerer(nullptr);
    zolRenderApp::SetWaitHooks(savedWait);
    // The window number goes back through the same context pointer that SetUp wrote it to, so this
    // comes before the pointer itself is restored.
    globals->CurDrawWindow = savedWindow;
    globals = savedGlobals;
    UseProgramFolder(savedProgramDir);
    std::error_code ec;
    // One test turns the result path into a folder with something in it. The plain remove in
    // RemoveTempFiles cannot delete that, hence the recursive removal first.
    fs::remove_all(FILE_GetTempFilePath(kRenderAppResultFile), ec);
    zolRenderApp::RemoveTempFiles();
  }
  static void UseProgramFolder(const std::string& folder) {
    if (folder.empty()) unsetenv("ZOL_PROGRAM_DIR");
    else setenv("ZOL_PROGRAM_DIR", folder.c_str(), 1);
    ResetExeFolder();
    FILE_ForgetFolderState();
  }
  // The script is never run, since the shell handler takes the start request. What counts is that
  // the file exists and whether its execute bit is set, which the program lookup checks.
  void InstallProgram(bool executable = true) {
    const std::string path = programFolder + kRenderAppProgram;
    zoltest::WriteFile(path, "#!/bin/sh\n");
    ::chmod(path.c_str(), executable ? 0755 : 0644);
  }
  // The stand-in's answer: status and the data file it names.
  void Answer(std::int32_t status, const std::string& data = "") {
    // Status and path are captured by value because the answer is written later, inside the shell
    // handler, when the arguments of this call are gone.
    answer = [status, data] { RND2_WriteRenderAppResult(FILE_GetTempFilePath(kRenderAppResultFile), status, data); };
  }
  static std::string InTemp(const std::string& name, const std::string& bytes = "data") {
    const std::string path = FILE_GetTempFilePath(name);
    zoltest::WriteFile(path, bytes);
    return path;
  }

  std::string programFolder, savedProgramDir;
  short savedWindow = -1;
  AppContext context;
  AppContext* savedGlobals = nullptr;
  zolRenderApp::WaitHooks savedWait;
  std::vector<std::string> boxes, started;
  std::function<void()> answer;
  CommandSeen seen;
  std::int64_t slept = 0;
  int paints = 0;
};

TEST_F(RenderAppTest, TheCommandFileHoldsTheWorldAndEachCodesExtraData) {
  zolRenderWorld world;
  world.RenderModeCode = 4;
  world.OutputWidth = 640;
  world.OutputHeight = 480;
  world.SetOutputFileType(22);
  world.SetOutputFileName("/pictures/out.jpg");
  world.SetProjection(kProjectionOrthographic);
  world.SetPerspFieldOfView(40.0);
  world.SetImageText("Bracket, second cut");
  world.SetImageCredit("Drawing office");
  ASSERT_TRUE(world.SetViewCamera(DPt3D(1, 2, 3), DPt3D(0, 0, 0), DPt3D(0, 0, 1)));
  // No up list is given for the movie, and a missing list is written as a count of 0. That is why
  // the counts expected for it are 2, 2 and 0.
  const std::vector<Pt3D> eye{{1, 1, 1}, {2, 2, 2}}, reference{{0, 0, 0}, {0, 0, 0}};
  const struct {
    std::int16_t code;
    RenderAppArgs args;
    std::vector<std::int32_t> pointCounts;
  } cases[] = {
      {RenderAppCode::kSpecPreview, [] {
         RenderAppArgs a;
         a.value = 7;
         a.number = 3;
         a.text = "Glossy.twm";
         return a;
       }(), {}},
      {RenderAppCode::kMovie, [&] {
         RenderAppArgs a;
         a.eye = &eye;
         a.reference = &reference;
         return a;
       }(), {2, 2, 0}},
      {RenderAppCode::kBackground, RenderAppArgs{}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Answer(0, InTemp("answer.dat"));
    // Cleared for each case, so that a job whose program was not started shows the code -1 rather
    // than the command of the case before.
    seen = CommandSeen{};
    if (c.code == RenderAppCode::kMovie) {
      // A movie sends the model too, which needs a document: its command
      // file is read as written.
      const std::string path = FILE_GetTempFilePath("movie-command.tmp");
      ASSERT_EQ(zolRenderApp::WriteCommandFile(path, kModelStreamBinary, &world, c.code, c.args), 1);
      seen = ReadCommand(path);
      // RemoveTempFiles knows the two fixed names but not this one, so the test removes it itself.
      fs::remove(path);
    } else {
      zolRenderApp::CalFunc(&world, c.code, c.args);
    }
    ASSERT_EQ(seen.code, c.code) << "the program found the command file";
    EXPECT_EQ(seen.mode, 4);
    EXPECT_EQ(seen.number, c.args.number);
    EXPECT_EQ(seen.type, 22);
    EXPECT_EQ(seen.file, "/pictures/out.jpg");
    EXPECT_EQ(seen.width, 640);
    EXPECT_EQ(seen.height, 480);
    EXPECT_EQ(seen.imageText, "Bracket, second cut");
    EXPECT_EQ(seen.imageCredit, "Drawing office");
    // The test never sets the frame counts: 32 and 19 are what a new world holds.
    EXPECT_EQ(seen.horizontalFrames, 32);
    EXPECT_EQ(seen.verticalFrames, 19);
    EXPECT_EQ(seen.projection, kProjectionOrthographic);
    EXPECT_EQ(seen.angle, 40.0);
    EXPECT_EQ(seen.camera, (std::vector<float>{1, 2, 3, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(seen.autoClip, 1);
    EXPECT_EQ(seen.kept, 0);
    EXPECT_EQ(seen.pointCounts, c.pointCounts);
    if (c.code == RenderAppCode::kSpecPreview) {
      EXPECT_EQ(seen.value, 7);
      EXPECT_EQ(seen.text, "Glossy.twm");
      EXPECT_TRUE(seen.readToEnd);
    }
    if (c.code == RenderAppCode::kMovie) {
      // Two eye points give the first six floats, two reference points at the origin the six
      // zeros, and the empty up list adds nothing.
      EXPECT_EQ(seen.points, (std::vector<float>{1, 1, 1, 2, 2, 2, 0, 0, 0, 0, 0, 0}));
    }
    EXPECT_FALSE(fs::exists(FILE_GetTempFilePath(kRenderAppCommandFile))) << "removed after the job";
    EXPECT_FALSE(fs::exists(FILE_GetTempFilePath(kRenderAppResultFile)));
  }
}

// Looks at what happens to the data file named in the answer, not at the answer file itself.
// CalFunc's return value is left unchecked, since the clean-up goes by the code and the place of
// the file and not by whether the data could be used.
TEST_F(RenderAppTest, ResultFilesAreKeptOrRemovedByCodeAndOnlyInsideTheTemporaryFolder) {
  const std::string outside = zoltest::MakeTempFolder("ostrel-elsewhere") + "result.dat";
  const struct {
    const char* name;
    std::int16_t code;
    bool inTemp;
    bool stays;
  } cases[] = {
      {"a background's data goes", RenderAppCode::kBackground, true, false},
      {"a preview's file stays", RenderAppCode::kSpecPreview, true, true},
      {"a library material's file stays", RenderAppCode::kLibraryMaterial, true, true},
      {"a file outside the temporary folder is never removed", RenderAppCode::kBackground, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string data = c.inTemp ? InTemp("result.dat") : outside;
    if (!c.inTemp) zoltest::WriteFile(outside, "data");
    Answer(0, data);
    zolShaderInfo shader(kShaderClassBackground, "plain");
    RenderAppArgs args;
    args.shader = &shader;
    // A null world is accepted for these codes, as CalFunc then makes one of its own.
    zolRenderApp::CalFunc(nullptr, c.code, args);
    EXPECT_EQ(fs::exists(data), c.stays);
  }
  // Names are judged after ".." is resolved, and the file need not exist. The first leaves the
  // folder and comes back, which relies on the folder being called "temp"; the second ends one
  // level above it and is refused.
  EXPECT_TRUE(RND2_TempFolderResultPath(FILE_GetTempFilePath("../temp/x.dat")).size() > 0);
  EXPECT_TRUE(RND2_TempFolderResultPath(FILE_GetTempFilePath("../x.dat")).empty());
  EXPECT_TRUE(RND2_TempFolderResultPath("").empty());
}

TEST_F(RenderAppTest, LeftOverFilesAreReportedAndOnesThatStayStopTheJob) {
  zoltest::LogCapture log;
  InTemp(kRenderAppCommandFile, "old command");
  Answer(0, InTemp("a.dat"));
  RenderAppArgs args;
  args.text = "x";
  EXPECT_EQ(zolRenderApp::CalFunc(nullptr, RenderAppCode::kSpecPreview, args), 1);
  EXPECT_EQ(seen.code, RenderAppCode::kSpecPreview) << "the old command file was replaced";
  EXPECT_TRUE(log.Contains(FILE_GetTempFilePath(kRenderAppCommandFile) + "exists before Ostrel call"))
      << "the path runs straight into the text";

  // A result that cannot be removed would be taken for this job's answer.
  const std::string stuck = FILE_GetTempFilePath(kRenderAppResultFile);
  // A folder that is not empty cannot be deleted by a plain remove, so the result path still
  // exists after CalFunc's attempt and the job must stop.
  fs::create_directories(stuck + "/inside");
  // The first job left its entry here; without the clearing, the check that nothing was started
  // would fail.
  started.clear();
  EXPECT_EQ(zolRenderApp::CalFunc(nullptr, RenderAppCode::kSpecPreview, args), 0);
  EXPECT_TRUE(started.empty()) << "the program is not started";
  EXPECT_TRUE(log.Contains("still exists before Ostrel call"));
}

// Each row breaks one step of the job. In all of them the call must answer 0 and leave neither the
// command file nor the result file behind, whether or not the program was started.
TEST_F(RenderAppTest, FailuresAnswerNothing) {
  RenderAppArgs args;
  args.text = "x";
  const struct {
    const char* name;
    std::function<void(RenderAppTest&)> arrange;
    bool startsProgram;
  } cases[] = {
      {"status 1", [](RenderAppTest& t) { t.Answer(1); }, true},
      {"an unreadable result file",
       [](RenderAppTest& t) { t.answer = [] { InTemp(kRenderAppResultFile, "no stream"); }; }, true},
      {"no answer before the time limit", [](RenderAppTest& t) { t.answer = nullptr; }, true},
      {"Esc during the wait",
       [](RenderAppTest& t) {
         t.answer = nullptr;
         // Starts from the hooks in place, so the counted sleep and the limit stay and just the
         // Esc key is added. Esc is asked for before the first sleep, so this wait ends in its
         // first round.
         zolRenderApp::WaitHooks wait = zolRenderApp::GetWaitHooks();
         wait.escapePressed = [] { return true; };
         zolRenderApp::SetWaitHooks(wait);
       },
       true},
      {"no program", [](RenderAppTest& t) { std::filesystem::remove(t.programFolder + kRenderAppProgram); }, false},
      {"a program that cannot run", [](RenderAppTest& t) { t.InstallProgram(false); }, false},
      {"a program that leads out of the program folder",
       [](RenderAppTest& t) {
         const std::string elsewhere = zoltest::MakeTempFolder("ostrel-other") + "real";
         zoltest::WriteFile(elsewhere, "#!/bin/sh\n");
         ::chmod(elsewhere.c_str(), 0755);
         // The name must be free, because create_symlink fails on an existing file. The link's
         // target is runnable, so it is its place outside the program folder that gets it refused.
         std::filesystem::remove(t.programFolder + kRenderAppProgram);
         std::filesystem::create_symlink(elsewhere, t.programFolder + kRenderAppProgram);
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier row may have deleted the program, taken its execute bit or replaced it by a link.
    // Removing the name first makes sure that a new file is written and not the target of a link.
    std::filesystem::remove(programFolder + kRenderAppProgram);
    InstallProgram();
    // The hooks are built anew for each row, or the Esc hook of one row would end the waits of the
    // rows after it.
    zolRenderApp::SetWaitHooks([this] {
      zolRenderApp::WaitHooks wait;
      wait.limitMs = 2000;
      wait.sleep = [this](std::int32_t ms) { slept += ms; };
      wait.servePaint = [this] { ++paints; };
      return wait;
    }());
    started.clear();
    boxes.clear();
    slept = 0;
    c.arrange(*this);
    EXPECT_EQ(zolRenderApp::CalFunc(nullptr, RenderAppCode::kSpecPreview, args), 0);
    EXPECT_EQ(!started.empty(), c.startsProgram);
    EXPECT_FALSE(fs::exists(FILE_GetTempFilePath(kRenderAppCommandFile)));
    EXPECT_FALSE(fs::exists(FILE_GetTempFilePath(kRenderAppResultFile)));
    if (std::string(c.name) == "no answer before the time limit") {
      // The file is looked for at 0, 500, 1000, 1500 and 2000 ms. The first four looks are each
      // followed by a paint call and a sleep of 500; the fifth meets the limit and gives up, which
      // makes 2000 slept and 4 paints.
      EXPECT_EQ(slept, 2000) << "polled every 500 ms up to the limit";
      EXPECT_GE(paints, 4) << "paint messages are served while waiting";
      EXPECT_EQ(boxes.size(), 1u) << "the user is told";
    }
  }
  // Without a drawing window CalFunc returns before it touches a file or starts anything.
  globals->CurDrawWindow = -1;
  started.clear();
  EXPECT_EQ(zolRenderApp::CalFunc(nullptr, RenderAppCode::kSpecPreview, args), 0) << "no drawing window";
  EXPECT_TRUE(started.empty());
}

}  // namespace
