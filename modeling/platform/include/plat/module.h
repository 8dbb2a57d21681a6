#pragma once
// Loadable modules of outside programs that run inside the process. A
// module is loaded only from an absolute folder, by a plain file name, when
// the folder and the file are owned by the user or by root and writable by
// no one else, and the file is a regular file (not a link): whoever could
// replace it could run code as the user.
#include <string>

namespace plat {

using Module = void*;

// The module, or null with the reason.
Module LoadTrustedModule(const std::string& folder, const std::string& fileName, std::string* why);
// The address of the named entry point; null when the module lacks it.
void* ModuleSymbol(Module module, const char* name);
void FreeModule(Module module);

// The folder the outside programs share their installations in (the
// setting "CommonFilesDir": $ZOL_COMMON_FILES_DIR); empty when it is not
// set or not absolute.
std::string CommonFilesFolder();

}  // namespace plat
