#pragma once
// Part scripts: text files (".c3d") whose lines build a part from primitive
// solids, profiles of lines, circles and arcs extruded or revolved into
// solids, moves, turns and booleans. Each line is one statement: a keyword
// and its comma-separated fields; a line the reader does not know, or that
// lacks a field its statement needs, is skipped. Lengths are millimetres and
// angles radians; the finished part is made in inches.
//
// The script's objects are built aside, never in the drawing: a script that
// does not end in exactly one solid leaves nothing behind.
#include <memory>
#include <string>

class EntData;

// Forgets the objects and profile curves of an earlier script.
void PartScript_Reset();
// Reads the file and runs its statements. False, with the reason, only when
// the file cannot be read; skipped lines are counted into *skipped.
bool PartScript_Read(const std::string& path, std::string* reason, int* skipped = nullptr);
// Runs the statements of a script held in memory; answers the number of
// lines it skipped.
int PartScript_Run(const std::string& text);
// Hands out the script's one object named name (subtype 250 unless the
// subtype is kept), scaled from millimetres to inches; null when the script
// built none or several. The reader is empty afterwards either way.
std::unique_ptr<EntData> PartScript_Finish(const std::string& name, bool keepSubtype);
