#include "prefs/wiHPrefs.h"

bool _Preferences_Action(HandelseFonster&)
{
    return true;
}
