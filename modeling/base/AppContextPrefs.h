#pragma once
// Where the application context keeps its files: the error log and the
// preferences file that holds the "DefaultText" section.
#include <memory>
#include <string>

class IniFile;

// Path of "CADDErr.log" in the per-user temporary folder; empty when that
// folder cannot be found.
std::string ErrorLogPath();

// A handle on "glPrefs.ini"; null when the file cannot be found.
std::unique_ptr<IniFile> OpenPreferencesFile();
