#pragma once
// How the parts catalogue places 2D parts: the part's DXF file is read on
// the world axes, what it adds to the drawing becomes one group, and the
// part file is deleted afterwards.
#include <cstdint>
#include <string>

namespace Part2d {

// 1 when the part was read; the file is deleted whatever the result.
std::int16_t Insert2dPart(const std::string& path, bool metric);
std::int16_t Change2dPart(const std::string& path, bool metric);

// Reads "dxf_copy" of the temporary folder and saves the model beside it
// as "dxf_copy.pn": the exit code of the run, 0 only when the drawing was
// read and the model saved.
int DxfCopyTest();

}  // namespace Part2d
