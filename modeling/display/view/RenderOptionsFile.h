#pragma once
// Section "RenderOptions" of "Render.ini": read at start-up, written when
// the Render Options command is accepted and at exit. Modes are kept by
// name; absent keys, unknown names and percentages outside 0 to 100 read as
// the key's default. "AntiAlias" is only read, so a hand-edited value stays.
#include <string>

class IniFile;
struct ShadedRenderOptions;

void ReadRenderOptions(ShadedRenderOptions& options, const IniFile& ini);
void WriteRenderOptions(const ShadedRenderOptions& options, IniFile& ini);
// Reads the file at path when it exists; false (options unchanged) when not.
bool LoadRenderOptions(ShadedRenderOptions& options, const std::string& path);
// The same from the program's "Render.ini"; without it every key takes its
// default.
bool LoadRenderOptions(ShadedRenderOptions& options);
// Writes the section into the file at path (created when missing); false
// when it cannot be written.
bool SaveRenderOptions(const ShadedRenderOptions& options, const std::string& path);
bool SaveRenderOptions(const ShadedRenderOptions& options);
