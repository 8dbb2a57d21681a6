#pragma once
// The files behind dialog layout and translation: the dialog settings file,
// the translators' text files of each dialog, the maps between standard ids,
// control kinds and their names, and the roll-up mode keys.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class IniFile;
class zolDialog;

// Pairs of id and text; the texts are not copied.
class IdStrMap {
 public:
  // Refuses an id or a text already present.
  bool Add(std::int32_t id, const char* text);
  bool FindText(std::int32_t id, char* buffer, int length) const;
  const char* TextOf(std::int32_t id) const;
  bool FindId(const char* text, std::int32_t* id) const;

 private:
  std::vector<std::pair<std::int32_t, const char*>> entries;
};

// The standard roles ("OK", "CANCEL", ...) by id.
class CCtrlIdMap : public IdStrMap {
 public:
  CCtrlIdMap();
};

// The control kinds ("DIALOG", "TEXT", ... "SPIN") by kind code.
class CCtrlTypeMap : public IdStrMap {
 public:
  CCtrlTypeMap();
};

// The dialog settings file; tests and second profiles may point elsewhere.
std::string DialogSettingsFilePath();
void UseDialogSettingsFile(const std::string& path);
// The dialog's text file: its section name, the suffix and ".ini" in the
// dialogs folder; empty for no dialog.
std::string DialogTextFilePath(zolDialog* dialog, const char* suffix);
void UseDialogTextFolder(const std::string& folder);

// 'L', 'R', 'T', 'B' or 0 from the first letter of the value, when it is one of the letters.
char ReadCollapseMode(const IniFile& file, const char* letters, const char* section, const char* key);
void WriteCollapseMode(IniFile& file, char mode, const char* section, const char* key);
