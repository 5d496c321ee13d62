// The main window's rows file, rows grid and evaluation: reading a rows file through the
// open dialog, the grid colours, "Auswerten" with its period, shares and totals, and the
// reader's failure shown in the error box.
#include <QImage>
#include <QLabel>
#include <QSlider>

#include "core/inifile.h"
#include "gui_mainwindow_fixture.h"
#include "ui/grid.h"

using namespace kavorin;
using namespace kavorin::testing;

namespace {

// The January draws: 2 Jan {4 17 22 35 49 | 3 8}, 5 Jan {1 12 23 34 45 | 5 11},
// 9 Jan {7 19 28 40 50 | 2 12}.
const char* const kRows =
    "48\r\n26.03.2024\r\n19.04.2024\r\n"
    "normal,1,04,17,22,35,49,1,2\r\n"  // 2 Jan: 5 main hits, class "5"
    ",2,1,12,40,41,42,5,6\r\n"         // 5 Jan: 2+1
    ",3,7,19,13,14,15,02,9\r\n";       // 9 Jan: 2+1 (leading zero in E1)

QStringList rowTexts(const TFAuswertung& w, int row) {
    QStringList texts;
    for (int col = 0; col < 5; ++col) texts << w.g2->cell(col, row);
    return texts;
}

// The colour in a cell's top-left corner, above where its text starts.
QColor cellColour(TFAuswertung& w, int col, int row) {
    const QRect rect = w.g1->visualRect(w.g1->model()->index(row, col));
    const QImage image = w.g1->viewport()->grab().toImage();
    return image.pixelColor(rect.topLeft() + QPoint(1, 1));
}

}  // namespace

class EvaluationTest : public QObject {
    Q_OBJECT
private slots:
    void readThroughDialog_fillsGridLabelsAndSettings();
    void evaluate_linesHeaderAndTotals();
    void evaluate_singleDrawChoosesItOnThePanel();
    void evaluate_noWinShowsOnlyTheHeader();
    void evaluate_withoutRows_tellsAndStops();
    void rowsGrid_coloursFollowTheSelection();
    void readerFailure_showsErrorBoxAndWhatWasRead();

private:
    // A window over the January draws with the rows file read through the dialog.
    TFAuswertung& createWithRows(MainFixture& f, const char* rows = kRows) {
        f.writeDraws(januaryDraws());
        writeAll(rowsPath(f), QByteArray(rows));
        TFAuswertung& w = f.create();
        f.dialogs->nextFileNames << QString::fromStdString(rowsPath(f));
        QTest::mouseClick(w.bsSkinSpeedButton4, Qt::LeftButton);
        return w;
    }
    static std::string rowsPath(const MainFixture& f) { return f.data.AnwPfad + "reihen.kvrow"; }
    static void evaluate(TFAuswertung& w, int von, int bis, int slider) {
        w.CoVon->choose(von);
        w.CoBis->choose(bis);
        w.Track1->setValue(slider);
        QTest::mouseClick(w.BAuswerten, Qt::LeftButton);
    }
};

void EvaluationTest::readThroughDialog_fillsGridLabelsAndSettings() {
    MainFixture f;
    TFAuswertung& w = createWithRows(f);

    QCOMPARE(f.dialogs->fileDialogs.size(), 1);
    const ui::FileDialogOptions& od = f.dialogs->fileDialogs[0];
    QCOMPARE(od.title, QStringLiteral("TG-Tippreihen-Datei einlesen"));
    QCOMPARE(od.filter, QStringLiteral("TG-Tippreihen-Datei|*.kvrow"));
    QCOMPARE(od.defaultSuffix, QStringLiteral("kvrow"));
    QCOMPARE(od.initialFolder, QString::fromStdString(f.data.AnwPfad));
    QVERIFY(f.dialogs->messages.isEmpty());

    QCOMPARE(w.LAnteile->text(), QStringLiteral("48"));
    QCOMPARE(w.LDauer->text(), QStringLiteral("Mitspiel vom 26.03.2024 bis 19.04.2024"));
    QCOMPARE(w.g1->rowCountCells(), 4);
    QCOMPARE(w.g1->model()->rowCount(), 4);
    QCOMPARE(w.g1->cell(0, 1), QStringLiteral("normal"));
    QCOMPARE(w.g1->cell(1, 3).trimmed(), QStringLiteral("3"));
    QVERIFY(w.g1->cell(1, 3).startsWith(QLatin1Char(' ')));
    QCOMPARE(w.g1->cell(2, 1), QStringLiteral("04"));
    QCOMPARE(f.data.TM1.size(), std::size_t{3});
    QVERIFY(f.data.TM2[2].contains(2));
    QCOMPARE(IniFile(f.data.settingsFile()).readString("MitStart", "Spielreihen", ""), rowsPath(f));

    // Cancelling the dialog reads nothing.
    QTest::mouseClick(w.bsSkinSpeedButton4, Qt::LeftButton);
    QCOMPARE(f.dialogs->fileDialogs.size(), 2);
    QCOMPARE(w.LAnteile->text(), QStringLiteral("48"));
}

void EvaluationTest::evaluate_linesHeaderAndTotals() {
    MainFixture f;
    TFAuswertung& w = createWithRows(f);
    evaluate(w, 0, 2, 3);  // 1.5 of 48 shares

    QVERIFY(f.dialogs->messages.isEmpty());
    QCOMPARE(w.g2->rowCountCells(), 4);
    QCOMPARE(rowTexts(w, 1), (QStringList{"02.01.2024", "1", "5", "150.714,46", "4.709,83"}));
    QCOMPARE(rowTexts(w, 2), (QStringList{"05.01.2024", "2", "2+1", "10,00", "0,31"}));
    QCOMPARE(rowTexts(w, 3), (QStringList{"09.01.2024", "3", "2+1", "10,00", "0,31"}));
    QVERIFY(!w.g2->isRowHidden(1));
    QCOMPARE(w.LGesGewinn->text(), QStringLiteral("150.734,46 €"));
    QCOMPARE(w.LGesGewinnAnteil->text(), QStringLiteral("4.710,45 €"));
    QCOMPARE(w.Label6->text(), QStringLiteral("Gewinn für 1,5 Anteile"));
    QVERIFY(w.g2->cell(4, 0).startsWith(QLatin1Char(' ')));
    QCOMPARE(w.g2->cell(4, 0).trimmed(), QStringLiteral("1,5 Anteile"));

    // A shorter result replaces the lines.
    evaluate(w, 1, 1, 2);
    QCOMPARE(w.g2->rowCountCells(), 2);
    QCOMPARE(w.g2->model()->rowCount(), 2);
    QCOMPARE(rowTexts(w, 1), (QStringList{"05.01.2024", "2", "2+1", "10,00", "0,21"}));
    QCOMPARE(w.Label6->text(), QStringLiteral("Gewinn für 1 Anteil"));
}

void EvaluationTest::evaluate_singleDrawChoosesItOnThePanel() {
    MainFixture f;
    TFAuswertung& w = createWithRows(f);
    QCOMPARE(w.coGZ->chosen(), 2);
    evaluate(w, 0, 0, 2);
    QCOMPARE(w.coGZ->chosen(), 0);
    QCOMPARE(litMain(w), (QList<int>{4, 17, 22, 35, 49}));
    QCOMPARE(litEuro(w), (QList<int>{3, 8}));

    // A reversed period is refused after the single-draw choice would have happened.
    evaluate(w, 2, 1, 2);
    QCOMPARE(f.messageTexts(), QStringList{"Bitte überprüfe den Auswertungszeitraum."});
    QCOMPARE(f.dialogs->messages[0].kind, ui::MessageKind::Error);
    QCOMPARE(w.coGZ->chosen(), 0);
}

void EvaluationTest::evaluate_noWinShowsOnlyTheHeader() {
    MainFixture f;
    TFAuswertung& w = createWithRows(f, "48\r\n26.03.2024\r\n19.04.2024\r\nnormal,1,2,3,5,6,8,4,10\r\n");
    evaluate(w, 0, 2, 2);
    QCOMPARE(w.g2->rowCountCells(), 2);
    QVERIFY(w.g2->isRowHidden(1));
    QCOMPARE(w.g2->cell(0, 1), QString());
    QCOMPARE(w.g2->cells().fixedRows(), 1);
    QCOMPARE(w.LGesGewinn->text(), QStringLiteral("0,00 €"));
    QCOMPARE(w.LGesGewinnAnteil->text(), QStringLiteral("0,00 €"));
}

void EvaluationTest::evaluate_withoutRows_tellsAndStops() {
    MainFixture f;
    f.writeDraws(januaryDraws());
    TFAuswertung& w = f.create();
    QTest::mouseClick(w.BAuswerten, Qt::LeftButton);
    QCOMPARE(f.messageTexts(), QStringList{"Es gibt nicht auszuwerten. Ich breche ab."});
    QCOMPARE(w.Label6->text(), QStringLiteral("Anteilige Gewinnsumme"));
    QCOMPARE(w.LGesGewinn->text(), QString());
}

void EvaluationTest::rowsGrid_coloursFollowTheSelection() {
    MainFixture f;
    // The window shows the last draw {7 19 28 40 50 | 2 12}; row 3 holds 7, 19 and E1 "02".
    TFAuswertung& w = createWithRows(f);
    w.g1->repaintNow();
    QCOMPARE(cellColour(w, 2, 3), QColor(179, 255, 179));  // 7 selected
    QCOMPARE(cellColour(w, 4, 3), QColor(255, 255, 255));  // 13 not selected
    QCOMPARE(cellColour(w, 7, 3), QColor(242, 242, 0));    // "02" selected
    QCOMPARE(cellColour(w, 8, 3), QColor(255, 255, 213));  // 9 not selected

    QTest::mouseClick(w.BDel2, Qt::LeftButton);
    QCOMPARE(cellColour(w, 7, 3), QColor(255, 255, 213));
    QCOMPARE(cellColour(w, 2, 3), QColor(179, 255, 179));
}

void EvaluationTest::readerFailure_showsErrorBoxAndWhatWasRead() {
    MainFixture f;
    TFAuswertung& w = createWithRows(
        f, "12\r\n01.02.2024\r\n29.02.2024\r\nnormal,1,1,2,3,4,5,6,7\r\n,2,8,9,xx,10,11,x,2\r\n");

    QCOMPARE(f.messageTexts(), QStringList{"'xx' ist kein gültiger Integerwert."});
    QCOMPARE(f.dialogs->messages[0].kind, ui::MessageKind::Error);
    QCOMPARE(w.LAnteile->text(), QStringLiteral("12"));
    QCOMPARE(w.LDauer->text(), QStringLiteral("Mitspiel vom 01.02.2024 bis 29.02.2024"));
    QCOMPARE(w.g1->model()->rowCount(), 3);
    QCOMPARE(w.g1->cell(6, 2), QStringLiteral("11"));
    QCOMPARE(w.g1->cell(1, 2).trimmed(), QStringLiteral("2"));
    QCOMPARE(f.data.TM1.size(), std::size_t{2});
    QVERIFY(f.data.TM1[1].contains(9) && !f.data.TM1[1].contains(10));
    QCOMPARE(IniFile(f.data.settingsFile()).readString("MitStart", "Spielreihen", ""), rowsPath(f));

    // The faulty cells draw without an error, as numbers that are not selected.
    w.g1->repaintNow();
    QCOMPARE(cellColour(w, 4, 2), QColor(255, 255, 255));
    QCOMPARE(cellColour(w, 7, 2), QColor(255, 255, 213));
    QCOMPARE(f.dialogs->messages.size(), 1);

    // A file that does not exist: the path is stored all the same.
    const QString missing = QString::fromStdString(f.data.AnwPfad + "fehlt.kvrow");
    f.dialogs->nextFileNames << missing;
    QTest::mouseClick(w.bsSkinSpeedButton4, Qt::LeftButton);
    QVERIFY(f.dialogs->messages.last().text.startsWith("Datei " + missing + " kann nicht geöffnet werden."));
    QCOMPARE(QString::fromStdString(IniFile(f.data.settingsFile()).readString("MitStart", "Spielreihen", "")),
             missing);
    QCOMPARE(w.LAnteile->text(), QStringLiteral("12"));
}

QTEST_MAIN(EvaluationTest)
#include "gui_evaluation.moc"
