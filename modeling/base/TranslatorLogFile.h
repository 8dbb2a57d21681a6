#pragma once
// A plain text file into which a translator writes its complaints.
#include <fstream>
#include <string>

class TranslatorLogFile {
 public:
  // Opens the file for writing, replacing what it held; throws a text
  // ("File: ", the path, "Cannot be opened for writing. Canceling logging...")
  // when it cannot be opened.
  explicit TranslatorLogFile(const std::string& path);

  // Appends the text as it is; false when it could not be written.
  bool Write(const std::string& text);

  // Set by the first write.
  bool hasOutput = false;

 private:
  std::ofstream file_;
};
