#pragma once
// Gives texts the device fonts' metrics, and the entity-font query the
// texts' font ids.
void InstallTextHooks();
