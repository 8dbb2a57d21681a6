#include "kernel/Iges.h"

#include <IFSelect_ReturnStatus.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Reader.hxx>
#include <IGESControl_Writer.hxx>
#include <IGESData_GlobalSection.hxx>
#include <IGESData_IGESModel.hxx>
#include <Interface_Static.hxx>

#include <filesystem>

#include "kernel/src/BodyData.h"
#include "kernel/src/ExchangeRead.h"
#include "kernel/src/ExchangeScope.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

namespace {

const char* UnitName(IgesUnit unit) {
  switch (unit) {
    case IgesUnit::Millimetre: return "MM";
    case IgesUnit::Foot: return "FT";
    case IgesUnit::Metre: return "M";
    case IgesUnit::Centimetre: return "CM";
    case IgesUnit::Inch: break;
  }
  return "IN";
}

}  // namespace

Outcome WriteIges(const std::vector<const Body*>& bodies, const std::string& path, const IgesWriteOptions& options) {
  if (path.empty()) return Fail(err::BadArgument, "No IGES file was named.");
  return Guard([&]() -> Outcome {
    IGESControl_Controller::Init();
    CNumbers numbers;
    InchScope inches;
    if (!options.author.empty()) Interface_Static::SetCVal("write.iges.header.author", options.author.c_str());
    if (!options.system.empty()) Interface_Static::SetCVal("write.iges.header.product", options.system.c_str());
    IGESControl_Writer writer(UnitName(options.unit), options.solidsAsBrep ? 1 : 0);
    // The shapes' lengths are inches (millimetres per unit), whatever the
    // file's own unit; the writer converts from them.
    IGESData_GlobalSection global = writer.Model()->GlobalSection();
    global.SetCascadeUnit(25.4);
    writer.Model()->SetGlobalSection(global);
    int added = 0;
    for (const Body* body : bodies) {
      if (!body) continue;
      const BodyData& data = Data(*body);
      if (data.shape.IsNull()) continue;
      if (writer.AddShape(data.shape)) ++added;
    }
    if (added == 0) return Fail(err::IgesWriteNothing);
    writer.ComputeModel();
    if (!writer.Write(path.c_str())) return Fail(err::IgesWriteFailed);
    return {};
  });
}

Outcome ReadIges(const std::string& path, const IgesReadOptions& options, std::vector<BodyPtr>& out) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec))
    return Fail(err::BadData, "The IGES file cannot be found.");
  return Guard([&]() -> Outcome {
    IGESControl_Controller::Init();
    CNumbers numbers;
    InchScope inches;
    IGESControl_Reader reader;
    if (reader.ReadFile(path.c_str()) != IFSelect_RetDone)
      return Fail(err::BadData, "The file cannot be read as IGES.");
    reader.TransferRoots();
    std::vector<BodyPtr> read = BodiesOfReader(reader, options.heal);
    if (read.empty()) return Fail(err::BadData, "The IGES file holds nothing that can be read.");
    for (BodyPtr& body : read) out.push_back(std::move(body));
    return {};
  });
}

}  // namespace kern
