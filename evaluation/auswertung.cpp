// The main window's frame: wiring of the handlers, creation order, settings, top bar.
#include "evaluation/auswertung.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QTimer>

#include "core/inifile.h"
#include "core/network.h"
#include "core/paths.h"
#include "core/textfile.h"
#include "evaluation/quotenpflege.h"
#include "ui/grid.h"
#include "ui/guard.h"
#include "ui/listbox.h"

namespace kavorin {

TFAuswertung* FAuswertung = nullptr;

namespace {

constexpr int kClientWidth = 751;
constexpr int kClientHeight = 600;
constexpr const char* kMitStart = "MitStart";

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Whether a window at `pos`, `width` wide, has its title bar (`barHeight` high) on one of
// the current screens: a piece of it at least kGrip pixels wide (or the whole width) and
// half its height, enough to see it and drag it.
constexpr int kGrip = 40;

bool titleBarOnAScreen(const QPoint& pos, int width, int barHeight) {
    const QRect bar(pos, QSize(width, barHeight));
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect seen = bar.intersected(screen->geometry());
        if (seen.width() >= std::min(kGrip, width) && 2 * seen.height() >= barHeight) return true;
    }
    return false;
}

}  // namespace

QUrl operatorPageUrl() {
    return QUrl(QStringLiteral("https://%1/eurojackpot/gewinnzahlen/gewinnzahlen.html")
                    .arg(QString::fromLatin1(OperatorHost)));
}

// ---------------------------------------------------------------------------------
// Construction

TFAuswertung::TFAuswertung(SharedData& data, const Clock& clock, const FormatSettings& fs, QWidget* parent)
    : QWidget(parent, Qt::Window), data_(data), clock_(clock), fs_(fs) {
    setObjectName(QStringLiteral("FAuswertung"));
    openUrl_ = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    isOnline_ = [] { return IsInternetConnected(); };
    buildLayout();
    setAccessibleTexts();
    connectHandlers();
    // The window stays fully transparent until the start window's fade.
    setWindowOpacity(0.0);
    // The notice timer runs from the window's creation.
    Timer1->start();
    FormCreate();
    fitMinimumToLayout();
}

TFAuswertung::~TFAuswertung() {
    if (FAuswertung == this) FAuswertung = nullptr;
}

void TFAuswertung::connectHandlers() {
    using ui::guarded;
    connect(BClose, &QPushButton::clicked, this, guarded(this, &TFAuswertung::BCloseClick));
    // BEingabe and BQuoten show windows of the entry layer; the start-up connects them
    // once it has made those windows.
    connect(BDown, &QPushButton::clicked, this, guarded(this, &TFAuswertung::BDownClick));
    connect(BKal, &QPushButton::clicked, this, guarded(this, &TFAuswertung::BKalClick));
    connect(BNeu, &QPushButton::clicked, this, guarded(this, &TFAuswertung::BNeuClick));
    connect(bsSkinSpeedButton1, &QPushButton::clicked, this,
            guarded(this, &TFAuswertung::bsSkinSpeedButton1Click));
    connect(Track1, &QSlider::valueChanged, this, guarded(this, &TFAuswertung::Track1Change));
    connect(Track1, &QSlider::sliderPressed, this, guarded(this, &TFAuswertung::Track1StartDragButton));
    connect(Timer1, &QTimer::timeout, this, guarded(this, &TFAuswertung::Timer1Timer));

    connect(coGZ, &ui::KListBox::changed, this, guarded(this, &TFAuswertung::coGZChange));
    connect(BHinzu, &QPushButton::clicked, this, guarded(this, &TFAuswertung::BHinzuClick));
    connect(BAbbruch, &QPushButton::clicked, this, guarded(this, &TFAuswertung::BAbbruchClick));
    connect(bsSkinSpeedButton2, &QPushButton::clicked, this,
            guarded(this, &TFAuswertung::bsSkinSpeedButton2Click));
    connect(BSave, &QPushButton::clicked, this, guarded(this, &TFAuswertung::BSaveClick));
    connect(bsSkinSpeedButton3, &QPushButton::clicked, this,
            guarded(this, &TFAuswertung::bsSkinSpeedButton3Click));
    connect(BDel1, &QPushButton::clicked, this, guarded(this, &TFAuswertung::BDel1Click));
    connect(BDel2, &QPushButton::clicked, this, guarded(this, &TFAuswertung::BDel2Click));

    connect(bsSkinSpeedButton4, &QPushButton::clicked, this,
            guarded(this, &TFAuswertung::bsSkinSpeedButton4Click));
    connect(BAuswerten, &QPushButton::clicked, this, guarded(this, &TFAuswertung::BAuswertenClick));
    connect(BShot, &QPushButton::clicked, this, guarded(this, &TFAuswertung::BShotClick));
    g1->setDrawCell(
        [this](QPainter& p, int col, int row, const QRect& rect) { return g1DrawCell(p, col, row, rect); });
    g2->setDrawCell(
        [this](QPainter& p, int col, int row, const QRect& rect) { return g2DrawCell(p, col, row, rect); });
}

// ---------------------------------------------------------------------------------
// Creation, settings, closing

void TFAuswertung::FormCreate() {
    // An error in one step skips the steps after it; the window is created all the same.
    ui::runGuarded(this, [this] {
        setWindowTitle(QString::fromStdString(appTitle()));
        Grid1Beschreiben(*g1);
        Grid2Beschreiben(*g2);
        data_.QuotenFile = data_.AnwPfad + "EJQuoten.ejq";
        resize(kClientWidth, kClientHeight);
        data_.TempFile = tempFilePath();
        OD1.initialFolder = qs(data_.AnwPfad);
        BZahlAufbauen();
        GZEinlesen();
        QuotenFileProof(data_, clock_);
        if (fileExists(data_.settingsFile())) applySettings();
    });
}

void TFAuswertung::applySettings() {
    std::string rowsFile;
    {
        const IniFile ini(data_.settingsFile());
        // The slider keeps its value within 1..12; a change runs Track1Change.
        Track1->setValue(ini.readInteger(kMitStart, "Track", 2));
        rowsFile = ini.readString(kMitStart, "Spielreihen", "");
        move(ini.readInteger(kMitStart, "Haupt-Left", 100), ini.readInteger(kMitStart, "Haupt-Top", 100));
    }
    // A position stored on a screen that is gone (an unplugged second monitor) would put
    // the window out of sight: it is centred on the primary screen instead.
    if (!titleBarOnAScreen(pos(), width(), style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this)))
        centreOnScreen();
    if (!rowsFile.empty()) Einlesen(qs(rowsFile));
    Track1Change();
}

void TFAuswertung::centreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    QRect window(QPoint(), size());
    window.moveCenter(area.center());
    move(std::max(window.left(), area.left()), std::max(window.top(), area.top()));
}

void TFAuswertung::closeEvent(QCloseEvent* event) {
    // A settings file that cannot be written is reported; the program ends all the same,
    // since a main window that cannot be closed would leave the user stuck.
    ui::runGuarded(this, [this] { FormClose(); });
    event->accept();
    emit closed();
}

void TFAuswertung::FormClose() {
    IniFile ini(data_.settingsFile());
    ini.writeInteger(kMitStart, "Track", Track1->value());
    ini.writeInteger(kMitStart, "Haupt-Left", x());
    ini.writeInteger(kMitStart, "Haupt-Top", y());
}

void TFAuswertung::BCloseClick() { close(); }

// ---------------------------------------------------------------------------------
// Top bar handlers

void TFAuswertung::bsSkinSpeedButton2Click() {
    if (isOnline_()) {
        openUrl_(operatorPageUrl());
    } else {
        showInfo("Für den Aufruf des Links muss eine Verbindung zum Internet bestehen.");
    }
}

// The download window belongs to a layer above this one; it is found by its name.
void TFAuswertung::BDownClick() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() != QStringLiteral("FDownload")) continue;
        window->show();
        window->raise();
        window->activateWindow();
        return;
    }
}

void TFAuswertung::Track1Change() { LMeine->setText(qs(formatN(Track1->value() * 0.5, 1, fs_))); }

void TFAuswertung::Track1StartDragButton() { LMeine->setText(qs(formatGeneral(Track1->value() * 0.5, fs_))); }

void TFAuswertung::Timer1Timer() {
    LOkay->hide();
    Timer1->stop();
}

}  // namespace kavorin
