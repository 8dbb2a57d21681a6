#pragma once
// The GDT Callout tool (dimension palette item 13): datum feature and datum
// target symbols on a leader, and feature control frames, each from two
// clicks (the leader's tip, then the place of the symbol).
#include <cstdint>

#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

class GDTDim;
class zolGDTDlgC;

// The option the tool starts with next time (0 feature, 1 target, 2 frame).
extern std::uint8_t gGdtCalloutOption;

void GDTCalloutCommand();
void DatumFeatureCommand();
void DatumTargetCommand();
void FeatureControlFrameCommand();
// The accepted dialog's callout from the leader tip to the frame's place,
// appended and recorded as one undo step; null when the dialog's values are
// not valid.
GDTDim* PlaceFeatureControlFrame(zolGDTDlgC& dialog, const Pt3D points[2]);
void DatumFeatureBar_SetFields();
void DatumTargetBar_SetFields();
void DatumFeatureBar_OnEdit(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                            std::int16_t flag);
void DatumTargetBar_OnEdit(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                           std::int16_t flag);
