#pragma once
// The pictures of an environment map that are too large for the renderer
// (wider or higher than kEnvMapMaxPixels) are taken out of the record; the
// size of each is read from its file's header.
#include <string>
#include <vector>

class RenderParams;

// Every one of the six names is looked up in the textures folder, whatever
// the layout uses; a picture found too large leaves its name empty. The
// names taken out, each once, in the order first met.
std::vector<std::string> DropOversizedEnvMapImages(RenderParams& record);
