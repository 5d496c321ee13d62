#pragma once
// The about window TFInfo: the program's version, the serial number and the project's
// contact lines with a mail link. Made when it is opened, freed when it is closed.
#include <QUrl>
#include <QWidget>
#include <functional>
#include <string>

class QFrame;
class QLabel;

namespace kavorin {

namespace ui {
class SpeedButton;
}  // namespace ui

// The project's contact: fictional, under the reserved example domain.
inline constexpr const char* SupportMail = "support@kavorin.example";

// "mailto:" + the support address + "?subject=" + the program name.
QUrl supportMailLink();

class TFInfo : public QWidget {
    Q_OBJECT
public:
    // Builds the layout and runs FormCreate; ser is the serial-number text shown. With a
    // parent the window is centred over it (and still a window of its own). Visible from
    // its creation on; frees itself when closed.
    explicit TFInfo(const std::string& ser, QWidget* parent = nullptr);
    ~TFInfo() override;

    // Seam: opening the mail link with the desktop.
    using UrlOpener = std::function<void(const QUrl&)>;
    void setUrlOpener(UrlOpener opener) { openUrl_ = std::move(opener); }

    QLabel* Image1 = nullptr;
    QLabel* LVersion = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* LName = nullptr;
    QLabel* LStrasse = nullptr;
    QLabel* LPLZOrt = nullptr;
    QLabel* LMail = nullptr;
    QLabel* LTelefon = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* Label8 = nullptr;  // "Seriennummer"
    QLabel* an1 = nullptr;
    ui::SpeedButton* bsSkinSpeedButton3 = nullptr;  // "Schließen"

    void FormCreate();
    void FormClose();
    void LMailClick();
    // The pointer over the mail label: the whole application shows the hand.
    void Label5MouseMove();
    // The pointer over the contact panel outside its labels: the normal cursor again.
    void Panel1MouseMove();
    void bsSkinSpeedButton3Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    QFrame* buildContactPanel();
    QFrame* buildSerialPanel();

    std::string ser_;
    UrlOpener openUrl_;
};

// The about window while it exists.
extern TFInfo* FInfo;

}  // namespace kavorin
