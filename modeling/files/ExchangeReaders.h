#pragma once
// The readers and writers of the exchange formats that the import and export
// filters run. The DXF and DWG writers are not part of the program yet: they
// write nothing and say so. 3DM files are read by RhinoImport.cpp,
// Illustrator files by filters/AiImport.h.
#include <cstdint>
#include <string>

#include "base/FileSpec.h"

struct DwgExportOptions {
  std::int16_t exportSet = 2;
  bool writeDxf = true;
  std::int16_t unitCode = 1;
  int versionEntry = 0;
};

// Each answers 1 when the file was read or written; 0 with the reason. DXF
// files are read by DxfReader.h.
std::int16_t ExportDwg(const DwgExportOptions& options, FileSpec& file, std::string& reason);
// Whether an entity of the export set needs the question before a DWG
// export of an older version.
bool DWG_ExportSetNeedsQuestion(std::int16_t exportSet);

struct ImportAiOptions {
  bool groupCurveSegs = true;
  bool createPolyFromFills = true;
  bool keepBezier = true;
};
struct ImportRhinoOptions {
  std::int16_t curveOption = 0;
  bool autoHeal = false;
};

// Reads the 3DM file and places its objects in the current drawing (see
// RhinoImport.h); 0 with the reason when nothing was placed.
std::int16_t ImportRhino(FileSpec& file, const ImportRhinoOptions& options, std::string& reason);

// Shown when a format's reader or writer is not part of the program yet:
// language text 6403 naming the format.
std::string FormatUnavailableText(const char* format);
