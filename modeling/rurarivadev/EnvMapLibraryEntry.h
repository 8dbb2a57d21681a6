#pragma once
// An environment map kept as an entry of the environment map library: an
// INI file "<category> - <name>.twy" in the library folder holding its
// identity, the preview scene (a mirror sphere on a graduated background)
// and the map's settings, with the centre in inches.
#include <cstdint>
#include <memory>
#include <string>

class RenderParams;
class zolEnvMapSpec;

// The library category of a layout ("Cube", "Fixed Cude", ...); null for a
// code without one.
const char* EnvMapDefaultCategory(std::int16_t type);
// The entry's plain file name: separators, ':', control characters, ".."
// and a leading '.' of either part become '_'.
std::string EnvMapEntryFileName(const std::string& category, const std::string& name);
// The full path of the file name in the library's own folder; empty when
// the folder gives none.
std::string EnvMapEntryPath(const std::string& fileName);

// What a file of the entry's name already holds, in any folder of the
// library's search path.
enum class EnvMapEntryOnDisk { kNone, kUserEntry, kSystemEntry };
EnvMapEntryOnDisk FindEnvMapEntryOnDisk(const std::string& fileName);

// Writes the entry file at path (emptied first) and answers its new
// specification, preview read again; null when the file could not be written.
std::unique_ptr<zolEnvMapSpec> WriteEnvMapLibraryEntry(const RenderParams& settings, const std::string& category,
                                                       const std::string& name, const std::string& path);
