#pragma once
// The editing commands that the window's menus and toolbar run. What stands here
// are the commands' refusals; creating, deleting, copying and pasting elements
// through their dialogs come with the editing commands' own work.
#include <memory>

class HandelseFonster;
class QORSObjekt;

// The element kept for pasting, one for the whole program; empty: nothing copied.
extern std::shared_ptr<QORSObjekt> kopieratElement;

void mNyHandelse(HandelseFonster& fonster);
void mNyAvvikelse(HandelseFonster& fonster);
void mNyBarrier(HandelseFonster& fonster);
void mNyOrsak(HandelseFonster& fonster);
void mNyText(HandelseFonster& fonster);
void mEditCut(HandelseFonster& fonster);
void mEditPaste(HandelseFonster& fonster);
void KopieraValtElement(HandelseFonster& fonster);
void RaderaValtElement(HandelseFonster& fonster);
// The same; with fragaForst false it deletes without the confirmation question,
// whatever visaVarningar says.
void RaderaValtElement(HandelseFonster& fonster, bool fragaForst);
void RedigeraElement(HandelseFonster& fonster, const std::shared_ptr<QORSObjekt>& element);
