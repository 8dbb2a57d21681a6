#pragma once
// Part scripts: text files (".c3d") whose lines build a part from primitive
// solids. This reader knows the primitive lines ("box", "cylinder", "cone",
// "sphere"); a line it does not know fails the script, so that a part is
// never built from half of its description. Lengths are millimetres; the
// solids are made in inches.
#include <memory>
#include <string>

class EntData;

// Forgets the objects of an earlier script.
void PartScript_Reset();
// Reads and builds the script's objects, which stay the reader's until
// PartScript_Finish. False, with the reason, when the file cannot be read or
// a line is unknown, lacks a field or asks for an impossible solid.
bool PartScript_Read(const std::string& path, std::string* reason);
// Hands out the script's one object named name (subtype 250 unless the
// subtype is kept); null when the script built none or several. The reader
// is empty afterwards either way.
std::unique_ptr<EntData> PartScript_Finish(const std::string& name, bool keepSubtype);
