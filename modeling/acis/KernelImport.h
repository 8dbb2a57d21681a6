#pragma once
// Restoring kernel data: the kernel block of a native model being loaded, and
// kernel data files read into the current document. SAT data cannot be read
// or written: such files fail with the kernel's message.
#include <cstdio>
#include <string>
#include <vector>

#include "kernel/Body.h"

class EntData;
class FileSpec;

// With a stream: the model's kernel block (text or binary), bound to the
// entities after start. Without: the file the record names, imported as new
// entities. 1 on success.
// The stream is the open model file (a ModelStream).
short ImportSatFile(const FileSpec* file, std::FILE* stream, bool text, EntData* start);
short ImportKernelEntity(kern::BodyPtr body);
void SaveAcisListToFile(const std::vector<const kern::Body*>& bodies, const std::string& path);
// One entity from a kernel data file of one body: a solid, a surface or a
// kernel curve, in the out slot of its kind. 1 when one was made; else 0,
// and the reason is reported (a SAT file: that SAT cannot be read).
short RestoreSatFile(const std::string& path, EntData** solid, EntData** surface, EntData** curve);
