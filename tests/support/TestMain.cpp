// The main of every test program: offscreen platform, a fresh HOME with an
// empty Documents folder (so no test touches a real one), a QApplication, and a
// check that the documents' "Calibri" draws with Carlito, on which box sizes depend.
#include "platform/Fonts.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid() || !QDir(home.path()).mkpath(QStringLiteral("Documents"))
        || !QDir(home.path()).mkpath(QStringLiteral("config"))) {
        std::fprintf(stderr, "Cannot make a temporary HOME for the tests\n");
        return 1;
    }
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());

    QApplication application(argc, argv);
    InstallFontSubstitutes();
    const QString calibri = ResolvedFamily(QStringLiteral("Calibri"));
    if (calibri != QLatin1String("Carlito")) {
        std::fprintf(stderr,
            "\"Calibri\" draws with \"%s\", not Carlito: install fonts-crosextra-carlito "
            "(box sizes in the tests depend on its metrics)\n",
            qPrintable(calibri));
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
