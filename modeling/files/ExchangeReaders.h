#pragma once
// The readers and writers of the exchange formats that the import and export
// filters run. Those of DXF and DWG and Illustrator files are not part of
// the program yet: they read and write nothing and say so. 3DM files are
// read by RhinoImport.cpp.
#include <cstdint>
#include <string>

#include "base/FileSpec.h"

struct DwgImportOptions {
  std::int16_t unitCode = 1;
  bool createLayers = true;
  bool keepEmptyLayers = false;
  bool displayAllLayers = true;
  bool isDwg = false;
};

struct DwgExportOptions {
  std::int16_t exportSet = 2;
  bool writeDxf = true;
  std::int16_t unitCode = 1;
  int versionEntry = 0;
};

// Each answers 1 when the file was read or written; 0 with the reason.
std::int16_t ImportDwg(const DwgImportOptions& options, FileSpec& file, std::string& reason);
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

std::int16_t ImportAi(FileSpec& file, const ImportAiOptions& options, std::string& reason);
// Reads the 3DM file and places its objects in the current drawing (see
// RhinoImport.h); 0 with the reason when nothing was placed.
std::int16_t ImportRhino(FileSpec& file, const ImportRhinoOptions& options, std::string& reason);

// Shown when a format's reader or writer is not part of the program yet:
// language text 6403 naming the format.
std::string FormatUnavailableText(const char* format);
