/*
 * Exchanges body shapes with STEP files through the library's reader and writer. Both directions
 * do their library work inside Guard, with CNumbers and InchScope alive for the whole transfer.
 * Reading first scans the plain text, and only a file that passes reaches the library's parser.
 */
#include "kernel/Step.h"

#include <IFSelect_ReturnStatus.hxx>
#include <Interface_Static.hxx>
#include <STEPControl_Controller.hxx>
#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>

#include <filesystem>
#include <fstream>

#include "kernel/StepScan.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/ExchangeRead.h"
#include "kernel/src/ExchangeScope.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

Outcome WriteStep(const std::vector<const Body*>& bodies, const std::string& path) {
  if (path.empty()) return Fail(err::BadArgument, "No STEP file was named.");
  return Guard([&]() -> Outcome {
    // Init registers the library's STEP parameters, so it has to run before write.step.unit can be
    // set.
    STEPControl_Controller::Init();
    CNumbers numbers;
    InchScope inches;
    Interface_Static::SetCVal("write.step.unit", "INCH");
    STEPControl_Writer writer;
    int added = 0;
    for (const Body* body : bodies) {
      // Null bodies and bodies without a shape are skipped; only successful transfers count
      // towards having something to write.
      if (!body) continue;
      const BodyData& data = Data(*body);
      if (data.shape.IsNull()) continue;
      if (writer.Transfer(data.shape, STEPControl_AsIs) == IFSelect_RetDone) ++added;
    }
    if (added == 0) return Fail(err::BadArgument, "There is nothing to write as STEP.");
    if (writer.Write(path.c_str()) != IFSelect_RetDone) return Fail(err::Failed, "The STEP file cannot be written.");
    return {};
  });
}

Outcome ReadStep(const std::string& path, const StepReadOptions& options, std::vector<BodyPtr>& out) {
  std::error_code ec;
  // This runs outside Guard, so the error_code overload is used: it reports trouble without
  // throwing.
  if (path.empty() || !std::filesystem::is_regular_file(path, ec))
    return Fail(err::BadData, "The STEP file cannot be found.");
  {
    std::ifstream text(path, std::ios::binary);
    if (std::string fault = StepListFault(text); !fault.empty()) return Fail(err::BadData, std::move(fault));
  }
  return Guard([&]() -> Outcome {
    STEPControl_Controller::Init();
    CNumbers numbers;
    InchScope inches;
    STEPControl_Reader reader;
    if (reader.ReadFile(path.c_str()) != IFSelect_RetDone)
      return Fail(err::BadData, "The file cannot be read as STEP.");
    reader.TransferRoots();
    std::vector<BodyPtr> read = BodiesOfReader(reader, options.repair);
    if (read.empty()) return Fail(err::BadData, "The STEP file holds nothing that can be read.");
    // Bodies are handed over only after the whole read has succeeded, so the earlier failures
    // leave out untouched.
    for (BodyPtr& body : read) out.push_back(std::move(body));
    return {};
  });
}

}  // namespace kern
