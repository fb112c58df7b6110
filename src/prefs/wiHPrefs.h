#pragma once
// The document preferences command of the Edit menu. The preferences window and
// what follows it come with the preferences' own work; the command is handled.
class HandelseFonster;

bool _Preferences_Action(HandelseFonster& fonster);
