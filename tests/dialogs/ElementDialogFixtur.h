#pragma once
// Runs an element edit dialog against the scripted seam: each queued step acts
// on the dialog as the user would (fills controls, clicks, types) and the run's
// result is the dialog's own result code.
#include "ScriptedUserInteraction.h"
#include "dialogs/FargValjarRuta.h"

#include <QAbstractButton>
#include <QDialog>
#include <QSet>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

template <class Control> Control* Kontroll(QDialog& dialog, const char* name)
{
    auto* control = dialog.findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

inline FargValjarRuta* Farg(QDialog& dialog, int index)
{
    for (auto* swatch : dialog.findChildren<FargValjarRuta*>(QStringLiteral("fargValjare")))
        if (swatch->property("index").toInt() == index)
            return swatch;
    ADD_FAILURE() << "no swatch " << index;
    return nullptr;
}

// The names of the named controls the shown dialog shows; a set member as "name[index]".
inline QSet<QString> Synliga(QDialog& dialog)
{
    QSet<QString> names;
    for (QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->objectName().isEmpty() || !child->isVisible())
            continue;
        const QVariant index = child->property("index");
        names.insert(
            index.isValid() ? child->objectName() + QStringLiteral("[%1]").arg(index.toInt()) : child->objectName());
    }
    return names;
}

// The controls the Tab key visits in the shown, active dialog, from `start` once
// round; a control's unnamed inner part (the edit line of a combo box) counts as
// the control.
inline QStringList Tabbning(QDialog& dialog, QWidget* start)
{
    start->setFocus();
    QStringList names;
    for (QWidget* w = start;;) {
        while (w->objectName().isEmpty() && w->parentWidget())
            w = w->parentWidget();
        names.append(w->objectName());
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        w = dialog.focusWidget();
        if (!w || w == start || w->focusProxy() == start || names.size() > 40)
            return names;
    }
}

// Whether `change` makes the widget paint again once the events are through.
inline bool Ommalas(QWidget& widget, const std::function<void()>& change)
{
    struct Raknare : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } raknare;
    QCoreApplication::processEvents();
    widget.installEventFilter(&raknare);
    change();
    QCoreApplication::processEvents();
    widget.removeEventFilter(&raknare);
    return raknare.paints > 0;
}

class ElementDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { SetUserInteraction(&script); }
    void TearDown() override { SetUserInteraction(nullptr); }

    // The next dialog shown runs `steg` on itself, shown, and ends as its buttons left it.
    void NastaDialog(std::function<void(QDialog&)> steg)
    {
        script.dialogs.append([steg = std::move(steg)](QDialog& dialog) {
            dialog.show();
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            steg(dialog);
            return dialog.result();
        });
    }
    // The next dialog shown runs `steg`, then OK is pressed.
    void NastaDialogOK(std::function<void(QDialog&)> steg)
    {
        NastaDialog([steg = std::move(steg)](QDialog& dialog) {
            steg(dialog);
            Kontroll<QAbstractButton>(dialog, "OKButton")->click();
        });
    }

    ScriptedUserInteraction script;
};
