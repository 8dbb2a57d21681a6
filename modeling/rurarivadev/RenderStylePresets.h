#pragma once
// Render style presets: one ".tws" file per preset in the sketch and the
// photorealistic preset folders, named by the file's base name.
#include <cstdint>
#include <string>
#include <vector>

class zolRenderWorld;

constexpr short kSketchPresetFolder = 37;
constexpr short kPhotorealisticPresetFolder = 40;

// The name of a preset file: everything from its last "." on removed.
std::string RND2_PresetNameOfFile(const std::string& fileName);
// The presets of a folder in the folder's (sorted) order, read afresh.
std::vector<std::string> RND2_PresetNames(short folder);
// The full path of the preset's file when the folder holds it as a regular
// file; empty otherwise.
std::string RND2_PresetFilePath(short folder, const std::string& name);
// Makes the named sketch preset the world's current one when its file is
// (still) in the folder; false leaves the current preset as it was.
bool RND2_ChooseSketchPreset(zolRenderWorld& world, const std::string& name);
