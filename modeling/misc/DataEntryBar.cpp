#include "misc/DataEntryBar.h"

bool DataEntryBarExists() { return false; }
void DataEntryBar_NextField() {}
void DataEntryBar_Accept(short) {}
