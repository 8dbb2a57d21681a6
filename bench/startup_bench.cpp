// Start-up to the first shown main window: the program against a bare Qt
// window with an OpenGL context (bare_gl_window), each started afresh per
// iteration, timed from the start of the process until a top-level window
// of it with the expected title is mapped. Both run with a home and runtime
// folder of their own under the working folder, the program after one
// untimed start that leaves its first-run files there. The program's home
// holds the answer "do not show again" to the reminder of an old version,
// and its common data folder (also under the home) the first start's
// language choice as made: either would otherwise wait for the user before
// the main window shows.
// The resident memory of the process when its window shows is counted too
// ("resident_MB", the mean over the iterations). Needs an X display (run it
// under xvfb-run); without one it skips itself.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path BenchFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(r);
  return atom;
}

// The bytes of a window property, empty when it has none.
std::string Property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type) {
  xcb_get_property_reply_t* r = xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, 256), nullptr);
  std::string value;
  if (r) value.assign(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
  std::free(r);
  return value;
}

// Whether a mapped top-level window of the process has a title starting
// with the prefix. A window manager puts each top-level window inside a frame
// of its own: the search goes down from the root through the frames.
bool WindowShown(xcb_connection_t* c, xcb_window_t parent, xcb_atom_t pidAtom, pid_t pid, const std::string& prefix,
                 int depth = 0) {
  constexpr int kFrameDepth = 3;
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr);
  if (!tree) return false;
  bool shown = false;
  const xcb_window_t* children = xcb_query_tree_children(tree);
  for (int i = 0; i < xcb_query_tree_children_length(tree) && !shown; ++i) {
    const std::string pidBytes = Property(c, children[i], pidAtom, XCB_ATOM_CARDINAL);
    std::uint32_t owner = 0;
    if (pidBytes.size() != sizeof owner) {
      if (depth + 1 < kFrameDepth) shown = WindowShown(c, children[i], pidAtom, pid, prefix, depth + 1);
      continue;
    }
    std::memcpy(&owner, pidBytes.data(), sizeof owner);
    if (owner != static_cast<std::uint32_t>(pid)) continue;
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr);
    const bool mapped = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(a);
    shown = mapped && Property(c, children[i], XCB_ATOM_WM_NAME, XCB_ATOM_STRING).rfind(prefix, 0) == 0;
  }
  std::free(tree);
  return shown;
}

struct Display {
  Display() {
    if (!std::getenv("DISPLAY")) return;
    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) return;
    root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    pidAtom = Atom(connection, "_NET_WM_PID");
    ok = true;
  }
  ~Display() {
    if (connection) xcb_disconnect(connection);
  }
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  xcb_connection_t* connection = nullptr;
  xcb_window_t root = 0;
  xcb_atom_t pidAtom = XCB_ATOM_NONE;
  bool ok = false;
};

// The process's resident memory in megabytes (VmRSS), 0 when unknown.
double ResidentMegabytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  return 0;
}

struct Start {
  double seconds = -1;  // negative when no window showed
  double residentMB = 0;
};

// Starts the program with the folder as its home and runtime folder and
// answers the seconds until its window shows (negative when it did not
// within 30 seconds) and its resident memory then; the program is ended
// afterwards.
Start StartToWindow(Display& display, const fs::path& program, const fs::path& home, const std::string& title) {
  std::vector<std::string> env = {"HOME=" + home.string(), "XDG_RUNTIME_DIR=" + home.string(),
                                  "ZOL_COMMON_DATA_DIR=" + (home / "common").string()};
  // The data folders follow the home folder.
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "HOME=", 5) != 0 && std::strncmp(*e, "XDG_RUNTIME_DIR=", 16) != 0 &&
        std::strncmp(*e, "ZOL_COMMON_DATA_DIR=", 20) != 0 &&
        std::strncmp(*e, "XDG_DATA_HOME=", 14) != 0 && std::strncmp(*e, "XDG_CONFIG_HOME=", 16) != 0 &&
        std::strncmp(*e, "XDG_CACHE_HOME=", 15) != 0)
      env.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::string path = program.string();
  char* argv[] = {path.data(), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  Start result;
  if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return result;
  for (;;) {
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (WindowShown(display.connection, display.root, display.pidAtom, pid, title)) {
      result.seconds = elapsed;
      result.residentMB = ResidentMegabytes(pid);
      break;
    }
    int status = 0;
    if (elapsed > 30 || waitpid(pid, &status, WNOHANG) == pid) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return result;
}

// One connection for every benchmark: a server that resets when its last
// client leaves would be gone for the next one.
Display& TheDisplay() {
  static Display display;
  return display;
}

fs::path HomeOf(const fs::path& program) { return fs::current_path() / ("startup_bench_home_" + program.filename().string()); }

void RunStartup(benchmark::State& state, const fs::path& program, const char* title, bool warmUp) {
  Display& display = TheDisplay();
  if (!display.ok) {
    state.SkipWithError("no X display: run under xvfb-run");
    return;
  }
  const fs::path home = HomeOf(program);
  fs::create_directories(home);
  fs::permissions(home, fs::perms::owner_all, fs::perm_options::replace);
  if (warmUp) StartToWindow(display, program, home, title);
  double residentMB = 0;
  for (auto _ : state) {
    const Start started = StartToWindow(display, program, home, title);
    if (started.seconds < 0) {
      state.SkipWithError(("no window of " + program.string()).c_str());
      break;
    }
    state.SetIterationTime(started.seconds);
    residentMB += started.residentMB;
  }
  state.counters["resident_MB"] = benchmark::Counter(residentMB, benchmark::Counter::kAvgIterations);
}

// The per-user message box answers, where the program keeps "do not show
// again" (section per box).
void AnswerUpdateReminder(const fs::path& home) {
  const fs::path environ = home / ".local/share/Norwen-Tarvex/Duzevuru V8/Environ";
  fs::create_directories(environ);
  std::ofstream(environ / "MessageBox.ini") << "[DlgVersionToOld]\nDoNotShow=TRUE\nDefaultAnswer=FALSE\n";
}

// The installation's shared settings, where the first start notes that the
// language was chosen.
void AnswerLanguageChoice(const fs::path& home) {
  const fs::path common = home / "common/Norwen-Tarvex/Duzevuru V8";
  fs::create_directories(common);
  std::ofstream(common / "installinit.ini") << "[IString]\nFirstTime=FALSE\n";
}

void BM_StartupToMainWindow(benchmark::State& state) {
  const fs::path program = BenchFolder().parent_path() / "stage" / "bin" / "duzevuru";
  AnswerUpdateReminder(HomeOf(program));
  AnswerLanguageChoice(HomeOf(program));
  RunStartup(state, program, "Duzevuru", true);
}
BENCHMARK(BM_StartupToMainWindow)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_BareQtGLWindow(benchmark::State& state) {
  RunStartup(state, BenchFolder() / "bare_gl_window", "Bare GL window", true);
}
BENCHMARK(BM_BareQtGLWindow)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
