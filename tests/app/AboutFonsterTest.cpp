/*
 * Drives the About window through simulated mouse and key events and checks its texts, its mail
 * and web links, and the ways it closes. The window is one shared instance that outlives a test
 * unless it is closed, so each test ends by seeing it destroyed and the next one starts with a
 * fresh window. No event loop runs between the steps, so the tests deliver the deferred deletion
 * themselves. Links are caught by a recorder and reach no mail program or browser.
 */
#include "app/widgets/AboutFonster.h"

#include "text/DynStrings.h"
#include "text/Version.h"

#include <QAction>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>
#include <QWindow>
#include <gtest/gtest.h>

// Receives the links in place of the platform. QDesktopServices calls open by its name through the
// meta-object system, so the method must stay invokable, and the class needs Q_OBJECT and the moc
// include at the end.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
    Q_INVOKABLE void open(const QUrl& url) { opened.append(url); }
};

namespace
{
// Captures every link the window hands to the platform.
struct CapturedLinks {
    UrlRecorder recorder;
    CapturedLinks()
    {
        // Handlers are registered per scheme; a link with a scheme not listed here would still go
        // to the platform.
        for (const char* scheme : { "mailto", "https", "http" })
            QDesktopServices::setUrlHandler(scheme, &recorder, "open");
    }
    // The destructor body runs before the recorder member is destroyed, so no handler is left
    // pointing at a dead object.
    ~CapturedLinks()
    {
        for (const char* scheme : { "mailto", "https", "http" })
            QDesktopServices::unsetUrlHandler(scheme);
    }
};

// Closes the window and proves that it was deleted, not just hidden. The caller's pointer dangles
// afterwards; a new window comes from instance().
void closeAndFlush(AboutFonster* window)
{
    QPointer<AboutFonster> watched(window);
    window->close();
    // Deferred deletions normally wait for an event loop; this delivers them at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(watched.isNull());
}

// Builds the expected date text with the default locale, since the short formats differ from one
// machine to the next.
QString shortBuildDateTime()
{
    const QDateTime built = BuildDate();
    return QLocale().toString(built.date(), QLocale::ShortFormat) + ' '
        + QLocale().toString(built.time(), QLocale::ShortFormat);
}
} // namespace

TEST(AboutFonster, OpensAsOneWindowWithItsTexts)
{
    AboutFonster* window = AboutFonster::instance();
    EXPECT_EQ(AboutFonster::instance(), window);
    EXPECT_TRUE(window->isVisible());
    // No title of its own: its title bar shows the program's name, not the executable's.
    EXPECT_TRUE(window->windowTitle().isEmpty());
    EXPECT_EQ(window->windowHandle()->title(), "ELVOR - Tool for Event Analysis");
    EXPECT_EQ(window->size(), QSize(500, 400));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->appNamnet()->text(), "ELVOR - Tool for Event Analysis");
    EXPECT_EQ(window->versionen()->text(), "Version 1.13.0 Build 50 for Windows 64-bit");
    EXPECT_EQ(window->DismissButton()->text(), DynStrings::strOK());
    EXPECT_TRUE(window->DismissButton()->isVisible());
    // The button ends at x = 400 + 80 = 480, which leaves 20 pixels to the right edge of the 500
    // wide window.
    EXPECT_EQ(window->DismissButton()->geometry(), QRect(400, 319, 80, 22));
    EXPECT_FALSE(window->Countdowner()->isActive());
    EXPECT_FALSE(window->ikonbild()->pixmap().isNull());
    EXPECT_FALSE(window->Canvas1()->pixmap().isNull());
    // The manual link and the web-address label are never shown.
    EXPECT_FALSE(window->OnlineManualLabel()->isVisible());
    EXPECT_FALSE(window->QORSLabel()->isVisible());
    EXPECT_TRUE(window->SupportLabel()->text().startsWith("Email Technical Support ("));
    EXPECT_TRUE(window->SupportLabel1()->text().startsWith("Email User Support ("));
    closeAndFlush(window);
}

TEST(AboutFonster, VersionLabelSwitchesOnEachPress)
{
    AboutFonster* window = AboutFonster::instance();
    QTest::mousePress(window->versionen(), Qt::LeftButton);
    EXPECT_TRUE(window->visarDatum());
    EXPECT_EQ(window->versionen()->text(), shortBuildDateTime());
    QTest::mouseRelease(window->versionen(), Qt::LeftButton);
    EXPECT_EQ(window->versionen()->text(), shortBuildDateTime()); // the release changes nothing
    // The right button switches the label just as the left one does, here back from the date to
    // the version.
    QTest::mousePress(window->versionen(), Qt::RightButton);
    EXPECT_EQ(window->versionen()->text(), ProgrammetsVersion());
    EXPECT_FALSE(window->visarDatum());
    QTest::mouseRelease(window->versionen(), Qt::RightButton);
    closeAndFlush(window);
}

TEST(AboutFonster, MailLinksSurviveAwkwardNamesAndOpenWhereverReleased)
{
    // The value is null when USER was not set, which the end of the test tells apart from an empty
    // one, so that it restores just what was there.
    const QByteArray savedUser = qgetenv("USER");
    qunsetenv("USER");
    // Each of these characters has a meaning in a URL: "&" separates query items, "+" can stand
    // for a space, "#" starts the fragment and "%" an escape. Unless they are encoded, the subject
    // would be cut short or altered.
    qputenv("COMPUTERNAME", "PC&1+#%2 x");
    CapturedLinks links;
    AboutFonster* window = AboutFonster::instance();

    QTest::mousePress(window->SupportLabel1(), Qt::LeftButton);
    QTest::mouseRelease(window->SupportLabel1(), Qt::LeftButton, {}, QPoint(-200, 50)); // outside it
    QTest::mouseClick(window->SupportLabel(), Qt::LeftButton);
    ASSERT_EQ(links.recorder.opened.size(), 2);

    const QUrl user = links.recorder.opened[0];
    EXPECT_EQ(user.scheme(), "mailto");
    EXPECT_EQ(user.path(), AboutAddresses::kUserSupport);
    const QUrlQuery query(user);
    const QString subject = query.queryItemValue("subject", QUrl::FullyDecoded);
    EXPECT_EQ(subject, SupportMailSubject());
    EXPECT_TRUE(subject.startsWith("ELVOR_Version 1.13.0 Build 50 for Windows 64-bit_"));
    EXPECT_TRUE(subject.endsWith("__PC&1+#%2 x")); // USER unset: two "_" side by side
    QString expectedBody = DynStrings::strMailUserSupport();
    // Line breaks in the mail body are expected as CR LF, while the text itself holds plain line
    // feeds.
    expectedBody.replace("\n", "\r\n");
    // The body ends with the subject's UTF-8 bytes written as hex digits.
    expectedBody += QString::fromLatin1(subject.toUtf8().toHex());
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), expectedBody);
    // Checks the encoded form as well: a blank line, then the hex digits. The subject starts with
    // "ELV", so the text looked for is "%0D%0A%0D%0A454c56".
    EXPECT_TRUE(user.toEncoded().contains("%0D%0A%0D%0A" + subject.toUtf8().left(3).toHex()));

    EXPECT_EQ(links.recorder.opened[1].path(), AboutAddresses::kTechnicalSupport);
    EXPECT_TRUE(QUrlQuery(links.recorder.opened[1])
                    .queryItemValue("body", QUrl::FullyDecoded)
                    .startsWith("Technical Support\r\n\r\nYour Name: \r\n"));

    // A click on the maker's logo counts as one on the strip around it.
    const QPoint logo = window->Canvas1()->geometry().center() + window->qorLogoBild()->pos();
    // A real click goes to the widget that the hit test finds, so this must be the strip and not
    // the picture lying on it.
    QWidget* underPointer = window->childAt(logo);
    ASSERT_EQ(underPointer, window->qorLogoBild());
    QTest::mouseClick(underPointer, Qt::LeftButton);
    ASSERT_EQ(links.recorder.opened.size(), 3);
    EXPECT_EQ(links.recorder.opened[2], QUrl(AboutAddresses::kWebPage));

    closeAndFlush(window);
    qunsetenv("COMPUTERNAME");
    if (!savedUser.isNull())
        qputenv("USER", savedUser);
}

TEST(AboutFonster, ReturnEscapeAndCloseCommand)
{
    AboutFonster* window = AboutFonster::instance();
    QPointer<AboutFonster> watched(window);
    window->DismissButton()->setFocus();
    // Neither key may close the window, even with the focus on OK. The flush below would carry out
    // a deletion that either key had scheduled.
    QTest::keyClick(window->DismissButton(), Qt::Key_Return);
    QTest::keyClick(window->DismissButton(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Must stop the test on failure, since the lines below use the window.
    ASSERT_FALSE(watched.isNull());
    EXPECT_TRUE(window->isVisible());

    // The action is found by its object name, so renaming it breaks this lookup.
    QAction* close = window->findChild<QAction*>("FileClose");
    ASSERT_NE(close, nullptr);
    close->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());

    // The OK button closes a fresh window too.
    window = AboutFonster::instance();
    watched = window;
    QTest::mouseClick(window->DismissButton(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
}

TEST(AboutFonster, SplashClosesItselfAfterTwoSeconds)
{
    AboutFonster* splash = AboutFonster::instance();
    // Turns the window into the splash: OK is hidden and the countdown of 2000 ms starts.
    splash->Flash();
    EXPECT_FALSE(splash->DismissButton()->isVisible());
    EXPECT_TRUE(splash->Countdowner()->isActive());
    EXPECT_EQ(splash->Countdowner()->interval(), 2000);

    // Help > About while the splash is up: the same window, still without OK.
    EXPECT_EQ(AboutFonster::instance(), splash);
    EXPECT_FALSE(splash->DismissButton()->isVisible());

    // The countdown above closes it; the watchdog only keeps a faulty splash from
    // holding the test, far beyond any busy machine's delay.
    QPointer<AboutFonster> watched(splash);
    // Runs the event loop until the window is gone, so the timer can fire. It returns as soon as
    // that happens; 120'000 ms is only the upper limit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }, 120'000));

    // Closed early, nothing is left pending: a later About window has OK and no
    // countdown, the only thing that closes the window unasked.
    splash = AboutFonster::instance();
    splash->Flash();
    // Closes the splash well before its two seconds are over, with the countdown still running.
    closeAndFlush(splash);
    AboutFonster* about = AboutFonster::instance();
    EXPECT_TRUE(about->DismissButton()->isVisible());
    EXPECT_FALSE(about->Countdowner()->isActive());
    closeAndFlush(about);
}

#include "AboutFonsterTest.moc"
