/*
 * Writes bodies to IGES files and reads them back through Open CASCADE's translator, carrying
 * colours along in a temporary XCAF document. Both directions first initialise the translator,
 * then set its process-wide parameters, and only then create the reader or writer. Lengths are
 * handled in inches on the kernel's side whatever unit the file uses. Failures come back as an
 * Outcome, and a failed read leaves the caller's list as it was.
 */
#include "kernel/Iges.h"

#include <IFSelect_ReturnStatus.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESCAFControl_Reader.hxx>
#include <IGESCAFControl_Writer.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_PrinterOStream.hxx>
#include <Message_ProgressIndicator.hxx>
#include <Quantity_Color.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <IGESData_BasicEditor.hxx>
#include <IGESData_GlobalSection.hxx>
#include <IGESData_IGESWriter.hxx>
#include <IGESSelect_WorkLibrary.hxx>
#include <TCollection_HAsciiString.hxx>
#include <IGESData_IGESModel.hxx>
#include <Interface_Static.hxx>

#include <filesystem>
#include <fstream>
#include <optional>

#include "kernel/src/BodyData.h"
#include "kernel/src/ExchangeColours.h"
#include "kernel/src/ExchangeScope.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

namespace {

// Inch is also the answer for a value outside the enumeration. The names serve both as the
// translator's unit parameter and as the key for the file header's unit flag.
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


// Reading and writing initialise the controller themselves, so calling this first is not required;
// it lets a caller learn early that the translator does not start.
Outcome StartIgesTranslator() {
  return Guard([]() -> Outcome {
    if (!IGESControl_Controller::Init()) return Fail(err::Failed, "The IGES translator could not be started.");
    return {};
  });
}

// The translator's tables live as long as the process; nothing is held
// per run.
Outcome StopIgesTranslator() { return {}; }

Outcome WriteIges(const std::vector<const Body*>& bodies, const std::string& path, const IgesWriteOptions& options) {
  if (path.empty()) return Fail(err::BadArgument, "No IGES file was named.");
  return Guard([&]() -> Outcome {
    // Initialising registers the translator's parameters. It has to come before the settings
    // below, since setting an unregistered parameter has no effect.
    IGESControl_Controller::Init();
    CNumbers numbers;
    InchScope inches;
    Interface_Static::SetCVal("write.iges.header.author", options.author.c_str());
    Interface_Static::SetCVal("write.iges.header.company", options.company.c_str());
    // An empty system name leaves the present value alone, whereas author and company are set even
    // when empty.
    if (!options.system.empty()) Interface_Static::SetCVal("write.iges.header.product", options.system.c_str());
    Interface_Static::SetCVal("write.iges.unit", UnitName(options.unit));
    Interface_Static::SetIVal("write.iges.brep.mode", options.solidsAsBrep ? 1 : 0);
    Interface_Static::SetIVal("write.convertsurface.mode", options.surfacesAsSplines ? 1 : 0);
    LogScope log(options.logPath);
    Handle(TDocStd_Document) document = new TDocStd_Document("MDTV-XCAF");
    const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
    const Handle(XCAFDoc_ColorTool) colours = XCAFDoc_DocumentTool::ColorTool(document->Main());
    // Counts the bodies that really reached the document; null ones and those that could not be
    // added are passed over. Zero selects the separate way of writing an empty file.
    int added = 0;
    for (const Body* body : bodies)
      if (body && AddColouredShape(*body, shapes, colours)) ++added;
    IGESCAFControl_Writer writer;
    writer.SetNameMode(Standard_False);
    writer.SetLayerMode(Standard_False);
    // The shapes' lengths are inches (millimetres per unit), whatever the
    // file's own unit; the writer converts from them.
    IGESData_GlobalSection global = writer.Model()->GlobalSection();
    // One unit of length is 25.4 millimetres, so a length of 2 is 50.8 millimetres and is written
    // as 5.08 in a centimetre file.
    global.SetCascadeUnit(25.4);
    // The unit's name is derived from its flag, so the two header entries cannot disagree.
    const int unit = IGESData_BasicEditor::UnitNameFlag(UnitName(options.unit));
    global.SetUnitFlag(unit);
    global.SetUnitName(new TCollection_HAsciiString(IGESData_BasicEditor::UnitFlagName(unit)));
    // Who sent the file: the writer's own defaults name the library's user.
    global.SetAuthorName(new TCollection_HAsciiString(options.author.c_str()));
    global.SetCompanyName(new TCollection_HAsciiString(options.company.c_str()));
    if (!options.system.empty()) global.SetSendName(new TCollection_HAsciiString(options.system.c_str()));
    // Only the file name goes into the header, which keeps the sender's folder names out of the
    // file.
    global.SetFileName(new TCollection_HAsciiString(std::filesystem::path(path).filename().string().c_str()));
    writer.Model()->SetGlobalSection(global);
    if (added > 0 && !writer.Transfer(document)) return Fail(err::ExchangeWriteFailed, "The shapes could not be put into IGES.");
    writer.ComputeModel();
    if (added == 0) {
      // The writer refuses a model without entities; the file still says
      // who wrote it, when and in which unit.
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      IGESData_IGESWriter text(writer.Model());
      text.SendModel(IGESSelect_WorkLibrary::DefineProtocol());
      // The stream is flushed before the result is judged, so an error that shows up only when
      // buffered data reaches the disk is still reported.
      if (!out || !text.Print(out) || !out.flush())
        return Fail(err::ExchangeWriteFailed, "The IGES file could not be written.");
      return {};
    }
    if (!writer.Write(path.c_str())) return Fail(err::ExchangeWriteFailed, "The IGES file could not be written.");
    return {};
  });
}

// Classifies by the outermost shape type, so a compound counts as a body whatever it contains. A
// null shape is Other.
IgesItemKind IgesItemKindOf(const Body& item) {
  const BodyData& data = Data(item);
  if (data.shape.IsNull()) return IgesItemKind::Other;
  switch (data.shape.ShapeType()) {
    case TopAbs_COMPOUND:
    case TopAbs_COMPSOLID:
    case TopAbs_SOLID:
    case TopAbs_SHELL: return IgesItemKind::Body;
    case TopAbs_FACE: return IgesItemKind::Face;
    case TopAbs_WIRE: return IgesItemKind::Wire;
    case TopAbs_EDGE: return IgesItemKind::Edge;
    // The shape type alone cannot tell a free point from a vertex, so the body's own kind decides.
    case TopAbs_VERTEX: return data.kind == BodyKind::Point ? IgesItemKind::Point : IgesItemKind::Vertex;
    case TopAbs_SHAPE: break;
  }
  return IgesItemKind::Other;
}

namespace {

// Hands the transfer's progress on.
class ShareIndicator : public Message_ProgressIndicator {
 public:
  // Keeps a reference, not a copy, so the function must outlive the indicator. In ReadIges it
  // belongs to the options, which last for the whole call.
  explicit ShareIndicator(const std::function<void(double)>& told) : told_(told) {}
  void Show(const Message_ProgressScope&, const Standard_Boolean) override {
    // After 0.5 was told, 0.5004 is held back and 0.502 goes through. The starting value of -1
    // lets the first report pass even at 0, and a share of 1 is passed on however small the step,
    // so the end is not lost.
    const double share = GetPosition();
    // The transfer reports far more often than a bar can move.
    if (share < shown_ + 0.001 && share < 1.0) return;
    shown_ = share;
    told_(share);
  }

 private:
  const std::function<void(double)>& told_;
  double shown_ = -1.0;
};

// The numbers are values of the translator's read.surfacecurve.mode parameter, where 0 leaves the
// choice to the file.
int SurfaceCurveMode(IgesTrimCurves trim) {
  switch (trim) {
    case IgesTrimCurves::From2d: return 2;
    case IgesTrimCurves::From3d: return 3;
    case IgesTrimCurves::Default: break;
  }
  return 0;
}

}  // namespace

// The file test uses the overload with an error code, so a path that cannot be queried gives the
// same error as a missing file instead of an exception.
Outcome ReadIges(const std::string& path, const IgesReadOptions& options, std::vector<BodyPtr>& out) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec))
    return Fail(err::BadData, "The IGES file cannot be found.");
  return Guard([&]() -> Outcome {
    IGESControl_Controller::Init();
    CNumbers numbers;
    InchScope inches;
    // Set on every read, default included, because the parameter is global and would otherwise
    // keep the choice of the previous read.
    Interface_Static::SetIVal("read.surfacecurve.mode", SurfaceCurveMode(options.trimCurves));
    IGESCAFControl_Reader reader;
    reader.SetColorMode(Standard_True);
    reader.SetNameMode(Standard_False);
    reader.SetLayerMode(Standard_False);
    LogScope log(options.logPath);
    const IFSelect_ReturnStatus loaded = reader.ReadFile(path.c_str());
    // The load report is printed before the status is tested, so the log also explains a file that
    // was refused.
    if (log.On()) reader.PrintCheckLoad(Standard_False, IFSelect_ItemsByEntity);
    if (loaded != IFSelect_RetDone) return Fail(err::BadData, "The file cannot be read as IGES.");
    Handle(TDocStd_Document) document = new TDocStd_Document("MDTV-XCAF");
    bool transferred = false;
    // An empty function means nobody follows the progress, and the transfer then runs without an
    // indicator.
    if (options.progress) {
      Handle(ShareIndicator) indicator = new ShareIndicator(options.progress);
      transferred = reader.Transfer(document, indicator->Start());
    } else {
      transferred = reader.Transfer(document);
    }
    if (log.On()) reader.PrintCheckTransfer(Standard_False, IFSelect_ItemsByEntity);
    if (!transferred) return Fail(err::BadData, "The IGES file holds nothing that can be read.");
    const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
    const Handle(XCAFDoc_ColorTool) colours = XCAFDoc_DocumentTool::ColorTool(document->Main());
    TDF_LabelSequence roots;
    // Free shapes are the top-level ones; parts used inside an assembly are not listed separately.
    shapes->GetFreeShapes(roots);
    // Checked before any item is built, so an oversized file costs no conversion. Exactly the cap
    // is still accepted.
    if (roots.Length() > IgesItemCap)
      return Fail(err::BadData, "The IGES file holds more than " + std::to_string(IgesItemCap) + " items.");
    // Items gather here first and are appended to the caller's list only at the end. Labels that
    // yield no item are skipped, and it is an error only if none yields one.
    std::vector<BodyPtr> read;
    for (const TDF_Label& root : roots)
      if (BodyPtr item = ItemOfLabel(shapes, colours, root)) read.push_back(std::move(item));
    if (read.empty()) return Fail(err::BadData, "The IGES file holds nothing that can be read.");
    for (BodyPtr& item : read) out.push_back(std::move(item));
    return {};
  });
}

}  // namespace kern
