#pragma once
// The Render Options and Render Now commands of the view menu and the view
// tool palette, on the global display options.
#include <cstdint>
#include <string>

class EnvMapSettings;

// The dialog the Render Options command runs (RunRenderOptionsDialog by
// default); none puts the default back.
using RenderOptionsDialogFn = short (*)(std::uint8_t*, std::uint8_t*, std::uint8_t*, std::uint8_t*, std::uint8_t*,
                                        std::uint8_t*, std::uint8_t*, std::uint8_t*, std::uint8_t*, std::uint8_t*,
                                        float*, std::int16_t*, std::uint8_t*, EnvMapSettings*, float*, std::string*);
void SetRenderOptionsDialog(RenderOptionsDialogFn dialog);
// Loads the named photorealistic preset into the main render world; none
// (the default) logs that the preset cannot be loaded.
void SetRenderPresetLoader(void (*load)(const std::string& name));
// Where the accepted options and environment-map settings are written;
// empty: the program's "Render.ini" and "glDialogs.ini".
void SetRenderOptionsFilePaths(const std::string& renderOptions, const std::string& dialogSettings);

// Draws the current view once in the options' NowMode, then draws again in
// StaticMode from the next redraw on.
void RenderNowCommand();
