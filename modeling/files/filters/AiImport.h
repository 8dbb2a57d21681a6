#pragma once
// Illustrator drawings placed in the current document: the steps the reader
// made of the file (files/AiFile.h) become lines, Bezier curves, polygons,
// texts and groups on the file's layers.
#include <cstdint>
#include <string>

#include "base/FileSpec.h"
#include "files/AiFile.h"
#include "files/ExchangeReaders.h"
#include "files/filters/FilterImport.h"

// False with the reason when the file cannot be read or holds no drawing
// (no "%%EndSetup" line, or nothing after it).
bool ReadAiFile(const std::string& path, AiModel& model, std::string& reason);
// Appends the drawing to the current entity list: the number of top-level
// entities appended.
int PlaceAiModel(const AiModel& model, const ImportAiOptions& options);
// The read and place steps of an import of the file into model.
FilterImportSteps AiImportSteps(const FileSpec& file, const ImportAiOptions& options, AiModel& model);
// The open dispatcher's reader: all options on, into the current document.
std::int16_t ImportAi(FileSpec& file);
