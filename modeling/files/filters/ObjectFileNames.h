#pragma once
// The names of the files an export of one file per selected object writes:
// "<base>_<object name>.<extension>" beside the chosen file. Object names
// are user text: separators, control characters and the names "." and ".."
// never reach the file system, and two objects of one name get two files.
#include <set>
#include <string>

// The chosen name up to the first ".<extension>" (either case), else the
// whole name; at most 63 characters.
std::string ObjectFileBase(const std::string& chosenName, const std::string& extension);

class ObjectFileNamer {
 public:
  ObjectFileNamer(std::string base, std::string extension) : base_(std::move(base)), extension_(std::move(extension)) {}
  // The next object's file name, unlike every name this namer gave before.
  std::string Next(const std::string& objectName);

 private:
  std::string base_, extension_;
  std::set<std::string> given_;
};
