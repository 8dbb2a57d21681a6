#pragma once
// Messages of the lower libraries for the status line. The shell shows them;
// headless, they are not shown.

constexpr short kStatusMessage = 4;  // a message in the status line
constexpr short kStatusPrompt = 5;   // the status line back to its prompt

using StatusMessageHook = void (*)(short type, const char* text);
void SetStatusMessageHook(StatusMessageHook hook);
void ReportStatusText(short type, const char* text);
