#pragma once
// The 3D Studio import: the file's faces, merged, become coloured mesh
// entities, one a face or, grouped, one a run of faces of one material or
// colour, smoothed below 500 faces.
#include <cstdint>
#include <string>

#include "base/FileSpec.h"
#include "files/TdsFile.h"
#include "files/filters/FacetExchange.h"

struct Tds3dsSettings {
  bool grouping = false;
  bool smoothing = false;
};

// The settings of the last import (both off before the first).
Tds3dsSettings& Current3dsSettings();

// Reads and merges the file; false with the reason.
bool Read3dsFile(const std::string& path, TdsModel& model, std::string& reason);
// Appends the model's meshes to the current entity list; their number. Faces
// no mesh could be made of are counted in losses.
int Place3dsMeshes(const TdsModel& model, const Tds3dsSettings& settings, ImportLosses* losses = nullptr);

class zol3DSFilterC;
// The filter's options become the settings, none keeps the previous ones.
// 1 when meshes were placed, 0 otherwise (the reason shown).
std::int16_t Import3ds(FileSpec* file, const zol3DSFilterC* options, ImportTarget target = ImportTarget::NewDocument);
// The format is import only: nothing is written.
std::int16_t Export3ds();
