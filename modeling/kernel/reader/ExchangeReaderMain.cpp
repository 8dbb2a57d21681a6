// The exchange reader program: runs one of the modelling library's readers
// on a file nobody vouches for, apart from the program that asked, within
// limits of memory and processor time. See kernel/ExchangeReaderOrder.h.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "kernel/ExchangeReaderOrder.h"
#include "kernel/Kernel.h"
#include "kernel/Storage.h"
#include "kernel/src/FaultTrap.h"

namespace {

// Room the crash check leaves below the memory limit: a failed allocation
// near the limit ends in a crash as often as in an exception.
constexpr std::uint64_t kNearLimit = 64ull << 20;
constexpr int kOrders = 0;  // the server's socket
std::uint64_t gMemoryLimit = 0;

std::uint64_t AddressSpaceBytes() {
  const int fd = ::open("/proc/self/statm", O_RDONLY);
  if (fd < 0) return 0;
  char text[64] = {};
  const ssize_t got = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  std::uint64_t pages = 0;
  for (ssize_t i = 0; i < got && text[i] >= '0' && text[i] <= '9'; ++i) pages = pages * 10 + (text[i] - '0');
  return pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

bool NearMemoryLimit() { return gMemoryLimit > 0 && AddressSpaceBytes() + kNearLimit >= gMemoryLimit; }

// A crash with the address space at its limit is the memory limit's doing.
void OnCrash(int signal) {
  if (NearMemoryLimit()) ::_exit(kern::err::OutOfMemory);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

void WatchCrashes() {
  // Its own stack, so that a stack overflow still reaches the handler.
  static std::vector<char> stack(1 << 16);
  stack_t alternate{};
  alternate.ss_sp = stack.data();
  alternate.ss_size = stack.size();
  ::sigaltstack(&alternate, nullptr);
  struct sigaction action {};
  action.sa_handler = OnCrash;
  action.sa_flags = SA_ONSTACK | SA_RESETHAND;
  for (int signal : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL}) ::sigaction(signal, &action, nullptr);
}

void Limit(int resource, std::uint64_t value) {
  if (value == 0) return;
  const rlimit limit{value, value};
  ::setrlimit(resource, &limit);
}

int Finish(const kern::ExchangeReaderOrder& order, const kern::Outcome& outcome) {
  std::ofstream out(order.output, std::ios::binary | std::ios::trunc);
  out << (outcome.text.empty() ? kern::ErrorText(outcome.error) : outcome.text);
  return kern::ExchangeReaderExitCode(outcome.error);
}

// The share done, for the caller to show: a text of one width rewritten in
// place by one call, so that a reader of the file finds the old share or
// the new one.
class ShareReport {
 public:
  explicit ShareReport(const std::string& path) {
    if (!path.empty()) fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  }
  ~ShareReport() {
    if (fd_ >= 0) ::close(fd_);
  }
  ShareReport(const ShareReport&) = delete;
  ShareReport& operator=(const ShareReport&) = delete;
  void operator()(double share) const {
    if (fd_ < 0) return;
    const std::string text = kern::ExchangeReaderProgressText(share) + "\n";
    const ssize_t written = ::pwrite(fd_, text.data(), text.size(), 0);
    (void)written;
  }
  bool On() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Reads the file as ordered and leaves the bodies, or the reason, in the
// output file; the exit code.
int CarryOut(const kern::ExchangeReaderOrder& order) {
  if (kern::ExchangeReaderLimitsMemory) {
    gMemoryLimit = order.memoryBytes;
    Limit(RLIMIT_AS, order.memoryBytes);
  }
  Limit(RLIMIT_CPU, order.seconds);
  Limit(RLIMIT_CORE, 1);
  WatchCrashes();
  // A fault inside a reader ends the read with the reader's reason; the
  // crash watch takes what faults outside.
  if (!kern::Start().ok()) return Finish(order, kern::Fail(kern::err::Failed, "The modelling kernel could not start."));
  kern::detail::InstallFaultTrap();

  kern::ExchangeReadSettings settings;
  settings.repair = order.repair;
  settings.trimCurves = order.trimCurves;
  settings.logPath = order.log;
  const ShareReport report(order.progress);
  if (report.On()) settings.progress = [&report](double share) { report(share); };
  double resolution = 0.0;
  settings.resolution = [&resolution](double value) { resolution = value; };
  std::vector<kern::BodyPtr> bodies;
  kern::Outcome outcome = kern::ReadExchangeFile(order.format, order.input, settings, bodies);
  if (!outcome.ok() && NearMemoryLimit()) outcome = kern::Fail(kern::err::OutOfMemory);
  if (!outcome.ok()) return Finish(order, outcome);
  if (resolution > 0) {
    std::ofstream out(kern::ExchangeReaderResolutionPath(order), std::ios::binary | std::ios::trunc);
    out << kern::ExchangeReaderResolutionText(resolution);
  }
  std::vector<const kern::Body*> saved;
  for (const kern::BodyPtr& body : bodies) saved.push_back(body.get());
  {
    std::ofstream out(order.output, std::ios::binary | std::ios::trunc);
    outcome = kern::SaveBodies(saved, out, kern::DataFormat::Binary);
    out.close();
    if (outcome.ok() && !out) outcome = kern::Fail(kern::err::Failed, "What was read could not be handed back.");
  }
  return outcome.ok() ? 0 : Finish(order, outcome);
}

// A reader left behind by a caller that went away stops with it; false when
// the caller is gone already.
bool EndWithCaller() {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  return ::getppid() != 1;
}

bool ReadOrder(std::vector<std::string>& arguments) {
  arguments.assign(1, std::string());
  for (;;) {
    char c = 0;
    const ssize_t got = ::read(kOrders, &c, 1);  // orders are short: a byte at a time
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    if (c != '\0') {
      arguments.back() += c;
    } else if (arguments.size() == kern::ExchangeReaderArgumentCount) {
      return true;
    } else {
      arguments.emplace_back();
    }
  }
}

bool Answer(const std::string& line) {
  const std::string text = line + "\n";
  for (std::size_t sent = 0; sent < text.size();) {
    const ssize_t n = ::send(kOrders, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

int Serve() {
  if (!EndWithCaller()) return 0;
  kern::PrepareExchangeReaders();
  std::vector<std::string> arguments;
  while (ReadOrder(arguments)) {
    kern::ExchangeReaderOrder order;
    const pid_t pid = kern::ParseExchangeReaderArguments(arguments, order) ? ::fork() : -1;
    if (pid == 0) {
      ::close(kOrders);
      ::_exit(EndWithCaller() ? CarryOut(order) : kern::ExchangeReaderExitCode(kern::err::Interrupted));
    }
    if (!Answer(std::to_string(pid))) return 0;
    if (pid < 0) continue;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!Answer(std::to_string(status))) return 0;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], kern::ExchangeReaderServeWord) == 0) return Serve();
  kern::ExchangeReaderOrder order;
  if (!kern::ParseExchangeReaderArguments(std::vector<std::string>(argv + 1, argv + argc), order)) {
    std::fprintf(stderr, "usage: %s step|iges|brep repair(0|1) memory-bytes cpu-seconds trim(0|2|3) input output progress|- log|-\n       %s %s\n",
                 kern::ExchangeReaderProgram, kern::ExchangeReaderProgram, kern::ExchangeReaderServeWord);
    return kern::ExchangeReaderExitCode(kern::err::BadArgument);
  }
  if (!EndWithCaller()) return kern::ExchangeReaderExitCode(kern::err::Interrupted);
  return CarryOut(order);
}
