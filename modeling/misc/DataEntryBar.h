#pragma once
// The data-entry bar: labelled value fields in the status line. The bar is
// not built yet: it never exists and its operations do nothing.
#include "plat/types.h"

bool DataEntryBarExists();
void DataEntryBar_NextField();
void DataEntryBar_Accept(short flag);
