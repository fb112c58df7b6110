#pragma once
// Runs one of the ecosystem's own readers (python3, poppler, LibreOffice) on a
// file the program wrote. The setup script installs them; a missing one fails
// the test with its name, so a machine without them says what to install.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

struct Utfall {
    int kod = -1;
    QByteArray ut;
    QByteArray fel;
};

inline Utfall KorVerktyg(const QString& program, const QStringList& argument, int sekunder = 120)
{
    QProcess process;
    process.start(program, argument);
    Utfall utfall;
    if (!process.waitForStarted()) {
        ADD_FAILURE() << program.toStdString() << " did not start: run scripts/setup.sh";
        return utfall;
    }
    if (!process.waitForFinished(sekunder * 1000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " did not finish in " << sekunder << " s";
    }
    utfall.kod = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    utfall.ut = process.readAllStandardOutput();
    utfall.fel = process.readAllStandardError();
    return utfall;
}
