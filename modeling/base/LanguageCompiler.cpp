#include "base/LanguageCompiler.h"

#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "base/FileBytes.h"
#include "base/LanguageFileFormat.h"
#include "base/TextEncoding.h"
#include "base/winfutls.h"

namespace {

using FilePtr = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

FilePtr Open(const std::string& path, const char* mode) { return FilePtr(std::fopen(path.c_str(), mode), &std::fclose); }

constexpr std::size_t kMaxLineBytes = 999;

// Little-endian UTF-16 (without its byte-order mark) as UTF-8; unpaired
// surrogates become U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes) {
  std::string out;
  auto unit = [&](std::size_t i) {
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) |
           (static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8);
  };
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    uint32_t code = unit(i);
    if (code >= 0xD800 && code < 0xDC00 && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) < 0xE000) {
      code = 0x10000 + ((code - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
      i += 2;
    } else if (code >= 0xD800 && code < 0xE000) {
      code = 0xFFFD;
    }
    AppendUtf8(out, code);
  }
  return out;
}

struct MasterLine {
  std::string text;
  bool cut = false;  // longer than the line buffer: the rest is the next line
};

// Lines end at LF (a CR before it is dropped) and, in 8-bit files, at a lone
// CR; a line longer than the line buffer goes on as the next line.
std::vector<MasterLine> SplitLines(const std::string& text, bool loneCrEndsLine) {
  std::vector<MasterLine> lines;
  std::string line;
  bool open = false;
  auto finish = [&](bool cut = false) {
    lines.push_back({line, cut});
    line.clear();
    open = false;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
      if (c == '\r') ++i;
      finish();
      continue;
    }
    if (c == '\r' && loneCrEndsLine) {
      finish();
      continue;
    }
    if (line.size() >= kMaxLineBytes && (static_cast<unsigned char>(c) & 0xC0) != 0x80) finish(true);
    line += c;
    open = true;
  }
  if (open) finish();
  return lines;
}

std::string CleanText(std::string line) {
  std::erase(line, '"');
  const auto at = line.find("$$DC$$");
  if (at != std::string::npos) line.replace(at, 6, 1, '"');
  return line;
}

bool WriteLanguageFile(std::FILE* out, const std::vector<std::string>& texts) {
  bool ok = WriteBigEndian32(out, kLanguageFileVersion) && WriteBigEndian32(out, static_cast<uint32_t>(texts.size()));
  uint32_t id = 0;
  for (const std::string& text : texts) {
    if (!ok) break;
    ok = WriteBigEndian32(out, ++id) && WriteBigEndian32(out, static_cast<uint32_t>(text.size())) &&
         std::fwrite(text.data(), 1, text.size(), out) == text.size();
  }
  return ok && std::fflush(out) == 0;
}

}  // namespace

std::string FindMasterText(const std::string& masterBase) {
  if (IsRegularFile(masterBase)) return masterBase;
  return masterBase + (IsRegularFile(masterBase + ".csv") ? ".csv" : ".txt");
}

short CompileMasterText(const std::string& masterPath, const std::string& outputPath, const std::string& logPath) {
  FilePtr log = Open(logPath, "w+");
  const std::string temporary = outputPath + ".tmp";
  FilePtr out = Open(temporary, "wb");
  if (!out) return 0;
  if (log) std::fprintf(log.get(), "Parsing file %s\n\n", masterPath.c_str());

  std::string bytes;
  if (!ReadFileBytes(masterPath, bytes)) {
    out.reset();
    std::remove(temporary.c_str());
    if (log) std::fputs("The master text cannot be read.\n", log.get());
    return 0;
  }
  const bool utf16 = bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE';
  const std::vector<MasterLine> lines =
      utf16 ? SplitLines(Utf16ToUtf8(std::string_view(bytes).substr(2)), false) : SplitLines(bytes, true);

  // Blank lines, and lines that were too long: the rest of such a line
  // becomes a text of its own and moves every later text to the next id.
  long errors = 0;
  std::vector<std::string> texts;
  texts.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string line = lines[i].text;
    if (line.empty()) {
      ++errors;
      line = std::to_string(i + 1);
      line.append(" BLANK LINE FOUND");
      if (log) std::fprintf(log.get(), "Line: %s\n", line.c_str());
    }
    if (lines[i].cut) {
      ++errors;
      if (log)
        std::fprintf(log.get(), "Line: %zu LONGER THAN %zu BYTES, THE REST BECOMES LINE %zu\n", i + 1, kMaxLineBytes,
                     i + 2);
    }
    texts.push_back(CleanText(line));
  }

  const bool written = WriteLanguageFile(out.get(), texts);
  const bool closed = std::fclose(out.release()) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), outputPath.c_str()) != 0) {
    std::remove(temporary.c_str());
    if (log) std::fprintf(log.get(), "Writing %s failed.\n", outputPath.c_str());
    return 0;
  }
  if (log) {
    if (errors == 0)
      std::fputs("No errors found.\n", log.get());
    else
      std::fprintf(log.get(), "\n%ld error%s found.\n", errors, errors >= 2 ? "s" : "");
  }
  return 1;
}
