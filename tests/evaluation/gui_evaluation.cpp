// The main window's rows file, rows grid and evaluation: reading a rows file through the
// open dialog, the grid colours, "Auswerten" with its period, shares and totals, the
// reader's failures shown in the error box, and the supplied sample rows file evaluated
// over the supplied draws.
#include <QDate>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QSlider>
#include <cstring>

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

// A file built into the build tree's data folder: the supplied draws file and the
// sample rows file.
std::string suppliedFile(const char* name) { return std::string(KAVORIN_BINARY_DIR) + "/data/" + name; }

// The expected evaluation, worked out here from the files' bytes alone: every draw of
// the period against every row by counting equal numbers, the class from a table of
// its own, the quota from the quotas the window loaded.
struct Expected {
    QList<QStringList> lines;
    QString total, part;
};

struct Draw {
    QDate date;
    QList<int> main, euro;
};

QList<Draw> drawsOf(const QByteArray& bytes) {
    QList<Draw> draws;
    for (qsizetype at = 0; at + 16 <= bytes.size(); at += 16) {
        double datum = 0;
        std::memcpy(&datum, bytes.constData() + at, sizeof datum);
        Draw d{QDate(1899, 12, 30).addDays(static_cast<qint64>(datum)), {}, {}};
        for (int k = 0; k < 5; ++k) d.main << static_cast<unsigned char>(bytes[at + 8 + k]);
        for (int k = 0; k < 2; ++k) d.euro << static_cast<unsigned char>(bytes[at + 13 + k]);
        draws << d;
    }
    return draws;
}

// The ticket rows of a rows file: the last 7 fields of every line after the third.
QList<QList<int>> ticketRowsOf(const QByteArray& bytes) {
    QList<QList<int>> rows;
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype k = 3; k < lines.size(); ++k) {
        const QList<QByteArray> fields = lines[k].trimmed().split(',');
        if (fields.size() < 9) continue;
        QList<int> numbers;
        for (qsizetype f = fields.size() - 7; f < fields.size(); ++f) numbers << fields[f].toInt();
        rows << numbers;
    }
    return rows;
}

Expected bruteForce(const QList<Draw>& draws, const QList<QList<int>>& rows, const SharedData& data, int von,
                    int bis, double anteil) {
    struct Class {
        const char* label;
        int main, euro;
    };
    static const Class classes[12] = {{"5+2", 5, 2}, {"5+1", 5, 1}, {"5", 5, 0},   {"4+2", 4, 2},
                                      {"4+1", 4, 1}, {"3+2", 3, 2}, {"4", 4, 0},   {"2+2", 2, 2},
                                      {"3+1", 3, 1}, {"3", 3, 0},   {"1+2", 1, 2}, {"2+1", 2, 1}};
    const QLocale german(QLocale::German, QLocale::Germany);
    Expected e;
    double sum = 0;
    for (int i = von; i <= bis; ++i) {
        for (qsizetype j = 0; j < rows.size(); ++j) {
            int m = 0, s = 0;
            for (int k = 0; k < 5; ++k) m += draws[i].main.contains(rows[j][k]);
            for (int k = 5; k < 7; ++k) s += draws[i].euro.contains(rows[j][k]);
            for (int c = 0; c < 12; ++c) {
                if (classes[c].main != m || classes[c].euro != s) continue;
                const double q = data.EJQ.at(static_cast<std::size_t>(i)).q[c];
                e.lines << QStringList{draws[i].date.toString(QStringLiteral("dd.MM.yyyy")),
                                       QString::number(j + 1), QString::fromLatin1(classes[c].label),
                                       german.toString(q, 'f', 2), german.toString(q * anteil, 'f', 2)};
                sum += q;
            }
        }
    }
    e.total = german.toString(sum, 'f', 2) + QStringLiteral(" €");
    e.part = german.toString(sum * anteil, 'f', 2) + QStringLiteral(" €");
    return e;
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
    void evaluate_failure_leavesThePanelAsItWas();
    void evaluate_withoutRows_tellsAndStops();
    void rowsGrid_coloursFollowTheSelection();
    void readerFailure_showsErrorBoxAndWhatWasRead();
    void settingsNotWritable_readsNothing();
    void storedRowsFile_isReadAtEveryStart();
    void sampleFile_readsBackWith45Rows();
    void sampleFile_evaluatedOverItsPeriod_matchesACountOfItsOwn();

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
    // A window over the supplied draws file (quotas kept up to 1 February 2026) with the
    // sample rows file read through the dialog.
    TFAuswertung& createWithSample(MainFixture& f) {
        writeAll(f.data.drawsFile(), readAll(suppliedFile("GewZahlen.ejz")));
        writeAll(f.data.AnwPfad + "26.03.2024.kvrow", readAll(suppliedFile("26.03.2024.kvrow")));
        TFAuswertung& w = f.create();
        f.dialogs->nextFileNames << QString::fromStdString(f.data.AnwPfad + "26.03.2024.kvrow");
        QTest::mouseClick(w.bsSkinSpeedButton4, Qt::LeftButton);
        return w;
    }
    static bool suppliedFilesBuilt() {
        return QFile::exists(QString::fromStdString(suppliedFile("GewZahlen.ejz"))) &&
               QFile::exists(QString::fromStdString(suppliedFile("26.03.2024.kvrow")));
    }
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

// A rows file whose total shares are no number: the evaluation fails, and wording,
// lines and totals of the last evaluation stay together, also for a snapshot.
void EvaluationTest::evaluate_failure_leavesThePanelAsItWas() {
    MainFixture f;
    TFAuswertung& w = createWithRows(f);
    evaluate(w, 0, 2, 3);
    const QStringList header{w.g2->cell(3, 0), w.g2->cell(4, 0)};
    const QStringList firstLine = rowTexts(w, 1);
    writeAll(f.data.AnwPfad + "kaputt.kvrow",
             "viele\r\n26.03.2024\r\n19.04.2024\r\nnormal,1,4,17,22,35,49,1,2\r\n");
    f.dialogs->nextFileNames << QString::fromStdString(f.data.AnwPfad + "kaputt.kvrow");
    QTest::mouseClick(w.bsSkinSpeedButton4, Qt::LeftButton);
    QVERIFY(f.dialogs->messages.isEmpty());

    evaluate(w, 0, 2, 5);  // 2.5 shares
    QCOMPARE(f.messageTexts(), QStringList{"'viele' ist kein gültiger Gleitkommawert."});
    QCOMPARE(w.Label6->text(), QStringLiteral("Gewinn für 1,5 Anteile"));
    QCOMPARE((QStringList{w.g2->cell(3, 0), w.g2->cell(4, 0)}), header);
    QCOMPARE(w.g2->rowCountCells(), 4);
    QCOMPARE(rowTexts(w, 1), firstLine);
    QCOMPARE(w.LGesGewinnAnteil->text(), QStringLiteral("4.710,45 €"));
}

void EvaluationTest::evaluate_withoutRows_tellsAndStops() {
    MainFixture f;
    TFAuswertung& w = f.create(januaryDraws());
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
    TFAuswertung& w = createWithRows(f,
                                     "12\r\n01.02.2024\r\n29.02.2024\r\nnormal,1,1,2,3,4,5,6,7\r\n,2,8,9,xx,"
                                     "10,11,x,2\r\n,3,1,2,3,4,5,6\r\n");

    QCOMPARE(f.messageTexts(), QStringList{"'xx' ist kein gültiger Integerwert."});
    QCOMPARE(f.dialogs->messages[0].kind, ui::MessageKind::Error);
    QCOMPARE(w.LAnteile->text(), QStringLiteral("12"));
    QCOMPARE(w.LDauer->text(), QStringLiteral("Mitspiel vom 01.02.2024 bis 29.02.2024"));
    QCOMPARE(w.g1->model()->rowCount(), 4);
    QCOMPARE(w.g1->cell(6, 2), QStringLiteral("11"));
    QCOMPARE(w.g1->cell(1, 3).trimmed(), QStringLiteral("3"));
    QCOMPARE(w.g1->cell(1, 2).trimmed(), QStringLiteral("2"));
    QCOMPARE(f.data.TM1.size(), std::size_t{3});
    QVERIFY(f.data.TM1[1].contains(9) && !f.data.TM1[1].contains(10));
    QVERIFY(f.data.TM1[2] == NumberSet{} && f.data.TM2[1] == NumberSet{});
    QCOMPARE(IniFile(f.data.settingsFile()).readString("MitStart", "Spielreihen", ""), rowsPath(f));

    // The faulty cells draw without an error, as numbers that are not selected.
    w.g1->repaintNow();
    QCOMPARE(cellColour(w, 4, 2), QColor(255, 255, 255));
    QCOMPARE(cellColour(w, 7, 2), QColor(255, 255, 213));
    QCOMPARE(cellColour(w, 8, 3), QColor(255, 255, 255));  // an empty Euro cell stays white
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

void EvaluationTest::settingsNotWritable_readsNothing() {
    MainFixture f;
    TFAuswertung& w = createWithRows(f);
    const std::string folder = f.data.AnwPfad;
    writeAll(folder + "andere.kvrow", "12\r\n01.02.2024\r\n29.02.2024\r\nnormal,1,9,8,7,6,5,4,3\r\n");
    const auto tm1 = f.data.TM1;

    // The data folder is gone: the path cannot be stored, so nothing is read.
    f.data.AnwPfad = folder + "fehlt/";
    f.dialogs->nextFileNames << QString::fromStdString(folder + "andere.kvrow");
    QTest::mouseClick(w.bsSkinSpeedButton4, Qt::LeftButton);
    f.data.AnwPfad = folder;

    QCOMPARE(f.messageTexts(), QStringList{QString::fromStdString(
                                   "In " + folder + "fehlt/optionen.ini kann nicht geschrieben werden.")});
    QCOMPARE(w.LAnteile->text(), QStringLiteral("48"));
    QCOMPARE(w.LDauer->text(), QStringLiteral("Mitspiel vom 26.03.2024 bis 19.04.2024"));
    QCOMPARE(w.g1->model()->rowCount(), 4);
    QCOMPARE(w.g1->cell(2, 1), QStringLiteral("04"));
    QVERIFY(f.data.TM1 == tm1);
    QCOMPARE(IniFile(f.data.settingsFile()).readString("MitStart", "Spielreihen", ""), rowsPath(f));
}

void EvaluationTest::storedRowsFile_isReadAtEveryStart() {
    MainFixture f;
    f.writeDraws(januaryDraws());
    writeAll(rowsPath(f), QByteArray(kRows));
    writeAll(f.data.settingsFile(), QByteArray("[MitStart]\r\nSpielreihen=") + rowsPath(f).c_str() + "\r\n");
    TFAuswertung& w = f.create();
    QVERIFY(f.dialogs->messages.isEmpty());
    QCOMPARE(w.LAnteile->text(), QStringLiteral("48"));
    QCOMPARE(f.data.TM1.size(), std::size_t{3});

    // A stored file that cannot be read is reported while the window is created, and
    // again at the next start, since its path stays stored.
    const std::string missing = f.data.AnwPfad + "weg.kvrow";
    IniFile(f.data.settingsFile()).writeString("MitStart", "Spielreihen", missing);
    const QString message =
        QString::fromStdString("Datei " + missing + " kann nicht geöffnet werden. Datei nicht gefunden.");
    for (int start = 1; start <= 2; ++start) {
        f.dialogs->messages.clear();
        TFAuswertung& again = f.create();
        QCOMPARE(f.messageTexts(), QStringList{message});
        QCOMPARE(again.LAnteile->text(), QString());
        QCOMPARE(again.g1->model()->rowCount(), 5);
    }
}

void EvaluationTest::sampleFile_readsBackWith45Rows() {
    QVERIFY2(suppliedFilesBuilt(), "the supplied files are missing: build the target kavorin_data");
    MainFixture f(encodeDate(2026, 2, 1) + 0.5);
    TFAuswertung& w = createWithSample(f);

    QVERIFY(f.dialogs->messages.isEmpty());
    QCOMPARE(w.LAnteile->text(), QStringLiteral("48"));
    QCOMPARE(w.LDauer->text(), QStringLiteral("Mitspiel vom 26.03.2024 bis 19.04.2024"));
    QCOMPARE(w.g1->model()->rowCount(), 46);
    QCOMPARE(f.data.TM1.size(), std::size_t{45});
    QCOMPARE(f.data.TM2.size(), std::size_t{45});
    for (int i = 1; i <= 45; ++i) QCOMPARE(w.g1->cell(1, i).trimmed(), QString::number(i));
    QCOMPARE(w.g1->cell(0, 1), QStringLiteral("System 7/2"));
    QCOMPARE(w.g1->cell(0, 2), QStringLiteral(" "));
    QCOMPARE(w.g1->cell(0, 22), QStringLiteral("normal"));
    QCOMPARE(w.g1->cell(2, 22), QStringLiteral("05"));
    // The system's 21 rows are the 5-of-7 choices from its numbers, each with 11 and 12.
    const QList<int> system{2, 4, 7, 18, 30, 38, 49};
    for (std::size_t j = 0; j < 21; ++j) {
        QCOMPARE(f.data.TM1[j].count(), 5);
        for (int n = 1; n <= 50; ++n) QVERIFY(!f.data.TM1[j].contains(n) || system.contains(n));
        QVERIFY(f.data.TM2[j] == f.data.TM2[0]);
    }
    QVERIFY(f.data.TM1[21].contains(5) && f.data.TM2[44].contains(9));
}

void EvaluationTest::sampleFile_evaluatedOverItsPeriod_matchesACountOfItsOwn() {
    QVERIFY2(suppliedFilesBuilt(), "the supplied files are missing: build the target kavorin_data");
    MainFixture f(encodeDate(2026, 2, 1) + 0.5);
    TFAuswertung& w = createWithSample(f);
    const QList<Draw> draws = drawsOf(readAll(suppliedFile("GewZahlen.ejz")));
    const QList<QList<int>> rows = ticketRowsOf(readAll(suppliedFile("26.03.2024.kvrow")));
    QCOMPARE(rows.size(), 45);
    QCOMPARE(draws.size(), 217);
    QVERIFY(f.data.EJQ.size() >= 217);

    // Evaluates the period and compares the grid and the totals with the count of the
    // test's own; lines: how many lines there are.
    int lines = 0;
    const auto check = [&](int von, int bis, int slider) {
        evaluate(w, von, bis, slider);
        const Expected e = bruteForce(draws, rows, f.data, von, bis, slider * 0.5 / 48);
        lines = static_cast<int>(e.lines.size());
        QVERIFY(f.dialogs->messages.isEmpty());
        QCOMPARE(w.g2->model()->rowCount(), lines + 1);
        for (int r = 0; r < lines; ++r) QCOMPARE(rowTexts(w, r + 1), e.lines[r]);
        QCOMPARE(w.LGesGewinn->text(), e.total);
        QCOMPARE(w.LGesGewinnAnteil->text(), e.part);
    };

    // The sample's own period, 26.03.2024 to 19.04.2024, with one share.
    int first = -1, last = -1;
    for (int i = 0; i < draws.size(); ++i) {
        if (draws[i].date == QDate(2024, 3, 26)) first = i;
        if (draws[i].date == QDate(2024, 4, 19)) last = i;
    }
    QVERIFY(first >= 0 && last > first);
    QCOMPARE(w.CoVon->itemText(first), QStringLiteral("26.03.2024"));
    check(first, last, 2);
    if (QTest::currentTestFailed()) return;
    // Worked out by hand from the draws of the period.
    const QStringList wins{"26.03.2024 31 2+1", "26.03.2024 35 1+2", "29.03.2024 36 2+1",
                           "29.03.2024 42 2+1", "29.03.2024 43 1+2", "05.04.2024 42 2+1",
                           "09.04.2024 25 1+2", "09.04.2024 41 2+1", "19.04.2024 37 3"};
    QCOMPARE(lines, static_cast<int>(wins.size()));
    for (int r = 0; r < lines; ++r) QCOMPARE(rowTexts(w, r + 1).mid(0, 3).join(' '), wins[r]);

    // Every draw, then one draw with exactly three wins: three lines are left.
    check(0, static_cast<int>(draws.size()) - 1, 3);
    if (QTest::currentTestFailed()) return;
    QVERIFY(lines > 20);
    int three = -1;
    for (int i = 0; i < draws.size() && three < 0; ++i)
        if (bruteForce(draws, rows, f.data, i, i, 1).lines.size() == 3) three = i;
    QVERIFY(three >= 0);
    check(three, three, 12);
    QCOMPARE(lines, 3);
    QCOMPARE(w.coGZ->chosen(), three);
}

QTEST_MAIN(EvaluationTest)
#include "gui_evaluation.moc"
