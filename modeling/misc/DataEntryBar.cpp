#include "misc/DataEntryBar.h"

namespace {

short gPlaneIndicator = 1;

}  // namespace

bool DataEntryBarExists() { return false; }
void DataEntryBar_NextField() {}
void DataEntryBar_Accept(short) {}
short DataEntryBar_Click(short, short) { return 0; }

void DataEntryBar_SetPlaneIndicator(short value, short /*redraw*/) { gPlaneIndicator = value; }
short DataEntryBar_GetPlaneIndicator() { return gPlaneIndicator; }
