#pragma once
// The folder the autosave files go to (the Documents folder), made where it is
// missing, and only inside the user's home: a home whose name Qt cannot keep (not
// valid UTF-8) names another folder, which is never made or used.
#include <QString>

// Makes the folder where it is missing, only inside the home that HOME names, as
// the system walks both names. Empty when the folder is there; otherwise why not
// (the folder or the home and the system's reason).
QString SkapaMapp(const QString& folder);
