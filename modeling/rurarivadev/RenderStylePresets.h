#pragma once
// Render style presets: one ".tws" file per preset in the sketch and the
// photorealistic preset folders, named by the file's base name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class RenderStyleShaderInfo;
class zolRenderWorld;

constexpr short kSketchPresetFolder = 37;
constexpr short kPhotorealisticPresetFolder = 40;
// The longest preset name the settings dialogs keep.
constexpr std::size_t kPresetNameMax = 63;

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

// Whether a typed name may name a preset: not empty, no blank at either
// end, at most 63 characters, and a plain file name of its folder (no "/",
// "\\", ".." or control character).
bool RND2_IsValidPresetName(const std::string& name);
// Whether the folder lists a preset of the name, letter case aside.
bool RND2_PresetExists(short folder, const std::string& name);
// Save as: the style, made the user's and given the target's path, written
// into the target's "Default" and "Settings"; the source's other sections
// (and entries the target lacks) carried along. Onto its own file only
// "Default" and "Settings" are rewritten, so that nothing of the file is
// lost. False when the style has no shader or a path is empty.
bool RND2_SavePresetAs(RenderStyleShaderInfo& style, const std::string& targetPath, const std::string& sourcePath);
