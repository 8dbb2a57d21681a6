#pragma once
// IGES files read into entities: one solid, kernel surface or kernel curve
// per body the kernel's IGES reader gives, read in the exchange reader's
// process of its own (see ReaderProcess.h), so that a damaged file cannot
// take the program down.
#include <memory>
#include <string>
#include <vector>

class EntData;

// Appends the entities made (in no entity list) to out; 1 when the file was
// read and gave at least one, 0 when it could not be read (the kernel's
// outcome is reported) or gave nothing.
short ReadIgesToEntityList(const std::string& path, std::vector<std::unique_ptr<EntData>>& out);
