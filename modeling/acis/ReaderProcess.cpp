/*
 * Reads an exchange file by running the reader program on it in another process and taking the
 * bodies from the file it leaves. A read puts paths and limits into an order, hands it to
 * RunReaderOrder, then restores the bodies or turns the way the child ended into an error text.
 * While the child runs, a callback passes on its progress and asks for Escape. The temporary
 * folder holds the output and progress files, so it must live until both have been read.
 */
#include "acis/ReaderProcess.h"

#include <signal.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "acis/AcisOperation.h"
#include "acis/ReaderServer.h"
#include "base/FileTables.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/PrivateTempFolder.h"
#include "base/ShellFolders.h"
#include "kernel/ExchangeReaderOrder.h"
#include "kernel/Kernel.h"
#include "kernel/Storage.h"

namespace {

constexpr std::uint32_t kNotReadText = 6411;
constexpr std::uint32_t kCrashedText = 6412;
constexpr std::uint32_t kMemoryText = 6413;
constexpr std::uint32_t kTimeText = 6414;
constexpr std::uint32_t kEscapeText = 6415;
constexpr std::uint32_t kNoProgramText = 6416;
constexpr std::uint32_t kDamagedText = 6417;
constexpr std::uintmax_t kMegabyte = 1 << 20;
// The processor time the reader may take against the time it may run: a
// backstop for a reader whose caller could not stop it.
constexpr std::uint64_t kProcessorTimeFactor = 4;

// The one value behind every read without limits of its own; the setter overwrites it in place, so
// the next such read follows the change.
ReaderLimits& DefaultLimits() {
  static ReaderLimits limits;
  return limits;
}

std::string& ProgramPath() {
  static std::string path;
  return path;
}

// The value replaces the first %s, or follows after a space when the text has no such mark, so it
// is shown either way.
std::string Filled(std::uint32_t id, const std::string& value) {
  std::string text = LanguageText(id);
  const std::size_t at = text.find("%s");
  return at == std::string::npos ? text + " " + value : text.replace(at, 2, value);
}

// Two texts are nested: the value goes into the reason, and the reason into the general text.
kern::Outcome NotRead(int error, std::uint32_t reason, const std::string& value) {
  return kern::Fail(error, Filled(kNotReadText, Filled(reason, value)));
}

// What the reader left in a file, up to what such a text can need: a reader
// gone wrong may leave any amount.
std::string FileStart(const std::string& path, std::size_t most) {
  std::ifstream in(path, std::ios::binary);
  // Sized for the most that is allowed, then cut to what was read; a file that is not there gives
  // an empty text.
  std::string text(most, '\0');
  in.read(text.data(), static_cast<std::streamsize>(most));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

constexpr std::size_t kLongestReason = 4096;
constexpr std::size_t kLongestNumberText = 64;

kern::Outcome TakeBodies(const std::string& path, std::vector<kern::BodyPtr>& out) {
  std::ifstream in(path, std::ios::binary);
  // The reader's units are not the document's.
  const double units = kern::FileUnits();
  kern::Outcome outcome = kern::RestoreBodies(in, kern::DataFormat::Binary, out);
  // Put back before the outcome is looked at, so a failed restore does not leave the units changed
  // either.
  kern::SetFileUnits(units);
  return outcome;
}

// Reached for every end but an exit with code 0. The first cases are ends the reader could not
// explain itself; after its own exit, its code serves as the kernel error number.
kern::Outcome OutcomeOfChild(const ChildResult& child, const kern::ExchangeReaderOrder& order,
                             const ReaderLimits& limits, std::chrono::milliseconds time) {
  switch (child.outcome) {
    case ChildOutcome::NotStarted:
      return NotRead(kern::err::Failed, kNoProgramText, kern::ExchangeReaderProgram);
    case ChildOutcome::Cancelled: return NotRead(kern::err::Interrupted, kEscapeText, {});
    case ChildOutcome::TimedOut:
      // Rounded up to whole seconds: 30500 milliseconds are told as 31.
      return NotRead(kern::err::Failed, kTimeText, std::to_string((time.count() + 999) / 1000));
    case ChildOutcome::Failed:
      // The system sends SIGXCPU when the processor time is used up, so this is told as a time
      // limit and not as a crash, with the seconds of the order.
      if (child.signal == SIGXCPU) return NotRead(kern::err::Failed, kTimeText, std::to_string(order.seconds));
      // The signal's English name, whatever the locale.
      return NotRead(kern::err::Failed, kCrashedText,
                     child.signal ? std::string(sigdescr_np(child.signal)) : kern::ExchangeReaderProgram);
    case ChildOutcome::Exited: break;
  }
  if (child.exitCode == kern::err::OutOfMemory)
    return NotRead(kern::err::OutOfMemory, kMemoryText, std::to_string(limits.memoryBytes / kMegabyte));
  // After a failure the output file is read as the reason in words, not as bodies.
  const std::string reason = FileStart(order.output, kLongestReason);
  // The kernel's own words on a failed translation go to the log; the user
  // reads the program's.
  if (child.exitCode == kern::err::KernelException) {
    Log::Warning("The reader of " + order.input + " failed: " + reason);
    return NotRead(kern::err::KernelException, kDamagedText, {});
  }
  // A reader that left no words gets the general text of its exit code.
  return kern::Fail(child.exitCode, reason.empty() ? kern::ErrorText(child.exitCode) : reason);
}

// The share the reader reported last.
void TellProgress(const std::string& path, const std::function<void(double)>& progress) {
  if (path.empty() || !progress) return;
  double share = 0.0;
  // A text that does not parse as a share is passed over, and the next poll tries again.
  if (kern::ParseExchangeReaderProgress(FileStart(path, kLongestNumberText), share)) progress(share);
}

}  // namespace

const ReaderLimits& DefaultReaderLimits() { return DefaultLimits(); }

void SetDefaultReaderLimits(const ReaderLimits& limits) { DefaultLimits() = limits; }

std::chrono::milliseconds ReaderTimeLimit(std::uintmax_t fileBytes, const ReaderLimits& limits) {
  // Parts of a megabyte count: with the limits of the header, a file of 524288 bytes gets 30
  // seconds and 15 more, 45 in all.
  const auto share = limits.timePerMegabyte.count() * static_cast<double>(fileBytes) / kMegabyte;
  return limits.fixedTime + std::chrono::milliseconds(static_cast<std::chrono::milliseconds::rep>(share));
}

void SetReaderProgramPath(const std::string& path) { ProgramPath() = path; }

kern::Outcome ReadInReaderProcess(kern::ExchangeFormat format, const std::string& path, bool repair,
                                  std::vector<kern::BodyPtr>& out, const ReaderLimits& limits) {
  kern::ExchangeReadSettings settings;
  settings.repair = repair;
  return ReadInReaderProcess(format, path, settings, out, limits);
}

kern::Outcome ReadInReaderProcess(kern::ExchangeFormat format, const std::string& path,
                                  const kern::ExchangeReadSettings& settings, std::vector<kern::BodyPtr>& out,
                                  const ReaderLimits& limits) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // A file whose size cannot be found counts as empty and gets the fixed time alone.
  const std::chrono::milliseconds time = ReaderTimeLimit(ec ? 0 : size, limits);
  PrivateTempFolder folder("exchread");
  if (folder.Path().empty()) return kern::Fail(kern::err::Failed, Filled(kNotReadText, std::strerror(errno)));
  kern::ExchangeReaderOrder order;
  order.format = format;
  order.repair = settings.repair;
  order.trimCurves = settings.trimCurves;
  // Without a listener the path stays empty, and TellProgress returns before it opens anything.
  if (settings.progress) order.progress = folder.Path() + "/progress";
  order.log = settings.logPath;
  order.memoryBytes = limits.memoryBytes;
  // The added second keeps the limit above zero for times under a second. A time of 45 seconds
  // gives 4 * 46 = 184 seconds of processor time.
  order.seconds = kProcessorTimeFactor * static_cast<std::uint64_t>(time.count() / 1000 + 1);
  order.input = path;
  order.output = folder.Path() + "/read";
  const std::string program = ProgramPath().empty()
                                  ? FILE_GetFolderPath(kProgramFolderID, kern::ExchangeReaderProgram)
                                  : ProgramPath();
  const auto start = std::chrono::steady_clock::now();
  const double limit = static_cast<double>(time.count()) / 1000;
  // The callback runs in this process between the waits for an answer; when it answers true, the
  // child is killed and the outcome is Cancelled.
  const ChildResult child =
      RunReaderOrder(program, kern::ExchangeReaderArguments(order), time, [&] {
        TellProgress(order.progress, settings.progress);
        if (settings.waiting)
          settings.waiting(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), limit);
        return AcisEscapePeeked();
      });
  if (child.outcome == ChildOutcome::Exited && child.exitCode == 0) {
    const kern::Outcome taken = TakeBodies(order.output, out);
    // The resolution is told only once the bodies are taken, so a failed read never reports one.
    double resolution = 0.0;
    if (taken.ok() && settings.resolution &&
        kern::ParseExchangeReaderResolution(FileStart(kern::ExchangeReaderResolutionPath(order), kLongestNumberText),
                                            resolution))
      settings.resolution(resolution);
    return taken;
  }
  return OutcomeOfChild(child, order, limits, time);
}
