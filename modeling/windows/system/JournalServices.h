#pragma once
// What the journal needs of the shell above it: the event queue, the drawing
// window, notes and tooltips, model loads and views. The shell installs the
// services at start-up; without them (headless) nothing is drawn, no model is
// loaded, Escape is never seen, and waits sleep on the monotonic clock.
#include <functional>
#include <string>
#include <vector>

#include "plat/types.h"

struct JournalNoteWindow {
  plat::Rect rect;                 // left, top, right, bottom on the screen
  std::vector<std::string> lines;  // drawn at x 5, y = k * (size + 6)
  std::string font;                // empty for the program's default font
  int size = 10;
};

struct JournalServices {
  std::function<bool()> escapePressed;
  std::function<void()> beep;
  // Handles one waiting event of the queue; false when the queue was empty.
  std::function<bool()> pollEvent;
  // Waits n hundredths of a second.
  std::function<void(int hundredths)> wait;
  // Shows and redraws the current drawing window.
  std::function<void()> resetDisplay;
  std::function<bool()> drawingHasEntities;
  // Deletes every entity and clears undo and redo; false without a drawing.
  std::function<bool()> clearDrawing;
  std::function<void(const std::string& title)> setWindowTitle;
  std::function<void(const JournalNoteWindow& note)> openNoteWindow;
  std::function<void()> closeNoteWindow;
  // Text in the current drawing window; x -1 centres it.
  std::function<void(int x, int y, const std::string& text, const std::string& font, int size)> drawNote;
  std::function<void(int x, int y, const std::string& text)> showToolTip;
  std::function<void()> hideToolTip;
  std::function<bool(const std::string& font)> fontKnown;
  // Reads a native model file into the current drawing; false when it failed.
  std::function<bool(const std::string& path)> loadModel;
  // The Top view with Zoom Home.
  std::function<void()> defaultStart;
  std::function<void()> repaint;
};

// Replaces the services; empty members keep their headless defaults.
void SetJournalServices(JournalServices services);
const JournalServices& GetJournalServices();
