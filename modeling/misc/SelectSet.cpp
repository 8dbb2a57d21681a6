#include "misc/SelectSet.h"

#include "ui/ToolInput.h"

SelectSet* gSelect = nullptr;

void SelectSet::DeselectAll(short) { count_ = 0; }

void SelectionToolsCommand() { WaitForToolChange(); }
