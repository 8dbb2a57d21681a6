#pragma once
// The result file the companion render program writes: a binary model
// stream's header, a 32-bit status (0 success) and, on success, the path of
// the data file it made.
#include <cstdint>
#include <string>

// Paths longer than this are cut when read.
constexpr int kRenderAppResultPathSize = 1024;

// False when the file is no binary model stream. data is read only for
// status 0 (empty when the file ends first).
bool RND2_ReadRenderAppResult(const std::string& path, std::int32_t* status, std::string* data);
// The file as the companion program writes it; false when it cannot be.
bool RND2_WriteRenderAppResult(const std::string& path, std::int32_t status, const std::string& data);
