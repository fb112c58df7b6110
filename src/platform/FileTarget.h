#pragma once
// Where a name on disk leads: the checks of which file a save would write ("is
// this an autosave file", "is this a window's own file") look at the file that
// is written, not at the name the user typed.
#include <QString>

// The absolute, canonical path that the name leads to: every link on the way,
// in the folders and at the end, followed. A link that leads nowhere is followed
// as far as it goes: the name it points to, in its folder as that folder leads.
// A name that does not exist yet is its folder as it leads, and its name. Links
// in a loop are followed as far as the system would follow them.
QString WhereNameLeads(const QString& path);
