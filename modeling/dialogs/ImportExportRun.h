#pragma once
// What the Import and Export dialog does once OK was pressed: an import
// through the chosen filter, or an export to the file the user names, whole
// or one file per selected object, text outputs with the chosen line ends.
#include <cstdint>
#include <string>

class FileSpec;
class zolFileFilterC;

// The current document's name without its extension (text 605 for a
// document without a name), then "." and the extension.
std::string ProposedExportName(const char* extension);
// The filter's export to the file; a text output is then rewritten with
// the line ends. The filter's answer.
std::int16_t ExportWithLineEnds(zolFileFilterC& filter, FileSpec& file, const char* lineEnd);
// Writes every selected object but render decals to a file of its own
// beside the chosen one; the selection is the same afterwards, whatever
// happened. The number of files written.
int ExportEachSelected(zolFileFilterC& filter, const FileSpec& chosen, const char* lineEnd);
// The import through the filter, which asks for its file; the automatic
// backup is held meanwhile. The filter's answer.
std::int16_t RunDialogImport(zolFileFilterC& filter);
// Asks where to write (the proposal in the filter's folder) and exports.
// 0 when the user cancels.
std::int16_t RunDialogExport(zolFileFilterC& filter, bool eachObject, const char* lineEnd);
