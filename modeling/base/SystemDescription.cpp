#include "base/SystemDescription.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/DataFolders.h"
#include "base/ShellFolders.h"
#include "base/ShellOpen.h"
#include "base/SystemMemory.h"
#include "base/winfutls.h"

std::string ProcessorText(const std::string& machine, long processors) {
  std::string name;
  if (machine == "i386")
    name = "Intel 386";
  else if (machine == "i486")
    name = "Intel 486";
  else if (machine == "i586" || machine == "i686")
    name = "Intel Pentium";
  else if (machine == "ia64")
    name = "Intel IA64";
  else if (machine == "x86_64" || machine == "amd64")
    name = "AMD   x8664";
  if (name.empty()) return name;
  if (processors > 1) name += " (x" + std::to_string(processors) + ")";
  return name;
}

int FillSystemDescription(SystemDescription& record) {
  utsname names{};
  if (::uname(&names) == 0) {
    record.OperatingSystem = std::string(names.sysname) + " " + names.release;
    const std::string processor = ProcessorText(names.machine, ::sysconf(_SC_NPROCESSORS_ONLN));
    if (!processor.empty()) record.Processor = processor;
  }
  const long pages = ::sysconf(_SC_PHYS_PAGES), pageSize = ::sysconf(_SC_PAGESIZE);
  const unsigned long long total = pages > 0 && pageSize > 0 ? static_cast<unsigned long long>(pages) * pageSize : 0;
  record.TotalMemoryMB = std::to_string(total >> 20);
  std::uint64_t available = 0;
  GetAvailableMemory(&available);
  record.AvailableMemoryMB = std::to_string(available >> 20);
  std::string message;
  record.DataFolderWritable = FILE_CheckUserDataFolder(message) ? "yes" : "no";
  record.CommonAppDataFolder = GetCommonAppDataFolder();
  record.UserAppDataFolder = GetUserAppDataFolder();
  return 1;
}

const std::string& GetProgramPath() {
  static const std::string path = [] {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error || self.empty() ? std::string("Unknown") : self.string();
  }();
  return path;
}

std::string GetProgramFileName() {
  const std::string& path = GetProgramPath();
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The kernel's major number, the digits its release starts with ("6" of
// "6.1.0-18-amd64"); 0 when it gives none.
int GetOSMajorVersion() {
  utsname names{};
  if (::uname(&names) != 0) return 0;
  int major = 0;
  for (const char* c = names.release; *c >= '0' && *c <= '9' && major < 100000; ++c) major = major * 10 + (*c - '0');
  return major;
}

bool ShowHtmlHelp(const std::string& path, bool) {
  if (path.empty() || !IsRegularFile(path)) return false;
  return ShellOpen(path);
}
