#pragma once
// The check that a texture a record names is in its library folder: a file
// missing from the folder is asked about once per model load; the user may
// locate it, and it is then copied into the folder under the name the
// record looks for. The question and the file dialog come through hooks the
// shell installs; headless, a missing file is logged and nothing is asked.
#include <cstdint>
#include <string>

#include "base/FolderList.h"

// Answers of the question: locate, no, skip all; 0 when it closed without
// a button.
constexpr std::int16_t kMissingTextureLocate = 93, kMissingTextureNo = 92, kMissingTextureSkipAll = 99;

struct MissingTextureHooks {
  // Shows the message with the three answers and gives the one chosen.
  std::int16_t (*ask)(const char* message) = nullptr;
  // The open-file dialog for files with the extension; false when cancelled.
  bool (*locate)(const char* extension, std::string& chosen) = nullptr;
  // Whether a file of the folder may be replaced by the one located.
  bool (*confirmOverwrite)(const char* path) = nullptr;
  // The result box of a copy.
  void (*report)(const char* title, const char* text) = nullptr;
};

void SetMissingTextureHooks(const MissingTextureHooks& hooks);
const MissingTextureHooks& GetMissingTextureHooks();

// 1 when the folder of that id holds a file of exactly that name (letter
// case counts), else 0, also after a file was located and copied.
std::int16_t EnsureTextureFile(const std::string& name, std::int16_t folderId);

// Whether one entry's name equals the name exactly.
bool FolderHasFile(const zolFolder& folder, const std::string& name);
// False when the name (letter case aside, a to z) with that folder id was
// asked about already.
bool IsNewMissingTexture(const std::string& name, std::int16_t folderId);
