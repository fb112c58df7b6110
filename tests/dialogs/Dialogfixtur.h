#pragma once
// The scripted user for the dialog tests and small helpers that reach a dialog's
// controls by the names the dialogs give them.
#include "ScriptedUserInteraction.h"
#include "dialogs/Kontrolltabell.h"

#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

class DialogTest : public ::testing::Test
{
protected:
    void SetUp() override { SetUserInteraction(&script); }
    void TearDown() override { SetUserInteraction(nullptr); }

    // Queues what the user does in the next dialog; the dialog is shown first so
    // that keys and the focus work as on screen.
    void Anvandaren(std::function<int(QDialog&)> gor)
    {
        script.dialogs.append([gor](QDialog& dialog) {
            dialog.show();
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            return gor(dialog);
        });
    }

    ScriptedUserInteraction script;
};

template <typename T> T* K(const QDialog& dialog, const char* namn, int index = -1)
{
    T* kontroll = Kontroll<T>(dialog, QString::fromLatin1(namn), index);
    EXPECT_NE(kontroll, nullptr) << namn << " " << index;
    return kontroll;
}

// Counts the paints a widget receives.
class Malningar final : public QObject
{
public:
    explicit Malningar(QWidget* w) { w->installEventFilter(this); }
    int antal = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        antal += event->type() == QEvent::Paint;
        return false;
    }
};
