#include "preferences/DesktopAssociations.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "base/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kDefaultsSection = "[Default Applications]";
constexpr const char* kAddedSection = "[Added Associations]";
constexpr auto kUpdateTime = std::chrono::seconds(30);

std::string Home() {
  const char* home = std::getenv("HOME");
  return home && *home ? home : "/tmp";
}

std::string Folder(const std::string& given, const char* variable, const char* fallback) {
  if (!given.empty()) return given;
  const char* set = std::getenv(variable);
  if (set && *set == '/') return set;
  return Home() + "/" + fallback;
}

// Text for XML character data and attribute values.
std::string Xml(const std::string& text) {
  std::string out;
  for (char ch : text) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += ch;
    }
  }
  return out;
}

// A desktop entry's string value: no line breaks, backslashes escaped.
std::string EntryValue(const std::string& text) {
  std::string out;
  for (char ch : text) {
    if (ch == '\\') out += "\\\\";
    else if (ch == '\n') out += "\\n";
    else if (ch == '\r') out += "\\r";
    else out += ch;
  }
  return out;
}

bool WriteFile(const fs::path& path, const std::string& text, std::vector<std::string>& failures) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  const fs::path temporary = path.string() + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
      failures.push_back("Could not write " + path.string() + ".");
      return false;
    }
  }
  fs::rename(temporary, path, ec);
  if (ec) {
    fs::remove(temporary, ec);
    failures.push_back("Could not write " + path.string() + ".");
    return false;
  }
  return true;
}

std::string PackageFile(const DesktopAssociationPlan& plan, const DesktopFileType& type) {
  return plan.entryName + "-" + type.extension + ".xml";
}

std::string Package(const DesktopFileType& type) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
         "  <mime-type type=\"" + Xml(type.mimeType) + "\">\n"
         "    <comment>" + Xml(type.comment) + "</comment>\n"
         "    <glob pattern=\"*." + Xml(type.extension) + "\"/>\n"
         "  </mime-type>\n"
         "</mime-info>\n";
}

std::string Entry(const DesktopAssociationPlan& plan, bool withIcon) {
  std::string types;
  for (const DesktopFileType& type : plan.types)
    if (type.wanted) types += type.mimeType + ";";
  std::string text = "[Desktop Entry]\nType=Application\nName=" + EntryValue(plan.title) +
                     "\nExec=" + DesktopExecQuoted(plan.program) + " %f\nMimeType=" + types +
                     "\nTerminal=false\nNoDisplay=true\n";
  if (withIcon) text += "Icon=" + EntryValue(plan.entryName) + "\n";
  return text;
}

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// mimeapps.list with the program the default of the wanted types and no
// longer of the others; every other line as it was.
std::string MimeApps(const std::string& old, const DesktopAssociationPlan& plan) {
  const std::string desktop = plan.entryName + ".desktop";
  const auto ours = [&](const std::string& line) {
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) return false;
    const std::string key = line.substr(0, eq);
    for (const DesktopFileType& type : plan.types)
      if (key == type.mimeType) return true;
    return false;
  };
  std::vector<std::string> lines;
  std::stringstream in(old);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (ours(line)) continue;
    lines.push_back(line);
  }
  std::vector<std::string> wanted;
  for (const DesktopFileType& type : plan.types)
    if (type.wanted) wanted.push_back(type.mimeType + "=" + desktop + ";");
  for (const char* section : {kDefaultsSection, kAddedSection}) {
    if (wanted.empty()) break;
    std::size_t at = 0;
    while (at < lines.size() && lines[at] != section) ++at;
    if (at == lines.size()) {
      if (!lines.empty() && !lines.back().empty()) lines.push_back("");
      lines.push_back(section);
    }
    at = 0;
    while (lines[at] != section) ++at;
    lines.insert(lines.begin() + static_cast<long>(at) + 1, wanted.begin(), wanted.end());
  }
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

std::string OnSearchPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (folder.empty()) continue;
    const std::string candidate = folder + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

}  // namespace

std::string DesktopExecQuoted(const std::string& program) {
  std::string argument = "\"";
  for (char ch : program) {
    if (ch == '"' || ch == '`' || ch == '$' || ch == '\\') argument += '\\';
    if (ch == '%') argument += '%';
    argument += ch;
  }
  argument += '"';
  // The Exec key is a string value too: its backslashes are escaped again.
  return EntryValue(argument);
}

DesktopAssociationResult RegisterDesktopAssociations(const DesktopAssociationPlan& plan) {
  DesktopAssociationResult result;
  std::vector<std::string>& failures = result.failures;
  const fs::path data = Folder(plan.dataHome, "XDG_DATA_HOME", ".local/share");
  const fs::path config = Folder(plan.configHome, "XDG_CONFIG_HOME", ".config");
  bool anyWanted = false;
  std::error_code ec;

  const fs::path packages = data / "mime" / "packages";
  for (const DesktopFileType& type : plan.types) {
    const fs::path file = packages / PackageFile(plan, type);
    if (type.wanted) {
      anyWanted = true;
      WriteFile(file, Package(type), failures);
    } else {
      fs::remove(file, ec);
    }
  }

  const fs::path icon = data / "icons" / "hicolor" / "48x48" / "apps" / (plan.entryName + ".png");
  const bool withIcon = !plan.iconPng.empty();
  if (withIcon)
    WriteFile(icon, std::string(plan.iconPng.begin(), plan.iconPng.end()), failures);

  const fs::path entry = data / "applications" / (plan.entryName + ".desktop");
  if (anyWanted) WriteFile(entry, Entry(plan, withIcon), failures);
  else fs::remove(entry, ec);

  const fs::path mimeApps = config / "mimeapps.list";
  WriteFile(mimeApps, MimeApps(ReadWhole(mimeApps), plan), failures);

  const std::string update = plan.updateProgram.empty() ? OnSearchPath("update-mime-database") : plan.updateProgram;
  if (update.empty()) {
    failures.push_back("The desktop's MIME database could not be brought up to date: update-mime-database is not installed.");
  } else {
    const ChildResult run = RunChildProcess(update, {(data / "mime").string()}, kUpdateTime);
    if (run.outcome != ChildOutcome::Exited || run.exitCode != 0)
      failures.push_back("The desktop's MIME database could not be brought up to date.");
  }
  result.ok = failures.empty();
  return result;
}
