#include "base/IniReader.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "base/CTypeLocaleGuard.h"
#include "base/IniDocument.h"
#include "base/IniLexer.h"
#include "base/IString.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/PathNames.h"

namespace {

constexpr std::uint32_t kTextSettingsTooLarge = 5997;

// Editors that save "UTF-8 with signature" put these bytes before the text.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// At most limit + 1 bytes of the file, so that a file over the limit shows
// without being read whole (a device or a pipe may never end).
std::string ReadHead(std::istream& in, std::size_t limit) {
  std::string text;
  char buffer[1 << 16];
  while (text.size() <= limit && in.read(buffer, sizeof buffer).gcount() > 0)
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
  return text;
}

void ReportTooLarge(const Log::Scope& scope, const std::string& path) {
  const std::string message = "The file " + path + " is larger than " +
                              std::to_string(IniReader::kLargestFile >> 20) +
                              " MB, too large for a settings file: it is not read and the defaults are used.";
  scope.Error(message);
  // Once for each file, and only once the program's texts are there: the
  // texts' own settings may be the file. A file that is refused is read
  // again by the next handle after a change.
  static std::set<std::string> told;
  const LocalString text(kTextSettingsTooLarge);
  if (text.c_str() && told.insert(path).second)
    ShowMessageBox(kMessageBoxInformation, (std::string(text.c_str()) + "\n" + path).c_str(), nullptr);
  throw Ini::ini_error(message);
}

}  // namespace

IniReader::IniReader(std::string path) : path_(std::move(path)) {}

namespace {

// The lines holding more than blanks from line `from` (counted from 0) on.
int FilledLinesFrom(const std::string& text, int from) {
  int line = 0, filled = 0;
  bool blank = true;
  for (const char c : text) {
    if (c == '\n') {
      if (!blank && line >= from) ++filled;
      ++line;
      blank = true;
    } else if (c != ' ' && c != '\t' && c != '\r') {
      blank = false;
    }
  }
  if (!blank && line >= from) ++filled;
  return filled;
}

}  // namespace

void IniReader::Read(Ini::Document& document, int* linesNotRead, bool* unended) {
  if (linesNotRead) *linesNotRead = 0;
  if (unended) *unended = false;
  const Log::Scope scope("IniReader:" + PathFileName(path_));
  std::ifstream file(path_, std::ios::in | std::ios::binary);
  if (!file.is_open()) return;
  std::string text = ReadHead(file, kLargestFile);
  document.Clear();
  if (text.size() > kLargestFile) ReportTooLarge(scope, path_);
  if (text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) text.erase(0, kByteOrderMark.size());
  if (unended) *unended = !text.empty() && text.back() != '\n';
  std::istringstream in(text);
  IniLexer lexer(in);
  const CTypeLocaleGuard locale;
  Ini::Section* current = &document;
  Ini::ParsedLine line;
  try {
    while (lexer.ReadLine(line)) {
      switch (line.kind) {
        case Ini::ParsedLine::Comment: current->AddComment(line.value); break;
        case Ini::ParsedLine::EntryLine: current->SetValue(line.name, line.value); break;
        case Ini::ParsedLine::SectionHeader: current = &document.GetSection(line.name); break;
        default: break;
      }
    }
  } catch (const Ini::ini_error&) {
    // An error found at a line's end is told at the start of the line after it.
    const int failed = lexer.Column() == 0 ? lexer.LineNumber() - 1 : lexer.LineNumber();
    if (linesNotRead) *linesNotRead = FilledLinesFrom(text, std::max(0, failed));
    throw;
  }
}
