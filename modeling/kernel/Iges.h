#pragma once
// IGES files: bodies written to and read from the exchange format. Model
// lengths are inches; the file carries its own unit, converted on reading.
#include <functional>
#include <string>
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

enum class IgesUnit { Inch, Millimetre, Foot, Metre, Centimetre };

struct IgesWriteOptions {
  IgesUnit unit = IgesUnit::Inch;
  // Solids as boundary representations (manifold solid objects); else as
  // trimmed faces.
  bool solidsAsBrep = true;
  // Elementary surfaces converted (to surfaces of revolution and splines)
  // rather than written as the analytic entities of newer IGES versions.
  bool surfacesAsSplines = false;
  // Trimmed faces carry their boundaries in the surface's parameter plane
  // beside the model-space curves; else the model-space curves alone.
  bool write2dCurves = true;
  std::string author;
  std::string company;
  std::string system;  // the sending system's name in the global section
  // When not empty, the receiving system's name in the global section.
  std::string receiver;
  // The file's name in the global section; the written path's own when
  // empty (a file written beside its target and renamed keeps the target's).
  std::string fileName;
  // When not empty, the file that takes the writer's messages (replaced).
  std::string logPath;
};

// How trimmed surfaces take their boundaries from the file.
enum class IgesTrimCurves { Default, From2d, From3d };

struct IgesReadOptions {
  IgesTrimCurves trimCurves = IgesTrimCurves::Default;
  // Told the share of the transfer done (0 to 1) as it goes.
  std::function<void(double)> progress;
  // When not empty, the file that takes the reader's messages (replaced).
  std::string logPath;
  // Told the file's resolution (the least distance its sender tells apart,
  // from the global section) in model lengths, when the file gives one.
  std::function<void(double)> resolution;
};

// What one item of a read file is: a body (solid, shell or several of
// either), a loose face, an edge, a free point, a vertex, a wire (a chain of
// edges) or anything else.
enum class IgesItemKind { Body, Face, Edge, Point, Vertex, Wire, Other };
IgesItemKind IgesItemKindOf(const Body& item);
// The most items a file may hold; one with more is refused whole.
inline constexpr int IgesItemCap = 1000000;

// Makes the IGES reader and writer ready in this process (the first read or
// write does otherwise) and, at the end, lets them go.
Outcome StartIgesTranslator();
Outcome StopIgesTranslator();

// Writes the bodies' shapes with their colours (the body's, and its faces'
// and edges' own); bodies without a shape are left out, and a list without
// any gives a file without entities. A file that cannot be written fails
// with err::ExchangeWriteFailed.
Outcome WriteIges(const std::vector<const Body*>& bodies, const std::string& path, const IgesWriteOptions& options);
// Appends the file's items as they are, one body each, in the file's order,
// with the colours the file gives them (an item's own one as the body's
// colour, those of faces and edges inside on them). Nothing is mended. A
// file that cannot be read, or holds nothing, fails and appends nothing.
Outcome ReadIges(const std::string& path, const IgesReadOptions& options, std::vector<BodyPtr>& out);

}  // namespace kern
