// The main window's frame: texts, accessibility, creation steps, settings, slider,
// notice timer, the operator's page.
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QStyleOptionComboBox>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolTip>

#include "core/inifile.h"
#include "core/textfile.h"
#include "gui_mainwindow_fixture.h"
#include "ui/grid.h"
#include "ui/valuelabel.h"

using namespace kavorin;
using namespace kavorin::testing;

// A Qt Test class: QTEST_MAIN runs each private slot as a test, and a slot ending in _data fills
// the rows for the slot of the same name without that suffix. Each test builds its own MainFixture
// and window, so no state passes from one test to the next.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void captionsAreTheProgramsTexts();
    void everyControlHasAnAccessibleName();
    void keyboard_numbersInReadingOrderAndFocusShows();
    void frameHasItsSizesAndStartState();
    void controlsHaveTheirFixedSizesAndPlaces();
    void everyCaptionFits();
    void smallestSize_leavesEveryControlItsRoom();
    void longValues_showWholeInTheirBoxes();
    // Supplies the period texts for the next slot: one that cannot be wrapped and one that can be
    // broken at its blanks.
    void longPeriod_keepsItsBoxAndTellsItWhole_data();
    void longPeriod_keepsItsBoxAndTellsItWhole();
    void rowsFileMarkup_showsAsItStands();
    void noSettingsFile_defaultsAndCloseWritesSettings();
    void storedSettings_areClampedAndDefaulted_data();
    void storedSettings_areClampedAndDefaulted();
    void storedPosition_offEveryScreen_isCentred_data();
    void storedPosition_offEveryScreen_isCentred();
    void sliderTexts_longAndShortForm();
    void creationStepError_isShownAndSkipsTheRest();
    void closeWithUnwritableSettings_reportsAndStillCloses();
    void noticeTimer_runsFromCreationAndStopsItself();
    void operatorPage_onlineOpensOfflineTells();
};

// Looks each control up by its object name and compares what it shows with the expected caption,
// then checks the title and a few number buttons.
void MainWindowTest::captionsAreTheProgramsTexts() {
    MainFixture f;
    TFAuswertung& w = f.create();
    // Object names are ASCII and read with fromLatin1; the texts hold umlauts and the sharp s, so
    // they are read as UTF-8 further down.
    const struct {
        const char* name;
        const char* text;
    } texts[] = {
        {"BClose", "Beenden"},
        {"BDown", "Spielreihen- Download..."},
        {"BQuoten", "Quoten einpflegen..."},
        {"Label4", "Anzahl meiner Anteile:"},
        {"LMeine", "1,0"},
        {"Label3", "Gewinnreihen"},
        {"BHinzu", "Gewinnreihe hinzufügen"},
        {"BAbbruch", "Abbrechen"},
        {"bsSkinSpeedButton2", "Quoten im Internet"},
        {"BSave", "Speichern..."},
        {"Label1", "5 Zahlen von 1 bis 50"},
        {"LOkay", "Gespeichert"},
        {"Label2", "2 Sternzahlen von 1 bis 12"},
        {"bsSkinSpeedButton4", "Spielreihen einlesen..."},
        {"Label8", "Anteile"},
        {"LDauer", "Mitspiel vom ... bis ..."},
        {"BAuswerten", "Auswerten"},
        {"Label10", "von"},
        {"Label11", "bis"},
        {"Label5", "Gewinnsumme"},
        {"Label6", "Anteilige Gewinnsumme"},
        {"Label9",
         "Zunächst ist die Datei mit den Spielreihen herunterzuladen. Dafür oben auf den Button "
         "\"Spielreihen-Download\" klicken."},
        {"Label7",
         "Dann bitte über den Schiebregler oben rechts Deine Anteile einstellen, damit der Anteil an den "
         "Millionen korrekt berechnet werden kann."},
        {"Label13",
         "Das Programm rechnet mit den theoretischen Gewinnquoten solange keine Realquoten eingepflegt "
         "wurden - siehe oben den Button \"Quoten einpflegen\"."},
    };
    for (const auto& entry : texts) {
        QWidget* widget = w.findChild<QWidget*>(QString::fromLatin1(entry.name));
        QVERIFY2(widget, entry.name);
        QString text;
        // A widget that is neither a label nor a button keeps an empty text, so the comparison
        // fails for it unless its expected caption is empty.
        if (auto* label = qobject_cast<QLabel*>(widget)) text = label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) text = button->text();
        QCOMPARE(text, QString::fromUtf8(entry.text));
    }
    QCOMPARE(w.windowTitle(), QStringLiteral("Kavorin 1.2.0.0"));
    // The number arrays are indexed from 1, so index 37 is the button captioned "37", and
    // BSternButs[12] is the last star button.
    QCOMPARE(w.BZahlButs[37]->objectName(), QStringLiteral("PNummer37"));
    QCOMPARE(w.BZahlButs[37]->text(), QStringLiteral("37"));
    QCOMPARE(w.BSternButs[12]->objectName(), QStringLiteral("PSZNummer12"));
    QCOMPARE(w.BSternButs[12]->property("Tag").toInt(), 112);
    // Geometries are relative to each button's parent panel, so they hold only while the panel
    // layout is unchanged.
    QCOMPARE(w.BZahlButs[50]->geometry(), QRect(337, 134, 36, 32));
    QCOMPARE(w.BSternButs[12]->geometry(), QRect(345, 3, 30, 28));
}

// Screen readers find controls by caption, buddy or accessible name.
void MainWindowTest::everyControlHasAnAccessibleName() {
    MainFixture f;
    TFAuswertung& w = f.create();
    // A button passes with either a caption or an accessible name; its object name is printed on
    // failure to show which one has neither.
    for (ui::SpeedButton* button : w.findChildren<ui::SpeedButton*>())
        QVERIFY2(!button->text().isEmpty() || !button->accessibleName().isEmpty(),
                 qPrintable(button->objectName()));
    const struct {
        QLabel* caption;
        QWidget* control;
    } buddies[] = {{w.Label3, reinterpret_cast<QWidget*>(w.coGZ)},
                   {w.Label10, reinterpret_cast<QWidget*>(w.CoVon)},
                   {w.Label11, reinterpret_cast<QWidget*>(w.CoBis)},
                   {w.Label4, w.Track1},
                   {w.Label8, w.LAnteile},
                   {w.Label5, w.LGesGewinn},
                   {w.Label6, w.LGesGewinnAnteil}};
    // Each caption label must name the control it describes as its buddy.
    for (const auto& pair : buddies) QCOMPARE(pair.caption->buddy(), pair.control);
    QCOMPARE(w.g1->accessibleName(), QStringLiteral("Spielreihen"));
    QCOMPARE(w.g2->accessibleName(), QStringLiteral("Gewinne"));
    QCOMPARE(w.LAnteile->accessibleName(), QStringLiteral("Anteile"));
    QCOMPARE(w.LMeine->accessibleName(), QStringLiteral("Meine Anteile"));
    QCOMPARE(w.LGesGewinn->accessibleName(), QStringLiteral("Gewinnsumme"));
    QCOMPARE(w.LGesGewinnAnteil->accessibleName(), QStringLiteral("Anteilige Gewinnsumme"));
    QCOMPARE(w.BShot->accessibleName(), QStringLiteral("Abbild"));
    QCOMPARE(w.BDel1->accessibleName(), QStringLiteral("Hauptzahlen löschen"));
    QCOMPARE(w.BKal->accessibleName(), QStringLiteral("Kalender"));
    // A named value label still lets a screen reader read the value it shows.
    w.LGesGewinn->setText(QStringLiteral("104,96 €"));
    // For each value label, the accessibility interface must report the accessible name as Name
    // and the shown text as Description.
    for (QLabel* value : {w.LMeine, w.LGesGewinn, w.LDauer}) {
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(value);
        QVERIFY(reader);
        QCOMPARE(reader->text(QAccessible::Name), value->accessibleName());
        QCOMPARE(reader->text(QAccessible::Description), value->text());
    }
}

// A keyboard user reaches the number buttons in reading order, each group right after its
// clear button, and sees which button has the focus.
void MainWindowTest::keyboard_numbersInReadingOrderAndFocusShows() {
    MainFixture f;
    TFAuswertung& w = f.create();
    // The expected Tab order: the clear button, numbers 1 to 50, the second clear button, stars 1
    // to 12, then the read-in button.
    QList<QWidget*> expected{w.BDel1};
    for (int n = 1; n <= 50; ++n) expected << w.BZahlButs[n];
    expected << w.BDel2;
    for (int e = 1; e <= 12; ++e) expected << w.BSternButs[e];
    expected << w.bsSkinSpeedButton4;
    QList<QWidget*> chain{w.BDel1};
    // Walks the focus chain from BDel1 and keeps only widgets that take Tab focus, are visible in
    // the window and enabled. It stops once as many have been collected as expected, or when the
    // chain comes back round to BDel1, so the loop always ends.
    for (QWidget* next = w.BDel1->nextInFocusChain(); chain.size() < expected.size() && next != w.BDel1;
         next = next->nextInFocusChain())
        if ((next->focusPolicy() & Qt::TabFocus) && next->isVisibleTo(&w) && next->isEnabled()) chain << next;
    QCOMPARE(chain, expected);

    // Keyboard focus goes only to a widget of the active window, so the window is made active
    // before focus is set and Tab is sent.
    QApplication::setActiveWindow(&w);
    w.BDel1->setFocus();
    // A picture of the first number button before it has focus; after Tab it must look different,
    // which shows that focus is drawn.
    const QImage unfocused = w.BZahlButs[1]->grab().toImage();
    QTest::keyClick(w.BDel1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.BZahlButs[1]);
    QVERIFY(w.BZahlButs[1]->grab().toImage() != unfocused);
}

void MainWindowTest::frameHasItsSizesAndStartState() {
    MainFixture f;
    TFAuswertung& w = f.create();
    // Shown and exposed first, so the sizes checked are those of the window as it appears.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.size(), QSize(751, 600));
    QCOMPARE(w.maximumWidth(), 754);
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(w.windowOpacity(), 0.0);
    QCOMPARE(w.P1->height(), 323);
    QCOMPARE(w.P1->width(), 379);
    QCOMPARE(w.PLeft->width(), 399);
    QCOMPARE(w.Panel1->height(), 41);
    QCOMPARE(w.Panel17->height(), 209);
    QVERIFY(w.BEingabe->isHidden());
    QVERIFY(w.BAbbruch->isHidden());
    QVERIFY(!w.BSave->isEnabled());
    QVERIFY(w.LOkay->isHidden());
    QVERIFY(w.Image1->isHidden());
    QCOMPARE(w.g1->cell(0, 0), QStringLiteral("Spielart"));
    QCOMPARE(w.g2->cell(0, 0), QStringLiteral("Datum"));
    // Both file paths are derived from the data folder set by the fixture.
    QCOMPARE(f.data.QuotenFile, f.data.AnwPfad + "EJQuoten.ejq");
    QVERIFY(f.data.TempFile.ends_with("/tmp.tmp"));
    QCOMPARE(w.OD1.initialFolder, QString::fromStdString(f.data.AnwPfad));
    // The filter has the form description, bar, pattern.
    QCOMPARE(w.OD1.filter, QStringLiteral("TG-Tippreihen-Datei|*.kvrow"));
}

// The widths and heights the layout fixes, the bars of 41 pixels, the grids' columns and
// rows, and the controls that sit at the end of their bar.
void MainWindowTest::controlsHaveTheirFixedSizesAndPlaces() {
    MainFixture f;
    TFAuswertung& w = f.create();
    // LOkay starts hidden; it is shown so the layout gives it a size, and activate applies the
    // geometry at once instead of on a later event.
    w.LOkay->show();
    w.layout()->activate();
    const struct {
        QWidget* control;
        int width;  // -1: not fixed
        int height;
    } sizes[] = {
        {w.Panel1, -1, 41},
        {w.Panel2, -1, 41},
        {w.Panel6, -1, 41},
        {w.Panel11, -1, 41},
        {w.Panel12, -1, 41},
        {w.Panel17, -1, 209},
        {w.BClose, 95, -1},
        {w.BEingabe, 21, -1},
        {w.BDown, 105, -1},
        {w.BQuoten, 108, -1},
        {w.BKal, 40, -1},
        {w.BNeu, 40, -1},
        {w.bsSkinSpeedButton1, 40, -1},
        {w.Panel9, 270, -1},
        {w.Label4, 80, -1},
        {w.LMeine, 39, -1},
        {reinterpret_cast<QWidget*>(w.coGZ), 93, -1},
        {reinterpret_cast<QWidget*>(w.CoVon), 90, -1},
        {reinterpret_cast<QWidget*>(w.CoBis), 90, -1},
        {w.BHinzu, 110, 39},
        {w.BAbbruch, 110, 39},
        {w.bsSkinSpeedButton2, 40, -1},
        {w.BSave, 100, 39},
        {w.P6, -1, 26},
        {w.LOkay, -1, 18},
        {w.bsSkinSpeedButton3, 20, 24},
        {w.BDel1, 20, 24},
        {w.Panel5, -1, 60},
        {w.Panel8, -1, 26},
        {w.BDel2, 20, 24},
    };
    // The object name goes into each failure message, so a wrong size names its control.
    for (const auto& entry : sizes) {
        const QByteArray name = entry.control->objectName().toLatin1();
        if (entry.width >= 0) QVERIFY2(entry.control->width() == entry.width, name.constData());
        if (entry.height >= 0) QVERIFY2(entry.control->height() == entry.height, name.constData());
    }
    // 75 pixels, or what the mapped face needs for "Gespeichert" (everyCaptionFits).
    QVERIFY(w.LOkay->width() >= 75);
    // The logo, shown only while a snapshot is taken.
    QCOMPARE(w.Image1->maximumSize(), QSize(42, 38));
    QCOMPARE(w.Image1->minimumSize(), QSize(42, 38));
    // At the end of their bars: the about button, the save button; leftwards from the
    // clear button the correction button and the notice.
    QCOMPARE(w.bsSkinSpeedButton1->geometry().right(), w.Panel1->contentsRect().right() - 1);
    QVERIFY(w.Panel9->geometry().right() < w.bsSkinSpeedButton1->x());
    QCOMPARE(w.BSave->geometry().right(), w.PTop->contentsRect().right() - 2);
    QVERIFY(w.bsSkinSpeedButton3->geometry().right() < w.BDel1->x());
    QVERIFY(w.LOkay->geometry().right() < w.bsSkinSpeedButton3->x());

    // g1 has nine columns: a wide first one, then 44, then seven of 26 pixels each.
    const int g1Widths[] = {80, 44, 26, 26, 26, 26, 26, 26, 26};
    for (int col = 0; col < 9; ++col) QCOMPARE(w.g1->columnWidth(col), g1Widths[col]);
    QCOMPARE(w.g1->rowHeight(1), 18);
    const int g2Widths[] = {60, 36, 28, 94, 90};
    for (int col = 0; col < 5; ++col) QCOMPARE(w.g2->columnWidth(col), g2Widths[col]);
    QCOMPARE(w.g2->rowHeight(1), 16);
}

// Every text shows whole in its place: labels (with the longest texts they take later),
// button captions beside their icons and a date in each draws list; the share caption
// takes two lines, not three.
void MainWindowTest::everyCaptionFits() {
    MainFixture f;
    TFAuswertung& w = f.create();
    // The longest texts these labels take later are set before the layout runs, so the fit check
    // covers them and not just the start texts.
    w.LDauer->setText(QStringLiteral("Mitspiel vom 02.01.2024 bis 16.01.2024"));
    w.LAnteile->setText(QStringLiteral("1000"));
    w.Label6->setText(QStringLiteral("Gewinn für 5,5 Anteile"));
    w.LGesGewinn->setText(QStringLiteral("62.932.805,79 €"));
    w.LGesGewinnAnteil->setText(QStringLiteral("7.210.634,69 €"));
    w.LOkay->show();
    w.layout()->activate();

    QStringList clipped;
    // For each visible label with text, measures the text in its contents rect using the label's
    // own alignment and word wrap; needing more width or height than the box has counts as
    // clipped.
    for (QLabel* label : w.findChildren<QLabel*>()) {
        if (label->text().isEmpty() || !label->isVisibleTo(&w)) continue;
        const QRect box = label->contentsRect();
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect needed = QFontMetrics(label->font()).boundingRect(box, flags, label->text());
        if (needed.width() > box.width() || needed.height() > box.height()) clipped << label->objectName();
    }
    for (ui::SpeedButton* button : w.findChildren<ui::SpeedButton*>()) {
        // Buttons that show only an icon are skipped; the others are measured in the rect left
        // beside their icon.
        if (!button->showsCaption()) continue;
        const QRect box = button->captionRect();
        const QRect needed =
            button->fontMetrics().boundingRect(box, Qt::AlignCenter | Qt::TextWordWrap, button->text());
        if (needed.width() > box.width() || needed.height() > box.height()) clipped << button->objectName();
    }
    // For each date list, asks the style for the edit field of a framed, non-editable combo box
    // and checks that a date fits inside it.
    for (ui::KListBox* list : {w.coGZ, w.CoVon, w.CoBis}) {
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = false;
        option.frame = true;
        const QRect field =
            list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        // The label is drawn one pixel in from each side of the field.
        if (list->fontMetrics().horizontalAdvance(QStringLiteral("02.01.2024")) > field.width() - 2)
            clipped << list->objectName();
    }
    // Every clipped control is collected first, so a failure names them all at once.
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u' ')));

    const QFontMetrics shares(w.Label4->font());
    // The height of one line is measured in an ample rect; the share caption wrapped in its own
    // box must come to exactly two of those lines.
    const int oneLine = shares.boundingRect(QRect(0, 0, 500, 500), 0, QStringLiteral("Anteile:")).height();
    QCOMPARE(shares.boundingRect(w.Label4->contentsRect(), Qt::TextWordWrap, w.Label4->text()).height(),
             2 * oneLine);
    QCOMPARE(w.coGZ->width(), 93);
    QCOMPARE(w.CoVon->width(), 90);
    QCOMPARE(w.CoBis->width(), 90);
    QVERIFY(w.BDown->showsCaption() && w.BQuoten->showsCaption() && w.BClose->showsCaption());
}

// At the smallest size the window allows, the word-wrapped hints keep all their lines
// and the number panel is left free; the window opens at a larger client size.
void MainWindowTest::smallestSize_leavesEveryControlItsRoom() {
    MainFixture f;
    TFAuswertung& w = f.create();
    QVERIFY(w.minimumWidth() <= 751 && w.minimumHeight() <= 600);
    // A resize below the minimum is clamped, so after activate the window stands at its minimum
    // size.
    w.resize(1, 1);
    w.layout()->activate();
    QCOMPARE(w.size(), w.minimumSize());
    // heightForWidth gives the height the wrapped text needs at the label's current width;
    // anything less would cut off lines.
    for (QLabel* hint : {w.Label9, w.Label7, w.Label13})
        QVERIFY2(hint->height() >= hint->heightForWidth(hint->width()), qPrintable(hint->objectName()));
    // The panels above and below P1 must not overlap it at the minimum size.
    QVERIFY(w.Panel21->geometry().bottom() < w.P1->geometry().top());
    QVERIFY(w.Panel22->geometry().top() > w.P1->geometry().bottom());
    QVERIFY(w.PLeft->geometry().bottom() < w.Panel2->geometry().top());
    QVERIFY(w.Panel10->geometry().bottom() < w.Panel2->geometry().top());
    QVERIFY(w.g2->height() > 0);
}

namespace {

// Whether a column of the label's picture is all one colour, i.e. holds no text.
bool blankColumn(const QImage& image, int x, const QRect& box) {
    // Compares every pixel of column x inside the box with the one at the box's top; any
    // difference means something is drawn there.
    for (int y = box.top(); y <= box.bottom(); ++y)
        if (image.pixel(x, y) != image.pixel(x, box.top())) return false;
    return true;
}

}  // namespace

// Totals of a billion euros and more, and a long number of shares, show whole in their
// fixed boxes: nothing is cut at either side, so no leading digits go missing.
void MainWindowTest::longValues_showWholeInTheirBoxes() {
    MainFixture f;
    TFAuswertung& w = f.create();
    w.LGesGewinn->setText(QStringLiteral("1.258.548.722,77 €"));
    w.LGesGewinnAnteil->setText(QStringLiteral("39.329.647,59 €"));
    w.LAnteile->setText(QStringLiteral("1234567890"));
    w.layout()->activate();
    // The total's box keeps its fixed 130 pixels even with a ten-digit amount.
    QCOMPARE(w.LGesGewinn->width(), 130);
    for (auto* label : {w.LGesGewinn, w.LAnteile}) {
        const auto* value = qobject_cast<ui::ValueLabel*>(label);
        // These values are too wide at the label's own size, so the pictures below check that the
        // label still shows them whole.
        QVERIFY(value && !value->showsWhole());  // too wide for its box at the label's own size
    }
    for (QLabel* label : {w.LGesGewinn, w.LGesGewinnAnteil, w.LAnteile}) {
        const QImage image = label->grab().toImage();
        const QRect box = label->contentsRect();
        const QByteArray name = label->objectName().toLatin1();
        // A blank left column means no leading digit was cut at the left edge.
        QVERIFY2(blankColumn(image, box.left(), box), name.constData());
        // Right-aligned totals end at the box's edge; the centred shares leave it blank.
        if (label->alignment() & Qt::AlignHCenter)
            QVERIFY2(blankColumn(image, box.right(), box), name.constData());
        // A drawn centre column shows that the value is still painted at all.
        QVERIFY2(!blankColumn(image, box.center().x(), box), name.constData());
    }
    // Fitting the value changes only how it is drawn, not the label's text.
    QCOMPARE(w.LGesGewinn->text(), QStringLiteral("1.258.548.722,77 €"));
}

void MainWindowTest::longPeriod_keepsItsBoxAndTellsItWhole_data() {
    QTest::addColumn<QByteArray>("from");
    // Ninety characters without a blank cannot be wrapped; the second row can be broken at its
    // blanks.
    QTest::newRow("a long word") << QByteArray(90, 'X');
    QTest::newRow("long text with blanks")
        << QByteArray("dem ersten Dienstag im Januar nach dem Beschluss der Tippgemeinschaft vom Dezember");
}

// A long line 2 or 3 of a rows file leaves the window, the period lists and the totals
// where they were; the period label keeps its box, and its tooltip tells the whole text.
void MainWindowTest::longPeriod_keepsItsBoxAndTellsItWhole() {
    QFETCH(QByteArray, from);
    MainFixture f;
    TFAuswertung& w = f.create();
    w.layout()->activate();
    const QSize size = w.size();
    const QRect dauer = w.LDauer->geometry();
    const QRect bis = w.CoBis->geometry();
    const QRect totals = w.LGesGewinnAnteil->geometry();
    const std::string rows = f.data.AnwPfad + "lang.kvrow";
    writeAll(rows, "48\r\n" + from + "\r\n19.04.2024\r\nnormal,1,1,2,3,4,5,1,2\r\n");
    w.Einlesen(QString::fromStdString(rows));
    w.layout()->activate();
    // Lets queued layout and paint events run before the geometries are compared.
    QApplication::processEvents();

    QCOMPARE(w.size(), size);
    // The long text must not push the minimum width above the maximum.
    QVERIFY(w.minimumWidth() <= w.maximumWidth());
    QCOMPARE(w.LDauer->geometry(), dauer);
    QCOMPARE(w.CoBis->geometry(), bis);
    QCOMPARE(w.LGesGewinnAnteil->geometry(), totals);
    const QString whole = QStringLiteral("Mitspiel vom %1 bis 19.04.2024").arg(QString::fromLatin1(from));
    QCOMPARE(w.LDauer->text(), whole);
    QCOMPARE(w.LDauer->toolTip(), whole);
    QVERIFY(!qobject_cast<ui::ValueLabel*>(w.LDauer)->showsWhole());
    const QImage image = w.LDauer->grab().toImage();
    const QRect box = w.LDauer->contentsRect();
    // Blank at the right edge: the long text is fitted into the box instead of running past it.
    QVERIFY(blankColumn(image, box.right(), box));  // nothing runs out of the box
}

namespace {

// The text a label shows: its text, or what that reads as where the label takes it as
// rich text.
QString shownText(const QLabel* label) {
    // A label treats its text as rich text when set to RichText, or when set to AutoText and Qt
    // guesses markup. Only then is the HTML converted to plain text; otherwise the text is
    // returned as it is.
    const Qt::TextFormat format = label->textFormat();
    const bool rich =
        format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(label->text()));
    return rich ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text();
}

}  // namespace

// Lines 1 to 3 of a rows file show as they stand, markup, entities and blanks included: in
// the shares and period labels and in the tooltip that tells the whole period.
void MainWindowTest::rowsFileMarkup_showsAsItStands() {
    MainFixture f;
    TFAuswertung& w = f.create();
    const std::string rows = f.data.AnwPfad + "fett.kvrow";
    writeAll(rows, "<b>48</b>\r\n<b>FETT<i>x  y\r\n&lt;19.04.2024&gt;\r\nnormal,1,1,2,3,4,5,1,2\r\n");
    w.Einlesen(QString::fromStdString(rows));
    QApplication::processEvents();

    QCOMPARE(shownText(w.LAnteile), QStringLiteral("<b>48</b>"));
    const QString period = QStringLiteral("Mitspiel vom <b>FETT<i>x  y bis &lt;19.04.2024&gt;");
    QCOMPARE(shownText(w.LDauer), period);

    // Sends a tooltip help event to the label's centre, as hovering would, then looks for the
    // visible tooltip label among the top-level widgets by its object name.
    const QPoint at = w.LDauer->rect().center();
    QHelpEvent help(QEvent::ToolTip, at, w.LDauer->mapToGlobal(at));
    QApplication::sendEvent(w.LDauer, &help);
    const QLabel* tip = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("qtooltip_label") && top->isVisible())
            tip = qobject_cast<const QLabel*>(top);
    QVERIFY(tip != nullptr);
    QCOMPARE(shownText(tip), period);
    // Hides the tooltip so it does not stay open.
    QToolTip::hideText();
}

void MainWindowTest::noSettingsFile_defaultsAndCloseWritesSettings() {
    MainFixture f;
    TFAuswertung& w = f.create();
    // Without a settings file the slider starts at 2. The label shows half the slider value with a
    // decimal comma, so 2 gives "1,0".
    QCOMPARE(w.Track1->value(), 2);
    QCOMPARE(w.LMeine->text(), QStringLiteral("1,0"));
    QVERIFY(!fileExists(f.data.settingsFile()));

    w.Track1->setValue(5);
    w.move(140, 70);
    // Counts the closed signal, which must come exactly once per close.
    QSignalSpy closed(&w, &TFAuswertung::closed);
    QVERIFY(w.close());
    QCOMPARE(closed.count(), 1);
    // The settings are read back from section MitStart; the default of -1 tells a missing key from
    // a stored one.
    const IniFile ini(f.data.settingsFile());
    QCOMPARE(ini.readInteger("MitStart", "Track", -1), 5);
    QCOMPARE(ini.readInteger("MitStart", "Haupt-Left", -1), 140);
    QCOMPARE(ini.readInteger("MitStart", "Haupt-Top", -1), 70);
}

void MainWindowTest::storedSettings_areClampedAndDefaulted_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("track");
    QTest::addColumn<QString>("meine");
    QTest::addColumn<QPoint>("pos");
    // Rows: the slider is clamped to 1 to 12, with 0 and -3 becoming 1 and 20 becoming 12. Text or
    // a number beyond int falls back to 2. Lowercase section and key names are accepted, "$A"
    // reads as 10 and "0x20" as 32, and a missing position gives (100, 100).
    QTest::newRow("track 0 -> 1") << QByteArray("[MitStart]\r\nTrack=0\r\nHaupt-Left=30\r\nHaupt-Top=40\r\n")
                                  << 1 << "0,5" << QPoint(30, 40);
    QTest::newRow("track 20 -> 12") << QByteArray("[MitStart]\r\nTrack=20\r\n") << 12 << "6,0"
                                    << QPoint(100, 100);
    QTest::newRow("not a number -> 2")
        << QByteArray("[MitStart]\r\nTrack=abc\r\n") << 2 << "1,0" << QPoint(100, 100);
    QTest::newRow("only download key")
        << QByteArray("[MitStart]\r\nsofort=0\r\n") << 2 << "1,0" << QPoint(100, 100);
    QTest::newRow("track 7") << QByteArray("[mitstart]\r\ntrack=7\r\n") << 7 << "3,5" << QPoint(100, 100);
    QTest::newRow("hexadecimal") << QByteArray("[MitStart]\r\nTrack=$A\r\nHaupt-Left=0x20\r\n") << 10 << "5,0"
                                 << QPoint(32, 100);
    QTest::newRow("negative -> 1") << QByteArray("[MitStart]\r\nTrack=-3\r\n") << 1 << "0,5"
                                   << QPoint(100, 100);
    QTest::newRow("beyond int -> 2") << QByteArray("[MitStart]\r\nTrack=99999999999\r\n") << 2 << "1,0"
                                     << QPoint(100, 100);
}

// The file is written before create, so the window reads it while it is built, and none of the
// rows may cause a message.
void MainWindowTest::storedSettings_areClampedAndDefaulted() {
    QFETCH(QByteArray, ini);
    QFETCH(int, track);
    QFETCH(QString, meine);
    QFETCH(QPoint, pos);
    MainFixture f;
    writeAll(f.data.settingsFile(), ini);
    TFAuswertung& w = f.create();
    QVERIFY(f.dialogs->messages.isEmpty());
    QCOMPARE(w.Track1->value(), track);
    QCOMPARE(w.LMeine->text(), meine);
    QCOMPARE(w.pos(), pos);
}

void MainWindowTest::storedPosition_offEveryScreen_isCentred_data() {
    QTest::addColumn<QPoint>("stored");
    QTest::addColumn<bool>("kept");
    // The offscreen platform has one screen at (0, 0).
    QTest::newRow("on the screen") << QPoint(30, 40) << true;
    QTest::newRow("mostly beyond the right edge")
        << QPoint(QGuiApplication::primaryScreen()->geometry().right() - 60, 40) << true;
    QTest::newRow("a second monitor's, unplugged") << QPoint(2000, 100) << false;
    QTest::newRow("left of every screen") << QPoint(-1500, 100) << false;
    QTest::newRow("title bar above the screen") << QPoint(100, -200) << false;
    QTest::newRow("below every screen") << QPoint(100, 5000) << false;
    QTest::newRow("only a sliver of the title bar")
        << QPoint(QGuiApplication::primaryScreen()->geometry().right() - 10, 40) << false;
}

// A stored position that would leave the title bar off every screen gives a window centred
// on the screen, and closing stores that position.
void MainWindowTest::storedPosition_offEveryScreen_isCentred() {
    QFETCH(QPoint, stored);
    QFETCH(bool, kept);
    MainFixture f;
    // A settings file that holds only the two position keys for this row.
    writeAll(f.data.settingsFile(), QStringLiteral("[MitStart]\r\nHaupt-Left=%1\r\nHaupt-Top=%2\r\n")
                                        .arg(stored.x())
                                        .arg(stored.y())
                                        .toLatin1());
    TFAuswertung& w = f.create();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    if (kept) {
        QCOMPARE(w.pos(), stored);
    } else {
        // Centred means the frame's centre lies within 3 pixels of the available area's centre,
        // with its top-left corner inside that area.
        QVERIFY(std::abs(w.frameGeometry().center().x() - area.center().x()) <= 3);  // frame and rounding
        QVERIFY(area.contains(w.frameGeometry().topLeft()));
    }
    // Whether kept or centred, the position shown is the one that closing writes back.
    const QPoint shown = w.pos();
    QVERIFY(w.close());
    const IniFile ini(f.data.settingsFile());
    QCOMPARE(
        QPoint(ini.readInteger("MitStart", "Haupt-Left", -1), ini.readInteger("MitStart", "Haupt-Top", -1)),
        shown);
}

void MainWindowTest::sliderTexts_longAndShortForm() {
    MainFixture f;
    TFAuswertung& w = f.create();
    // While the thumb is held, whole values drop ",0": 2 shows "1" and 3 shows "1,5"; after
    // release 1 shows "0,5" in the long form.
    w.Track1->setSliderDown(true);  // the user takes the thumb at value 2
    QCOMPARE(w.LMeine->text(), QStringLiteral("1"));
    w.Track1->setValue(3);
    QCOMPARE(w.LMeine->text(), QStringLiteral("1,5"));
    w.Track1->setSliderDown(false);
    w.Track1->setValue(1);
    QCOMPARE(w.LMeine->text(), QStringLiteral("0,5"));
}

// EJQuoten.ejq as a folder cannot be written, not even by root: the quotas upkeep
// fails, and applying the saved settings after it is skipped.
void MainWindowTest::creationStepError_isShownAndSkipsTheRest() {
    MainFixture f;
    // Draws are written first, then a folder takes the quotas file's name, and the settings ask
    // for slider value 9.
    f.writeDraws(januaryDraws());
    QVERIFY(QDir().mkpath(QString::fromStdString(f.data.AnwPfad + "EJQuoten.ejq")));
    writeAll(f.data.settingsFile(), "[MitStart]\r\nTrack=9\r\n");
    TFAuswertung& w = f.create();
    // Exactly one error message, captioned with the application name, for the failing step.
    QCOMPARE(f.dialogs->messages.size(), 1);
    QCOMPARE(f.dialogs->messages[0].kind, ui::MessageKind::Error);
    QCOMPARE(f.dialogs->messages[0].caption, QApplication::applicationName());
    QVERIFY(f.dialogs->messages[0].text.endsWith(u'.'));
    // The slider keeps its default 2 rather than the stored 9, because applying the settings was
    // skipped.
    QCOMPARE(w.Track1->value(), 2);
    QCOMPARE(w.LMeine->text(), QStringLiteral("1,0"));
    // The steps before the failing one did run.
    QCOMPARE(w.coGZ->shownText(), QStringLiteral("09.01.2024"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Kavorin 1.2.0.0"));
}

// A data folder whose parent is a regular file cannot hold the settings, for root too.
void MainWindowTest::closeWithUnwritableSettings_reportsAndStillCloses() {
    MainFixture f;
    TFAuswertung& w = f.create();
    // A plain file is created and the data folder is set below it, so the settings path lies under
    // a regular file and cannot be created.
    writeAll(f.data.AnwPfad + "plainfile", "x");
    f.data.AnwPfad += "plainfile/Kavorin/";
    QSignalSpy closed(&w, &TFAuswertung::closed);
    QVERIFY(w.close());
    QCOMPARE(closed.count(), 1);
    QCOMPARE(f.dialogs->messages.size(), 1);
    // The message names the full settings path, while the window still closes and emits closed
    // once.
    QCOMPARE(f.dialogs->messages[0].text,
             QString::fromStdString("In " + f.data.settingsFile() + " kann nicht geschrieben werden."));
}

void MainWindowTest::noticeTimer_runsFromCreationAndStopsItself() {
    MainFixture f;
    TFAuswertung& w = f.create();
    // The timer is running right after creation with an interval of 3000 ms.
    QVERIFY(w.Timer1->isActive());
    QCOMPARE(w.Timer1->interval(), 3000);
    w.LOkay->show();
    // It fires once, about 3 seconds after the creation, and stops.
    QTRY_VERIFY_WITH_TIMEOUT(!w.Timer1->isActive(), 5000);
    QVERIFY(w.LOkay->isHidden());
}

void MainWindowTest::operatorPage_onlineOpensOfflineTells() {
    MainFixture f;
    TFAuswertung& w = f.create();
    QList<QUrl> opened;
    bool online = true;
    // The URL opener and the online test are replaced by lambdas, so the clicks below record the
    // URL and toggle the online state instead of opening a browser.
    w.setUrlOpener([&](const QUrl& url) { opened << url; });
    w.setOnlineTest([&] { return online; });

    // Online: one click opens the operator's page once and shows no message.
    QTest::mouseClick(w.bsSkinSpeedButton2, Qt::LeftButton);
    QCOMPARE(opened,
             QList<QUrl>{QUrl("https://www.eurojackpot.de/eurojackpot/gewinnzahlen/gewinnzahlen.html")});
    QVERIFY(f.dialogs->messages.isEmpty());

    online = false;
    // Offline: no URL is added and an Information message is shown instead.
    QTest::mouseClick(w.bsSkinSpeedButton2, Qt::LeftButton);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(f.dialogs->messages.size(), 1);
    QCOMPARE(f.dialogs->messages[0].kind, ui::MessageKind::Information);
    QCOMPARE(f.dialogs->messages[0].text,
             QStringLiteral("Für den Aufruf des Links muss eine Verbindung zum Internet bestehen."));
}

// QTEST_MAIN builds the application and runs every slot; the moc include is needed because a
// Q_OBJECT class is declared in this file.
QTEST_MAIN(MainWindowTest)
#include "gui_mainwindow.moc"
