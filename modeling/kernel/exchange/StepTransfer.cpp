#include "kernel/exchange/StepTransfer.h"

#include <STEPCAFControl_ActorWrite.hxx>
#include <STEPControl_Writer.hxx>
#include <TDF_LabelSequence.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <XSControl_Controller.hxx>
#include <XSControl_WorkSession.hxx>

#include <algorithm>
#include <vector>

namespace kern::detail {

namespace {

// Labels the colour writer takes at a time: it walks its list from the start
// once for each, and shares colours only among them.
constexpr std::size_t kColourBatch = 512;

}  // namespace

bool TransferColouredShapes(StepDocumentWriter& writer, const Handle(TDocStd_Document) & document) {
  TDF_LabelSequence free;
  XCAFDoc_DocumentTool::ShapeTool(document->Main())->GetFreeShapes(free);
  if (free.IsEmpty()) return false;
  std::vector<TDF_Label> labels;
  labels.reserve(static_cast<std::size_t>(free.Length()));
  for (const TDF_Label& label : free) labels.push_back(label);
  STEPControl_Writer& step = writer.ChangeWriter();
  const Handle(XSControl_WorkSession)& session = step.WS();
  const bool colours = writer.GetColorMode();
  if (colours) {
    // The shapes as the library's document transfer puts them (a compound is
    // a shape, no assembly), and their colours a few at a time.
    const Handle(STEPCAFControl_ActorWrite) actor =
        Handle(STEPCAFControl_ActorWrite)::DownCast(session->NormAdaptor()->ActorWrite());
    for (const TDF_Label& label : labels) {
      const TopoDS_Shape shape = XCAFDoc_ShapeTool::GetShape(label);
      if (shape.IsNull()) continue;
      if (!actor.IsNull()) actor->SetStdMode(Standard_False);
      step.Transfer(shape, STEPControl_AsIs, Standard_False);
      if (!actor.IsNull()) actor->SetStdMode(Standard_True);
    }
    for (std::size_t from = 0; from < labels.size(); from += kColourBatch) {
      TDF_LabelSequence batch;
      for (std::size_t i = from; i < std::min(labels.size(), from + kColourBatch); ++i) batch.Append(labels[i]);
      writer.WriteColors(session, batch);
    }
  }
  // The library's transfer then finds each shape transferred and puts the
  // presentations of the colours into the model; it writes none itself.
  writer.SetColorMode(Standard_False);
  writer.SetSHUOMode(Standard_False);
  writer.SetDimTolMode(Standard_False);
  writer.SetMaterialMode(Standard_False);
  writer.SetPropsMode(Standard_False);
  const bool transferred = writer.Transfer(free, STEPControl_AsIs);
  writer.SetColorMode(colours);
  return transferred;
}

}  // namespace kern::detail
