// Fuzz target of the parse of STEP text into records: any bytes are taken
// or left to the library, never reading past the input; what is taken holds
// together: every record's parameters and texts lie within what was made,
// every list a record refers to comes before it, and the header's records
// come first.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <Interface_ParamType.hxx>

#include "kernel/src/StepRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kern::detail;
  StepRecords records;
  if (!ReadStepRecords(std::string_view(reinterpret_cast<const char*>(data), size), records)) return 0;
  if (records.headerRecords > records.records.size() || records.records.empty()) std::abort();
  const std::size_t texts = records.texts.size();
  std::size_t params = 0;
  for (std::size_t i = 0; i < records.records.size(); ++i) {
    const StepRecord& record = records.records[i];
    if (record.ident >= texts || record.type >= texts || record.firstParam != params) std::abort();
    params += record.paramCount;
    if (params > records.params.size()) std::abort();
    for (std::size_t p = record.firstParam; p < params; ++p) {
      const StepRecordParam& param = records.params[p];
      if (param.text >= texts || std::strlen(records.Text(param.text)) + param.text >= texts) std::abort();
      // A list refers to a record of its name made before it.
      if (param.kind == Interface_ParamSub) {
        bool before = false;
        for (std::size_t j = i; j-- > 0 && !before;)
          before = std::strcmp(records.Text(records.records[j].ident), records.Text(param.text)) == 0;
        if (!before) std::abort();
      }
    }
  }
  if (params != records.params.size()) std::abort();
  return 0;
}
