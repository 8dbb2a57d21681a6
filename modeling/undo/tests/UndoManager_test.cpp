#include "undo/UndoManager.h"

#include <gtest/gtest.h>
