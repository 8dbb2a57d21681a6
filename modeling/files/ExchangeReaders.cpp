#include "files/ExchangeReaders.h"

#include "base/Log.h"

namespace {

std::int16_t Unavailable(const char* what, FileSpec& file, std::string& reason) {
  reason = std::string(what) + " cannot be read or written yet.";
  Log::Warning(reason + " (" + file.Name() + ")");
  return 0;
}

}  // namespace

std::int16_t ImportDwg(const DwgImportOptions& options, FileSpec& file, std::string& reason) {
  return Unavailable(options.isDwg ? "DWG files" : "DXF files", file, reason);
}

std::int16_t ExportDwg(const DwgExportOptions& options, FileSpec& file, std::string& reason) {
  return Unavailable(options.writeDxf ? "DXF files" : "DWG files", file, reason);
}

bool DWG_ExportSetNeedsQuestion(std::int16_t) { return false; }

std::int16_t Import3ds(FileSpec& file, const Import3dsOptions&, std::string& reason) {
  return Unavailable("3D Studio files", file, reason);
}

std::int16_t ImportAi(FileSpec& file, const ImportAiOptions&, std::string& reason) {
  return Unavailable("Illustrator files", file, reason);
}

std::int16_t ImportRhino(FileSpec& file, const ImportRhinoOptions&, std::string& reason) {
  return Unavailable("3DM files", file, reason);
}
