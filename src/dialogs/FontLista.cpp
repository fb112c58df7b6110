/*
 * Rebuilds a font menu and reads the choice back as a name. FyllFontLista fills the rows with the
 * menu's signals blocked and selects afterwards, so listeners hear of one index change at most;
 * ValdFont falls back on the caller's earlier name.
 */
#include "dialogs/FontLista.h"

#include "platform/Strings.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QSignalBlocker>

void FyllFontLista(QComboBox& menu, const QString& font)
{
    int vald = -1;
    {
        const QSignalBlocker tyst(menu);
        menu.clear();
        for (const QString& family : QFontDatabase::families()) {
            if (QFontDatabase::isPrivateFamily(family))
                continue;
            // count() before addItem is the index this row is about to get.
            if (EqualsIgnoringCase(family, font))
                vald = menu.count();
            menu.addItem(family);
        }
        if (vald < 0 && !font.isEmpty()) {
            menu.insertItem(0, font);
            vald = 0;
        }
        // Adding the first row selects it: only the change below counts.
        menu.setCurrentIndex(-1);
    }
    // Setting -1 again would still report a change.
    if (vald != menu.currentIndex())
        menu.setCurrentIndex(vald);
}

QString ValdFont(const QComboBox& menu, const QString& previous)
{
    const QString font = menu.currentIndex() >= 0 ? menu.currentText() : QString();
    return font.isEmpty() ? previous : font;
}
