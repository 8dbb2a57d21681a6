// Fuzz target of the older-product reader: each input is a file, tested,
// opened with its sections (layers into a table of its own) and read
// record by record, nested runs included; then closed. The same input is
// then imported whole through the 3D import road (models, sheets, named
// views and the record readers of every converted kind, volumes healed for
// some inputs) into a document of its own.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/NamedViewEntity.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "display/view/ModelWindowData.h"
#include "files/tarvexread/ExchangeFields.h"
#include "files/tarvexread/ImportContext.h"
#include "files/tarvexread/OldFormatFile.h"
#include "files/tarvexread/OldProductImport.h"
#include "files/tarvexread/RecordLoop.h"
#include "files/tarvexread/fuzz/FuzzRecords.h"

namespace {

std::string InputPath() {
  const char* folder = std::getenv("TMPDIR");
  return std::string(folder && *folder ? folder : "/tmp") + "/tarvex_read_fuzz." + std::to_string(::getpid());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvex;
  static const std::string path = InputPath();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  std::int16_t status = 0;
  TestOldProductFile(path, &status);
  if (status > OldFileStatus::kTooNew) __builtin_trap();

  LayerClass layers(false, false);
  gLayers = &layers;
  ImportSettings().useFileCurrentLayer = (size & 1) != 0;
  fuzzrecords::RegisterReaders();
  std::unique_ptr<OldFormatStream> stream;
  if (OpenOldFormatStream(stream, path, kOpenRead)) {
    if (CurrentImport().layerMapCount != static_cast<std::int32_t>(stream->layerMap.size())) __builtin_trap();
    std::int32_t count = 0;
    if (ExchangeFields(*stream, "i", &count) >= 0 && count > 0) {
      std::int16_t recordStatus = 0;
      for (std::int32_t i = 0; i < count && recordStatus == 0; ++i) ReadNextRecord(*stream, recordStatus);
    }
    CloseOldFormatStream(std::move(stream));
  }
  ClearFieldLetters();

  // The import road with the real record readers; named views join the
  // document's views, emptied after each input.
  SetEntApiHooks({HandOverNamedView, nullptr});
  AppContext context;
  AppContext* savedGlobals = globals;
  globals = &context;
  EntListClass list;
  gEntList = &list;
  std::string reason;
  // Inputs with bit 1 of their size set heal their volumes.
  OldImportSettings healing = UnfilteredImportSettings();
  healing.autoHeal = 1;
  if (ReadOldProduct(path, (size & 2) ? &healing : nullptr, reason)) FinishOldProductImport();
  if (CurrentImport().targetList) __builtin_trap();
  list.Clear(true);
  CurrentDocumentViews().views.clear();
  gEntList = nullptr;
  globals = savedGlobals;
  ClearRecordReaders();
  ClearFieldLetters();
  gLayers = nullptr;
  return 0;
}
