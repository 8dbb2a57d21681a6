#pragma once
// What a loaded native file's header blocks ask of the display: background
// colour, zoom to the model and the spin modes.
struct ModelHeaderBlocks;

void FILE_ApplyHeaderBlocks(const ModelHeaderBlocks& blocks);
