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

struct CalendarDate {
  int year = 0, month = 0, day = 0;  // year in full, month 1 to 12
};
// True when today is more than a year after the build date; never when the
// build date is not known (year 0).
bool IsUpdateReminderDue(const CalendarDate& built, const CalendarDate& today);
// The date the program was built, year 0 when the build did not say.
CalendarDate BuildDate();
// Asks whether to look for an update when the program is more than a year
// older than the local date.
void ShowUpdateReminder();
// The same for a build date and a day; true when the box was shown. Yes
// opens the help file's "Updater" item, when it has one.
bool ShowUpdateReminderFor(const CalendarDate& built, const CalendarDate& today);
