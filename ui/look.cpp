/*
 * Sets the application's appearance and supplies its pictures. installAppLook sets the Fusion
 * style, a fixed light palette, the default font and German texts for Qt's own dialogs. applyLook
 * gives a button or a label one of three style sheets and stores the look's name in a dynamic
 * property, which lookOf reads back. Icons and pictures are rendered from SVG resources on their
 * first request and then cached by key. ensureResources registers the resources once, before any
 * of them is read.
 */
#include "ui/look.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QLibraryInfo>
#include <QPainter>
#include <QPalette>
#include <QStyleFactory>
#include <QSvgRenderer>
#include <QTranslator>

// Resources in a static library are registered by hand (outside any namespace).
static void initKavorinResources() { Q_INIT_RESOURCE(kavorin); }

namespace kavorin::ui {

namespace {

// The name of the dynamic property that holds the look's name; lookOf compares its value with the
// names in kSheets.
const char* const kLookProperty = "look";

// One entry per Look value: the name stored in the property, the sheet for buttons and the sheet
// for every other widget.
struct LookSheets {
    const char* name;
    const char* button;
    const char* label;
};

// Ordinary: neutral light; SelectedMain: strong green; SelectedEuro: strong yellow-orange
// (the notice "Gespeichert" on it in dark teal).
const LookSheets kSheets[] = {
    {"Ordinary",
     "QAbstractButton { background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fdfdfd,"
     " stop:1 #e2e2e2); color: #000000; border: 1px solid #9a9a9a; border-radius: 3px; padding: 1px; }"
     " QAbstractButton:hover { border-color: #4a7fb8; }"
     " QAbstractButton:pressed { background-color: #cfcfcf; }"
     " QAbstractButton:disabled { color: #9a9a9a; }",
     "QLabel { color: #000000; background-color: transparent; }"},
    {"SelectedEuro",
     "QAbstractButton { background-color: #ffb300; color: #000000; border: 1px solid #a86f00;"
     " border-radius: 3px; padding: 1px; }"
     " QAbstractButton:hover { border-color: #6d4800; }"
     " QAbstractButton:pressed { background-color: #e09d00; }",
     "QLabel { color: #006b6b; background-color: #ffe082; border: 1px solid #a86f00; border-radius: 3px; }"},
    {"SelectedMain",
     "QAbstractButton { background-color: #17803a; color: #ffffff; border: 1px solid #0d5225;"
     " border-radius: 3px; padding: 1px; }"
     " QAbstractButton:hover { border-color: #06301a; }"
     " QAbstractButton:pressed { background-color: #116a2f; }",
     "QLabel { color: #ffffff; background-color: #17803a; border: 1px solid #0d5225; border-radius: 3px; }"},
};

// Indexes kSheets by the enum's value, and lookOf casts an index back, so kSheets must stay in the
// order of Look's values.
const LookSheets& sheetsOf(Look look) { return kSheets[static_cast<int>(look)]; }

void ensureResources() {
    // A function-local static is initialised exactly once, even when the first calls come at the
    // same time, so the resources are registered only once.
    static const bool done = [] {
        initKavorinResources();
        return true;
    }();
    (void)done;
}

QPixmap renderSvg(const QString& path, QSize size) {
    ensureResources();
    QSvgRenderer renderer(path);
    // A file that cannot be read or parsed gives a null pixmap.
    if (!renderer.isValid()) return {};
    // An invalid size, such as QSize(), means the drawing's own default size.
    if (!size.isValid()) size = renderer.defaultSize();
    QPixmap pixmap(size);
    // Filled transparent first, so the parts the drawing leaves empty stay see-through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return pixmap;
}

QPalette ordinaryPalette() {
    QPalette pal;
    pal.setColor(QPalette::Window, QColor(240, 240, 240));
    pal.setColor(QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::AlternateBase, QColor(247, 247, 247));
    pal.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    pal.setColor(QPalette::ToolTipText, Qt::black);
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::Button, QColor(240, 240, 240));  // the button face
    pal.setColor(QPalette::ButtonText, Qt::black);
    pal.setColor(QPalette::Light, Qt::white);
    pal.setColor(QPalette::Midlight, QColor(227, 227, 227));
    pal.setColor(QPalette::Mid, QColor(160, 160, 160));
    pal.setColor(QPalette::Dark, QColor(105, 105, 105));
    pal.setColor(QPalette::Shadow, QColor(64, 64, 64));
    pal.setColor(QPalette::Highlight, QColor(0, 120, 215));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    pal.setColor(QPalette::Link, QColor(0, 0, 255));
    // Disabled text in the window, input and button roles all take the same grey.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        pal.setColor(QPalette::Disabled, role, QColor(160, 160, 160));
    }
    return pal;
}

// Qt's own dialog texts (file dialog buttons, overwrite question) in German.
void installGermanQtTexts(QApplication& app) {
    // Owned by the application; when no German qtbase file is found in Qt's translation path, it
    // is deleted again so that no empty translator is installed.
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

}  // namespace

void applyLook(QWidget* widget, Look look) {
    if (!widget) return;
    const LookSheets& sheets = sheetsOf(look);
    widget->setProperty(kLookProperty, QString::fromLatin1(sheets.name));
    // Any QAbstractButton subclass (push, tool, check or radio button) gets the button sheet;
    // every other widget gets the label sheet.
    const bool isButton = qobject_cast<QAbstractButton*>(widget) != nullptr;
    widget->setStyleSheet(QString::fromLatin1(isButton ? sheets.button : sheets.label));
}

Look lookOf(const QWidget* widget) {
    if (!widget) return Look::Ordinary;
    const QString name = widget->property(kLookProperty).toString();
    // A widget without the property, or with an unknown name, reads as Ordinary.
    for (int i = 0; i < 3; ++i) {
        if (name == QLatin1String(kSheets[i].name)) return static_cast<Look>(i);
    }
    return Look::Ordinary;
}

void installAppLook(QApplication& app) {
    ensureResources();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Set after the style, because switching the style resets the application's palette.
    QApplication::setPalette(ordinaryPalette());
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    installGermanQtTexts(app);
}

QFont mappedFont(const QString& windowsFamily, int pixelSize, bool bold) {
    // Trimmed and lower-cased, so " Tahoma " matches too; families not listed are passed on
    // unchanged.
    const QString key = windowsFamily.trimmed().toLower();
    QString family = windowsFamily;
    if (key == u"segoe ui" || key == u"tahoma" || key == u"ms sans serif") {
        family = QStringLiteral("DejaVu Sans");
    } else if (key == u"arial") {
        family = QStringLiteral("Liberation Sans");
    } else if (key == u"calibri") {
        family = QStringLiteral("Carlito");
    }
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QIcon imageListIcon(int index) {
    static QHash<int, QIcon> cache;
    // Failed lookups are cached as null icons as well, so a missing file is probed only once.
    if (const auto found = cache.constFind(index); found != cache.constEnd()) return *found;
    ensureResources();
    const QString path =
        QStringLiteral(":/kavorin/resources/icons/%1.svg").arg(index, 2, 10, QLatin1Char('0'));
    QIcon icon;
    if (QFile::exists(path)) {
        icon.addPixmap(renderSvg(path, QSize(36, 36)));
        QPixmap sharp = renderSvg(path, QSize(72, 72));
        // The 72-pixel pixmap at ratio 2.0 has the same logical size as the 36-pixel one, so QIcon
        // chooses it on high-density screens.
        sharp.setDevicePixelRatio(2.0);
        icon.addPixmap(sharp);
    }
    cache.insert(index, icon);
    return icon;
}

QPixmap picture(const QString& name) {
    static QHash<QString, QPixmap> cache;
    if (const auto found = cache.constFind(name); found != cache.constEnd()) return *found;
    ensureResources();
    const QString path = QStringLiteral(":/kavorin/resources/pictures/%1.svg").arg(name);
    // Drawn at the SVG's own size; a missing file is cached as a null pixmap.
    const QPixmap pixmap = QFile::exists(path) ? renderSvg(path, QSize()) : QPixmap();
    cache.insert(name, pixmap);
    return pixmap;
}

}  // namespace kavorin::ui
