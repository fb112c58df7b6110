#pragma once
// The picture's gesture, wheel, key and context-menu handlers. Points are pixels
// of the picture pane; the gesture state lives in the document (`firstX/Y`,
// `mPosX/Y`, `lastX/Y`, `isDragging`, `isChangingWidth/Height`), the selection in
// `valtElement`. BildInteraktion maps Qt's events onto them.
#include <QString>
#include <QStringList>
#include <QtGlobal>

class DocumentView;

// A press: selects what lies under it (nothing: no selection), gives the picture
// the keyboard focus, and unless it is a context click records where the gesture
// starts and whether it takes a resize band. False for a context click.
bool huvudbilden_MouseDown(DocumentView& fonster, int X, int Y, bool kontextklick);
// A movement with the button held: records it and repaints when it moved.
void huvudbilden_MouseDrag(DocumentView& fonster, int X, int Y);
// Commits the gesture: a resize, a text box moved (snapped while Shift is held),
// events reordered, or a text box moved to another event.
void huvudbilden_MouseUp(DocumentView& fonster, int X, int Y);
// A movement with no button held: the cursor tells what lies under the mouse.
void huvudbilden_MouseMove(DocumentView& fonster, int X, int Y);
// Scrolls by whole document units, whatever the zoom.
bool huvudbilden_MouseWheel(DocumentView& fonster, int deltaX, int deltaY);
// Opens the selected element's edit dialog; beeps with nothing selected.
void huvudbilden_DoubleClick(DocumentView& fonster);

enum class Tangent { Vanster, Hoger, Upp, Ned, Backsteg, Radera, Tabb, Retur, Annan };
// True when the key was handled.
bool huvudbilden_KeyDown(DocumentView& fonster, Tangent tangent, bool shift);

// The context menu's entries for the present selection ("-" a separator).
QStringList huvudbilden_ConstructContextualMenu(const DocumentView& fonster);
// Runs the command of the chosen caption; captions of no command run nothing.
bool huvudbilden_ContextualMenuAction(DocumentView& fonster, const QString& caption);
