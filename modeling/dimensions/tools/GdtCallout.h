#pragma once
// The GDT Callout tool (dimension palette item 13): datum feature and datum
// target symbols on a leader, and feature control frames, each from two
// clicks (the leader's tip, then the place of the symbol).
#include <cstdint>

#include "misc/DataEntryBar.h"

// The option the tool starts with next time (0 feature, 1 target, 2 frame).
extern std::uint8_t gGdtCalloutOption;

void GDTCalloutCommand();
void DatumFeatureCommand();
void DatumTargetCommand();
void FeatureControlFrameCommand();
void DatumFeatureBar_SetFields();
void DatumTargetBar_SetFields();
void DatumFeatureBar_OnEdit(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                            std::int16_t flag);
void DatumTargetBar_OnEdit(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                           std::int16_t flag);
