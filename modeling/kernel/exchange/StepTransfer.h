#pragma once
// The bodies of a translator's document into the STEP writer's model: each
// free shape a part of its own, with its colours, in time linear in the
// shapes.
#include <STEPCAFControl_Writer.hxx>
#include <TDocStd_Document.hxx>

namespace kern::detail {

// The library's document writer with its colour writer at hand.
class StepDocumentWriter : public STEPCAFControl_Writer {
 public:
  using STEPCAFControl_Writer::WriteColors;
};

// The document's free shapes and their colours; false when it has none.
// The library's own transfer of a document looks each shape's label up in
// its list from the start while it writes the colours, which takes time
// growing with the square of the shapes: here the colours are written a few
// labels at a time. The document holds no names, layers, assemblies,
// tolerances, materials or properties, and none are written.
bool TransferColouredShapes(StepDocumentWriter& writer, const Handle(TDocStd_Document) & document);

}  // namespace kern::detail
