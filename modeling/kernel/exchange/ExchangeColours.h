#pragma once
// What the IGES and STEP translators share: their messages into a log file,
// and bodies with their colours put into and taken out of a translator's
// document.
#include <Message_PrinterOStream.hxx>
#include <Quantity_Color.hxx>
#include <TDF_Label.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <XSControl_Reader.hxx>

#include <string>

#include "kernel/Body.h"

namespace kern::detail {

// The translator's messages into the log file for as long as the scope lasts.
class LogScope {
 public:
  explicit LogScope(const std::string& path);
  ~LogScope();
  LogScope(const LogScope&) = delete;
  LogScope& operator=(const LogScope&) = delete;
  bool On() const { return !printer_.IsNull(); }

 private:
  Handle(Message_PrinterOStream) printer_;
};

// Ends the log of a read with the count of the entities that failed
// (kern::ExchangeLogLeftOut reads it back).
void LogLeftOutEntities(XSControl_Reader& reader);
// What the load of a file found damaged, as the end of a sentence: the
// entities it could not read (how many, and the first with its fault) or
// else the first fault of the file's text; empty when it found none.
std::string LoadDamage(XSControl_Reader& reader);

// Our colours and the library's, both linear red, green and blue.
Quantity_Color ColourOfRgb(const Rgb& colour);
Rgb RgbOf(const Quantity_Color& colour);

// The body's shape as a label of the document, its colour and those of its
// faces and edges with it; false for a body without a shape.
bool AddColouredShape(const Body& body, const Handle(XCAFDoc_ShapeTool) & shapes,
                      const Handle(XCAFDoc_ColorTool) & colours);
// One item: the label's shape with its colour and those of its coloured
// parts; null for a label without a shape. unwrapSingle: a compound of one
// shape stands for that shape (STEP wraps every loose curve and point).
BodyPtr ItemOfLabel(const Handle(XCAFDoc_ShapeTool) & shapes, const Handle(XCAFDoc_ColorTool) & colours,
                    const TDF_Label& label, bool unwrapSingle = false);

}  // namespace kern::detail
