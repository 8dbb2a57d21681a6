#include "base/IniWriter.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "base/FileReplace.h"
#include "base/IniDocument.h"
#include "base/Log.h"

IniWriter::IniWriter(std::string path) : path_(std::move(path)) {}

IniWriter::~IniWriter() = default;

void IniWriter::Open(Ini::Document& document) {
  const Log::Scope scope("IniWriter");
  if (!out_.is_open()) {
    replacement_ = std::make_unique<FileReplacement>(path_);
    if (!replacement_->Ready())
      Ini::RaiseError(scope, "Can't open file '" + path_ + "'. System error: " + replacement_->Error());
    out_.open(replacement_->WritePath(), std::ios::out | std::ios::trunc | std::ios::binary);
  }
  if (out_.is_open()) {
    document_ = &document;
    return;
  }
  Ini::RaiseError(scope, "Can't open file '" + path_ + "'. System error: " + std::strerror(errno));
}

void IniWriter::BeginSection(Ini::Section& section) {
  section_ = &section;
  if (&section == static_cast<Ini::Section*>(document_)) return;
  WriteLine("");
  WriteLine("[" + section.Name() + "]");
}

void IniWriter::EndSection(Ini::Section&) { section_ = nullptr; }

void IniWriter::WriteEntry(const std::string& name, const std::string& value) { WriteLine(name + "=" + value); }

void IniWriter::WriteComment(const std::string& text) { WriteLine(";" + text); }

void IniWriter::Close(Ini::Document&) {
  const Log::Scope scope("IniWriter");
  document_ = nullptr;
  out_.flush();
  const bool written = out_.good();
  out_.close();
  if (!written || out_.fail()) {
    if (replacement_) replacement_->Discard();
    Ini::RaiseError(scope, "Can't write file '" + path_ + "'; the earlier file is kept.");
  }
  // A file that already holds these very bytes is left as it is: no
  // replacement, and none of its waits for the disk.
  if (replacement_ && HoldsWritten()) {
    replacement_->Discard();
    return;
  }
  if (replacement_ && !replacement_->Commit())
    Ini::RaiseError(scope, "Can't write file '" + path_ + "': " + replacement_->Error());
}

bool IniWriter::HoldsWritten() const {
  std::ifstream in(path_, std::ios::binary);
  if (!in) return false;
  const std::string held((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return !in.bad() && held == written_;
}

// A line end inside a stored text would let it add lines of its own (a new
// header or entry) to the file, so each CR and LF in it is written as a blank.
void IniWriter::WriteLine(const std::string& text) {
  std::string line = text;
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  line += "\r\n";
  out_.write(line.data(), static_cast<std::streamsize>(line.size()));
  written_ += line;
}
