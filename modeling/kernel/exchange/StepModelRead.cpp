/*
 * Loads a STEP file into a library model by way of the records ReadStepRecords cuts from its text.
 * Those records are copied into the library's reader data, and its reader tool then builds the
 * entities. Text the record reader does not accept goes to StepFile_Read instead. A work library
 * wraps this, so that a session given it loads files the same way.
 */
#include "kernel/src/StepModelRead.h"

#include <Interface_ParamType.hxx>
#include <StepData_FileRecognizer.hxx>
#include <StepData_StepReaderData.hxx>
#include <StepData_StepReaderTool.hxx>
#include <StepFile_Read.hxx>
#include <StepSelect_WorkLibrary.hxx>

#include <fstream>
#include <iterator>
#include <string>

#include "kernel/src/StepRecords.h"

namespace kern::detail {

namespace {

class LinearWorkLibrary : public StepSelect_WorkLibrary {
 public:
  Standard_Integer ReadFile(const Standard_CString name, Handle(Interface_InterfaceModel) & model,
                            const Handle(Interface_Protocol) & protocol) const override {
    const Handle(StepData_Protocol) step = Handle(StepData_Protocol)::DownCast(protocol);
    if (step.IsNull()) return 1;
    Handle(StepData_StepModel) stepModel = new StepData_StepModel;
    // Handed over before the load, so the caller holds this model even when the read returns a
    // non-zero status.
    model = stepModel;
    return ReadStepModel(name, stepModel, step);
  }
};

}  // namespace

int ReadStepModel(const char* path, const Handle(StepData_StepModel) & model, const Handle(StepData_Protocol) & protocol) {
  StepRecords records;
  {
    std::ifstream in(path, std::ios::binary);
    if (!in) return -1;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Records cut before a refusal are dropped, and the library reads the file again from its
    // path. On success the text is freed at the end of this block; the records hold copies of what
    // they need.
    if (in.bad() || !ReadStepRecords(text, records)) return StepFile_Read(path, nullptr, model, protocol);
  }
  const int count = static_cast<int>(records.records.size());
  // The reader data is sized up front, and its first headerRecords records are taken as the
  // header, so the records must keep the order they were cut in.
  Handle(StepData_StepReaderData) data = new StepData_StepReaderData(
      static_cast<int>(records.headerRecords), count, static_cast<int>(records.params.size()), model->SourceCodePage());
  for (int number = 1; number <= count; ++number) {
    const StepRecord& record = records.records[static_cast<std::size_t>(number - 1)];
    data->SetRecord(number, records.Text(record.ident), records.Text(record.type), record.paramCount > 0 ? 1 : 0);
    for (std::size_t i = 0; i < record.paramCount; ++i) {
      const StepRecordParam& param = records.params[record.firstParam + i];
      data->AddStepParam(number, records.Text(param.text), static_cast<Interface_ParamType>(param.kind));
    }
    data->InitParams(number);
  }
  StepData_StepReaderTool tool(data, protocol);
  // An exception while one entity is loaded is caught, and the load goes on with the next.
  tool.SetErrorHandle(Standard_True);
  // With a null recognizer the tool finds entity types through the protocol.
  const Handle(StepData_FileRecognizer) none;
  tool.PrepareHeader(none);
  tool.Prepare(none);
  tool.LoadModel(model);
  if (model->Protocol().IsNull()) model->SetProtocol(protocol);
  tool.Clear();
  return 0;
}

Handle(IFSelect_WorkLibrary) LinearStepLibrary() { return new LinearWorkLibrary; }

}  // namespace kern::detail
