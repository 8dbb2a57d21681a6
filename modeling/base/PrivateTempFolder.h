#pragma once
// A folder in the temporary folder that only this user can enter, removed
// with its contents when the object goes: where a helper program run for
// one file leaves what it made.
#include <string>

class PrivateTempFolder {
 public:
  // prefix names the folder; the rest of its name is random.
  explicit PrivateTempFolder(const std::string& prefix);
  ~PrivateTempFolder();
  PrivateTempFolder(const PrivateTempFolder&) = delete;
  PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;
  // Empty when the folder could not be made.
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};
