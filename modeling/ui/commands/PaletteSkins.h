#pragma once
// Skinned palette buttons: a button's picture recoloured by the item record
// of the loaded skin, kept in the skin picture cache under (picture, item
// type), and the rebuild of every open palette's pictures when a skin is
// applied.
#include <cstdint>

// Builds the skinned picture of a button for the skin item type (0..8) and
// the palette's picture style (0 2D, 1 3D, 2 light, else plain): the item's
// colour coefficients of that style, or its plain set when that style's set
// is unset; the pressed look only for the pressed types 3 to 5 when both
// the skin and the user ask for it. False when no skin is loaded, the item
// has no picture (kind 0) or a kind the program does not know (said once).
bool BuildPaletteSkinPict(short picture, std::int32_t variant, short type, short state, short width, short height,
                          std::int32_t pictureStyle);
// The open row palettes' pictures built for the loaded skin.
void RefreshPaletteSkinsNow();
// Installs the two as the skin group's refresh hooks.
void InstallPaletteSkinHooks();
