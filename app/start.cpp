#include "app/start.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QThread>

#include "core/paths.h"
#include "core/shareddata.h"
#include "core/textfile.h"
#include "ui/guard.h"
#include "ui/look.h"
#include "ui/speedbutton.h"
#include "ui/valuelabel.h"

namespace kavorin {

TFStart* FStart = nullptr;

namespace {

constexpr int kClientWidth = 400;
constexpr int kClientHeight = 300;
// 51 steps of 5 opacity units take both windows from 0 to 255 and back.
constexpr int kFadeSteps = 51;
constexpr int kFadeUnit = 5;

QLabel* placeLabel(QLabel* label, const char* name, const QRect& box, int pixelSize) {
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(box);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFont(ui::mappedFont(QStringLiteral("Tahoma"), pixelSize, true));
    label->setStyleSheet(QStringLiteral("color: rgb(0, 79, 0); background: transparent;"));
    return label;
}

}  // namespace

TFStart::TFStart(SharedData& data, QWidget* parent) : QWidget(parent, Qt::Window), data_(data) {
    setObjectName(QStringLiteral("FStart"));
    buildLayout();
    ui::runGuarded(this, [this] { FormCreate(); });
}

TFStart::~TFStart() {
    if (FStart == this) FStart = nullptr;
}

void TFStart::buildLayout() {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    setWindowOpacity(1.0);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, kClientWidth, kClientHeight);
    Image1->setScaledContents(true);
    Image1->setPixmap(ui::picture(QStringLiteral("start")));
    Image1->setAccessibleName(QStringLiteral("Startbild"));

    Label3 = placeLabel(new QLabel(this), "Label3", QRect(288, 10, 100, 16), 11);
    Label3->setText(QStringLiteral("Seriennummer"));
    an1 = placeLabel(new ui::ValueLabel(this), "an1", QRect(299, 23, 89, 16), 13);
    Label3->setBuddy(an1);
    an1->setAccessibleName(QStringLiteral("Seriennummer"));

    BWeiter = new QPushButton(QStringLiteral("Weiter"), this);
    BWeiter->setObjectName(QStringLiteral("BWeiter"));
    BWeiter->setGeometry(288, 248, 97, 38);
    const QPixmap glyph = ui::picture(QStringLiteral("weiter"));
    if (!glyph.isNull()) {
        BWeiter->setIcon(QIcon(glyph));
        BWeiter->setIconSize(QSize(24, 24));
    }
    ui::applyLook(BWeiter, ui::Look::Ordinary);
    ui::pressOnReturn(BWeiter);
    connect(BWeiter, &QPushButton::clicked, this, ui::guarded(this, &TFStart::BWeiterClick));

    // Centred on the screen: no main window exists yet to centre over.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(kClientWidth / 2, kClientHeight / 2));
    }
}

void TFStart::FormCreate() {
    setWindowTitle(QString::fromStdString(appTitle()));
    data_.ser = GetHDSerialID(u'c').substr(0, 12);
    an1->setText(QString::fromStdString(data_.ser));
    data_.AnwPfad = GetShellFolder(CSIDL_APPDATA) + "/" + app_name + "/";
    // The outcome is ignored: later file operations report their own errors. The
    // application-data folder above it may be missing on a new Linux account
    // (~/.local/share); it is created with it, as the XDG rules ask. Both are made for
    // the user alone (mode 0700): the data folder holds the syndicate's rows. A folder
    // that exists keeps its mode.
    if (!directoryExists(data_.AnwPfad)) createFolders(data_.AnwPfad);
}

void TFStart::BWeiterClick() {
    BWeiter->hide();
    QCoreApplication::processEvents();
    BWeiter->setEnabled(false);
    close();
}

void TFStart::closeEvent(QCloseEvent* event) {
    // The fade handles pending events, so a click on "Weiter" or a close through the
    // caption can arrive while it runs: those requests are turned away.
    if (fading_ || closed_) {
        event->ignore();
        return;
    }
    ui::runGuarded(this, [this] { FormClose(); });
    closed_ = true;
    event->accept();
    if (FStart == this) FStart = nullptr;
    deleteLater();
}

void TFStart::FormClose() {
    fading_ = true;
    if (main_ && !main_->isVisible()) {
        main_->setWindowOpacity(0.0);
        main_->show();
    }
    for (int i = 1; i <= kFadeSteps; ++i) {
        if (main_) main_->setWindowOpacity(kFadeUnit * i / 255.0);
        setWindowOpacity((255 - kFadeUnit * i) / 255.0);
        QThread::msleep(1);
        QCoreApplication::processEvents();
    }
    fading_ = false;
    if (main_) {
        main_->raise();
        main_->activateWindow();
    }
}

}  // namespace kavorin
