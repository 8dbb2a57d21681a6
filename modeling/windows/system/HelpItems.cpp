/*
 * Carries out a help menu entry described by one section of an ini file. ExecuteHelpItem offers
 * the section to one handler after another until one reports success; each handler first compares
 * the section's kind, then reads its value and passes it to the viewer, browser, desktop opener or
 * program start. Web entries go through OpenWebAddress, which checks the address, and the support
 * entry gathers system and user details into a mail.
 */
#include "windows/system/HelpItems.h"

#include <strings.h>

#include "base/AsciiCase.h"
#include "base/HelpMenuFile.h"
#include "base/IniFile.h"
#include "base/IString.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/ShellOpen.h"
#include "base/SystemDescription.h"
#include "base/winfutls.h"
#include "plat/shell.h"
#include "preferences/PrefsMgr.h"
#include "windows/system/LocalText.h"
#include "windows/system/ShellServices.h"

namespace {

constexpr const char* kProduct = "Pelmor Glance";
constexpr const char* kVersion = "8.2.863";
constexpr std::uint32_t kTextNoUserInfo = 5749, kTextWarning = 25;
constexpr std::uint32_t kTextHelpMissing = 9400, kTextNoHelpOpener = 9401, kTextHelpCaption = 9402;
constexpr std::size_t kUserTextSize = 256;

std::string Value(const IniFile& ini, const char* section, const char* key) {
  return ini.GetString(section, key, std::string());
}

std::string Cut(std::string text, std::size_t size) {
  if (text.size() > size) text.resize(size);
  return text;
}

}  // namespace

// Web items hand only web addresses to the browser: a "file:" or other
// address would open anything on the machine.
bool OpenWebAddress(const std::string& target) {
  // An empty target fails quietly; only a wrong kind of address is logged.
  if (target.empty()) return false;
  if (!IsWebAddress(target)) {
    Log::Warning("Not a web address, refused: " + target);
    return false;
  }
  return OpenWithBrowserIfAny(target);
}

// Only the beginning is compared, in any letter case; the rest of the address is not examined.
bool IsWebAddress(const std::string& target) {
  return AsciiStartsWithNoCase(target, "http://") || AsciiStartsWithNoCase(target, "https://");
}

std::string ReplaceAll(std::string text, const std::string& pattern, const std::string& replacement) {
  // An empty pattern would be found at every position, so the text is returned as it is.
  if (pattern.empty()) return text;
  for (std::size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at)) {
    text.replace(at, pattern.size(), replacement);
    // The search goes on behind the inserted text. Otherwise replacing "a" by "aa" would find its
    // own result again and never end.
    at += replacement.size();
  }
  return text;
}

// Dots become underscores: 8.2.863 gives glv8_2_863, the text that HelpItem_Web puts in place of
// %CURRENT%.
std::string HelpVersionTag() { return ReplaceAll(std::string("glv") + kVersion, ".", "_"); }

bool HelpItemTypeIs(const IniFile& ini, const char* section, const char* kind) {
  const std::string value = HelpItemKind(ini, section);
  // A section without a kind matches no handler.
  return !value.empty() && AsciiEqualNoCase(value, kind);
}

bool OpenWithBrowserIfAny(const std::string& target) { return !target.empty() && OpenWithBrowser(target.c_str()); }

bool ShellOpenIfAny(const std::string& path) { return !path.empty() && ShellOpen(path); }

bool ShellOpenWithParamsIfAny(const std::string& path, const std::string& params) {
  return !path.empty() && ShellOpenWithParams(path.c_str(), params.c_str());
}

// A name that resolves to nothing fails before the viewer is asked.
bool OpenHelpFile(const std::string& name, bool contents) {
  const std::string path = ResolveHelpFolderName(name);
  return !path.empty() && ShowHtmlHelp(path, contents);
}

bool HelpItem_Chm(IniFile& ini, const char* section) {
  if (!HelpItemTypeIs(ini, section, "chm")) return false;
  const std::string name = Value(ini, section, "chm");
  if (name.empty()) return false;
  // The contents are opened unless the section turns opentoc off.
  return OpenHelpFile(name, ini.GetBool(section, "opentoc", true));
}

bool HelpItem_Web(IniFile& ini, const char* section) {
  if (HelpItemTypeIs(ini, section, "www")) {
    const std::string address = Value(ini, section, "www");
    // The browser's answer is returned at once; only an empty address goes on to the next test,
    // which then fails on the kind.
    if (!address.empty()) return OpenWebAddress(address);
  }
  if (HelpItemTypeIs(ini, section, "url")) {
    const std::string address = Value(ini, section, "url");
    if (!address.empty()) return OpenWebAddress(ReplaceAll(address, "%CURRENT%", HelpVersionTag()));
  }
  return false;
}

// A help document that was chosen and cannot be shown is not passed over in
// silence: the box says why and names the file.
void TellHelpNotShown(std::uint32_t reason, const std::string& path) {
  const std::string text = LocalText(reason) + " " + path;
  ShowMessageBox(kMessageBoxInformation, text.c_str(), LocalText(kTextHelpCaption).c_str());
}

bool HelpItem_File(IniFile& ini, const char* section) {
  if (!HelpItemTypeIs(ini, section, "file")) return false;
  const std::string value = Value(ini, section, "file");
  if (value.empty()) return false;
  const std::string path = ResolveHelpDocument(ini.GetFileName(), value);
  // An unresolved name ends without a box, as there is no path to show in it.
  if (path.empty()) return false;
  // The desktop's opener starts before it looks for the file: a missing one
  // is told here.
  if (!IsRegularFile(path)) {
    TellHelpNotShown(kTextHelpMissing, path);
    return false;
  }
  if (ShellOpenIfAny(path)) return true;
  TellHelpNotShown(kTextNoHelpOpener, path);
  return false;
}

bool HelpItem_Exe(IniFile& ini, const char* section) {
  if (!HelpItemTypeIs(ini, section, "exe")) return false;
  const std::string value = Value(ini, section, "exe");
  if (value.empty()) return false;
  const std::string program = ResolveHelpFolderName(value);
  if (program.empty()) return false;
  // The program runs with the parameters as its arguments, no shell between.
  const std::string params = Cut(Value(ini, section, "cmdline"), 255);
  return plat::StartProgram(program, SplitArguments(params));
}

void FillUserProductInfo(SupportMail& mail) {
  // Without preferences the name and company stay as they were; for a new mail they are empty,
  // which brings up the warning in HelpItem_SupportMail.
  if (const PrefsMgr* prefs = PrefsMgr::Get()) {
    mail.userName = Cut(prefs->userName, kUserTextSize);
    mail.company = Cut(prefs->company, kUserTextSize);
  }
  mail.product = kProduct;
  mail.version = kVersion;
}

bool ComposeSupportMail(const SupportMail& mail) { return OpenWithBrowser(ComposeSupportMailText(mail).c_str()); }

bool HelpItem_SupportMail(IniFile& ini, const char* section) {
  if (!HelpItemTypeIs(ini, section, "item")) return false;
  SupportMail mail;
  mail.address = Value(ini, section, "EMailAddress");
  mail.subject = Value(ini, section, "TicketSubject");
  // The lines are numbered from str1 without gaps: with str1, str2 and str4 only the first two are
  // read. An empty line that is present is kept.
  for (int i = 1;; ++i) {
    bool missing = false;
    const std::string key = "str" + std::to_string(i);
    std::string line = ini.GetString(section, key.c_str(), std::string(), &missing);
    if (missing) break;
    mail.openingLines.push_back(std::move(line));
  }
  SystemDescription system;
  FillSystemDescription(system);
  // Any answer other than exactly "yes" counts as not writable.
  mail.dataFolderWritable = system.DataFolderWritable == "yes";
  mail.userDataFolder = system.UserAppDataFolder;
  mail.commonDataFolder = system.CommonAppDataFolder;
  mail.platform = system.OperatingSystem;
  mail.processor = system.Processor;
  mail.totalMemoryMB = system.TotalMemoryMB;
  mail.availableMemoryMB = system.AvailableMemoryMB;
  FillUserProductInfo(mail);
  // The box only warns; the mail is composed afterwards all the same.
  if (mail.userName.empty() || mail.company.empty())
    RunMessageBoxDlg(LocalText(kTextNoUserInfo).c_str(), LocalText(kTextWarning).c_str(), 1);
  ComposeSupportMail(mail);
  return true;
}

bool ExecuteHelpItem(const char* section) {
  if (!section || !*section) return false;
  IniFile ini(HelpMenuFilePath(), false);
  // The first success ends the chain. A handler that fails on its own kind lets the others try,
  // but they turn the section down at their kind test, so nothing is opened twice.
  return HelpItem_Chm(ini, section) || HelpItem_Web(ini, section) || HelpItem_File(ini, section) ||
         HelpItem_Exe(ini, section) || HelpItem_SupportMail(ini, section);
}
