#pragma once
// A render style kept in its ".tws" file: "Settings" holds the values in
// use, "Default" those a reset goes back to.
#include <memory>

#include "rurarivadev/RenderStyleShaderInfo.h"

class IniFile;

// The style of the file's "Settings" with its values and "SysDefined" (an
// installed style when missing). A file without "Class" or "Type" gives a
// style with no shader, which reads and writes nothing.
std::unique_ptr<RenderStyleShaderInfo> OpenRenderStyle(IniFile& file);
// The values of "Default" (when it yields none: a new style of the same
// prototype, written to "Default", replaces the style), then written to
// "Settings" unless writeSettings is clear. False when there is no style or
// no shader.
bool ResetRenderStyle(IniFile& file, std::unique_ptr<RenderStyleShaderInfo>& style, bool writeSettings = true);
// The values written to "Settings"; a new file gets "Default" first.
bool StoreRenderStyle(IniFile& file, RenderStyleShaderInfo& style, bool newFile);
