#pragma once
// Waits, polling the clock, until n ticks of 10 ms have passed.
void DelayTicks(int n);
