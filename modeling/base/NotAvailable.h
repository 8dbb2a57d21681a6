#pragma once
// A command whose subsystem is not built yet: it says so in an information
// box with its own text and caption, notes in the log what was asked for,
// and does nothing else.
#include <cstdint>
#include <string>

void TellNotAvailable(const std::string& command, std::uint32_t textId, std::uint32_t captionId);
