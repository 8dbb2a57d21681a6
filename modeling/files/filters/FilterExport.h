#pragma once
// The roads of the filters whose readers give kernel bodies and whose
// writers take kernel bodies or triangles. On export
// what is written is gathered first, and a path that is too long, nothing to
// write or a writer's failure is reported to the user as the export's
// failure.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "acis/KernelExport.h"
#include "base/FileSpec.h"
#include "kernel/Body.h"
#include "kernel/Outcome.h"

// Reads the file's bodies with read (given the full path) and places each as
// an entity, on the road of RunFilterImport; 1 when placed.
std::int16_t RunBodyImport(const FileSpec& file, bool insert,
                           const std::function<kern::Outcome(const std::string& path, std::vector<kern::BodyPtr>& out)>& read);

// The bodies of the export set's solids and kernel surfaces and its kernel
// curves as wires.
KernelSaveList CollectExportBodies(std::int16_t exportSet);

// Runs write on the file's full path unless empty (then `nothing` is the
// reason shown). 1 when written.
std::int16_t RunFilterExport(const FileSpec& file, bool empty, const char* nothing,
                             const std::function<kern::Outcome(const char* path)>& write);
