// The DXF export driver: one export log, one drawing filled from the model in
// the chosen version and unit, written beside the target and put in its
// place only when complete.
#include <initializer_list>
#include <new>
#include <stdexcept>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/msglog.h"
#include "files/DbFiller.h"
#include "files/ExchangeReaders.h"
#include "files/ReplacedFile.h"
#include "files/dxf/DxfWriter.h"

namespace {

constexpr const char* kExportLogName = "Export.txt";
constexpr std::uint32_t kOfferLogText = 6036, kOfferLogTitle = 6035, kNotExportedText = 6402, kPageLossText = 9856,
                        kRenamedLayersText = 9857;
constexpr const char* kSummaryComment = "File was created by Norwen Tarvex";
constexpr const char* kOldVersionNote =
    "R13 and R14 files are written as release 2000 files (AC1015): no tool here can check files of those "
    "versions.\n";

struct UnitRecord {
  int insunits;
  int measurement;
};

UnitRecord UnitsOfCode(std::int16_t unitCode) {
  switch (unitCode) {
    case 2:
    case 3: return {2, 0};
    case 4: return {4, 1};
    case 5: return {5, 1};
    case 6: return {6, 1};
    default: return {1, 0};
  }
}

// The text with each "%s" replaced by the next value.
std::string Filled(std::string text, std::initializer_list<std::string> values) {
  std::size_t from = 0;
  for (const std::string& v : values) {
    const std::size_t at = text.find("%s", from);
    if (at == std::string::npos) break;
    text.replace(at, 2, v);
    from = at + v.size();
  }
  return text;
}

std::string LossText(const DxfExportLosses& l, const std::string& page) {
  std::string text;
  if (l.pageLosses())
    text = Filled(LanguageText(kPageLossText), {page, std::to_string(l.nameCharacters), std::to_string(l.layerNames),
                                                std::to_string(l.textCharacters), std::to_string(l.texts)});
  if (l.renamedLayers > 0)
    text += (text.empty() ? "" : " ") + Filled(LanguageText(kRenamedLayersText), {std::to_string(l.renamedCharacters),
                                                                                std::to_string(l.renamedLayers)});
  return text;
}

std::string ExportFailedText(const FileSpec& file) {
  std::string text = LanguageText(kNotExportedText);
  const std::size_t at = text.find("%s");
  return at == std::string::npos ? text : text.replace(at, 2, file.Name());
}

}  // namespace

DxfVersion DwgVersionOfEntry(int entry) {
  switch (entry) {
    case 0: return DxfVersion::kR12;
    case 1:
    case 2:
    case 3: return DxfVersion::kR2000;
    case 4: return DxfVersion::kR2004;
    case 6: return DxfVersion::kR2007;
    case 7: return DxfVersion::kR2010;
    case 8: return DxfVersion::kR2013;
    default: return DxfVersion::kR2018;
  }
}

void LogExportError(const std::string& description, const std::string& prefix) {
  LOGGER_Write(prefix + description + "\n");
}

void LogUnknownExportError(const std::string& prefix) { LogExportError("Unknown.", prefix); }

bool DWG_ExportSetNeedsQuestion(std::int16_t exportSet) { return DXFW_ScanForKernelEntities(exportSet); }

std::int16_t ExportDwg(const DwgExportOptions& options, FileSpec& file, std::string& reason) {
  LogSession log(kExportLogName, LanguageText(kOfferLogText), LanguageText(kOfferLogTitle));
  const DxfVersion version = DwgVersionOfEntry(options.versionEntry);
  if (options.versionEntry == 1 || options.versionEntry == 2)
    LOGGER_Write(kOldVersionNote);
  const char* prefix = "An error occurred during export. Reason: ";
  try {
    DxfWriter writer(version);
    writer.setComment(kSummaryComment);
    const UnitRecord units = UnitsOfCode(options.unitCode);
    writer.setUnits(units.insunits, units.measurement);
    DxfExportLosses losses;
    {
      DbFiller filler(writer);
      filler.SetUnitFactor(DwgUnitFactor(options.unitCode));
      filler.Fill(options.exportSet, !options.writeDxf);
      losses = filler.Losses();
    }
    // Written into the file as it is made, a block at a time.
    const std::string failure = WriteReplacingFile(file, "wb", [&](std::FILE* out) {
      return writer.write([&](std::string_view block) {
        return std::fwrite(block.data(), 1, block.size(), out) == block.size();
      });
    });
    if (failure.empty()) {
      if (losses.any()) {
        const std::string text = LossText(losses, writer.codePage());
        LOGGER_Write(text + "\n");
        const std::string path = log.EndQuietly();
        LOGGER_ShowWithLog(text, path, LanguageText(kOfferLogText), LanguageText(kOfferLogTitle));
      }
      return 1;
    }
    LogExportError(failure + ".", prefix);
    reason = failure;
  } catch (const std::bad_alloc&) {
    LogExportError("Not enough memory.", prefix);
    reason = "Not enough memory.";
  } catch (const std::exception& e) {
    LogExportError(e.what(), prefix);
    reason = e.what();
  } catch (...) {
    LogUnknownExportError(prefix);
    reason = "Unknown.";
  }
  Log::Warning(ExportFailedText(file) + " " + reason);
  return 0;
}
