#pragma once
// The preview settings of a material file, made again at every write from
// the preview shape and the family named by the category's first three
// letters.
#include <string>

class CPreviewSectionInfo;

void AddPreviewDefaults(CPreviewSectionInfo& set, std::string category);
