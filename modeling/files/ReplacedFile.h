#pragma once
// Exports that write a whole file: the new content goes in place of an old
// file only once it is complete, and a file that cannot be made is told.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "base/FileSpec.h"

// Opens a replacement of the record's file with the mode ("w", "wb"), lets
// write fill it and puts it in place. Empty when written; otherwise why not
// (path too long, not opened, a write or the close failed), the old file
// untouched.
std::string WriteReplacingFile(const FileSpec& file, const char* mode, const std::function<bool(std::FILE*)>& write);

// Message box "The file %s could not be created" (language text 6882) with
// the title's language text (none for 0); the reason goes to the log.
void ReportFileNotCreated(const FileSpec& file, const std::string& reason, std::uint32_t titleText);
