/*
 * Builds the about window: a full-size picture, with the version, five contact lines and the
 * serial number placed on it at fixed positions, and a close button. The constructor creates
 * everything, registers the window in FInfo, fills the texts in FormCreate, centres the window on
 * its parent and shows it; closing deletes it. The mail line acts as a link through eventFilter.
 * Moving over it sets the hand cursor for the whole application, moving over bare Panel1 or
 * closing the window restores the arrow, and a left click, Space or Return opens a mailto link
 * through openUrl_.
 */
#include "online/info.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

#include "core/shareddata.h"
#include "ui/guard.h"
#include "ui/look.h"
#include "ui/speedbutton.h"
#include "ui/valuelabel.h"

namespace kavorin {

TFInfo* FInfo = nullptr;

namespace {

// The client size, also the size of the picture label that covers the window.
constexpr int kClientWidth = 400;
constexpr int kClientHeight = 300;
const QColor kSerialColour(211, 58, 20);

// Labels are placed by absolute geometry, with no layouts, so their positions line up with the
// picture.
QLabel* makeLabel(QWidget* parent, const char* name, QRect geometry, const QFont& font) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setFont(font);
    return label;
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, colour);
    widget->setPalette(pal);
}

// The application-wide cursor: the normal one drops every override, any other shape
// replaces the one in use.
void setAppCursor(Qt::CursorShape shape) {
    // Each restoreOverrideCursor pops one entry of Qt's cursor stack, so the loop clears every
    // entry, also ones set elsewhere.
    if (shape == Qt::ArrowCursor) {
        while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
    } else if (QApplication::overrideCursor() != nullptr) {
        // changeOverrideCursor replaces the top entry, so repeated mouse moves over the link do
        // not pile up entries that one restore could not undo.
        QApplication::changeOverrideCursor(shape);
    } else {
        QApplication::setOverrideCursor(shape);
    }
}

}  // namespace

// The mail address fills %1 and the application name fills %2, the subject.
QUrl supportMailLink() {
    return QUrl(QStringLiteral("mailto:%1?subject=%2")
                    .arg(QString::fromLatin1(SupportMail), QString::fromUtf8(app_name)));
}

TFInfo::TFInfo(const std::string& ser, QWidget* parent) : QWidget(parent, Qt::Window), ser_(ser) {
    setObjectName(QStringLiteral("FInfo"));
    // Closing deletes the window; its destructor then clears FInfo.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The mail link opens through openUrl_, which is set here to the desktop's URL handler.
    openUrl_ = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    buildLayout();
    connect(bsSkinSpeedButton3, &QPushButton::clicked, this,
            ui::guarded(this, &TFInfo::bsSkinSpeedButton3Click));
    FInfo = this;
    ui::runGuarded(this, [this] { FormCreate(); });
    // The window goes to the parent's centre minus its own centre. For 400 by 300 that centre is
    // (199, 149), so a parent centred at (960, 540) puts the window at (761, 391).
    if (parent != nullptr) move(parent->frameGeometry().center() - rect().center());
    show();
}

TFInfo::~TFInfo() {
    if (FInfo == this) FInfo = nullptr;
}

void TFInfo::buildLayout() {
    setFixedSize(kClientWidth, kClientHeight);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The picture covers the whole client area; the labels made after it are stacked above it.
    Image1->setGeometry(0, 0, kClientWidth, kClientHeight);
    Image1->setPixmap(ui::picture(QStringLiteral("about")));
    Image1->setAccessibleName(QStringLiteral("Kavorin"));

    LVersion =
        makeLabel(this, "LVersion", {80, 104, 97, 16}, ui::mappedFont(QStringLiteral("Tahoma"), 11, true));
    LVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextColour(LVersion, Qt::black);
    buildContactPanel();
    buildSerialPanel();

    bsSkinSpeedButton3 = new ui::SpeedButton(QStringLiteral("Schließen"), this);
    bsSkinSpeedButton3->setObjectName(QStringLiteral("bsSkinSpeedButton3"));
    bsSkinSpeedButton3->setIcon(ui::imageListIcon(3));
    bsSkinSpeedButton3->setFont(ui::mappedFont(QStringLiteral("Segoe UI"), 12));
    bsSkinSpeedButton3->setGeometry(295, 252, 95, 38);
    ui::applyLook(bsSkinSpeedButton3, ui::Look::Ordinary);
}

// The five contact lines; the mail line is a link with the hand cursor.
QFrame* TFInfo::buildContactPanel() {
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 139, 157, 137);
    // Mouse tracking sends MouseMove events to the filter also while no button is pressed.
    Panel1->setMouseTracking(true);
    Panel1->installEventFilter(this);
    const QFont font = ui::mappedFont(QStringLiteral("Arial"), 12, true);
    LName = makeLabel(Panel1, "LName", {4, 6, 150, 15}, font);
    LStrasse = makeLabel(Panel1, "LStrasse", {4, 24, 150, 15}, font);
    LPLZOrt = makeLabel(Panel1, "LPLZOrt", {4, 42, 150, 15}, font);
    QFont link = font;
    link.setUnderline(true);
    LMail = makeLabel(Panel1, "LMail", {4, 67, 150, 15}, link);
    setTextColour(LMail, Qt::blue);
    LMail->setMouseTracking(true);
    LMail->installEventFilter(this);
    // Tab focus lets the keyboard reach the mail line, where the filter takes Space and Return as
    // a click.
    LMail->setFocusPolicy(Qt::TabFocus);
    LMail->setAccessibleDescription(QStringLiteral("E-Mail schreiben"));
    LTelefon = makeLabel(Panel1, "LTelefon", {4, 93, 150, 15}, font);
    return Panel1;
}

QFrame* TFInfo::buildSerialPanel() {
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(264, 6, 129, 39);
    Label8 = makeLabel(Panel2, "Label8", {0, 2, 125, 16}, ui::mappedFont(QStringLiteral("Tahoma"), 11));
    Label8->setText(QStringLiteral("Seriennummer"));
    auto* serial = new ui::ValueLabel(Panel2);
    serial->setObjectName(QStringLiteral("an1"));
    serial->setGeometry(0, 18, 125, 18);
    serial->setFont(ui::mappedFont(QStringLiteral("Tahoma"), 13, true));
    serial->setAccessibleName(QStringLiteral("Seriennummer"));
    serial->setTextFormat(Qt::PlainText);  // the serial number as the system gives it
    an1 = serial;
    // Caption and serial number share the right alignment and the serial colour.
    for (QLabel* label : {Label8, an1}) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setTextColour(label, kSerialColour);
    }
    return Panel2;
}

void TFInfo::FormCreate() {
    // The size is fixed again here, as in buildLayout.
    setFixedSize(kClientWidth, kClientHeight);
    an1->setText(QString::fromStdString(ser_));
    LVersion->setText(QStringLiteral("Version ") + QString::fromUtf8(app_version));
    setWindowTitle(QString::fromStdString(appTitle()));
    LName->setText(QStringLiteral("Kavorin-Projekt"));
    LStrasse->setText(QStringLiteral("Support nur online"));
    LPLZOrt->setText(QStringLiteral("kavorin.example"));
    LTelefon->setText(QStringLiteral("Keine Telefon-Hotline"));
    LMail->setText(QString::fromLatin1(SupportMail));
}

void TFInfo::LMailClick() { openUrl_(supportMailLink()); }

void TFInfo::Label5MouseMove() { setAppCursor(Qt::PointingHandCursor); }

void TFInfo::Panel1MouseMove() { setAppCursor(Qt::ArrowCursor); }

void TFInfo::FormClose() { setAppCursor(Qt::ArrowCursor); }

void TFInfo::bsSkinSpeedButton3Click() { close(); }

void TFInfo::closeEvent(QCloseEvent* event) {
    ui::runGuarded(this, [this] { FormClose(); });
    event->accept();
}

bool TFInfo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LMail) {
        if (event->type() == QEvent::MouseMove) {
            ui::runGuarded(this, [this] { Label5MouseMove(); });
            // The move is consumed after the hand cursor is set.
            return true;
        }
        // Only the release of the left button counts as a click, not the press.
        const bool release = event->type() == QEvent::MouseButtonRelease &&
                             static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        const bool key =
            event->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space ||
                                                  static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return);
        if (release || key) {
            ui::runGuarded(this, [this] { LMailClick(); });
            return true;
        }
    } else if (watched == Panel1 && event->type() == QEvent::MouseMove) {
        // Moves over the other contact labels reach the panel too; only its own area counts.
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        // childAt gives null only when the pointer is on the panel itself, not on one of its
        // labels.
        if (Panel1->childAt(pos) == nullptr) ui::runGuarded(this, [this] { Panel1MouseMove(); });
    }
    // Every event not consumed above goes on to its normal handling.
    return QWidget::eventFilter(watched, event);
}

}  // namespace kavorin
