/*
 * Writes bodies to a STEP file and reads one back as bodies, with the library's work run inside
 * Guard and failures returned as an Outcome. Writing goes from transfer to colours, header and
 * text, each step relying on the model the earlier ones filled. Reading checks the file first,
 * then loads it into a model, translates that into a document and turns the document's free shapes
 * into bodies. The reader notes how far it has come, because the same kernel failure means a
 * damaged file once loading has begun.
 */
#include "kernel/exchange/ExchangeFunctions.h"

#include <APIHeaderSection_MakeHeader.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Interface_Static.hxx>
#include <STEPCAFControl_Controller.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <STEPControl_Controller.hxx>
#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>
#include <ShapeFix_Shape.hxx>
#include <StepData_Protocol.hxx>
#include <StepData_StepModel.hxx>
#include <StepData_StepWriter.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XSControl_WorkSession.hxx>

#include <filesystem>
#include <fstream>

#include "kernel/StepScan.h"
#include "kernel/src/BodyData.h"
#include "kernel/exchange/ExchangeColours.h"
#include "kernel/exchange/StepTransfer.h"
#include "kernel/src/ExchangeScope.h"
#include "kernel/src/StepModelRead.h"
#include "kernel/src/Guard.h"

namespace kern::exchange {

using namespace kern::detail;

namespace {

Handle(TCollection_HAsciiString) Text(const std::string& text) { return new TCollection_HAsciiString(text.c_str()); }

void FillHeader(const Handle(StepData_StepModel) & model, const std::string& path, const StepHeader& header) {
  APIHeaderSection_MakeHeader make(model);
  // With no name given, the last part of the path is used: "/tmp/out/bracket.stp" gives
  // "bracket.stp".
  make.SetName(Text(header.fileName.empty() ? std::filesystem::path(path).filename().string() : header.fileName));
  make.SetAuthorValue(1, Text(header.author));
  make.SetOrganizationValue(1, Text(header.organization));
  make.SetPreprocessorVersion(Text(header.preprocessorVersion));
  make.SetOriginatingSystem(Text(header.originatingSystem));
  make.SetAuthorisation(Text(header.authorisation));
  make.SetDescriptionValue(1, Text(header.description));
  make.SetImplementationLevel(Text(header.implementationLevel));
}

Outcome NothingRead(const std::string& damage) {
  return Fail(err::BadData, damage.empty() ? std::string("The STEP file holds nothing that can be read.")
                                           : "The STEP file holds nothing that can be read: " + damage + ".");
}

// The model as the library writes it, without the graph of its entities the
// library's own write works out first (the model is written in the order it
// holds them); a model without entities is written with its header.
bool WriteModel(STEPControl_Writer& writer, const std::string& path) {
  const Handle(StepData_StepModel) model = writer.Model();
  const Handle(StepData_Protocol) protocol = Handle(StepData_Protocol)::DownCast(writer.WS()->Protocol());
  if (model.IsNull() || protocol.IsNull()) return false;
  // An existing file is emptied here, before any text is printed, so a write that fails later does
  // not leave the old content behind.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  StepData_StepWriter text(model);
  text.SendModel(protocol);
  const bool printed = out && text.Print(out);
  out.close();
  // Closing flushes what is still buffered, so a full disk may show up only now; that is why the
  // stream is asked again after the close.
  return printed && !out.fail();
}

}  // namespace

Outcome WriteStep(const std::vector<const Body*>& bodies, const std::string& path, const StepWriteOptions& options) {
  if (path.empty()) return Fail(err::BadArgument, "No STEP file was named.");
  return Guard([&]() -> Outcome {
    // Init comes before the SetCVal calls because it defines the write.step parameters, and
    // setting a name that is not yet defined has no effect.
    STEPControl_Controller::Init();
    CNumbers numbers;
    InchScope inches;
    Interface_Static::SetCVal("write.step.unit", "INCH");
    Interface_Static::SetCVal("write.step.schema", "AP203");
    LogScope log(options.logPath);
    // The document translator's writer: a compound is a shape, no assembly.
    STEPCAFControl_Controller::Init();
    // Made after the Init calls, since its constructor picks the controller registered for STEP at
    // that moment.
    STEPControl_Writer writer;
    const int added = TransferBodies(writer, bodies);
    // An added count of zero is no error: the file is still written, with its header. Bodies that
    // were added but left no entity in the model are one.
    if (added > 0 && writer.Model()->NbEntities() == 0)
      return Fail(err::ExchangeWriteFailed, "The shapes could not be put into STEP.");
    // Colours follow the transfer because they are attached to the STEP items it recorded for each
    // shape. FillHeader sets no schema identifier, so one added here stays in the header.
    if (added > 0) WriteBodyColours(writer, bodies);
    FillHeader(writer.Model(), path, options.header);
    if (!WriteModel(writer, path)) return Fail(err::ExchangeWriteFailed, "The STEP file could not be written.");
    return {};
  });
}

// Bodies are appended to out, after what it already holds, and only when every root has been
// converted; the error returns before that leave out as it was.
Outcome ReadStep(const std::string& path, const StepReadOptions& options, std::vector<BodyPtr>& out) {
  std::error_code ec;
  // The error code form does not throw when the path cannot be examined, which matters here
  // because this test runs outside Guard. A folder is turned away too.
  if (path.empty() || !std::filesystem::is_regular_file(path, ec))
    return Fail(err::BadData, "The STEP file cannot be found.");
  {
    std::ifstream text(path, std::ios::binary);
    if (std::string fault = StepListFault(text); !fault.empty()) return Fail(err::BadData, std::move(fault));
  }
  // The library takes what its load could not read, or an entity of the
  // wrong kind in a list, as it comes, and may fault on it (a reference to
  // the wrong kind left unset, an edge that refers back to itself): its
  // failure from the load on is the file's damage.
  enum class Stage { Before, Loading, Translating };
  std::string damage;
  // Kept outside the lambda, like the damage text, because both are read after it may have been
  // left midway. Volatile makes each new stage a real store before the library call that follows
  // it.
  volatile Stage stage = Stage::Before;
  Outcome outcome = Guard([&]() -> Outcome {
    STEPControl_Controller::Init();
    CNumbers numbers;
    InchScope inches;
    STEPCAFControl_Reader reader;
    // Has to be set before ReadFile, which then loads through ReadStepModel instead of the stock
    // library's own reading.
    reader.ChangeReader().WS()->SetLibrary(LinearStepLibrary());
    reader.SetColorMode(Standard_True);
    reader.SetNameMode(Standard_False);
    reader.SetLayerMode(Standard_False);
    LogScope log(options.logPath);
    stage = Stage::Loading;
    const IFSelect_ReturnStatus loaded = reader.ReadFile(path.c_str());
    if (log.On()) reader.ChangeReader().PrintCheckLoad(Standard_False, IFSelect_ItemsByEntity);
    if (loaded != IFSelect_RetDone) return Fail(err::BadData, "The file cannot be read as STEP.");
    // Worked out before the translation, so that the text is at hand if the translation stops or
    // yields nothing.
    damage = LoadDamage(reader.ChangeReader());
    stage = Stage::Translating;
    Handle(TDocStd_Document) document = new TDocStd_Document("MDTV-XCAF");
    const bool transferred = reader.Transfer(document);
    if (log.On()) {
      reader.ChangeReader().PrintCheckTransfer(Standard_False, IFSelect_ItemsByEntity);
      LogLeftOutEntities(reader.ChangeReader());
    }
    if (!transferred) return NothingRead(damage);
    const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
    const Handle(XCAFDoc_ColorTool) colours = XCAFDoc_DocumentTool::ColorTool(document->Main());
    TDF_LabelSequence roots;
    // Free shapes are the ones no other shape in the document refers to, so a part used in an
    // assembly is not listed again as a root.
    shapes->GetFreeShapes(roots);
    if (roots.Length() > StepItemCap)
      return Fail(err::BadData, "The STEP file holds more than " + std::to_string(StepItemCap) + " items.");
    std::vector<BodyPtr> read;
    for (const TDF_Label& root : roots) {
      BodyPtr item = ItemOfLabel(shapes, colours, root, true);
      // What the library could not translate may come as an empty shape.
      if (!item || !TopExp_Explorer(Data(*item).shape, TopAbs_VERTEX).More()) continue;
      if (options.repair) {
        // Mending rebuilds the shape: only the item's own colour stays.
        BodyData& data = Data(*item);
        ShapeFix_Shape fix(data.shape);
        fix.Perform();
        BodyPtr mended = MakeBody(fix.Shape(), data.kind);
        Data(*mended).colour = data.colour;
        item = std::move(mended);
      }
      read.push_back(std::move(item));
    }
    // Roots that were all skipped as empty end as an error, not as a successful read of no bodies.
    if (read.empty()) return NothingRead(damage);
    for (BodyPtr& item : read) out.push_back(std::move(item));
    return {};
  });
  // Only a kernel exception raised from the load on is reworded as damage. A BadData outcome, such
  // as the one for too many items, keeps its own message, and an exception during the set-up stays
  // a kernel exception.
  if (outcome.ok() || stage == Stage::Before || outcome.error != err::KernelException) return outcome;
  if (stage == Stage::Loading) return Fail(err::BadData, "The STEP file is damaged: the reader stopped while loading it.");
  return Fail(err::BadData, damage.empty() ? std::string("The STEP file is damaged: the reader stopped on entities "
                                                         "of it that do not fit together.")
                                           : "The STEP file is damaged: the reader stopped on it; " + damage + ".");
}

}  // namespace kern::exchange
