#pragma once
// The data-entry bar: labelled value fields in the status line. The bar is
// not built yet: it never exists and its operations do nothing.
#include "plat/types.h"

bool DataEntryBarExists();
void DataEntryBar_NextField();
void DataEntryBar_Accept(short flag);
// A click in the bar's strip of the status area; 1 when handled.
short DataEntryBar_Click(short x, short y);
// The work-plane indicator: 1 the global plane, 0 the custom plane, 2 a
// named or other plane. The value is kept for the bar to show when it is
// built; redraw repaints a bar that exists.
void DataEntryBar_SetPlaneIndicator(short value, short redraw);
short DataEntryBar_GetPlaneIndicator();
