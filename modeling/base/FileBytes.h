#pragma once
#include <string>

// Appends the whole content of a file to bytes; false when it cannot be read.
bool ReadFileBytes(const std::string& path, std::string& bytes);
