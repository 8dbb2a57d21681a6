#pragma once
// The Translate, Rotate, Scale and Mirror tools of the "XForm:" palette.
// Each tool is an input loop around steps that can also be run directly:
// a step transforms the entities of the current selection (or copies of them
// while CopyFlag is set) in one undo group, and shows its values in the
// data-entry bar, where a typed value replaces the last step.
#include <cstdint>

#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

// Installs the four tools on their palette items.
void RegisterXformTools();

void TranslateTool();
void RotateTool();
void ScaleTool();
void MirrorTool();

// Rotate's and Scale's values, kept while the program runs.
extern double gRotateAngle;
extern Pt3D gXformRefPoint;
extern Pt3D gRotateLastAxis;
extern double gScaleMode;
extern double gScaleFactor;
extern double gScaleX, gScaleY, gScaleZ;
extern std::int16_t ScaleBasePointSet;

// Translate: the move (or copy) by p1 - p0; the engine's result.
std::int16_t TranslateStep(const Pt3D& p0, const Pt3D& p1);
void TranslateBarHandler(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                         std::int16_t flag);

// Rotate about the axis through the centre by gRotateAngle.
std::int16_t RotateAxisStep(const Pt3D& centre, const Pt3D& axis);
// Rotate so that the direction of p1 from the pivot p0 turns onto that of
// p2; 0 with a message when two of the points coincide.
std::int16_t RotateThreePointStep(const Pt3D& p0, const Pt3D& p1, const Pt3D& p2);
void RotateAxisBarHandler(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                          std::int16_t flag);
void RotateAngleBarHandler(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                           std::int16_t flag);

// Scale about base by |base-target| / |base-reference|; 0 without a
// change when either distance is too small.
std::int16_t ScaleThreePointStep(const Pt3D& base, const Pt3D& reference, const Pt3D& target);
// Scale about the point by gScaleX, gScaleY, gScaleZ; equal factors ask
// first, and No or Cancel leaves everything as it is (0).
std::int16_t ScaleAboutPointStep(const Pt3D& point);
void ScaleBarHandler(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                     std::int16_t flag);

// Mirror in the plane through the point with the unit normal.
std::int16_t MirrorStep(const Pt3D& normal, const Pt3D& point);
