/*
 * Starts and ends the process. WinMain stores the arguments, tries the single-instance lock, and
 * then either hands its files to the instance that holds the lock or runs the program through
 * FirstInstance. FirstInstance registers the window classes, runs the unit tests or the
 * application main, and takes the service and windows down again. The lock object is shared with
 * StartFileHandOverService, so the lock must be tried before that service starts.
 */
#include "windows/ProcessEntry.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "base/Log.h"
#include "plat/display_lost.h"
#include "plat/ipc.h"
#include "plat/process.h"
#include "windows/CrashHandler.h"
#include "windows/system/CommandLine.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/SystemBoxes.h"
#include "windows/UnitTests.h"
#include "windows/WindowProcs.h"

namespace {

plat::InstanceLock gInstanceLock;
ApplicationMainFn gApplicationMain = nullptr;

// A set QT_QPA_PLATFORM counts as a display because Qt then uses the platform it names; only its
// presence is tested, not its value.
bool HasDisplay() {
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("QT_QPA_PLATFORM");
}

std::vector<std::vector<char>> RecordsOfCommandLine() {
  std::vector<std::vector<char>> records;
  // Each record travels as its raw bytes, so both instances must use the same layout of
  // OpenFileRecord.
  for (const OpenFileRecord& r : gCmdLineFiles) {
    const char* bytes = reinterpret_cast<const char*>(&r);
    records.emplace_back(bytes, bytes + sizeof r);
  }
  return records;
}

// Tries at least once and repeats only while there is no server, pausing 100 ms each time: within
// 5000 ms that is about 50 tries at most. Refused and Failed come back at once.
template <typename Attempt>
plat::HandOverResult RetryWhileStarting(Attempt attempt) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHandOverConnectWaitMs);
  plat::HandOverResult result = attempt();
  while (result == plat::HandOverResult::NoServer && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    result = attempt();
  }
  return result;
}

int FirstInstance(const char*) {
  if (!RegisterMainWindowClasses()) {
    Alert(kAlertWarning, "The program's window classes could not be registered.", "Installation problem!");
    return 1;
  }
  // The toolkit ends the process when the display goes; the documents'
  // changes are kept first, and a later start finds neither the lock nor the
  // hand-over channel held.
  plat::SetDisplayLostHandler([] {
    CRASH_SaveForLostDisplay();
    plat::StopHandOverServer();
    ReleaseSingleInstanceMutex();
  });
  const int result = IsUnitTestMode() ? RunUnitTests() : CRASH_RunGuarded(gApplicationMain, "WinMain");
  // The service was given the frame window, so it stops before that window is destroyed; the
  // classes go after the windows made from them.
  plat::StopHandOverServer();
  DestroyFrameWindows();
  UnregisterMainWindowClasses();
  return result;
}

}  // namespace

bool AcquireSingleInstanceMutex() {
  gInstanceLock = plat::InstanceLock(kInstanceMutexName);
  return gInstanceLock.state() == plat::InstanceLock::State::HeldElsewhere;
}

void ReleaseSingleInstanceMutex() { gInstanceLock.Release(); }

bool IsNtBeforeVersion6() { return false; }

void StartFileHandOverService() {
  if (IsBatchMode()) return;
  // A hidden instance may run beside the holder of the lock, so the server is told whether this
  // one owns it.
  const bool ownsLock = gInstanceLock.state() == plat::InstanceLock::State::Acquired;
  if (!plat::StartHandOverServer(kHandOverServiceName, FrameWindow(), ownsLock))
    Log::Warning("Files cannot be handed over to this instance.");
}

int HandOverToRunningInstance() {
  if (gCmdLineFiles.empty()) {
    RetryWhileStarting([] { return plat::RequestShowFrame(kHandOverServiceName); });
    return 0;
  }
  const auto records = RecordsOfCommandLine();
  const plat::HandOverResult result =
      RetryWhileStarting([&records] { return plat::HandOverFiles(kHandOverServiceName, records); });
  gCmdLineFiles.clear();
  switch (result) {
    case plat::HandOverResult::Delivered: return 0;
    case plat::HandOverResult::NoServer: Alert(kAlertWarning, "Could not connect to Server.", "Info"); return 1;
    case plat::HandOverResult::Failed:
      Alert(kAlertWarning, "The running instance did not accept every file.", "Info");
      return 1;
    case plat::HandOverResult::Refused:
      Alert(kAlertWarning, "The channel to the running instance belongs to another user: no file was handed over.",
            "Info");
      return 1;
  }
  return 1;
}

int WinMain(int argc, char** argv, ApplicationMainFn applicationMain) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  SetProcessArguments(arguments);
  if (!IsBatchSaveMode()) CollectCommandLineFiles(ArgumentText(arguments).c_str());

  // A batch run leaves the single-instance lock to the program the user
  // runs: it hands nothing over, and a later start hands nothing to it.
  const bool batch = IsBatchMode();
  // A batch run stops at the first test and does not try the lock. A hidden instance tries it, but
  // runs on even when another holds it.
  if (!batch && AcquireSingleInstanceMutex() && !IsHiddenMode()) {
    const int code = HandOverToRunningInstance();
    ReleaseSingleInstanceMutex();
    return code;
  }

  if (!HasDisplay()) {
    if (!batch) {
      Alert(kAlertWarning,
            "No display is available. Run the program on a desktop, or under a virtual display: "
            "xvfb-run -a duzevuru",
            "Duzevuru V8");
      ReleaseSingleInstanceMutex();
      return 1;
    }
    // Qt reads this variable when its application object is created, so it is set before
    // RunProcess.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  // Set before RunProcess, because FirstInstance reads it to find the function to run.
  gApplicationMain = applicationMain;
  const int code = plat::RunProcess(argc, argv, FirstInstance);
  ReleaseSingleInstanceMutex();
  return code;
}
