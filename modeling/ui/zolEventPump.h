#pragma once
// The event pump as the toolkit's modal loops and the tools' input use it.
// The shell installs its own pump (journal, palettes, keys) at start-up;
// without it the toolkit takes plain messages from the queue.
#include <cstdint>

constexpr std::uint8_t kNoKey = 126;  // '~': the event has no key
constexpr short kWaitMode = 1;
constexpr short kPollMode = 2;

struct ToolkitEventPump {
  // Waits for (kWaitMode) or polls (kPollMode) the next input event.
  void (*nextEvent)(short* x, short* y, std::uint8_t* key, short* buttons, short* window, short mode) = nullptr;
  // The mouse buttons held now (0 none).
  short (*trackMouse)() = nullptr;
};

void SetToolkitEventPump(const ToolkitEventPump& pump);

void ToolkitNextEvent(short* x, short* y, std::uint8_t* key, short* buttons, short* window, short mode);
short ToolkitTrackMouse();
