#pragma once
// Object files of polygon objects opened as meshes: one named, coloured mesh
// per object, placed with the object's transform.
#include <cstdint>
#include <string>

#include "base/FileSpec.h"
#include "files/CobFile.h"

// Reads the whole file; false with the reason when it is none of the binary
// little-endian form or nothing of it can be read.
bool ReadCobFile(const std::string& path, CobModel& model, std::string& reason);
// Appends one mesh per object to the current entity list: the number placed.
int PlaceCobMeshes(const CobModel& model);
// The open dispatcher's reader: 1 when meshes were placed.
std::int16_t ImportCob(FileSpec& file);
