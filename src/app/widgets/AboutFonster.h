#pragma once
// The About window: the application name and logo, the version text (a press
// on it shows the build date and time instead), credits, two support mail links
// and the maker's logo strip that opens the web page. The same window is the
// start-up splash: Flash() shows it without its OK button for two seconds.
//
// At most one exists at a time; it is destroyed when it closes.
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

// Where the links lead. The project has no domain of its own yet: the reserved
// example.org stands in.
namespace AboutAddresses
{
inline constexpr char kTechnicalSupport[] = "support@example.org";
inline constexpr char kUserSupport[] = "users@example.org";
inline constexpr char kWebPage[] = "https://www.example.org/elvor/en/";
inline constexpr char kOnlineManual[] = "https://www.example.org/elvor/en/ELVOR-manual.pdf";
} // namespace AboutAddresses

// "ELVOR_" + version + "_" + build date + "_" + build time + "_" + $USER + "_" + $COMPUTERNAME.
QString SupportMailSubject();
// A mailto link whose body is the template (line ends as CR LF) followed by the
// subject's UTF-8 bytes in hexadecimal. Subject and body are percent-encoded, so a
// user or computer name with "&", "#", "%" or "+" cannot cut the link.
QUrl SupportMailUrl(const QString& address, const QString& bodyTemplate);

class AboutFonster final : public QWidget
{
    Q_OBJECT
public:
    // The open About window, or a new one (visible at once).
    static AboutFonster* instance();
    // Shows the window as the splash: no OK button, closed after 2000 ms.
    void Flash();

    bool visarDatum() const { return visarDatum_; }

    QLabel* appNamnet() const { return appNamnet_; }
    QLabel* versionen() const { return versionen_; }
    QPushButton* DismissButton() const { return dismissButton_; }
    QLabel* SupportLabel() const { return supportLabel_; }
    QLabel* SupportLabel1() const { return supportLabel1_; }
    QLabel* OnlineManualLabel() const { return onlineManualLabel_; }
    QLabel* QORSLabel() const { return qorsLabel_; }
    QFrame* qorLogoBild() const { return qorLogoBild_; }
    QLabel* Canvas1() const { return canvas1_; }
    QLabel* ikonbild() const { return ikonbild_; }
    QTimer* Countdowner() { return &countdowner_; }

    // File > Close while the window is in front.
    bool _FileClose_Action();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AboutFonster();
    void Event_Open();
    void versionen_MouseDown();
    void openLink(QObject* link);

    static QPointer<AboutFonster> open_;

    bool visarDatum_ = false;
    QLabel* appNamnet_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* versionen_ = nullptr;
    QPushButton* dismissButton_ = nullptr;
    QLabel* supportLabel_ = nullptr;
    QTimer countdowner_;
    QFrame* qorLogoBild_ = nullptr;
    QLabel* canvas1_ = nullptr;
    QLabel* qorsLabel_ = nullptr;
    QLabel* ikonbild_ = nullptr;
    QLabel* onlineManualLabel_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* supportLabel1_ = nullptr;
};
