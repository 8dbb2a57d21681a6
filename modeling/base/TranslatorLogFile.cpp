#include "base/TranslatorLogFile.h"

TranslatorLogFile::TranslatorLogFile(const std::string& path) : file_(path, std::ios::out | std::ios::trunc) {
  if (!file_.is_open()) throw std::string("File: ") + path + "Cannot be opened for writing. Canceling logging...";
}

bool TranslatorLogFile::Write(const std::string& text) {
  hasOutput = true;
  file_ << text;
  file_.flush();
  return static_cast<bool>(file_);
}
