/*
 * Writes bodies to IGES files and reads them back, with an XCAF document between the kernel's
 * bodies and the library's IGES model. Writing sets the library's parameters, fills the document,
 * completes the global section, transfers, and then colours the loose points directly in the
 * model. Reading first checks the file's counts, then loads and transfers it, and turns each free
 * shape of the document into a body, with the colours of composite curve pieces added from the
 * model. The parameters are global to the process, so each call sets the ones it needs before the
 * library's reader or writer does its work.
 */
#include "kernel/exchange/ExchangeFunctions.h"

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
#include <IGESData_IGESEntity.hxx>
#include <IGESGeom_Point.hxx>
#include <IGESCAFControl.hxx>
#include <IGESGeom_CompositeCurve.hxx>
#include <NCollection_DataMap.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS_Iterator.hxx>
#include <TransferBRep.hxx>
#include <Transfer_TransientProcess.hxx>
#include <XSControl_TransferReader.hxx>
#include <XSControl_WorkSession.hxx>
#include <IGESGraph_Color.hxx>
#include <Interface_Static.hxx>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>

#include "kernel/IgesScan.h"
#include "kernel/src/BodyData.h"
#include "kernel/exchange/ExchangeColours.h"
#include "kernel/src/ExchangeScope.h"
#include "kernel/src/Guard.h"

namespace kern::exchange {

using namespace kern::detail;

namespace {

// The names are the library's own spellings, used both for its unit parameter and for the lookup
// of the unit flag. A value outside the enumeration falls back to inches like Inch itself.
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

// The writer colours curves and surfaces but never a loose point (its
// transfer keeps no result to find the point by). The loose points are the
// model's only independent point entities, made in the order of the bodies:
// each gets its body's colour, in IGES percentages. Should the
// counts differ, nothing is coloured rather than the wrong points.
void ColourLoosePoints(const std::vector<const Body*>& bodies, IGESCAFControl_Writer& writer) {
  // Collects the vertex bodies in the order of the list, including those without a colour: leaving
  // these out would upset the pairing by position further down.
  std::vector<const BodyData*> points;
  for (const Body* body : bodies) {
    if (!body) continue;
    const BodyData& data = Data(*body);
    if (!data.shape.IsNull() && data.shape.ShapeType() == TopAbs_VERTEX) points.push_back(&data);
  }
  if (points.empty()) return;
  const Handle(IGESData_IGESModel) model = writer.Model();
  std::vector<Handle(IGESGeom_Point)> written;
  for (Standard_Integer i = 1; i <= model->NbEntities(); ++i) {
    const Handle(IGESGeom_Point) point = Handle(IGESGeom_Point)::DownCast(model->Entity(i));
    // Status 0 marks an independent entity; a point that belongs to another entity has a different
    // status and is no body of its own.
    if (!point.IsNull() && point->SubordinateStatus() == 0) written.push_back(point);
  }
  if (written.size() != points.size()) return;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!points[i]->colour) continue;
    // IGES colours are gamma-encoded, as the writer's own are.
    Standard_Real r = 0, g = 0, b = 0;
    // The stored colours are linear, so a red of 0.5 becomes about 0.735 in sRGB and is written as
    // 73.5 percent.
    ColourOfRgb(*points[i]->colour).Values(r, g, b, Quantity_TOC_sRGB);
    Handle(IGESGraph_Color) colour = new IGESGraph_Color;
    colour->Init(r * 100.0, g * 100.0, b * 100.0, nullptr);
    // The colour has to be an entity of the model, because the point's directory entry refers to
    // it rather than holding the values.
    model->AddWithRefs(colour);
    written[i]->InitColor(colour);
  }
}

}  // namespace

Outcome StartIgesTranslator() {
  return Guard([]() -> Outcome {
    if (!IGESControl_Controller::Init()) return Fail(err::Failed, "The IGES translator could not be started.");
    return {};
  });
}

Outcome WriteIges(const std::vector<const Body*>& bodies, const std::string& path, const IgesWriteOptions& options) {
  if (path.empty()) return Fail(err::BadArgument, "No IGES file was named.");
  return Guard([&]() -> Outcome {
    // The controller's start defines the translator's parameters, so it comes before the first one
    // is set. Repeating it is harmless.
    IGESControl_Controller::Init();
    CNumbers numbers;
    InchScope inches;
    // These have to be set before the writer is constructed further down, since its constructor
    // already takes the unit and the solid mode from them.
    Interface_Static::SetCVal("write.iges.header.author", options.author.c_str());
    Interface_Static::SetCVal("write.iges.header.company", options.company.c_str());
    if (!options.system.empty()) Interface_Static::SetCVal("write.iges.header.product", options.system.c_str());
    Interface_Static::SetCVal("write.iges.unit", UnitName(options.unit));
    Interface_Static::SetIVal("write.iges.brep.mode", options.solidsAsBrep ? 1 : 0);
    Interface_Static::SetIVal("write.convertsurface.mode", options.surfacesAsSplines ? 1 : 0);
    Interface_Static::SetIVal("write.surfacecurve.mode", options.write2dCurves ? 1 : 0);
    LogScope log(options.logPath);
    Handle(TDocStd_Document) document = new TDocStd_Document("MDTV-XCAF");
    const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
    const Handle(XCAFDoc_ColorTool) colours = XCAFDoc_DocumentTool::ColorTool(document->Main());
    // Counts the bodies that really reached the document; null entries and bodies without a shape
    // are passed over. A count of zero is no error but leads to a file with a header and no
    // entities.
    int added = 0;
    for (const Body* body : bodies)
      if (body && AddColouredShape(*body, shapes, colours)) ++added;
    IGESCAFControl_Writer writer;
    writer.SetNameMode(Standard_False);
    writer.SetLayerMode(Standard_False);
    // The shapes' lengths are inches (millimetres per unit), whatever the
    // file's own unit; the writer converts from them.
    IGESData_GlobalSection global = writer.Model()->GlobalSection();
    global.SetCascadeUnit(25.4);
    // The name goes to a flag and back to a name, so that the unit flag and the unit name in the
    // file agree.
    const int unit = IGESData_BasicEditor::UnitNameFlag(UnitName(options.unit));
    global.SetUnitFlag(unit);
    global.SetUnitName(new TCollection_HAsciiString(IGESData_BasicEditor::UnitFlagName(unit)));
    // Who sent the file: the writer's own defaults name the library's user.
    global.SetAuthorName(new TCollection_HAsciiString(options.author.c_str()));
    global.SetCompanyName(new TCollection_HAsciiString(options.company.c_str()));
    if (!options.system.empty()) global.SetSendName(new TCollection_HAsciiString(options.system.c_str()));
    if (!options.receiver.empty()) global.SetReceiveName(new TCollection_HAsciiString(options.receiver.c_str()));
    // Without a name in the options the last part of the path is used: "out/part.igs" gives
    // "part.igs".
    const std::string fileName = options.fileName.empty() ? std::filesystem::path(path).filename().string() : options.fileName;
    global.SetFileName(new TCollection_HAsciiString(fileName.c_str()));
    // The section was edited as a copy and takes effect only when set back. This must precede the
    // transfer, which scales by its units: in a millimetre file a length of 2 in a shape becomes
    // 50.8.
    writer.Model()->SetGlobalSection(global);
    if (added > 0 && !writer.Transfer(document)) return Fail(err::ExchangeWriteFailed, "The shapes could not be put into IGES.");
    // The points exist in the model only after the transfer, and their colours must join it before
    // the model is completed and written.
    if (added > 0) ColourLoosePoints(bodies, writer);
    writer.ComputeModel();
    if (added == 0) {
      // The writer refuses a model without entities; the file still says
      // who wrote it, when and in which unit.
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      // A file that could not be opened shows in the stream's state below, and the flush brings
      // out errors of the last buffered bytes while they can still be reported.
      IGESData_IGESWriter text(writer.Model());
      text.SendModel(IGESSelect_WorkLibrary::DefineProtocol());
      if (!out || !text.Print(out) || !out.flush())
        return Fail(err::ExchangeWriteFailed, "The IGES file could not be written.");
      return {};
    }
    if (!writer.Write(path.c_str())) return Fail(err::ExchangeWriteFailed, "The IGES file could not be written.");
    return {};
  });
}

namespace {

// Hands the transfer's progress on.
class ShareIndicator : public Message_ProgressIndicator {
 public:
  // Keeps a reference and no copy, so the function must outlive the indicator. ReadIges passes the
  // one in its options, which lasts for the whole call.
  explicit ShareIndicator(const std::function<void(double)>& told) : told_(told) {}
  void Show(const Message_ProgressScope&, const Standard_Boolean) override {
    // The position runs from 0 to 1. After 0.5 was told, 0.5004 is dropped and 0.502 passes, while
    // 1.0 passes regardless so that the end is reported. The starting value of -1 lets a first
    // report of 0 through.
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

using EdgeColours = NCollection_DataMap<TopoDS_Shape, Rgb, TopTools_ShapeMapHasher>;

// An entity has either a standard colour number or a reference to a colour entity in gamma-encoded
// percentages. For the latter, 50 percent becomes 0.5 in sRGB and about 0.214 in our linear
// values. An entity without a colour gives none.
std::optional<Rgb> ColourOfIgesEntity(const Handle(IGESData_IGESEntity) & entity) {
  switch (entity->DefColor()) {
    case IGESData_DefValue: return RgbOf(IGESCAFControl::DecodeColor(entity->RankColor()));
    case IGESData_DefReference: {
      const Handle(IGESGraph_Color) colour = Handle(IGESGraph_Color)::DownCast(entity->Color());
      if (colour.IsNull()) return std::nullopt;
      Standard_Real r = 0, g = 0, b = 0;
      colour->RGBIntensity(r, g, b);
      return RgbOf(Quantity_Color(r / 100.0, g / 100.0, b / 100.0, Quantity_TOC_sRGB));
    }
    default: return std::nullopt;
  }
}

// The reader colours a composite curve's wire by the composite's own colour
// only; the colours of its pieces, which the writer puts there, would be
// lost. Where the wire has one edge per piece, in order, each edge takes its
// piece's colour.
EdgeColours CompositePieceColours(const IGESCAFControl_Reader& reader) {
  EdgeColours found;
  const Handle(XSControl_WorkSession) session = reader.WS();
  if (session.IsNull() || session->TransferReader().IsNull()) return found;
  // The transfer process links each IGES entity to the shape made from it, so this works only
  // after the reader's transfer. Without a session, process or model the map stays empty and the
  // items keep the colours they have.
  const Handle(Transfer_TransientProcess) process = session->TransferReader()->TransientProcess();
  const Handle(Interface_InterfaceModel) model = session->Model();
  if (process.IsNull() || model.IsNull()) return found;
  for (Standard_Integer i = 1; i <= model->NbEntities(); ++i) {
    const Handle(IGESGeom_CompositeCurve) composite = Handle(IGESGeom_CompositeCurve)::DownCast(model->Value(i));
    if (composite.IsNull()) continue;
    const TopoDS_Shape wire = TransferBRep::ShapeResult(process, composite);
    // Pieces and edges are paired by position alone, so the numbers must match: a composite of
    // three curves whose wire has four edges is passed over, since any edge could then get a wrong
    // colour.
    if (wire.IsNull() || wire.ShapeType() != TopAbs_WIRE || wire.NbChildren() != composite->NbCurves()) continue;
    Standard_Integer piece = 1;
    for (TopoDS_Iterator edge(wire); edge.More(); edge.Next(), ++piece)
      if (const std::optional<Rgb> colour = ColourOfIgesEntity(composite->Curve(piece)))
        found.Bind(edge.Value(), *colour);
  }
  return found;
}

void GivePieceColours(Body& item, const EdgeColours& pieces) {
  BodyData& data = Data(item);
  if (pieces.IsEmpty() || data.shape.IsNull() || data.shape.ShapeType() != TopAbs_WIRE) return;
  // The map compares shapes without their orientation, so a reversed edge is still found. Edges
  // missing from it keep the colour they got from ItemOfLabel.
  for (TopExp_Explorer e(data.shape, TopAbs_EDGE); e.More(); e.Next())
    if (const Rgb* colour = pieces.Seek(e.Current())) data.items.At(e.Current()).colour = *colour;
}

// The values 2 and 3 make the library prefer one kind of trimming curve without forcing it; 0
// leaves the choice to the file.
int SurfaceCurveMode(IgesTrimCurves trim) {
  switch (trim) {
    case IgesTrimCurves::From2d: return 2;
    case IgesTrimCurves::From3d: return 3;
    case IgesTrimCurves::Default: break;
  }
  return 0;
}

void TellResolution(const IGESCAFControl_Reader& reader, const std::function<void(double)>& told) {
  const Handle(IGESData_IGESModel) model = Handle(IGESData_IGESModel)::DownCast(reader.Model());
  if (model.IsNull()) return;
  const IGESData_GlobalSection& global = model->GlobalSection();
  // The file states its resolution in its own unit, hence the factor. A zero, negative or
  // non-finite product is not passed on.
  const double resolution = global.Resolution() * global.UnitValue();
  if (std::isfinite(resolution) && resolution > 0) told(resolution);
}

}  // namespace

Outcome ReadIges(const std::string& path, const IgesReadOptions& options, std::vector<BodyPtr>& out) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec))
    return Fail(err::BadData, "The IGES file cannot be found.");
  {
    // Runs before the library opens the file. A record "102,5,1,3,5;" claims five items with three
    // parameters left after the count, and is refused. Text not in the fixed form gives no fault
    // here and goes on to the reader, which decides. The block closes the stream first.
    std::ifstream text(path, std::ios::binary);
    if (std::string fault = IgesCountFault(text); !fault.empty()) return Fail(err::BadData, std::move(fault));
  }
  return Guard([&]() -> Outcome {
    IGESControl_Controller::Init();
    CNumbers numbers;
    InchScope inches;
    Interface_Static::SetIVal("read.surfacecurve.mode", SurfaceCurveMode(options.trimCurves));
    IGESCAFControl_Reader reader;
    reader.SetColorMode(Standard_True);
    reader.SetNameMode(Standard_False);
    reader.SetLayerMode(Standard_False);
    LogScope log(options.logPath);
    const IFSelect_ReturnStatus loaded = reader.ReadFile(path.c_str());
    // The checks are printed before the status is tested, so a load that failed leaves its reasons
    // in the log too.
    if (log.On()) reader.PrintCheckLoad(Standard_False, IFSelect_ItemsByEntity);
    if (loaded != IFSelect_RetDone) return Fail(err::BadData, "The file cannot be read as IGES.");
    if (options.resolution) TellResolution(reader, options.resolution);
    Handle(TDocStd_Document) document = new TDocStd_Document("MDTV-XCAF");
    bool transferred = false;
    if (options.progress) {
      // The handle keeps the indicator alive while the transfer reports to it through the range
      // that Start gives.
      Handle(ShareIndicator) indicator = new ShareIndicator(options.progress);
      transferred = reader.Transfer(document, indicator->Start());
    } else {
      transferred = reader.Transfer(document);
    }
    if (log.On()) {
      reader.PrintCheckTransfer(Standard_False, IFSelect_ItemsByEntity);
      // This stands before the test of the transfer's result, so that the log gets its closing
      // count for a failed transfer as well.
      LogLeftOutEntities(reader);
    }
    if (!transferred) return Fail(err::BadData, "The IGES file holds nothing that can be read.");
    const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
    const Handle(XCAFDoc_ColorTool) colours = XCAFDoc_DocumentTool::ColorTool(document->Main());
    TDF_LabelSequence roots;
    shapes->GetFreeShapes(roots);
    if (roots.Length() > IgesItemCap)
      return Fail(err::BadData, "The IGES file holds more than " + std::to_string(IgesItemCap) + " items.");
    const EdgeColours pieces = CompositePieceColours(reader);
    // Items gather in a local list, so the failure returns above and below leave the caller's list
    // as it was. On success they are appended after whatever it already holds.
    std::vector<BodyPtr> read;
    for (const TDF_Label& root : roots)
      if (BodyPtr item = ItemOfLabel(shapes, colours, root)) {
        // Has to follow ItemOfLabel, which spreads the wire's colour over edges without one; the
        // colours of the pieces then replace it.
        GivePieceColours(*item, pieces);
        read.push_back(std::move(item));
      }
    if (read.empty()) return Fail(err::BadData, "The IGES file holds nothing that can be read.");
    for (BodyPtr& item : read) out.push_back(std::move(item));
    return {};
  });
}

}  // namespace kern::exchange
