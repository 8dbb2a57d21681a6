#include "windows/CrashHandler.h"

#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "base/DataFolders.h"
#include "base/FileSpec.h"
#include "base/LanguageText.h"
#include "base/LanguageTextWith.h"
#include "base/MessageBoxDlg.h"
#include "base/ProgressReport.h"
#include "base/winfutls.h"
#include "base/document/DocumentLoad.h"
#include "base/document/FileCommands.h"
#include "base/document/FileDocumentHooks.h"
#include "base/document/FileSaveDispatcher.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "base/Log.h"
#include "plat/display_lost.h"
#include "plat/shell.h"
#include "windows/system/Window.h"

namespace {

constexpr const char* kReportName = "ERRORLOG.TXT";
constexpr const char* kDumpName = "CRASH.DMP";
constexpr std::uint32_t kConsentText = 6602, kConsentCaption = 6603;
constexpr int kYesNoStyle = 4;
constexpr std::uint32_t kCppExceptionCode = 0xE06D7363u;
constexpr const char* kReportProgram = "ProblemReport";
constexpr short kNativeSaveType = 1;
constexpr short kPlainSave = 1;

CrashConsentFn& Consent() {
  static CrashConsentFn ask;
  return ask;
}

std::string ProgramPath() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("Unknown") : self.string();
}

std::string TimeText(const std::tm& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%d/%d/%d %02d:%02d:%02d", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900, t.tm_hour,
                t.tm_min, t.tm_sec);
  return text;
}

std::string SystemName() {
  struct utsname u {};
  if (uname(&u) != 0) return "Unknown";
  return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

// The system has no minidump: the dump is a text of the fault and the
// process's memory map, enough to place an address in its module.
void WriteDump(const std::string& path, const plat::CrashInfo& info, const char* place) {
  std::ofstream dump(path, std::ios::binary | std::ios::trunc);
  if (!dump) return;
  char head[160];
  std::snprintf(head, sizeof head, "CRASH.DMP 1\ncode 0x%08x\nsignal %d\naddress 0x%llx\nplace %s\n\n",
                static_cast<unsigned>(info.code), info.signal, static_cast<unsigned long long>(info.address),
                place ? place : "Unknown");
  dump << head << "maps\n";
  std::ifstream maps("/proc/self/maps", std::ios::binary);
  dump << maps.rdbuf();
}

std::atomic<bool> gRecorded{false};

constexpr const char* kRecoveryMark = "CrashRecovery_";
constexpr const char* kRecoveryExtension = ".pn";
constexpr std::uint32_t kOfferText = 6607, kOfferCaption = 6608;

// The name of the window's recovery copy in the folder: the document's
// file name without its extension before the stamp, and a number after it
// when the name is taken. Empty when no free name fits a file record.
std::string RecoveryName(const Window& rec, const std::string& stamp, const std::string& folder) {
  std::string base;
  if (!rec.file.Untitled && !rec.file.Name().empty()) {
    base = rec.file.Name();
    if (const std::size_t dot = base.rfind('.'); dot != std::string::npos && dot > 0) base.resize(dot);
    base += "_";
  }
  std::error_code ec;
  for (int n = 1; n < 100; ++n) {
    const std::string name = base + stamp + (n > 1 ? "_" + std::to_string(n) : std::string()) + kRecoveryExtension;
    if (name.size() > FileSpec::kTextSize) return std::string();
    if (!std::filesystem::exists(std::filesystem::symlink_status(folder + name, ec))) return name;
  }
  return std::string();
}

// Beside each copy, the document it keeps: its file's full path (empty for
// a document never saved) and the name its window showed, a line each.
constexpr const char* kOriginExtension = ".origin";

std::string OriginPath(const std::string& copy) { return copy + kOriginExtension; }

struct Origin {
  std::string path, name;
};

Origin OriginOf(const Window& rec) {
  const bool saved = !rec.file.Untitled && !rec.file.Name().empty();
  return {saved ? rec.file.Folder() + rec.file.Name() : std::string(), rec.DisplayName()};
}

void WriteOrigin(const std::string& copy, const Origin& origin) {
  std::ofstream out(OriginPath(copy), std::ios::binary | std::ios::trunc);
  out << origin.path << '\n' << origin.name << '\n';
}

// The document a copy keeps; a copy without its record (or with a broken
// one) is named after itself and opens untitled.
Origin ReadOrigin(const std::filesystem::path& copy) {
  Origin origin;
  std::ifstream in(OriginPath(copy.string()), std::ios::binary);
  if (!in || !std::getline(in, origin.path) || !std::getline(in, origin.name) || origin.name.empty())
    return {std::string(), copy.stem().string()};
  return origin;
}

// The save after a fault, or with the display gone, runs with nothing on
// the screen: no progress box (whose event loop would walk windows that may
// be torn down), no question, none of the windows' part of a save (titles,
// menus, recent files). The program's own hooks are back after it.
class HeadlessSave {
 public:
  HeadlessSave()
      : progress_(CurrentProgressHooks()),
        document_(FILE_DocumentHooks()),
        silent_(SilentMessages()),
        progressEnabled_(globals ? globals->ProgressEnabled : 1) {
    SetProgressHooks(ProgressHooks{});
    FileDocumentHooks quiet;
    quiet.windowFile = document_.windowFile;
    quiet.documentName = document_.documentName;
    quiet.userName = document_.userName;
    quiet.netFileSharing = document_.netFileSharing;
    quiet.ask = [](int, const char*, const char*) { return false; };
    FILE_SetDocumentHooks(quiet);
    SetSilentMessages(true);
    if (globals) globals->ProgressEnabled = 0;
  }
  ~HeadlessSave() {
    if (globals) globals->ProgressEnabled = progressEnabled_;
    SetSilentMessages(silent_);
    FILE_SetDocumentHooks(document_);
    SetProgressHooks(progress_);
  }
  HeadlessSave(const HeadlessSave&) = delete;
  HeadlessSave& operator=(const HeadlessSave&) = delete;

 private:
  ProgressHooks progress_;
  FileDocumentHooks document_;
  bool silent_;
  std::uint8_t progressEnabled_;
};

// The entities after the last one a document held before a read, out of
// the current list while the recovery copy is written, and back after it.
class HeldBack {
 public:
  explicit HeldBack(const EntData* lastBefore) {
    if (!lastBefore || !gEntList) return;
    EntListElement* first = gEntList->NextAfter(lastBefore);
    if (!first) return;
    const EntListElement* kept = first->Prev();
    for (EntListElement* e = first; e; e = e->Next()) entities_.push_back(e->GetEnt());
    while (gEntList->Tail() && gEntList->Tail() != kept) gEntList->Remove(gEntList->Tail());
  }
  ~HeldBack() {
    for (EntData* entity : entities_)
      if (gEntList) gEntList->Append(entity);
  }
  HeldBack(const HeldBack&) = delete;
  HeldBack& operator=(const HeldBack&) = delete;

 private:
  std::vector<EntData*> entities_;
};

}  // namespace

std::string CRASH_Folder() {
  const std::string user = FILE_GetUserDataFolder();
  if (user.empty()) return std::string();
  std::string folder = user;
  if (folder.back() != '/') folder += '/';
  folder += "Crash/";
  return CreateOwnerOnlyFolder(folder) ? folder : std::string();
}

const char* CRASH_DescribeException(std::uint32_t code) {
  switch (code) {
    case 0x40010005u: return "a Control-C";
    case 0x40010008u: return "a Control-Break";
    case 0x80000002u: return "a Datatype Misalignment";
    case 0x80000003u: return "a Breakpoint";
    case 0xC0000005u: return "an Access Violation";
    case 0xC0000006u: return "an In Page Error";
    case 0xC0000017u: return "a No Memory";
    case 0xC000001Du: return "an Illegal Instruction";
    case 0xC0000025u: return "a Noncontinuable Exception";
    case 0xC0000026u: return "an Invalid Disposition";
    case 0xC000008Cu: return "a Array Bounds Exceeded";
    case 0xC000008Du: return "a Float Denormal Operand";
    case 0xC000008Eu: return "a Float Divide by Zero";
    case 0xC000008Fu: return "a Float Inexact Result";
    case 0xC0000090u: return "a Float Invalid Operation";
    case 0xC0000091u: return "a Float Overflow";
    case 0xC0000092u: return "a Float Stack Check";
    case 0xC0000093u: return "a Float Underflow";
    case 0xC0000094u: return "an Integer Divide by Zero";
    case 0xC0000095u: return "an Integer Overflow";
    case 0xC0000096u: return "a Privileged Instruction";
    case 0xC00000FDu: return "a Stack Overflow";
    case 0xC0000142u: return "a DLL Initialization Failed";
    case 0xE06D7363u: return "a Microsoft C++ Exception";
    default: return "an Unknown exception type";
  }
}

std::vector<std::string> CRASH_SaveRecoveryCopies() {
  std::vector<std::string> written;
  const std::string folder = CRASH_Folder();
  if (folder.empty() || !globals || folder.size() > FileSpec::kTextSize) return written;
  std::vector<Window*> changed;
  for (short i = 0; i < Window::Count(); ++i)
    if (Window* rec = Window::At(i); rec && rec->kind == kDrawingWindow && rec->document.Exists() &&
                                     (rec->id == globals->CurDrawWindow || Window::HoldsChanges(*rec)))
      changed.push_back(rec);
  // The fault most likely came from the work on the current document: the
  // others are written first, so that a second fault while writing it
  // costs only that copy.
  std::stable_partition(changed.begin(), changed.end(),
                        [](const Window* rec) { return rec->id != globals->CurDrawWindow; });
  const std::time_t now = std::time(nullptr);
  std::tm t {};
  localtime_r(&now, &t);
  char stamp[80];
  std::snprintf(stamp, sizeof stamp, "CrashRecovery_%d%d%d%d%d%d", t.tm_mon, t.tm_mday, t.tm_hour, t.tm_min,
                t.tm_sec, t.tm_year);
  const HeadlessSave headless;
  const mode_t old = umask(077);
  const DocumentLoad* load = FILE_DocumentLoading();
  for (Window* rec : changed) {
    // A document a file is being read into: one made for the file keeps
    // what came in so far, as an untitled document, and none when nothing
    // did; another keeps what it held before the read.
    const bool loading = load && rec->document.entities.get() == load->list;
    if (loading && load->madeForFile && !rec->document.entities->FirstEntity()) continue;
    const std::string name = RecoveryName(*rec, stamp, folder);
    // Taken before the save, which names the document after its copy.
    Origin origin = OriginOf(*rec);
    if (loading && load->madeForFile) origin.path.clear();
    if (name.empty() || !Window::PublishQuietly(rec)) continue;
    const HeldBack heldBack(loading && !load->madeForFile ? load->lastBefore : nullptr);
    if (!FILE_SaveFile(FileSpec(folder.c_str(), name.c_str()), kNativeSaveType, kPlainSave)) continue;
    WriteOrigin(folder + name, origin);
    written.push_back(folder + name);
  }
  umask(old);
  return written;
}

std::vector<std::string> CRASH_ListRecoveryCopies() {
  std::vector<std::pair<std::filesystem::file_time_type, std::string>> found;
  const std::string folder = CRASH_Folder();
  std::error_code ec;
  if (folder.empty()) return {};
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // Only plain files the handler named: a link placed there is not followed.
    if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
    if (name.find(kRecoveryMark) == std::string::npos || !name.ends_with(kRecoveryExtension)) continue;
    found.emplace_back(entry.last_write_time(ec), entry.path().string());
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> paths;
  for (auto& f : found) paths.push_back(std::move(f.second));
  return paths;
}

int CRASH_OfferRecoveryCopies() {
  if (SilentMessages()) return 0;
  int opened = 0;
  for (const std::string& path : CRASH_ListRecoveryCopies()) {
    const std::filesystem::path file(path);
    const Origin origin = ReadOrigin(file);
    const std::string question = LanguageTextWith(kOfferText, origin.name);
    std::error_code ec;
    if (RunMessageBoxDlg(question.c_str(), LanguageText(kOfferCaption).c_str(), kYesNoStyle) == 0) {
      std::filesystem::remove(file, ec);
      std::filesystem::remove(OriginPath(path), ec);
      continue;
    }
    const std::string folder = file.parent_path().string() + "/";
    const std::string name = file.filename().string();
    FILE_OpenNamedFile(folder.c_str(), name.c_str(), 0);
    Window* rec = Window::Get(globals ? globals->CurDrawWindow : -1);
    // A copy that did not open stays for the next start.
    if (!rec || rec->file.Name() != name) continue;
    // The document takes back its own name and file, with its changes
    // still to be saved there; one never saved asks where on Save.
    if (!origin.path.empty()) {
      rec->file = FileSpec(origin.path.c_str());
      rec->file.Untitled = 0;
    } else {
      rec->file.Untitled = 1;
    }
    rec->untitledName = origin.name;
    CurrentFileSpec() = rec->file;
    Window::SetModified(1);
    Window::UpdateTitle(rec->id);
    std::filesystem::remove(file, ec);
    std::filesystem::remove(OriginPath(path), ec);
    ++opened;
  }
  return opened;
}

void CRASH_SetConsent(CrashConsentFn ask) { Consent() = std::move(ask); }

bool CRASH_AskConsent() { return Consent() && Consent()(); }

void InstallCrashConsent() {
  CRASH_SetConsent([] {
    // A run without a user (batch, silent) sends nothing.
    if (SilentMessages()) return false;
    return RunMessageBoxDlg(LanguageText(kConsentText).c_str(), LanguageText(kConsentCaption).c_str(),
                            kYesNoStyle) != 0;
  });
}

int CRASH_RecordException(const plat::CrashInfo& info, const char* place) {
  // Once per process: a second fault writes nothing over the first's files.
  if (gRecorded.exchange(true)) return 0;
  const bool debugged = plat::DebuggerAttached();
  const std::vector<std::string> recovery = debugged ? std::vector<std::string>() : CRASH_SaveRecoveryCopies();
  const std::string folder = CRASH_Folder();
  if (folder.empty()) return 0;
  const mode_t old = umask(077);
  std::error_code ec;
  const std::string log = FILE_GetTempFilePath("AppLog.log");
  if (std::filesystem::is_regular_file(log, ec))
    std::filesystem::copy_file(log, folder + "AppLog.log", std::filesystem::copy_options::overwrite_existing, ec);

  const std::string program = ProgramPath();
  std::string shortName = std::filesystem::path(program).filename().string();
  if (const std::size_t dot = shortName.rfind('.'); dot != std::string::npos) shortName.resize(dot);
  const std::time_t now = std::time(nullptr);
  std::tm t {};
  localtime_r(&now, &t);
  char head[256];
  std::snprintf(head, sizeof head, "%s caused %s (0x%08x) \r\nat address 0x%llx.\r\n\r\n", shortName.c_str(),
                CRASH_DescribeException(info.code), static_cast<unsigned>(info.code),
                static_cast<unsigned long long>(info.address));
  std::ofstream report(folder + kReportName, std::ios::binary | std::ios::trunc);
  umask(old);
  if (!report) return 0;
  report << head << "Exception handler called in " << (place ? place : "Unknown") << ".\r\n"
         << "Error occurred at " << TimeText(t) << ".\r\n"
         << program << ".\r\n"
         << "Operating system:  " << SystemName() << ".\r\n"
         << "Signal " << info.signal << ".\r\n";
  if (recovery.empty()) report << "Recovery copy: none\r\n";
  for (const std::string& copy : recovery) report << "Recovery copy: " << copy << "\r\n";
  report << "\r\n===== [end of " << kReportName << "] =====\r\n";
  report.close();
  if (!report) return 0;
  {
    const mode_t dumpMask = umask(077);
    WriteDump(folder + kDumpName, info, place);
    umask(dumpMask);
  }
  if (debugged) return 0;

  // The problem report only with the user's word, and only the report.
  const std::string reporter = (std::filesystem::path(program).parent_path() / kReportProgram).string();
  if (access(reporter.c_str(), X_OK) == 0 && !plat::DisplayLost() && CRASH_AskConsent())
    plat::StartProgram(reporter, {shortName, folder + kReportName});
  return 1;
}

int CRASH_SaveForLostDisplay() {
  // Once per process, as the record of a fault: a fault after this writes
  // nothing over these copies.
  if (gRecorded.exchange(true)) return 0;
  const std::vector<std::string> copies = CRASH_SaveRecoveryCopies();
  Log::Warning("The display connection was lost: " + std::to_string(copies.size()) + " recovery copies written.");
  return static_cast<int>(copies.size());
}

int CRASH_RunGuarded(const std::function<int()>& main, const char* place) {
  const std::string where = place ? place : "";
  int crashed = 0;
  std::string thrown;
  bool threw = false;
  // An exception that leaves the main is caught here, inside the guard, so
  // that the guard is taken down as after a normal end.
  const auto body = [&]() -> int {
    try {
      return main();
    } catch (const std::exception& e) {
      thrown = e.what();
    } catch (...) {
      thrown = "unknown";
    }
    threw = true;
    return 1;
  };
  const int result = plat::RunGuarded(body, [&](const plat::CrashInfo& info) {
    crashed = 1;
    CRASH_RecordException(info, where.c_str());
  });
  if (threw) {
    plat::CrashInfo info;
    info.code = kCppExceptionCode;
    CRASH_RecordException(info, (where + ": C++ exception " + thrown).c_str());
    return 1;
  }
  return crashed ? 1 : result;
}
