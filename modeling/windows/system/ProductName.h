#pragma once

// The program's name as printed documents and movies are titled with it.
inline constexpr const char* kProductName = "Duzevuru";
