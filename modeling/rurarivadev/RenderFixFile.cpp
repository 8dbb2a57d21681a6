#include "rurarivadev/RenderFixFile.h"

#include "base/FileTables.h"

std::string RenderFixFilePath() { return FILE_GetFilePath(2, 8); }
