/*
 * Lays out a fixed-size window by hand and lets it serve as both About box and timed splash. Its
 * links are plain labels and a frame, so the constructor makes the window their event filter: a
 * press on the version text switches what it shows, and a release goes to openLink, which picks
 * the address by the control. Closing, whether by button, shortcut or timer, destroys the window,
 * and the next call of instance() then builds a new one.
 */
#include "app/widgets/AboutFonster.h"

#include "platform/Strings.h"
#include "platform/widgets/Fonstertitel.h"
#include "platform/widgets/Skarmyta.h"
#include "resources/Pictures.h"
#include "text/DynStrings.h"
#include "text/Version.h"

#include <QAction>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>

// Goes null by itself when the window is destroyed, so instance() never returns a dangling
// pointer.
QPointer<AboutFonster> AboutFonster::open_;

namespace
{
const QString kLinkStyle = QStringLiteral("color: #0B0CDE; text-decoration: underline;");

// Follows the user's locale, so the same build gives different texts, also in the support mail's
// subject, on differently set computers.
QString shortDate(const QDateTime& when)
{
    return QLocale().toString(when.date(), QLocale::ShortFormat);
}

QString shortTime(const QDateTime& when)
{
    return QLocale().toString(when.time(), QLocale::ShortFormat);
}

// The parent owns the label, so nothing here deletes one.
QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

QLabel* makeLink(QWidget* parent, const QString& text, const QRect& geometry)
{
    QLabel* label = makeLabel(parent, text, geometry);
    label->setStyleSheet(kLinkStyle);
    return label;
}
} // namespace

// An unset environment variable gives an empty part, but its underscore stays: with neither set,
// the subject ends in "__".
QString SupportMailSubject()
{
    const QDateTime built = BuildDate();
    return QStringLiteral("ELVOR_") + ProgrammetsVersion() + QLatin1Char('_') + shortDate(built) + QLatin1Char('_')
        + shortTime(built) + QLatin1Char('_') + qEnvironmentVariable("USER") + QLatin1Char('_')
        + qEnvironmentVariable("COMPUTERNAME");
}

QUrl SupportMailUrl(const QString& address, const QString& bodyTemplate)
{
    const QString subject = SupportMailSubject();
    QString body = NormaliseLineEnds(bodyTemplate);
    // Line ends are brought to one form first, since replacing the LF of a CR LF would give CR CR
    // LF.
    body.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // Hexadecimal leaves only digits and the letters a to f: "ELVOR_" becomes "454c564f525f".
    body += QString::fromLatin1(subject.toUtf8().toHex());
    // The "@" is exempt from encoding, so the address keeps its usual form.
    const QByteArray link = "mailto:" + QUrl::toPercentEncoding(address, "@")
        + "?subject=" + QUrl::toPercentEncoding(subject) + "&body=" + QUrl::toPercentEncoding(body);
    // The link is already encoded and is parsed as such; treating it as plain text could encode
    // its percent signs a second time.
    return QUrl::fromEncoded(link, QUrl::StrictMode);
}

// Only a new window is shown here. One that is already open comes back as it is, so a caller that
// wants it in front must raise it.
AboutFonster* AboutFonster::instance()
{
    if (!open_) {
        open_ = new AboutFonster;
        open_->show();
    }
    return open_;
}

AboutFonster::AboutFonster()
    // Not kept above other programs' windows: it is the program's own, like any other.
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The program ends with its last document window, whether or not this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setObjectName(QStringLiteral("AboutFonster"));
    setWindowTitle(QString());
    setFixedSize(500, 400);

    appNamnet_ = makeLabel(this, DynStrings::strHNamn(), QRect(120, 14, 360, 40));
    QFont nameFont(QStringLiteral("Calibri"));
    // 24 points of a 72-dpi screen; at 96 dpi 24 points would not fit the label.
    nameFont.setPixelSize(24);
    nameFont.setBold(true);
    appNamnet_->setFont(nameFont);

    label3_ = makeLabel(this,
        QStringLiteral("Developed by the ELVOR project.\n\n"
                       "Copyright \u00a9 the ELVOR project. All rights reserved."),
        QRect(20, 193, 460, 51));
    label3_->setWordWrap(true);

    // Left empty here; Event_Open fills it in.
    versionen_ = makeLabel(this, QString(), QRect(120, 66, 360, 20));

    dismissButton_ = new QPushButton(DynStrings::strOK(), this);
    dismissButton_->setGeometry(400, 319, 80, 22);
    // Neither default nor cancel button: Return and Escape do not push it.
    dismissButton_->setAutoDefault(false);
    dismissButton_->setDefault(false);
    connect(dismissButton_, &QPushButton::clicked, this, &QWidget::close);

    supportLabel_ = makeLink(this, QStringLiteral("Email Technical Support (ELVOR Support)"), QRect(20, 320, 312, 20));

    // Only set up here; the countdown starts in Flash(), so a window opened as the About box stays
    // until it is closed.
    countdowner_.setInterval(2000);
    countdowner_.setSingleShot(true);
    connect(&countdowner_, &QTimer::timeout, this, &QWidget::close);

    qorLogoBild_ = new QFrame(this);
    qorLogoBild_->setGeometry(0, 352, 500, 48);
    qorLogoBild_->setObjectName(QStringLiteral("qorLogoBild"));
    // The rule names the strip by its object name, because a style without a selector would also
    // give the logo label inside it the border.
    qorLogoBild_->setStyleSheet(QStringLiteral("#qorLogoBild { background: white; border: 1px solid #BFBFBF; }"));
    canvas1_ = new QLabel(qorLogoBild_);
    // Positions count from the strip's corner, not the window's: 355 in the window less the
    // strip's top at 352 gives 3. That centres the picture, with (500 - 150) / 2 = 175 across and
    // (48 - 42) / 2 = 3 down.
    canvas1_->setGeometry(175, 355 - 352, 150, 42);
    canvas1_->setPixmap(maker_logo());
    // Presses on the logo count as presses on the strip around it.
    canvas1_->setAttribute(Qt::WA_TransparentForMouseEvents);

    qorsLabel_ = makeLink(this, QStringLiteral("www.example.org"), QRect(202, 412, 88, 20));
    qorsLabel_->setEnabled(false);
    qorsLabel_->hide();

    ikonbild_ = new QLabel(this);
    ikonbild_->setGeometry(20, 43, 70, 70);
    ikonbild_->setPixmap(ELVOR_logo_small());

    onlineManualLabel_ = makeLink(this, QStringLiteral("Online Manual"), QRect(302, 288, 178, 20));
    onlineManualLabel_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    onlineManualLabel_->hide();

    label1_ = makeLabel(this, QStringLiteral("Toolbar icons drawn by the ELVOR project."), QRect(20, 256, 460, 20));
    QFont creditFont = label1_->font();
    creditFont.setPointSize(10);
    label1_->setFont(creditFont);

    supportLabel1_ = makeLink(this, QStringLiteral("Email User Support (ELVOR Project)"), QRect(20, 288, 242, 20));

    // Labels and frames have no clicked signal, so their mouse events are caught in eventFilter. A
    // new link needs an entry here as well as a branch in openLink.
    for (QWidget* pressable : { static_cast<QWidget*>(versionen_), static_cast<QWidget*>(supportLabel_),
             static_cast<QWidget*>(supportLabel1_), static_cast<QWidget*>(qorLogoBild_),
             static_cast<QWidget*>(onlineManualLabel_) })
        pressable->installEventFilter(this);

    auto* close = new QAction(this);
    close->setObjectName(QStringLiteral("FileClose"));
    close->setShortcut(QKeySequence(QStringLiteral("Ctrl+W"), QKeySequence::PortableText));
    connect(close, &QAction::triggered, this, [this] { _FileClose_Action(); });
    // The shortcut works only once the action belongs to a widget.
    addAction(close);
    HallInomSkarmen(*this, { dismissButton_ });
    ProgramNameWhenUntitled(*this);

    // Comes last because it writes into labels that must exist by then.
    Event_Open();
}

void AboutFonster::Event_Open()
{
    appNamnet_->setText(DynStrings::strHNamn());
    // A longer translated name shrinks rather than being cut off.
    QFont nameFont = appNamnet_->font();
    // Relies on a font sized in pixels, as the constructor sets it; with one sized in points
    // pixelSize() is -1 and the loop would not run. Widths scale roughly with size: a name 450
    // pixels wide at 24 stops at 19, about 356 of the 360 available. At 8 the shrinking ends, even
    // if the name is still too wide.
    while (nameFont.pixelSize() > 8
        && QFontMetrics(nameFont).horizontalAdvance(appNamnet_->text()) > appNamnet_->width()) {
        nameFont.setPixelSize(nameFont.pixelSize() - 1);
        appNamnet_->setFont(nameFont);
    }
    versionen_->setText(ProgrammetsVersion());
}

// The OK button stays hidden for the rest of this window's life. Calling this again starts the two
// seconds afresh.
void AboutFonster::Flash()
{
    dismissButton_->hide();
    show();
    countdowner_.start();
}

bool AboutFonster::_FileClose_Action()
{
    close();
    return true;
}

// The flag tells what is on show before the press: the first press finds false, shows the build
// date and sets it to true, and the second brings the version back.
void AboutFonster::versionen_MouseDown()
{
    if (visarDatum_) {
        versionen_->setText(ProgrammetsVersion());
    } else {
        const QDateTime built = BuildDate();
        versionen_->setText(shortDate(built) + QLatin1Char(' ') + shortTime(built));
    }
    visarDatum_ = !visarDatum_;
}

void AboutFonster::openLink(QObject* link)
{
    // The outcome is the platform's: a missing mail program or browser is not reported here.
    if (link == supportLabel_)
        QDesktopServices::openUrl(
            SupportMailUrl(QLatin1String(AboutAddresses::kTechnicalSupport), DynStrings::strMailTechnicalSupport()));
    else if (link == supportLabel1_)
        QDesktopServices::openUrl(
            SupportMailUrl(QLatin1String(AboutAddresses::kUserSupport), DynStrings::strMailUserSupport()));
    else if (link == qorLogoBild_)
        QDesktopServices::openUrl(QUrl(QLatin1String(AboutAddresses::kWebPage)));
    else if (link == onlineManualLabel_)
        QDesktopServices::openUrl(QUrl(QLatin1String(AboutAddresses::kOnlineManual)));
}

// Sees the events of the watched controls before they do; returning true keeps an event from them.
bool AboutFonster::eventFilter(QObject* watched, QEvent* event)
{
    // The second press of a quick pair arrives as a double-click, so it must count as a press or
    // the version text would miss a switch.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        if (watched == versionen_)
            versionen_MouseDown();
        return true; // accepted: the release comes to the same control
    }
    // The version text's release comes here too, but matches no link in openLink and does nothing.
    if (event->type() == QEvent::MouseButtonRelease) {
        // Wherever the button is released: a press that began on a link opens it.
        openLink(watched);
        return true;
    }
    // Everything else, painting included, must go on to the control.
    return QWidget::eventFilter(watched, event);
}
