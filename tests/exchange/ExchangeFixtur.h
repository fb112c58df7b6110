#pragma once
// A document window holding a small imported analysis, laid out, with a folder
// for the files the exports write.
#include "../docwindow/FonsterFixtur.h"
#include "AnalysisSetup.h"
#include "exchange/Importtabell.h"
#include "exchange/widgets/Utbyte.h"
#include "files/SafeFile.h"
#include "layout/MinStorlek.h"
#include "render/Utskriftsyta.h"
#include "surface/Ankare.h"
#include "table/Tabell.h"

#include <QDialog>
#include <QDir>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

// The rows and fields that the import's reader finds in a text.
inline QList<QStringList> ImportRaderna(const QString& text)
{
    QList<QStringList> rader;
    ImportLasare lasare(text);
    QString falt;
    while (lasare.nastaRad()) {
        rader.append(QStringList());
        while (lasare.nastaFalt(falt))
            rader.last().append(falt);
    }
    return rader;
}

// Whether any pixel of the rectangle is darker than near-white.
inline bool HarTryck(const QImage& bild, const QRect& ruta)
{
    const QRect inom = ruta & bild.rect();
    for (int y = inom.top(); y <= inom.bottom(); ++y)
        for (int x = inom.left(); x <= inom.right(); ++x)
            if (qGray(bild.pixel(x, y)) < 240)
                return true;
    return false;
}

// Sizes of the main lines the preferences accept: the two thinnest whose other
// lines (the main size - 0.5) round to no pixel at the usual zooms, and the default.
inline constexpr double kLinjestorlekar[] = { 0.5, 0.6, 2.0 };

// The arrow heads measured at each of kLinjestorlekar, the default last: the
// default's is a head, and no thinner size draws a smaller one.
inline void ExpectNoHeadSmallerThanTheDefault(const QList<int>& huvuden)
{
    ASSERT_EQ(huvuden.size(), std::size(kLinjestorlekar));
    EXPECT_GE(huvuden.last(), 10) << "no head found at the default line size";
    for (qsizetype i = 0; i + 1 < huvuden.size(); ++i)
        EXPECT_GE(huvuden[i], huvuden.last()) << "line size " << kLinjestorlekar[i];
}

class ExchangeTest : public FonsterTest
{
protected:
    // Replaces the window's analysis by the table's, listed, sized and laid out.
    void Analys(const QByteArray& tabell = "Pump stopped;At night;Running;Stopped;Alarm;Filter;Sensor\n"
                                           "Valve shut;By hand\nOperator left;")
    {
        Dokument& dok = Analysis(*fonster);
        dok.Handelserna.clear();
        BuildImport(dok, ReadImportTable(tabell));
        FyllTabellen(fonster->tablePane());
        JusteraAllasStorlek(dok);
        fonster->document().change(AnalysisDocument::Place, {});
        fonster->document().change(AnalysisDocument::Measure, {});
    }

    // A page setup whose printable area is w x h units of 96 per inch, without margins.
    static QString Sida(double w, double h)
    {
        const QPageLayout layout(
            QPageSize(QSizeF(w * 0.75, h * 0.75), QPageSize::Point, QString(), QPageSize::ExactMatch),
            QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
        return PageSetupText(layout);
    }

    void SattParameter(const QString& nyckel, const Value& varde)
    {
        Analysis(*fonster).DokumentParametrar.setValue(nyckel, varde);
    }
    Value Parameter(const QString& nyckel) const { return Analysis(*fonster).DokumentParametrar.value(nyckel); }

    // The main line size as the preferences store it, with the other lines 0.5 thinner.
    void SattLinjestorlek(double huvud)
    {
        SattParameter(QStringLiteral("huvudLinjeStorlek"), huvud);
        SattParameter(QStringLiteral("annanLinjeStorlek"), huvud - 0.5);
    }

    // Whether the arrow from the first event to the second left ink in a picture
    // of the analysis drawn at the scale with (ox, oy) at its top-left corner:
    // between the two boxes, a few pixels round the arrow's height.
    bool PilenSyns(const QImage& bild, double skala, qint64 ox = 0, qint64 oy = 0) const
    {
        const Handelse& forsta = *Analysis(*fonster).Handelserna.at(0);
        const Handelse& andra = *Analysis(*fonster).Handelserna.at(1);
        const auto device = [&](qint64 p, qint64 o) { return qRound(double(p - o) * skala); };
        const int vanster = device(forsta.Xpos + forsta.w, ox) + 2;
        const int hoger = device(andra.Xpos, ox) - 2;
        const int bak = device(GetPilBakPunkt(forsta).y, oy);
        const int spets = device(GetPilSpetsPunkt(andra).y, oy);
        EXPECT_LT(vanster, hoger) << "the events are not side by side";
        return HarTryck(
            bild, QRect(QPoint(vanster, std::min(bak, spets) - 4), QPoint(hoger, std::max(bak, spets) + 4)));
    }

    // The size of the arrow's head in a picture of the analysis drawn at the
    // scale: the dark pixels left of the second event's box, up to 16 units
    // from it, outside the rows of a shaft at the default line sizes (1.5 high).
    int PilhuvudetsTryck(const QImage& bild, double skala, qint64 ox = 0, qint64 oy = 0) const
    {
        const Handelse& andra = *Analysis(*fonster).Handelserna.at(1);
        const int box = qRound(double(andra.Xpos - ox) * skala);
        const int spets = qRound(double(GetPilSpetsPunkt(andra).y - oy) * skala);
        const int ut = qRound(16.0 * skala);
        const int skaft = int(std::ceil(1.5 * skala)) + 1;
        int tryck = 0;
        for (int y = spets - ut; y <= spets + ut; ++y)
            for (int x = box - ut; x < box; ++x)
                if ((y < spets - 1 || y > spets + skaft) && bild.valid(x, y) && qGray(bild.pixel(x, y)) < 128)
                    ++tryck;
        return tryck;
    }

    QString Fil(const QString& namn) const { return dir.filePath(namn); }
    QByteArray Innehall(const QString& namn) const
    {
        QFile fil(Fil(namn));
        return fil.open(QIODevice::ReadOnly) ? fil.readAll() : QByteArray();
    }
    void SkrivFil(const QString& namn, const QByteArray& data) const
    {
        QFile fil(Fil(namn));
        ASSERT_TRUE(fil.open(QIODevice::WriteOnly));
        fil.write(data);
    }

    // The export typed as "old" when "old" + suffix exists, beside the user's own
    // "old": the replace question about that final name only. Cancel keeps the
    // file and opens the dialog again with the name as typed: cancelled there, the
    // export ends with a beep; typed again and OK, it writes what starts with
    // `start`. "old" is never touched. Typed as "tab" beside a file "tab" alone: no
    // question, "tab" + suffix written. A link that leads nowhere, typed with the
    // suffix, is asked about too; OK puts the file in the link's place.
    void ErsattsEfterFragan(const char* menyval, const QString& suffix, const QByteArray& start)
    {
        const QString befintlig = QStringLiteral("old") + suffix;
        SkrivFil(befintlig, "precious");
        SkrivFil("old", "mine");
        SkrivFil("tab", "mine");
        const QString lank = QStringLiteral("dang") + suffix;
        ASSERT_TRUE(QFile::link(Fil("nowhere.txt"), Fil(lank)));
        const QString fraga = "\"%1\" already exists. Do you want to replace it?";
        const QString mapp = QDir(dir.path()).canonicalPath();
        for (const QString& skrivet : { QStringLiteral("old"), lank }) {
            SCOPED_TRACE(skrivet.toStdString());
            script.clearShown();
            script.saveFileNames = { Fil(skrivet) };
            script.questionAnswers = { 1 };
            fonster->MenyVal(menyval);
            ASSERT_EQ(script.shown.size(), 4); // dialog, question, the dialog again, beep
            EXPECT_TRUE(script.shown[1].asksToReplace());
            // The question names the file written by its whole path; a link's, also
            // where it leads, and that nothing is there yet.
            const QString dit = mapp + "/nowhere.txt";
            EXPECT_EQ(script.shown[1].text,
                skrivet == lank ? QStringLiteral("\"%1\" is a link to \"%2\", a file that does not exist yet. Do you "
                                                 "want to make \"%2\"?")
                                      .arg(Fil(lank), dit)
                                : fraga.arg(mapp + '/' + befintlig));
            EXPECT_EQ(script.shown[2].kind, ScriptedUserInteraction::Step::Kind::SaveFile);
            EXPECT_EQ(script.shown[2].detail, Fil(skrivet));
            EXPECT_EQ(script.shown[2].buttons, script.shown[0].buttons);
            EXPECT_EQ(script.beeps(), 1);
        }
        EXPECT_EQ(Innehall(befintlig), "precious");
        EXPECT_TRUE(QFileInfo(Fil(lank)).isSymLink());

        script.clearShown();
        script.saveFileNames = { Fil("old"), Fil("old") };
        script.questionAnswers = { 1, 0 };
        fonster->MenyVal(menyval);
        EXPECT_TRUE(Innehall(befintlig).startsWith(start));
        ASSERT_EQ(script.shown.size(), 4); // dialog, question, dialog, question
        EXPECT_TRUE(script.shown[3].asksToReplace());

        script.clearShown();
        script.saveFileNames = { Fil("tab"), Fil(lank) };
        script.questionAnswers = { 0 };
        fonster->MenyVal(menyval);
        EXPECT_TRUE(Innehall(QStringLiteral("tab") + suffix).startsWith(start));
        EXPECT_EQ(script.shown.size(), 1); // the dialog alone
        fonster->MenyVal(menyval);
        // A link that leads nowhere is written through, as a shell's ">" does.
        EXPECT_TRUE(QFileInfo(Fil(lank)).isSymLink());
        EXPECT_TRUE(Innehall("nowhere.txt").startsWith(start));
        EXPECT_EQ(Innehall("old"), "mine");
        EXPECT_EQ(Innehall("tab"), "mine");
    }

    // A name that was free in the dialog, taken by another program while the
    // export is written: the replace question about it; Cancel keeps that
    // program's file byte for byte and leaves nothing of the export's, OK writes
    // the export over it.
    void TagetUnderSkrivningen(const char* menyval, const QString& namn, const QByteArray& start)
    {
        const QByteArray deras("another program's\r\n\0file", 25);
        SetWriteStepHookForTests([&](WriteStep steg, const QString&) {
            if (steg == WriteStep::Written && !QFileInfo::exists(Fil(namn)))
                SkrivFil(namn, deras);
        });
        for (const int svar : { 1, 0 }) {
            SCOPED_TRACE(svar);
            QFile::remove(Fil(namn));
            script.clearShown();
            script.saveFileNames = { Fil(namn) };
            script.questionAnswers = { svar };
            fonster->MenyVal(menyval);
            ASSERT_EQ(script.shown.size(), 2); // the dialog, then the question
            EXPECT_TRUE(script.shown[1].asksToReplace());
            EXPECT_EQ(script.shown[1].text,
                "\"" + QDir(dir.path()).canonicalPath() + '/' + namn + "\" already exists. Do you want to replace it?");
            if (svar == 1)
                EXPECT_EQ(Innehall(namn), deras);
            else
                EXPECT_TRUE(Innehall(namn).startsWith(start));
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(".elvor-tmp-"), QStringList());
        }
        SetWriteStepHookForTests({});
    }

    QTemporaryDir dir;
};
