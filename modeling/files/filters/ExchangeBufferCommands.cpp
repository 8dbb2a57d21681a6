#include "files/filters/ExchangeBufferCommands.h"

#include "base/ExchangeBuffer.h"
#include "base/FileSpec.h"
#include "files/filters/FilterImport.h"
#include "files/filters/zolTRXFilterC.h"

namespace {

constexpr const char* kProduct = "Quillmar";

}  // namespace

std::int16_t CopyToExchangeBuffer() {
  zolTRXFilterC filter(nullptr, 0, kProduct);
  filter.modeFlag = 1;
  FileSpec spec;
  if (!GetExchangeBufferSpec(spec)) return 0;
  return filter.Export(spec);
}

std::int16_t PasteFromExchangeBuffer() {
  zolTRXFilterC filter(nullptr, 0, kProduct);
  filter.modeFlag = 1;
  FileSpec spec;
  if (!GetExchangeBufferSpec(spec)) return 0;
  if (!spec.Exists()) {
    ReportFilterFailure(spec, "There is nothing to paste: nothing has been copied to the exchange buffer.", true);
    return 0;
  }
  return filter.Import(&spec);
}
