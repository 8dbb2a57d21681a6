#include "base/FileVersions.h"

namespace {

std::int16_t gSaveVersion = kDefaultSaveVersion;
double gReadVersion = 0.0;

}  // namespace

void FILE_SetSaveVersion(std::int16_t version) { gSaveVersion = version; }

std::int16_t FILE_GetSaveVersion() { return gSaveVersion; }

void FILE_SetReadVersion(double version) { gReadVersion = version; }

double FILE_GetReadVersion() { return gReadVersion; }
