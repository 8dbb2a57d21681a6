#pragma once
// Where the application context keeps its files: the error log and the
// "DefaultText" section of the preferences file.
#include <optional>
#include <string>

// Path of "CADDErr.log" in the per-user temporary folder; empty when that
// folder cannot be found.
std::string ErrorLogPath();

std::optional<std::string> ReadDefaultTextEntry(const char* key);
bool WriteDefaultTextEntry(const char* key, const std::string& value);
