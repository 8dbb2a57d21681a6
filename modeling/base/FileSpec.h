#pragma once
// The record of one file: its name and its folder kept apart (the folder ends
// with '/', the full path is folder then name), two location codes, the model
// stream while a native file is read from it, and two document state words.
#include <cstdint>
#include <cstdio>
#include <string>

using ModelStream = std::FILE;

class FileSpec {
 public:
  static constexpr std::size_t kTextSize = 255;

  FileSpec() { Clear(); }
  explicit FileSpec(const char* path);
  FileSpec(const char* folder, const char* name);

  void Clear();
  short SetFromPath(const char* path);
  short Refresh();

  // Folder then name; null when it does not fit the buffer (a null buffer or
  // a size below 2 selects a shared buffer of 255 characters).
  const char* GetFullPath(char* buffer = nullptr, int size = 0) const;
  const char* GetFolder(char* buffer = nullptr, int size = 0) const;
  // An empty name reads as the untitled document's name.
  const char* GetName(char* buffer = nullptr, int size = 0) const;
  bool Exists(bool* readOnly = nullptr) const;
  bool SetReadOnly(bool readOnly) const;

  const std::string& Name() const { return name_; }
  const std::string& Folder() const { return folder_; }

  std::string third;
  std::int16_t volumeCode = -255;
  std::int32_t folderCode = -255;
  std::int16_t reserved = 0;
  ModelStream* stream = nullptr;
  std::int16_t OpenedReadOnly = 0;
  std::int16_t Untitled = 1;

 private:
  std::string name_;
  std::string folder_;
  mutable std::string untitledName_;
};
