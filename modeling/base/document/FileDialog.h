#pragma once
// The file dialog through which commands ask the user for a path. A chooser
// installed by scripted runs and tests answers first; else the dialog the
// shell installs; without either every request is logged as finding no
// dialog and answers cancelled.
#include <functional>

class FileSpec;

namespace FileDialog {

// Fills the record's folder and name for a request; false when cancelled.
// open tells an open request from a save request.
using Chooser = std::function<bool(bool open, short type, FileSpec& spec)>;
void SetChooser(Chooser chooser);
// The shell's dialog, asked when no chooser is set.
void SetSystemDialog(Chooser dialog);

// The record is cleared first; true when a file that exists was chosen.
bool Open(FileSpec& spec, short type);
// The record carries the proposed name; true when a path was chosen.
bool Save(short type, FileSpec& spec);

}  // namespace FileDialog

inline constexpr const char* kNoFileDialog = "No file dialog is available: no file was chosen.";
