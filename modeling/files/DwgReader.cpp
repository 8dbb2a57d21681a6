#include "files/DwgReader.h"


#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "acis/AcisOperation.h"
#include "base/ChildProcess.h"
#include "base/LanguageText.h"
#include "base/LanguageTextWith.h"
#include "base/Log.h"
#include "base/PrivateTempFolder.h"
#include "base/ProgressReport.h"
#include "base/ShellFolders.h"
#include "files/ExchangeReaders.h"
#include "files/dxf/OdDbDatabase.h"

namespace {

constexpr const char* kScriptName = "readdwg/readdwg.mjs";
constexpr const char* kLibrary = "node_modules/@mlightcad/libredwg-web";
constexpr std::uint32_t kNotReadText = 6411, kCrashedText = 6412, kMemoryText = 6413, kTimeText = 6414,
                        kEscapeText = 6415, kOlderText = 6476, kPasswordText = 6477, kNotInstalledText = 6478,
                        kLibraryErrorText = 6479, kUnusableText = 6480;
constexpr std::uint32_t kReadBySecondText = 8182, kSecondLacksText = 8183, kSecondAfterStopText = 8184,
                        kWroteTooMuchText = 8185;
constexpr std::uint32_t kLoadingText = 748, kSecondsGoneText = 9804;
constexpr std::uint64_t kMegabyte = 1 << 20;
// The reader's count of what the file holds is a few lines a kind.
constexpr std::uintmax_t kLargestHeld = 16 << 20;
// The reader's code: the library could not read the file.
constexpr int kNotReadExit = 3;

std::string& ScriptOverride() {
  static std::string path;
  return path;
}

std::string Head(const std::string& path, std::size_t n) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(n, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(n));
  bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return bytes;
}

// A file the reader made in its folder: opened without following a link,
// and only a regular file of this user's with no other name, of at most
// largest bytes.
bool WholeFile(const std::string& path, std::uintmax_t largest, std::string& text) {
  text.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st {};
  bool read = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1 &&
              static_cast<std::uintmax_t>(st.st_size) <= largest;
  if (read) {
    text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (read && got < text.size()) {
      const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      read = n > 0;
      if (read) got += static_cast<std::size_t>(n);
    }
    // It may not grow past what was measured.
    char more = 0;
    read = read && ::read(fd, &more, 1) == 0;
  }
  ::close(fd);
  if (!read) text.clear();
  return read;
}

// The cores this process may run on.
unsigned UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}

// Compiling all of the library's code at the start pays where the engine's
// threads have cores of their own beside the reader's two: there the read
// ends sooner. On fewer cores they compete with the read, and compiling
// each function on its first call ends as soon and costs a third less work.
constexpr unsigned kEagerCompileCores = 6;

bool NotRead(std::string& reason, const std::string& why) {
  reason = LanguageTextWith(kNotReadText, why);
  return false;
}

// The last line the reader wrote to its log, for the log of ours.
std::string LastLine(const std::string& path) {
  std::string text;
  if (!WholeFile(path, 1 << 20, text)) return {};
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  const std::size_t at = text.rfind('\n');
  return at == std::string::npos ? text : text.substr(at + 1);
}

// The most the reader may write into a file for a drawing of this size.
std::uintmax_t LargestOutput(const DwgReaderLimits& limits, std::uintmax_t size) {
  return std::min<std::uintmax_t>(limits.textFixed + limits.textPerFileByte * size, std::uintmax_t{2} << 30);
}

// Whether a file the reader wrote reached the bound, where the reader was
// stopped (Node.js takes the signal as a write that failed).
bool ReachedBound(const std::string& folder, std::uintmax_t largest) {
  for (const char* name : {"drawing.dxf", "held.txt", "log"}) {
    struct stat st {};
    if (::lstat((folder + "/" + name).c_str(), &st) == 0 && static_cast<std::uintmax_t>(st.st_size) >= largest)
      return true;
  }
  return false;
}

void TellProgress(const std::string& path, const DwgReadSettings& settings) {
  if (!settings.progress) return;
  std::string text;
  if (!WholeFile(path, 64, text)) return;
  double share = -1;
  std::from_chars(text.data(), text.data() + text.size(), share);
  if (share >= 0.0 && share <= 1.0) settings.progress(share);
}

}  // namespace

DwgReadSettings DwgReadSettingsShown() {
  DwgReadSettings settings;
  // The reader's share of its work over the bar, and under it, on a line
  // of its own, the seconds gone of those allowed, once a second.
  struct Shown {
    int seconds = -1;
    double share = 0;
  };
  auto shown = std::make_shared<Shown>();
  settings.progress = [shown](double share) { shown->share = share; };
  settings.waiting = [shown](double gone, double limit) {
    if (static_cast<int>(gone) == shown->seconds) return;
    shown->seconds = static_cast<int>(gone);
    const std::string seconds = std::to_string(shown->seconds) + " / " + std::to_string(static_cast<int>(limit));
    ReportProgressLines(LanguageText(kLoadingText).c_str(), shown->share,
                        LanguageTextWith(kSecondsGoneText, seconds).c_str(), -1);
  };
  settings.cancelled = [] { return AcisEscapePeeked(); };
  return settings;
}

std::vector<std::string> DwgLibraryNotes(const DwgHeld& held) {
  if (held.library.empty()) return {};
  if (!held.stopped.empty()) return {LanguageTextWith(kSecondAfterStopText, held.stopped)};
  return {LanguageTextWith(kReadBySecondText, std::to_string(held.libraryError)), LanguageText(kSecondLacksText)};
}

std::vector<std::string> DwgReaderEngineFlags() {
  // Baseline code only: the engine's optimising compiler would spend
  // seconds on the library's code, past the end of the read, for no gain.
  std::vector<std::string> flags = {"--liftoff-only"};
  if (UsableCores() >= kEagerCompileCores) flags.push_back("--no-wasm-lazy-compilation");
  return flags;
}

void SetDwgReaderScript(const std::string& path) { ScriptOverride() = path; }

std::string DwgReaderScript() {
  if (!ScriptOverride().empty()) return ScriptOverride();
  return GetExeFolder() + kScriptName;
}

bool LooksLikeDwg(const std::string& path) {
  const std::string head = Head(path, 6);
  if (head.size() < 6) return false;
  return head.compare(0, 4, "AC10") == 0 || head.compare(0, 4, "AC1.") == 0 || head.compare(0, 4, "AC2.") == 0 ||
         head.compare(0, 5, "MC0.0") == 0;
}

bool ReadDwgDrawing(const std::string& path, DwgDrawing& drawing, std::string& reason,
                    const DwgReadSettings& settings) {
  drawing = {};
  reason.clear();
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return NotRead(reason, "it cannot be opened.");
  const std::string head = Head(path, 0x80);
  const std::string release = DwgReleaseName(head);
  // Neither library reads the releases before R13 right: they are refused
  // by name, never read in part.
  if (DwgOlderThanR13(head)) {
    reason = LanguageTextWith(kOlderText, release);
    return false;
  }
  if (DwgAsksPassword(head)) {
    reason = LanguageText(kPasswordText);
    return false;
  }
  const std::string script = DwgReaderScript();
  const std::filesystem::path folder = std::filesystem::path(script).parent_path();
  const std::string node = NodeProgram();
  if (!std::filesystem::exists(script, ec) || !std::filesystem::exists(folder / kLibrary, ec) || node.empty()) {
    reason = LanguageText(kNotInstalledText);
    Log::Warning(reason + " (" + (node.empty() ? "no Node.js on the search path" : script) + ")");
    return false;
  }
  PrivateTempFolder work("readdwg");
  if (work.Path().empty()) return NotRead(reason, "no temporary folder could be made for its reader.");
  const std::string out = work.Path();
  const DwgReaderLimits& limits = settings.limits;
  const auto time = limits.fixedTime + std::chrono::milliseconds(static_cast<long long>(
                                           static_cast<double>(limits.timePerMegabyte.count()) *
                                           static_cast<double>(size) / static_cast<double>(kMegabyte)));
  const double allowed = static_cast<double>(time.count()) / 1000.0;
  const std::uintmax_t largestOutput = LargestOutput(limits, size);
  ChildBounds bounds;
  bounds.residentBytes = limits.residentBytes;
  bounds.fileBytes = largestOutput;
  bounds.outputPath = out + "/log";
  const std::string heapLimit = "--max-old-space-size=" + std::to_string(limits.residentBytes / kMegabyte / 2);
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::string> arguments = DwgReaderEngineFlags();
  for (const std::string& a : {heapLimit, script, path, out}) arguments.push_back(a);
  const ChildResult run = RunChildProcess(
      node, arguments, time,
      [&] {
        TellProgress(out + "/progress", settings);
        if (settings.waiting)
          settings.waiting(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), allowed);
        return settings.cancelled && settings.cancelled();
      },
      bounds);
  const std::string tooMuch =
      LanguageTextWith(kWroteTooMuchText, std::to_string(std::max<std::uintmax_t>(largestOutput / kMegabyte, 1)));
  switch (run.outcome) {
    case ChildOutcome::NotStarted:
      reason = LanguageText(kNotInstalledText);
      Log::Warning(reason + " (Node.js could not be started: " + run.error + ")");
      return false;
    case ChildOutcome::Cancelled: return NotRead(reason, LanguageText(kEscapeText));
    case ChildOutcome::TimedOut:
      return NotRead(reason, LanguageTextWith(kTimeText, std::to_string((time.count() + 999) / 1000)));
    case ChildOutcome::Failed:
      if (run.memoryExceeded) return NotRead(reason, LanguageTextWith(kMemoryText, std::to_string(limits.residentBytes / kMegabyte)));
      if (run.signal == SIGXFSZ || ReachedBound(out, largestOutput)) return NotRead(reason, tooMuch);
      Log::Warning("The DWG reader stopped on " + path + ": " + LastLine(bounds.outputPath));
      return NotRead(reason, LanguageTextWith(kCrashedText, run.signal ? std::string(sigdescr_np(run.signal)) : "node"));
    case ChildOutcome::Exited: break;
  }
  if (run.exitCode != 0 && ReachedBound(out, largestOutput)) return NotRead(reason, tooMuch);
  std::string heldText;
  const bool heldRead = WholeFile(out + "/held.txt", kLargestHeld, heldText);
  if (run.exitCode != 0 && run.exitCode != kNotReadExit) {
    Log::Warning("The DWG reader failed on " + path + ": " + LastLine(bounds.outputPath));
    return NotRead(reason, LanguageTextWith(kCrashedText, "exit status " + std::to_string(run.exitCode)));
  }
  std::string problem;
  if (!heldRead || !ParseDwgHeld(heldText, size, drawing.held, problem))
    return NotRead(reason, LanguageTextWith(kUnusableText, heldRead ? problem : "it gave no count of the file"));
  if (drawing.held.version != head.substr(0, 6))
    return NotRead(reason, LanguageTextWith(kUnusableText, "its count is of another file"));
  if (run.exitCode == kNotReadExit) {
    Log::Warning("Neither DWG library could read " + path + " (LibreDWG's error " +
                 std::to_string(drawing.held.libraryError) + "): " + LastLine(bounds.outputPath));
    return NotRead(reason, LanguageTextWith(kLibraryErrorText, std::to_string(drawing.held.libraryError)));
  }
  if (!drawing.held.library.empty())
    Log::Warning("The drawing " + path + " was read by " + drawing.held.library +
                 (drawing.held.stopped.empty() ? ": LibreDWG could not read it (error " + std::to_string(drawing.held.libraryError) + ")"
                                               : ": LibreDWG stopped writing it (" + drawing.held.stopped + ")"));
  std::string text;
  if (!WholeFile(out + "/drawing.dxf", largestOutput, text))
    return NotRead(reason, LanguageTextWith(kUnusableText, "its drawing is missing or larger than the file allows"));
  try {
    drawing.database = OdDbDatabase::readText(std::move(text));
  } catch (const OdError& e) {
    Log::Warning("The DXF text the DWG reader sent for " + path + " cannot be read: " + e.description());
    return NotRead(reason, LanguageTextWith(kUnusableText, e.description()));
  } catch (const std::bad_alloc&) {
    return NotRead(reason, LanguageTextWith(kMemoryText, std::to_string(limits.residentBytes / kMegabyte)));
  }
  return true;
}
