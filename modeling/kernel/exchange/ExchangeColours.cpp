/*
 * Carries bodies and their colours between the kernel and a translator's XCAF document, and copies
 * the library's messages into a log file. On the way out, AddColouredShape puts a whole shape on
 * one label and hangs its coloured faces and edges below it as sub-shapes. On the way in,
 * ItemOfLabel builds a body from such a label and gathers the colours into the body's item
 * attributes. Both directions convert through ColourOfRgb and RgbOf.
 */
#include "kernel/exchange/ExchangeColours.h"

#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Quantity_Color.hxx>
#include <TDF_LabelSequence.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopTools_IndexedMapOfShape.hxx>

#include <optional>
#include <utility>

#include "kernel/src/BodyData.h"

namespace kern::detail {

// An empty path leaves printer_ null, so On() answers false and the destructor has nothing to
// remove. Otherwise the file is started anew, not appended to, and the printer hangs on the
// process-wide messenger until the scope ends.
LogScope::LogScope(const std::string& path) {
  if (path.empty()) return;
  printer_ = new Message_PrinterOStream(path.c_str(), Standard_False);
  Message::DefaultMessenger()->AddPrinter(printer_);
}

LogScope::~LogScope() {
  if (!printer_.IsNull()) Message::DefaultMessenger()->RemovePrinter(printer_);
}

Quantity_Color ColourOfRgb(const Rgb& c) { return Quantity_Color(c.r, c.g, c.b, Quantity_TOC_RGB); }

Rgb RgbOf(const Quantity_Color& colour) {
  return Rgb{colour.Red(), colour.Green(), colour.Blue()};
}

namespace {

std::optional<Rgb> ColourOf(const Handle(XCAFDoc_ColorTool) & colours, const TDF_Label& label) {
  Quantity_Color colour;
  // The first type with a colour wins, so a general colour hides a surface or curve colour on the
  // same label.
  for (XCAFDoc_ColorType type : {XCAFDoc_ColorGen, XCAFDoc_ColorSurf, XCAFDoc_ColorCurv})
    if (colours->GetColor(label, type, colour)) return RgbOf(colour);
  return std::nullopt;
}

BodyKind KindOfShape(const TopoDS_Shape& shape) {
  switch (shape.ShapeType()) {
    case TopAbs_EDGE: return BodyKind::Edge;
    case TopAbs_VERTEX: return BodyKind::Point;
    default: return BodyKind::Body;
  }
}

}  // namespace

bool AddColouredShape(const Body& body, const Handle(XCAFDoc_ShapeTool) & shapes,
                      const Handle(XCAFDoc_ColorTool) & colours) {
  const BodyData& data = Data(body);
  if (data.shape.IsNull()) return false;
  // With the assembly flag off, a compound stays one shape on one label instead of being split
  // into components.
  const TDF_Label label = shapes->AddShape(data.shape, Standard_False, Standard_False);
  if (label.IsNull()) return false;
  if (data.colour) {
    const bool curves = data.shape.ShapeType() == TopAbs_EDGE || data.shape.ShapeType() == TopAbs_WIRE;
    colours->SetColor(label, ColourOfRgb(*data.colour), curves ? XCAFDoc_ColorCurv : XCAFDoc_ColorGen);
  }
  // The writer gives a wire's curves no colour of the wire's own: each edge
  // takes it.
  const bool wire = data.shape.ShapeType() == TopAbs_WIRE;
  for (const auto& [type, kind] : {std::pair{TopAbs_FACE, XCAFDoc_ColorSurf}, std::pair{TopAbs_EDGE, XCAFDoc_ColorCurv}}) {
    const TopTools_IndexedMapOfShape& items = data.Map(type);
    for (int i = 1; i <= items.Extent(); ++i) {
      const ItemAttributes* value = data.items.Find(items(i));
      if (wire && type == TopAbs_EDGE && data.colour && (!value || !value->colour)) {
        const TDF_Label part = shapes->AddSubShape(label, items(i));
        if (!part.IsNull()) colours->SetColor(part, ColourOfRgb(*data.colour), kind);
        continue;
      }
      // An item coloured like its body gets no label: on a red body a red face is passed over and
      // a blue one is labelled.
      if (!value || !value->colour || (data.colour && *value->colour == *data.colour)) continue;
      // A loose face or edge turns up in its own map, but it is the label's shape itself and not a
      // part below it.
      if (items(i).IsSame(data.shape)) continue;
      const TDF_Label part = shapes->AddSubShape(label, items(i));
      if (!part.IsNull()) colours->SetColor(part, ColourOfRgb(*value->colour), kind);
    }
  }
  return true;
}


BodyPtr ItemOfLabel(const Handle(XCAFDoc_ShapeTool) & shapes, const Handle(XCAFDoc_ColorTool) & colours,
                    const TDF_Label& label, bool unwrapSingle) {
  TopoDS_Shape shape = XCAFDoc_ShapeTool::GetShape(label);
  if (shape.IsNull()) return nullptr;
  // Wrappers can be nested: a compound around a compound of one edge ends as that edge, while a
  // compound of two shapes or of none stays. This has to come before KindOfShape, which takes any
  // compound for a Body.
  while (unwrapSingle && shape.ShapeType() == TopAbs_COMPOUND && shape.NbChildren() == 1)
    shape = TopoDS_Iterator(shape).Value();
  BodyPtr item = MakeBody(shape, KindOfShape(shape));
  BodyData& data = Data(*item);
  data.colour = ColourOf(colours, label);
  TDF_LabelSequence parts;
  shapes->GetSubShapes(label, parts);
  for (const TDF_Label& part : parts) {
    const TopoDS_Shape piece = XCAFDoc_ShapeTool::GetShape(part);
    if (piece.IsNull()) continue;
    const std::optional<Rgb> colour = ColourOf(colours, part);
    if (!colour) continue;
    const TopAbs_ShapeEnum type = piece.ShapeType();
    if (type == TopAbs_FACE || type == TopAbs_EDGE || type == TopAbs_VERTEX) {
      data.items.At(piece).colour = colour;
    } else {
      // A coloured shell or solid hands its colour to each of its faces; a part without faces
      // leaves nothing here.
      for (TopExp_Explorer e(piece, TopAbs_FACE); e.More(); e.Next()) data.items.At(e.Current()).colour = colour;
    }
  }
  // A loose face's or edge's own colour is its item's colour too, and a
  // wire's that of every edge without one of its own.
  if (data.colour && (shape.ShapeType() == TopAbs_FACE || shape.ShapeType() == TopAbs_EDGE))
    data.items.At(shape).colour = data.colour;
  if (shape.ShapeType() == TopAbs_WIRE) {
    for (TopExp_Explorer e(shape, TopAbs_EDGE); e.More(); e.Next()) {
      ItemAttributes& edge = data.items.At(e.Current());
      if (edge.colour) continue;
      // The curves of a wire carry their colours on themselves.
      Quantity_Color colour;
      for (XCAFDoc_ColorType type : {XCAFDoc_ColorCurv, XCAFDoc_ColorGen})
        if (!edge.colour && colours->GetColor(e.Current(), type, colour)) edge.colour = RgbOf(colour);
      if (!edge.colour) edge.colour = data.colour;
    }
  }
  return item;
}

}  // namespace kern::detail
