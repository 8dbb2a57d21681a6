#pragma once
// The readers and writers of the exchange formats that the import and export
// filters run. 3DM files are read by RhinoImport.cpp, Illustrator files by
// filters/AiImport.h; DXF files are written by DwgExport.cpp (DWG files
// cannot be: a DWG export writes DXF).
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
// files are read by DxfReader.h. The export writes the file beside the
// target and puts it in place only when complete; a failed export leaves
// the old file as it was. Its log "Export.txt" is offered when written to.
std::int16_t ExportDwg(const DwgExportOptions& options, FileSpec& file, std::string& reason);
// Whether the export set holds solids, kernel surfaces or kernel curves.
bool DWG_ExportSetNeedsQuestion(std::int16_t exportSet);
// The file version of an entry of the export page's version list: R12, R13,
// R14, 2000, 2004, the newest (2018), then 2007, 2010 and 2013 (R13 and R14
// are written as 2000; any other entry, negative ones too, as the newest).
enum class DxfVersion : std::uint8_t;
DxfVersion DwgVersionOfEntry(int entry);
// The log lines of a failed export: prefix, reason, the support request.
void LogExportError(const std::string& description, const std::string& prefix);
void LogUnknownExportError(const std::string& prefix);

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

// Shown for a format the program neither reads nor writes: language text
// 6403 naming the format.
std::string FormatUnavailableText(const char* format);

// The Node.js program on the search path, or empty: the 3DM and DWG readers
// run their scripts under it.
std::string NodeProgram();

// Shown when the format's reader needs something this computer lacks: the
// format and why.
std::string ReaderMissingText(const char* format, const std::string& why);
