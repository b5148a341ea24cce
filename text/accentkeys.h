#pragma once
// Typing Hungarian on an English keyboard: nine US punctuation keys (and 0),
// plain and shifted, give the accented vowels. The substitution happens before
// the box inserts the character, so the learner sees the letter at once.

#include <QString>

// The accented letter that a typed character stands for, if the table has
// it; every other character comes back unchanged.
char16_t mapAccentKey(char16_t typed);

// The legend shown by each exercise window's Char button, and the same keys
// as a listener hears them. Both come from the one table of keys.
QString accentLegendText();
QString spokenAccentLegend();
