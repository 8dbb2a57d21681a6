/*
 * Gives a test process a throwaway home folder, points the environment at it, and adds helpers for
 * files, locales and language file bytes. The first TempHome call creates the home and rewrites
 * the environment, so it has to come before code that reads those variables. MakeTempFolder
 * triggers that setup as well; the file and locale helpers do not.
 */
#include "testing/test_env.h"

#include <atomic>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace zoltest {

namespace {

std::string MakeHome() {
  std::string templ = (fs::temp_directory_path() / "zoltest-XXXXXX").string();
  // mkdtemp fills in the X's in place, so templ holds the real path from here on.
  if (!mkdtemp(templ.data())) throw std::runtime_error("cannot create a temporary home");
  const fs::path home(templ);
  // The temporary folder too: test programs running side by side, from one
  // checkout or several, never share a file name in it.
  const char* subs[][2] = {{"XDG_CONFIG_HOME", ".config"},
                           {"XDG_DATA_HOME", ".local/share"},
                           {"XDG_CACHE_HOME", ".cache"},
                           {"XDG_RUNTIME_DIR", "run"},
                           {"TMPDIR", "tmp"}};
  setenv("HOME", home.c_str(), 1);
  for (const auto& s : subs) {
    const fs::path p = home / s[1];
    fs::create_directories(p);
    setenv(s[0], p.c_str(), 1);
  }
  // The XDG runtime folder must be accessible to its owner alone, whatever the umask left.
  fs::permissions(home / "run", fs::perms::owner_all, fs::perm_options::replace);
  // The folders shared by all users and the installed tree stay inside the
  // temporary home as well.
  setenv("ZOL_COMMON_DATA_DIR", (home / "common").c_str(), 1);
  setenv("ZOL_PROGRAM_DIR", (home / "install" / "bin").c_str(), 1);
  return templ;
}

// Lives as a static in TempHome, so the tree is deleted at normal process exit; setting
// ZOL_KEEP_TEST_HOME to any value keeps it.
struct HomeHolder {
  std::string path = MakeHome();
  ~HomeHolder() {
    std::error_code ec;
    if (!std::getenv("ZOL_KEEP_TEST_HOME")) fs::remove_all(path, ec);
  }
};

}  // namespace

const std::string& TempHome() {
  static HomeHolder holder;
  return holder.path;
}

std::string MakeTempFolder(const std::string& hint) {
  static std::atomic<int> counter{0};
  fs::path p = fs::path(TempHome()) / "tmp" / (hint + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
  fs::remove_all(p);
  fs::create_directories(p);
  return p.string() + "/";
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out);
}

std::vector<std::string> TestLocales() {
  std::vector<std::string> locales{""};
  for (const char* name : {"de_DE.UTF-8", "tr_TR.UTF-8", "fr_FR.UTF-8"}) {
    // An uninstalled locale leaves Name() empty and is left out; the scope restores the previous
    // locale on each pass.
    const LocaleScope scope(name);
    if (!scope.Name().empty()) locales.emplace_back(name);
  }
  return locales;
}

LocaleScope::LocaleScope(const std::string& name) {
  // Copied before the change, since a later setlocale call may overwrite the returned string.
  if (const char* current = std::setlocale(LC_ALL, nullptr)) saved_ = current;
  if (const char* set = std::setlocale(LC_ALL, name.c_str())) name_ = set;
}

LocaleScope::~LocaleScope() {
  if (!saved_.empty()) std::setlocale(LC_ALL, saved_.c_str());
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Ids run from 1 to count, and one without a text gets length 0. Count 2 with {2: "ab"} gives 8 +
// 8 + 10 = 26 bytes; ids above count are dropped.
std::string LanguageFileBytes(std::uint32_t count, const std::map<std::uint32_t, std::string>& texts) {
  const auto bigEndian = [](std::uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
  };
  std::string bytes = bigEndian(1) + bigEndian(count);
  for (std::uint32_t id = 1; id <= count; ++id) {
    const auto found = texts.find(id);
    const std::string text = found == texts.end() ? "" : found->second;
    bytes += bigEndian(id) + bigEndian(static_cast<std::uint32_t>(text.size())) + text;
  }
  return bytes;
}

}  // namespace zoltest
