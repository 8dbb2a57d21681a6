#pragma once
// Trimmed NURBS surfaces handed to the kernel through a small IGES file: the
// surface (entity 128) bounded by curves on it (entities 142, built of
// B-spline curves 126 and composite curves 102 in parameter space and in
// model space) under one trimmed surface (entity 144), written to a file of
// its own in the per-user temporary folder, read back by the IGES reader
// and removed.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class ASurfClass;
class EntData;
struct NurbSurfData;

// Curve entities in order, each loop closed; the first loop is the outer
// boundary.
using CurveLoop = std::vector<EntData*>;

// The whole file. The two loop lists correspond loop by loop (parameter
// space curves lie in the plane z = 0, x and y being u and v); with
// preferParameterSpace the reader is asked to trim by those. 0, with
// nothing written, when the lists do not correspond (another loop count,
// an empty loop, no loop), when a curve gives no B-spline or a value is not
// a finite number.
short IgesTrimWriteFile(std::FILE* file, const std::vector<CurveLoop>& parameterLoops,
                        const std::vector<CurveLoop>& modelLoops, const NurbSurfData& surface,
                        bool preferParameterSpace);

// Reads the file and answers its first kernel surface; the other entities
// it gives are freed. Null when the file cannot be read or gives none.
std::unique_ptr<ASurfClass> IgesTrimReadBack(const std::string& path);

// Writes the file, reads it back and removes it. 1 with the surface in out,
// else 0 with out null.
short IgesTrimDump(const NurbSurfData& surface, const std::vector<CurveLoop>& parameterLoops,
                   const std::vector<CurveLoop>& modelLoops, std::unique_ptr<ASurfClass>& out,
                   bool preferParameterSpace);
