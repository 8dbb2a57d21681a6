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

// Starts a tool: CopyFlag 0, the Ctrl hook and a fresh feature transform;
// with nothing selected, the pick of the entities (or in features mode of
// faces of one solid). False when the tool is to end: the pick was
// interrupted or gave nothing, or the faces were not of one solid.
bool StartXformTool(std::uint32_t selectPrompt);
// The Shift and Ctrl hooks of a running step input.
void InstallStepHooks();
// Removes the hooks and the bar handler and sets the end cursor.
void EndXformTool();

// The tool ends: another tool or the end of the program was asked for, or
// the one step of a feature transform has run.
bool Interrupted();
bool FeatureStepTaken();
Pt3D WorkNormal();

}  // namespace xformtools
