/*
 * Builds the snapshot window, keeps the picture it is given, and saves that picture as a JPEG or
 * copies it to the clipboard. The constructor stacks the top bar, the save bar and the picture
 * label, fills the save dialog's fixed options, connects the buttons through ui::guarded and runs
 * FormCreate last. Saving runs BSaveClick, then chooseTarget until a target is settled, then
 * toRgbImage and writeJpegFile at the slider's quality, and finally records the folder in fn0 and
 * the settings file. The static fn0 is the one state shared by all snapshot windows of the run.
 */
#include "evaluation/abbild.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QShowEvent>
#include <QSlider>
#include <QVBoxLayout>
#include <cstring>

#include "core/inifile.h"
#include "core/paths.h"
#include "core/textfile.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/look.h"
#include "ui/panels.h"
#include "ui/speedbutton.h"

namespace kavorin {

// Empty at start; FormCreate fills it only while it is empty, so only the first window of the run
// sets the data folder's "shots/". After that, only BSaveClick changes it.
std::string TFAbbild::fn0;

namespace {

// Both bars have this fixed height, so together they take 2 * BarHeight, which PanelFoto adds to
// the picture height when it sizes the window.
QFrame* bar(QWidget* parent, const char* name) {
    QFrame* panel = ui::makePanel(parent, name, true);
    panel->setFixedHeight(TFAbbild::BarHeight);
    return panel;
}

QHBoxLayout* rowLayout(QWidget* parent) { return ui::boxOn<QHBoxLayout>(parent, {1, 1, 1, 1}, 2); }

ui::SpeedButton* iconButton(QWidget* parent, const char* name, const QString& text, int icon) {
    auto* button = new ui::SpeedButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(ui::imageListIcon(icon));
    return button;
}

// The large bold "-" and "+" on either side of the quality slider.
QLabel* sign(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(ui::mappedFont(QStringLiteral("Tahoma"), 21, true));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

TFAbbild::TFAbbild(SharedData& data, QWidget* parent) : QWidget(parent, Qt::Window), data_(data) {
    setObjectName(QStringLiteral("FAbbild"));
    // Snapshot windows never keep the program running once the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(ui::mappedFont(QStringLiteral("Tahoma"), 11));
    auto* layout = ui::boxOn<QVBoxLayout>(this, {}, 0);
    // The client area is the picture's width, even where the bars would like more.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    // The bars come first; the picture label is added last with stretch 1, so it takes whatever
    // height is left below the bars.
    layout->addWidget(buildTopBar());
    layout->addWidget(buildSaveBar());
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("Abbild"));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The window's size follows the picture, not the other way round.
    Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(Image1, 1);
    SD1.title = QStringLiteral("Abbildung speichern");
    SD1.filter = QStringLiteral("Abbildungen|*.jpg");
    SD1.defaultSuffix = QStringLiteral("jpg");
    SD1.confirmOverwrite = true;
    connectHandlers();
    // Runs after the handlers are connected, through ui::runGuarded like the handlers.
    ui::runGuarded(this, [this] { FormCreate(); });
}

QFrame* TFAbbild::buildTopBar() {
    Panel1 = bar(this, "Panel1");
    auto* row = rowLayout(Panel1);
    BClose = iconButton(Panel1, "BClose", QString(), 3);
    BClose->setAccessibleName(QStringLiteral("Schließen"));
    BClose->setFixedWidth(40);
    row->addWidget(BClose);
    bsSkinLabel1 = new QLabel(QStringLiteral("Screenshot"), Panel1);
    bsSkinLabel1->setObjectName(QStringLiteral("bsSkinLabel1"));
    bsSkinLabel1->setFont(ui::mappedFont(QStringLiteral("Tahoma"), 12, true));
    bsSkinLabel1->setAlignment(Qt::AlignCenter);
    bsSkinLabel1->setFixedWidth(128);
    row->addWidget(bsSkinLabel1);
    row->addStretch(1);
    PQual2 = ui::makePanel(Panel1, "PQual2", false);
    PQual2->setFixedWidth(103);
    row->addWidget(PQual2);
    return Panel1;
}

QFrame* TFAbbild::buildSaveBar() {
    Panel2 = bar(this, "Panel2");
    auto* row = rowLayout(Panel2);
    BSave = iconButton(Panel2, "BSave", QStringLiteral("Abbild speichern..."), 15);
    BSave->setFixedWidth(105);
    row->addWidget(BSave);
    row->addWidget(buildQualityPanel(Panel2));
    row->addStretch(1);
    bsSkinSpeedButton1 = iconButton(Panel2, "bsSkinSpeedButton1", QString(), 16);
    bsSkinSpeedButton1->setToolTip(QStringLiteral("In Zwischenablage kopieren"));
    bsSkinSpeedButton1->setAccessibleName(QStringLiteral("In Zwischenablage kopieren"));
    bsSkinSpeedButton1->setFixedWidth(40);
    row->addWidget(bsSkinSpeedButton1);
    return Panel2;
}

// "Bild-Qualität" over "-", the slider and "+".
QFrame* TFAbbild::buildQualityPanel(QWidget* parent) {
    PQual = ui::makePanel(parent, "PQual", false);
    PQual->setFixedWidth(180);
    auto* column = ui::boxOn<QVBoxLayout>(PQual, {}, 0);
    Label1 = new QLabel(QStringLiteral("Bild-Qualität"), PQual);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    column->addWidget(Label1);
    // The layout has no parent here; addLayout below puts it into the panel's column.
    auto* row = ui::boxOn<QHBoxLayout>(nullptr, {});
    Label2 = sign(PQual, "Label2", QStringLiteral("-"));
    Slider1 = new QSlider(Qt::Horizontal, PQual);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    // The slider starts at the top of the JPEG quality range, and BSaveClick passes its value to
    // the encoder unchanged.
    Slider1->setRange(kJpegQualityMin, kJpegQualityMax);
    Slider1->setSingleStep(1);
    Slider1->setValue(kJpegQualityMax);
    Label1->setBuddy(Slider1);
    Label3 = sign(PQual, "Label3", QStringLiteral("+"));
    row->addWidget(Label2);
    row->addWidget(Slider1, 1);
    row->addWidget(Label3);
    column->addLayout(row);
    return PQual;
}

void TFAbbild::connectHandlers() {
    connect(BClose, &QPushButton::clicked, this, ui::guarded(this, &TFAbbild::BCloseClick));
    connect(BSave, &QPushButton::clicked, this, ui::guarded(this, &TFAbbild::BSaveClick));
    connect(bsSkinSpeedButton1, &QPushButton::clicked, this,
            ui::guarded(this, &TFAbbild::bsSkinSpeedButton1Click));
}

void TFAbbild::setPicture(const QImage& picture) {
    // The QImage itself is kept, not only the pixmap shown, so that saving and the clipboard use
    // the image exactly as it was given.
    picture_ = picture;
    Image1->setPixmap(QPixmap::fromImage(picture_));
}

// The first window of the run fixes the proposed folder and makes it; a folder that
// cannot be made is left to the save dialog and the writing to report.
void TFAbbild::FormCreate() {
    if (!fn0.empty()) return;
    fn0 = data_.AnwPfad + "shots/";
    createFolders(fn0);
}

// With a single monitor a window is never left beyond the screen's left edge.
void TFAbbild::FormShow() {
    if (QGuiApplication::screens().size() == 1 && x() < 0) move(0, y());
}

void TFAbbild::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous shows, such as a window restored by the window system, skip FormShow; only shows
    // started by the program run it.
    if (!event->spontaneous()) ui::runGuarded(this, [this] { FormShow(); });
}

void TFAbbild::BCloseClick() { close(); }

void TFAbbild::BSaveClick() {
    // A zero width or height is refused as well as a null image, so an empty picture never reaches
    // the encoder.
    if (picture_.isNull() || picture_.width() == 0 || picture_.height() == 0) {
        ui::dialogs().message(this, ui::MessageKind::Warning, QStringLiteral("Kein Bild im Speicher"));
        return;
    }
    // Works on a copy, so the proposed folder and name of this save never change SD1.
    ui::FileDialogOptions options = SD1;
    options.initialFolder = QString::fromStdString(fn0);
    options.initialName = QString::fromStdString(snapshotProposedName(windowTitle().toStdString()));
    const QString chosen = chooseTarget(options);
    if (chosen.isEmpty()) return;
    const std::string name = chosen.toStdString();
    // Writes to the name with its extension replaced, the same target that chooseTarget has
    // already checked.
    writeJpegFile(snapshotFileName(name), toRgbImage(picture_), Slider1->value());
    // fn0 and the stored path change only after writeJpegFile returns, and they hold the folder of
    // the name the dialog returned.
    fn0 = folderOf(name);
    IniFile(data_.settingsFile()).writeString("Abbild", "Pfad", fn0);
}

// The name the save dialog returns, or empty when the user cancels. The dialog asks
// before it replaces the file it returns, but the picture goes to that name with its
// extension replaced ("05.01.2024" -> "05.01.jpg"); when that other file exists, the same
// question is asked here, and "Nein" returns to the dialog.
QString TFAbbild::chooseTarget(ui::FileDialogOptions options) {
    for (;;) {
        const QString chosen = ui::dialogs().saveFile(this, options);
        if (chosen.isEmpty()) return chosen;
        const QString target = QString::fromStdString(snapshotFileName(chosen.toStdString()));
        // Two cases need no further question: the target equals the chosen name, which the dialog
        // itself has already asked about, or the target file does not exist.
        if (target == chosen || !fileExists(target.toStdString())) return chosen;
        // The question shows only the file name, the text after the last '/'.
        if (ui::dialogs().question(this, ui::overwriteQuestion(target.mid(target.lastIndexOf(u'/') + 1))))
            return chosen;
        // On "Nein" the dialog reopens on the same choice. For "/a/b/x.png" the folder becomes
        // "/a/b/" and the name "x.png"; without any '/', slash is -1, so the folder is empty and
        // the name is the whole text.
        const qsizetype slash = chosen.lastIndexOf(u'/');
        options.initialFolder = chosen.left(slash + 1);
        options.initialName = chosen.mid(slash + 1);
    }
}

void TFAbbild::bsSkinSpeedButton1Click() {
    // A null image copies nothing and gives no warning, unlike BSaveClick.
    if (picture_.isNull()) return;
    QGuiApplication::clipboard()->setImage(picture_);
}

RgbImage toRgbImage(const QImage& picture) {
    // RGB888 stores 3 bytes per pixel, but Qt pads each scan line to a multiple of 4 bytes. For a
    // width of 5, a row holds 15 bytes of pixels while the scan line is 16 bytes long, so rows are
    // copied one at a time without the padding.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    RgbImage image;
    image.width = rgb.width();
    image.height = rgb.height();
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 3;
    image.pixels.resize(rowBytes * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
        std::memcpy(image.pixels.data() + rowBytes * static_cast<std::size_t>(y), rgb.constScanLine(y),
                    rowBytes);
    return image;
}

}  // namespace kavorin
