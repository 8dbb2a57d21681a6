#pragma once
// Exports that write a whole file: the new content goes in place of an old
// file only once it is complete, and a file that cannot be made is told.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "base/FileSpec.h"

// The record's file on the road of every save and export (WholeFileWrite):
// write fills a stream beside it, which takes its place once whole. Empty
// when written; otherwise why not, with the system's reason, the old file
// untouched. The mode is kept for callers: every stream is binary here.
std::string WriteReplacingFile(const FileSpec& file, const char* mode, const std::function<bool(std::FILE*)>& write);
// The same for a writer that takes a path (an outside library's): it writes
// at the path it is given and answers its own failure text, empty when
// written.
std::string WriteReplacingFileAt(const FileSpec& file, const std::function<std::string(const std::string& path)>& write);

// Message box "The file %s could not be created" (language text 6882) and,
// on its next line, the reason, with the title's language text (none for 0).
void ReportFileNotCreated(const FileSpec& file, const std::string& reason, std::uint32_t titleText);
