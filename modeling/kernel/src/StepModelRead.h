#pragma once
// The STEP load of the modelling library with a parse of the file's text
// that takes time linear in it: the records are read by ReadStepRecords and
// handed to the library's reader data and reader tool as its own parser
// hands them; a file not of the plain form is parsed by the library itself.
#include <IFSelect_WorkLibrary.hxx>
#include <StepData_Protocol.hxx>
#include <StepData_StepModel.hxx>

namespace kern::detail {

// As the library's StepFile_Read: 0 when the model was loaded, -1 when the
// file cannot be opened, 1 when its text cannot be read.
int ReadStepModel(const char* path, const Handle(StepData_StepModel) & model, const Handle(StepData_Protocol) & protocol);

// The work library of a STEP session whose files are read so.
Handle(IFSelect_WorkLibrary) LinearStepLibrary();

}  // namespace kern::detail
