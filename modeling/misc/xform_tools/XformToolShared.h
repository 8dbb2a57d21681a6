#pragma once
// What the Translate, Rotate, Scale and Mirror tools share around their
// steps: the start (the pick when nothing is selected), the key hooks, the
// work plane's normal, texts and messages, and the end.
#include <cstdint>
#include <string>

#include "math/pt3d.h"

namespace xformtools {

// Cursors of the tools.
namespace cursor {
constexpr short kEnd = 38;
constexpr short kRotate = 32;
constexpr short kTranslateFirst = 45, kTranslateMove = 46, kTranslateCopy = 47;
constexpr short kRotateSecond = 51, kRotateThird = 52;
constexpr short kScaleBase = 53, kScaleReference = 54, kScaleTarget = 55, kScaleAbout = 113;
constexpr short kMirrorPlane = 72, kMirrorLine = 73;
}  // namespace cursor

std::string Text(std::uint32_t id);
void Prompt(std::uint32_t id);
// A message box with one button.
void Tell(std::uint32_t text, std::uint32_t title);

// Starts a tool: CopyFlag 0 and the Ctrl hook; with nothing selected, the
// pick of the entities. False when the tool is to end: the pick was
// interrupted or gave nothing, or faces of a solid were asked for, which
// these tools cannot transform yet (the status line says so until the user
// chooses something else).
bool StartXformTool();
// The Shift and Ctrl hooks of a running step input.
void InstallStepHooks();
// Removes the hooks and the bar handler and sets the end cursor.
void EndXformTool();

bool Interrupted();
Pt3D WorkNormal();

}  // namespace xformtools
