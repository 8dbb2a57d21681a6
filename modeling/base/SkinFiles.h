#pragma once
// The image files of skins below the skins folder ("Environ/Skins"): each
// skin has a folder of its own, and every skin falls back on the base icon
// set ("Default" or "Classic") and its "DE" folder.
#include <string>

// Image kinds and their kind folders: 1 "Normal", 2 "Hilite", 3 "Other",
// 4 "DE", 5 "bmp", 6 "cursors"; every other kind has no kind folder.
constexpr short kSkinNormal = 1;
constexpr short kSkinHilite = 2;
constexpr short kSkinOther = 3;
constexpr short kSkinDE = 4;
constexpr short kSkinBitmap = 5;
constexpr short kSkinCursor = 6;

// The path of the image in the current skin, else in the base icon set, else
// in the base icon set's "DE" folder; the last path tried when none exists.
std::string FILE_GetSkinImagePath(const std::string& name, short kind);

// Deletes the skin cache folder ("Cache/Skins" in the per-user temporary
// folder) with everything in it.
void FILE_ClearSkinCache();
std::string FILE_GetSkinCacheFolder();
