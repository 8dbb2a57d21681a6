#include "misc/DataEntryBar.h"

namespace {

short gPlaneIndicator = 1;

}  // namespace

bool DataEntryBarExists() { return false; }
void DataEntryBar_NextField() {}
void DataEntryBar_Accept(short) {}

void DataEntryBar_SetPlaneIndicator(short value, short /*redraw*/) { gPlaneIndicator = value; }
short DataEntryBar_GetPlaneIndicator() { return gPlaneIndicator; }
