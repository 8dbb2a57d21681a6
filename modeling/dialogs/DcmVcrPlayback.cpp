#include "dialogs/DcmVcrPlayback.h"

void DcmVcrPlayback::Begin() {
  Step = 0;
  Value = StartVal;
  Increment = Steps ? (EndVal - StartVal) / Steps : EndVal - StartVal;
  Direction = 1;
}

DcmVcrPlayback::TickResult DcmVcrPlayback::Tick() {
  Step = static_cast<std::uint16_t>(Step + Direction);
  Value += Increment;
  if (Direction == -1) {
    if (Step > 0) return {true, true, Value};
    if (!Loop) return {false, false, Value};
    Value = StartVal;
    Increment = -Increment;
    Direction = 1;
    return {true, true, Value};
  }
  if (Step < Steps) return {true, true, Value};
  if (Step > Steps) return {false, false, Value};
  Value = EndVal;
  const TickResult atEnd{true, true, Value};
  if (Rebound) {
    Increment = -Increment;
    Direction = -1;
  } else if (Loop) {
    // The next tick lands on step 0 at the start value.
    Value = StartVal - Increment;
    Step = 0xFFFF;
  }
  return atEnd;
}

bool DcmVcrPlayback::ToStart() {
  if (Step == 0) return false;
  Step = 0;
  Value = StartVal;
  return true;
}

bool DcmVcrPlayback::Back() {
  if (Step == 0) return false;
  --Step;
  Value += Direction == -1 ? Increment : -Increment;
  return true;
}

bool DcmVcrPlayback::Forward() {
  if (Step >= Steps) return false;
  ++Step;
  Value += Direction == -1 ? -Increment : Increment;
  return true;
}

bool DcmVcrPlayback::ToEnd() {
  if (Step >= Steps) return false;
  Step = Steps;
  Value = EndVal;
  return true;
}
