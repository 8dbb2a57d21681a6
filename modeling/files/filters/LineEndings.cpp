/*
 * Reads a file byte by byte, gathers one line at a time and writes each out with the new end.
 * RewriteLineEnds checks the arguments and opens the source, then lets WriteWholeFile call
 * CopyLines, whose false answer makes the write fail.
 */
#include "files/filters/LineEndings.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "base/WholeFileWrite.h"
#include "base/Log.h"
#include "base/document/FileDocumentHooks.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Copies the lines of in to out with the new line end; false on a read or
// write error.
bool CopyLines(std::FILE* in, std::FILE* out, const char* lineEnd, bool dropEmptyLines) {
  const std::size_t endLength = std::strlen(lineEnd);
  std::string line;
  bool ok = true;
  auto flush = [&]() {
    if (dropEmptyLines && line.empty()) return;
    ok = ok && std::fwrite(line.data(), 1, line.size(), out) == line.size() &&
         std::fwrite(lineEnd, 1, endLength, out) == endLength;
    line.clear();
  };
  // Gives a last line without an end one of its own, and adds no empty line after a file that
  // already ends in one: "a\nb" becomes two ended lines.
  bool pending = false;  // characters read since the last line end
  for (int c; (c = std::getc(in)) != EOF && ok;) {
    if (c == '\r' || c == '\n') {
      if (c == '\r') {
        // Looks one byte ahead so that CR LF counts as one end; any other byte is put back for the
        // next round.
        const int next = std::getc(in);
        if (next != '\n' && next != EOF) std::ungetc(next, in);
      }
      flush();
      pending = false;
      continue;
    }
    line.push_back(static_cast<char>(c));
    pending = true;
  }
  if (pending) flush();
  // getc answers EOF for a read error too, so only ferror tells a complete copy from a broken one.
  return ok && !std::ferror(in);
}

}  // namespace

bool RewriteLineEnds(const char* path, const char* lineEnd, bool force, bool dropEmptyLines) {
  if (!path || !*path || !lineEnd) return false;
  if (!force && std::strlen(lineEnd) != 1) return false;
  File in(std::fopen(path, "rb"));
  if (!in) {
    Log::Warning(std::string("The line ends of ") + path + " cannot be rewritten: the file cannot be opened.");
    return false;
  }
  const std::string failure =
      WriteWholeFile(path, [&](std::FILE* out) { return CopyLines(in.get(), out, lineEnd, dropEmptyLines); });
  if (failure.empty()) return true;
  Log::Warning(std::string("The line ends of ") + path + " could not be rewritten (" + failure + "); the file is unchanged.");
  if (const FileDocumentHooks& hooks = FILE_DocumentHooks(); hooks.beep) hooks.beep();
  return false;
}
