// The three looks, the application style, the font mapping, icons and pictures.
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QtTest>

#include "ui/look.h"

using kavorin::ui::Look;

namespace {

// The three looks are listed here so tests can loop over all of them.
const Look kLooks[] = {Look::Ordinary, Look::SelectedEuro, Look::SelectedMain};

// Indexes of the image list that the windows use.
const int kIconIndexes[] = {0, 1, 3, 6, 8, 9, 10, 11, 12, 13, 15, 16, 17, 19, 20};

// The colour is sampled at the centre pixel of a 36 by 32 button, away from the frame, so it shows
// the face colour the look produces on screen.
QColor buttonFace(Look look) {
    QPushButton button;
    button.resize(36, 32);
    kavorin::ui::applyLook(&button, look);
    return button.grab().toImage().pixelColor(18, 16);
}

}  // namespace

class LookTest : public QObject {
    Q_OBJECT

private slots:
    // initTestCase runs once before every other slot, so all the tests see the installed
    // application style, palette and font.
    void initTestCase() { kavorin::ui::installAppLook(*qApp); }

    void appLook_fusionPaletteAndFont() {
        QCOMPARE(QApplication::style()->name().toLower(), QString("fusion"));
        QCOMPARE(QApplication::palette().color(QPalette::Button), QColor(240, 240, 240));
        QCOMPARE(QApplication::font().family(), QString("DejaVu Sans"));
        QCOMPARE(QApplication::font().pointSize(), 9);
        // Qt's own dialog buttons speak German.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Abbrechen"));
    }

    void looks_areStoredAndToldApart() {
        QSet<QString> sheets;
        QSet<QRgb> faces;
        for (Look look : kLooks) {
            QPushButton button("7");
            // A fresh widget with no look applied reports Ordinary.
            QVERIFY(kavorin::ui::lookOf(&button) == Look::Ordinary);  // before any look
            kavorin::ui::applyLook(&button, look);
            QVERIFY(kavorin::ui::lookOf(&button) == look);
            // The look is kept in the widget's dynamic "look" property, where lookOf() reads it
            // back.
            QVERIFY(button.property("look").isValid());
            sheets.insert(button.styleSheet());
            faces.insert(buttonFace(look).rgb());
        }
        // Three distinct style sheets and three distinct sampled colours show that no two looks
        // collapse into one.
        QCOMPARE(sheets.size(), 3);
        QCOMPARE(faces.size(), 3);  // three different colours on screen
    }

    void noticeOnEuroLook_isTeal() {
        QLabel notice("Gespeichert");
        kavorin::ui::applyLook(&notice, Look::SelectedEuro);
        // Polishing applies the style sheet to the palette before it is read.
        notice.ensurePolished();
        const QColor text = notice.palette().color(QPalette::WindowText);
        // Teal is checked here as no red, equal green and blue, and green above 80.
        QVERIFY2(text.red() == 0 && text.green() == text.blue() && text.green() > 80,
                 qPrintable(text.name()));
        QVERIFY(kavorin::ui::lookOf(&notice) == Look::SelectedEuro);
    }

    void mappedFont_data() {
        QTest::addColumn<QString>("windows");
        QTest::addColumn<QString>("family");
        QTest::newRow("Segoe UI") << "Segoe UI"
                                  << "DejaVu Sans";
        QTest::newRow("Tahoma") << "Tahoma"
                                << "DejaVu Sans";
        QTest::newRow("Arial") << "Arial"
                               << "Liberation Sans";
        QTest::newRow("Calibri") << "Calibri"
                                 << "Carlito";
    }

    void mappedFont() {
        QFETCH(QString, windows);
        QFETCH(QString, family);
        // The arguments are the Windows family name, a pixel size of 13, and bold.
        const QFont font = kavorin::ui::mappedFont(windows, 13, true);
        QCOMPARE(font.family(), family);
        QCOMPARE(font.pixelSize(), 13);
        QVERIFY(font.bold());
        // QFontInfo reports the font actually resolved. If the family were not installed, a
        // substitute's name would appear here instead.
        QCOMPARE(QFontInfo(font).family(), family);  // the font is installed
    }

    void icons_everyUsedIndexIsDrawnAndDistinct() {
        QSet<QByteArray> images;
        for (int index : kIconIndexes) {
            const QIcon icon = kavorin::ui::imageListIcon(index);
            QVERIFY2(!icon.isNull(), qPrintable(QString::number(index)));
            const QImage image = icon.pixmap(36, 36).toImage().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(image.size(), QSize(36, 36));
            // The raw pixel bytes serve as the set key, so two identical pictures would collapse
            // into one entry.
            images.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
        }
        // The set must end up as large as the index list, meaning every used index draws a
        // different image.
        QCOMPARE(images.size(), int(std::size(kIconIndexes)));
        // Index 2 lies outside the used set and -1 is out of range; both give a null icon.
        QVERIFY(kavorin::ui::imageListIcon(2).isNull());
        QVERIFY(kavorin::ui::imageListIcon(-1).isNull());
    }

    void pictures_haveTheirSizes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("delete") << "delete" << QSize(16, 16);
        QTest::newRow("correct") << "correct" << QSize(16, 16);
        QTest::newRow("weiter") << "weiter" << QSize(28, 28);
        QTest::newRow("close") << "close" << QSize(28, 28);
        QTest::newRow("logo") << "logo" << QSize(42, 38);
        QTest::newRow("start") << "start" << QSize(400, 300);
        QTest::newRow("about") << "about" << QSize(400, 300);
        QTest::newRow("quoten") << "quoten" << QSize(204, 197);
    }

    void pictures_haveTheirSizes() {
        QFETCH(QString, name);
        const QPixmap pixmap = kavorin::ui::picture(name);
        QTEST(pixmap.size(), "size");
        const QImage image = pixmap.toImage();
        // Either the centre or a pixel near the top-left corner must be non-transparent, so a
        // fully transparent picture fails.
        QVERIFY(image.pixelColor(image.width() / 2, image.height() / 2).alpha() > 0 ||
                image.pixelColor(2, 2).alpha() > 0);
    }

    // A name with no matching picture gives a null pixmap rather than a placeholder.
    void pictures_unknownNameIsNull() { QVERIFY(kavorin::ui::picture("nothing").isNull()); }
};

QTEST_MAIN(LookTest)
#include "gui_look.moc"
