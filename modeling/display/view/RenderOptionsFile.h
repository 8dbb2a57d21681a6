#pragma once
// The display switches of section "RenderOptions" of "Render.ini", read at
// start-up. Only what the file holds in a readable form changes a field;
// percentages outside 0 to 100 are refused.
#include <string>

class IniFile;
struct ShadedRenderOptions;

void ReadRenderOptions(ShadedRenderOptions& options, const IniFile& ini);
// Reads the file at path when it exists; false (options unchanged) when not.
bool LoadRenderOptions(ShadedRenderOptions& options, const std::string& path);
// The same from the program's "Render.ini".
bool LoadRenderOptions(ShadedRenderOptions& options);
