#pragma once
// The material a render gives entities that have none: "DefaultTWMFile" of
// "PhotoRealRenderSettings" in "Render.ini", by default "None.twm" of the
// materials folder.
#include <string>

// The file's full path; empty when none is set or a bare name is not in
// the materials folder. With a buffer it is also copied there, cut to it.
std::string RENU_DefaultMaterialFile(char* buffer = nullptr, int size = 0);
