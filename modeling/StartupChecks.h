#pragma once
// Checks of the start-up that may end it: the first-run language choice and
// the reminder that the program is due for an update.

// 0 go on, 1 the language was changed (the program must start again), 2 the
// first-run flag of "installinit.ini" read differently the second time.
short ShowFirstRunLanguageChoice();
// Runs without a user (tests) answer in place of the language selection
// dialog: the function answers whether a choice was made, having stored it
// in the user's settings as the dialog does. Null brings the dialog back.
void SetLanguageChoiceStandIn(bool (*standIn)());

// True from December 2010 on: the year counted from 1900 plus a hundredth of
// the month (1 to 12) is above 110.11.
bool IsUpdateReminderDue(int yearsSince1900, int month);
// Asks whether to look for an update when the local date says it is due.
void ShowUpdateReminder();
