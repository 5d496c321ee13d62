// The ticket entry window: layout and texts, reading both layouts, saving the rows file
// (byte for byte the supplied sample), the text export, "0X -> X", the errors shown and
// closing.
#include <QButtonGroup>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/shareddata.h"
#include "entry/eingabe.h"
#include "entry/tippliste.h"
#include "ui/dialogs.h"
#include "ui/grid.h"
#include "ui/speedbutton.h"

using namespace kavorin;

namespace {

// The file's whole contents, or an empty array when it cannot be opened. A missing file therefore
// compares as empty.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Cells from..to of a row of the window's grid joined with '|', as the CellGrid rowText helper
// does.
QString rowText(const ui::KGrid* grid, int row, int from, int to) {
    QStringList cells;
    for (int c = from; c <= to; ++c) cells << grid->cell(c, row);
    return cells.join(QLatin1Char('|'));
}

}  // namespace

// Each slot gets a fresh window, dialog service and temporary folder from init(). Message boxes
// and file dialogs go to a scripted service that records them and answers save dialogs from
// nextFileNames. With no answers queued, a save dialog counts as cancelled.
class EingabeTest : public QObject {
    Q_OBJECT

private:
    // Points into the service whose ownership passes to ui::setDialogService in init().
    ui::ScriptedDialogService* dialogs_ = nullptr;
    std::unique_ptr<QTemporaryDir> dir_;
    SharedData data_;
    std::unique_ptr<TFeingabe> w_;

    QString path(const QString& name) const { return dir_->path() + "/" + name; }
    // The next save dialog's answer.
    void answer(const QString& fileName) { dialogs_->nextFileNames = {fileName}; }
    // Texts of every message box shown since the last clear, in order.
    QStringList errors() const {
        QStringList texts;
        for (const auto& m : dialogs_->messages) texts << m.text;
        return texts;
    }
    // Layout 0 is "lottobay" and 1 is "Bayern-Lotto", as the creation test shows; the second click
    // reads the memo.
    void readAs(int layout) {
        w_->RGVonItems->button(layout)->click();
        w_->bsSkinSpeedButton2->click();
    }

private slots:
    void init() {
        auto service = std::make_unique<ui::ScriptedDialogService>();
        dialogs_ = service.get();
        ui::setDialogService(std::move(service));
        dir_ = std::make_unique<QTemporaryDir>();
        // Set before the window is built: the window takes it as SD1's initial folder, as the
        // creation test checks.
        data_.AnwPfad = (dir_->path() + "/").toStdString();
        w_ = std::make_unique<TFeingabe>(data_);
    }
    // Destroys the window before the next init() builds a new one.
    void cleanup() { w_.reset(); }

    void creation_layoutTextsAndDialogs() {
        TFeingabe& w = *w_;
        // The global Feingabe points at the constructed window.
        QCOMPARE(Feingabe, &w);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.windowTitle(), QStringLiteral("Feingabe"));
        QCOMPARE(w.size(), QSize(721, 604));
        QCOMPARE(w.BClose->text(), QStringLiteral("Schließen"));
        QCOMPARE(w.BClose->width(), 95);
        QCOMPARE(w.RGVon->title(), QStringLiteral("RGVon"));
        QCOMPARE(w.RGVon->width(), 200);
        QCOMPARE(w.RGVonItems->button(0)->text(), QStringLiteral("lottobay"));
        QCOMPARE(w.RGVonItems->button(1)->text(), QStringLiteral("Bayern-Lotto"));
        QCOMPARE(w.RGVonItemIndex(), 0);
        const struct {
            ui::SpeedButton* button;
            const char* text;
            int width;
        } buttons[] = {{w.bsSkinSpeedButton2, "Tipps auslesen", 105},
                       {w.bsSkinSpeedButton1, "", 32},
                       {w.bsSkinSpeedButton3, "Speichern", 95},
                       {w.bsSkinSpeedButton5, "0X -> X", 55},
                       {w.bsSkinSpeedButton4, "Als Text speichern", 105}};
        for (const auto& b : buttons) {
            QCOMPARE(b.button->text(), QString::fromUtf8(b.text));
            QCOMPARE(b.button->width(), b.width);
        }
        QCOMPARE(w.M1->height(), 183);
        QCOMPARE(w.g1->height(), 183);
        QCOMPARE(w.g2->size(), QSize(224, 201));
        // The memo starts with a 27-line example and m2 with its own sample text.
        QCOMPARE(w.M1->toPlainText().split('\n').size(), 27);
        QCOMPARE(w.M1->toPlainText().split('\n')[1], QStringLiteral("Zahlen:\t02, 04, 07, 18, 30, 38, 49"));
        QCOMPARE(w.M1->toPlainText().split('\n')[26],
                 QStringLiteral("08. Reihe:\t18, 34, 37, 39, 48 + Eurozahlen: 6, 9"));
        QCOMPARE(w.m2->toPlainText(),
                 QStringLiteral("System 8/2\nZahlen:\t11,12,26,27,33,37,38,47\nEurozahlen:\t11,12\n"
                                "System 7/2\nZahlen:\t4,10,13,25,28,42,48\nEurozahlen:\t2,10\n\n\n"
                                "Reihe 15,17,18,44,50,4,9\nReihe 22,28,37,45,46,9,10\n"
                                "Reihe 18,25,26,42,44,4,11\nReihe 12,15,27,47,50,2,9"));
        QCOMPARE(w.eAnteile->text(), QStringLiteral("48"));
        QCOMPARE(w.eVon->text(), QStringLiteral("26.03.2024"));
        QCOMPARE(w.ebis->text(), QStringLiteral("19.04.2024"));
        QCOMPARE(w.Label2->buddy(), w.eVon);
        QCOMPARE(w.Label3->buddy(), w.ebis);
        QCOMPARE(w.Label4->buddy(), w.eAnteile);
        QCOMPARE(w.g1->accessibleName(), QStringLiteral("Tippreihen"));
        QCOMPARE(w.g2->accessibleName(), QStringLiteral("Textexport"));
        QVERIFY(!w.bsSkinSpeedButton1->accessibleName().isEmpty());

        QCOMPARE(rowText(w.g1, 0, 0, 8), QStringLiteral("Art|Reihe|Z1|Z2|Z3|Z4|Z5|S1|S2"));
        // Header row plus four empty rows, as in freshEntryGrid.
        QCOMPARE(w.g1->rowCountCells(), 5);
        QCOMPARE(w.g1->columnWidth(0), 75);
        QCOMPARE(w.g1->columnWidth(1), 36);
        QCOMPARE(w.g1->columnWidth(2), 24);
        QCOMPARE(w.g1->rowHeight(1), 18);
        QCOMPARE(w.g2->rowCountCells(), 5);
        QCOMPARE(w.g2->columnWidth(6), 28);
        QCOMPARE(w.g2->rowHeight(1), 16);

        // SD1 serves the rows file and SD2 the text export; neither asks before overwriting.
        QCOMPARE(w.SD1.defaultSuffix, QStringLiteral("kvrow"));
        QCOMPARE(w.SD1.initialFolder, QString::fromStdString(data_.AnwPfad));
        QVERIFY(w.SD1.filter.isEmpty() && w.SD1.title.isEmpty() && !w.SD1.confirmOverwrite);
        QCOMPARE(w.SD2.defaultSuffix, QStringLiteral("txt"));
        QVERIFY(w.SD2.initialFolder.isEmpty() && !w.SD2.confirmOverwrite);
    }

    // The example read and saved is the sample rows file supplied with the program.
    void example_savedIsTheSuppliedSample() {
        readAs(0);
        // The example gives 46 rows, the header plus 45 tips. Both the cell store and the model
        // agree.
        QCOMPARE(w_->g1->rowCountCells(), 46);
        QCOMPARE(w_->g1->model()->rowCount(), 46);
        answer(path("TG.kvrow"));
        w_->bsSkinSpeedButton3->click();
        QVERIFY(errors().isEmpty());
        const QByteArray sample = fileBytes(QStringLiteral(KAVORIN_BINARY_DIR "/data/26.03.2024.kvrow"));
        // Guards against a missing sample, which fileBytes would return as empty.
        QVERIFY(!sample.isEmpty());
        QCOMPARE(fileBytes(path("TG.kvrow")), sample);
        QCOMPARE(dialogs_->fileDialogs.size(), 1);
    }

    // An existing file is replaced without a question; cancelling writes nothing.
    void save_replacesAndCancelWritesNothing() {
        QFile old(path("TG.kvrow"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The old contents are longer than the new three lines. The exact comparison below shows
        // the file is replaced as a whole, not overwritten from the start.
        old.write("alt und lang, viel länger als drei Zeilen\r\n");
        old.close();
        w_->eAnteile->setText(QStringLiteral("12,5"));
        answer(path("TG.kvrow"));
        w_->bsSkinSpeedButton3->click();
        // The fresh grid's four empty rows add no lines, so only Anteile, von and bis are written,
        // each with CR LF.
        QCOMPARE(fileBytes(path("TG.kvrow")), QByteArray("12,5\r\n26.03.2024\r\n19.04.2024\r\n"));
        // With no answer queued both dialogs are cancelled; the folder still holds only the
        // earlier file.
        dialogs_->nextFileNames.clear();
        w_->bsSkinSpeedButton4->click();
        w_->bsSkinSpeedButton3->click();
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{"TG.kvrow"});
        QCOMPARE(w_->g2->cell(0, 0), QString());  // the cancelled export copied nothing
    }

    // "Anteile" takes a pasted text up to its first line break: the rows file keeps its
    // three header lines.
    void pastedLinesInAnteile_headerKeepsThreeLines() {
        QGuiApplication::clipboard()->setText(QStringLiteral("48\nzwei"));
        w_->eAnteile->selectAll();
        // Ctrl+V over the selected text leaves "48", the part before the line break.
        QTest::keyClick(w_->eAnteile, Qt::Key_V, Qt::ControlModifier);
        answer(path("TG.kvrow"));
        w_->bsSkinSpeedButton3->click();
        QVERIFY(errors().isEmpty());
        QCOMPARE(fileBytes(path("TG.kvrow")), QByteArray("48\r\n26.03.2024\r\n19.04.2024\r\n"));
    }

    void leadingZeros_thenSaved() {
        // On the fresh grid the button leaves the header untouched.
        w_->bsSkinSpeedButton5->click();
        QCOMPARE(rowText(w_->g1, 0, 0, 8), QStringLiteral("Art|Reihe|Z1|Z2|Z3|Z4|Z5|S1|S2"));
        readAs(0);
        w_->bsSkinSpeedButton5->click();
        QCOMPARE(rowText(w_->g1, 23, 0, 8), QStringLiteral("|2|1|10|27|40|47|8|10"));
        answer(path("TG.kvrow"));
        w_->bsSkinSpeedButton3->click();
        // The saved row shows its numbers without leading zeros.
        QVERIFY(fileBytes(path("TG.kvrow")).contains("\r\nnormal,1,5,6,13,37,43,5,12\r\n"));
    }

    void textExport_freshAndAfterReading() {
        answer(path("frisch.txt"));
        w_->bsSkinSpeedButton4->click();
        // Each of the four empty rows becomes seven empty fields, Z1 to S2, so six commas, and CR
        // LF.
        QCOMPARE(fileBytes(path("frisch.txt")), QByteArray(",,,,,,\r\n,,,,,,\r\n,,,,,,\r\n,,,,,,\r\n"));
        readAs(0);
        answer(path("beispiel.txt"));
        w_->bsSkinSpeedButton4->click();
        const QByteArray text = fileBytes(path("beispiel.txt"));
        // 45 lines, one per tip row, the header row not written.
        QCOMPARE(text.count("\r\n"), 45);
        QVERIFY(text.startsWith("2,4,7,18,30,11,12\r\n"));
        QCOMPARE(w_->g2->model()->rowCount(), 46);
        QCOMPARE(rowText(w_->g2, 0, 0, 6), QStringLiteral("Z1|Z2|Z3|Z4|Z5|S1|S2"));
        QCOMPARE(rowText(w_->g2, 22, 0, 6), QStringLiteral("05|06|13|37|43|5|12"));
    }

    // "Bayern-Lotto" with nothing to find: the memo loses its lines with "Tipp" and its
    // blank lines, the grid keeps only its header row (no longer fixed), and the text
    // export writes an empty file and takes the fixed row of g2 as well.
    void bayernLotto_nothingFound() {
        w_->M1->setPlainText(QStringLiteral("Tipp 1\n\n  \nSystem 7/2\nTipp 2"));
        // "Tipp" lines and blank lines, including one of spaces only, are removed from the memo.
        readAs(1);
        QCOMPARE(w_->RGVonItemIndex(), 1);
        QCOMPARE(w_->M1->toPlainText(), QStringLiteral("System 7/2"));
        QCOMPARE(w_->g1->rowCountCells(), 1);
        QCOMPARE(w_->g1->cells().fixedRows(), 0);
        answer(path("leer.txt"));
        w_->bsSkinSpeedButton4->click();
        // The file is still created, with no bytes.
        QCOMPARE(fileBytes(path("leer.txt")), QByteArray());
        QVERIFY(QFile::exists(path("leer.txt")));
        QCOMPARE(w_->g2->cells().fixedRows(), 0);
        QCOMPARE(w_->g2->model()->rowCount(), 1);
    }

    // A failure shows the standard error box; what the reading wrote before stays and
    // shows, and the memo keeps the removals.
    void readingErrors_showAndKeepWhatWasWritten() {
        w_->M1->setPlainText(
            QStringLiteral("Tipp 1\n5 aus 50\t1,2,3,4,5\n2 aus 12\t6,7\n\n5 aus 50\t8,9,10,11,12"));
        readAs(1);
        // The error is shown once, as an Error kind message box.
        QCOMPARE(errors(),
                 QStringList{QStringLiteral(
                     "Listenindex außerhalb des gültigen Bereichs (6). TStringList-Bereich ist 0..5.")});
        QCOMPARE(dialogs_->messages[0].kind, ui::MessageKind::Error);
        QCOMPARE(w_->M1->toPlainText(),
                 QStringLiteral("5 aus 50\t1,2,3,4,5\n2 aus 12\t6,7\n5 aus 50\t8,9,10,11,12"));
        // The first tip was written to row 1 before the failure.
        QCOMPARE(rowText(w_->g1, 1, 0, 8), QStringLiteral("normal|1|1|2|3|4|5|6|7"));
        QCOMPARE(w_->g1->model()->rowCount(), 5);

        dialogs_->messages.clear();
        w_->M1->setPlainText(QStringLiteral("Reihe\t1,2,3,4,5,6,7\nReihe\t8,9\nReihe\t10,11,12,13,14,1,2"));
        readAs(0);
        QCOMPARE(errors(),
                 QStringList{QStringLiteral(
                     "Listenindex außerhalb des gültigen Bereichs (2). TStringList-Bereich ist 0..1.")});
        // Header, the complete first row and the failed row.
        QCOMPARE(w_->g1->model()->rowCount(), 3);
        // The failed row's further cells keep what the reading before left there.
        QCOMPARE(rowText(w_->g1, 2, 0, 8), QStringLiteral("|2|8|9|10|11|12||"));

        dialogs_->messages.clear();
        // A system of 50 numbers and 12 Eurozahlen gives C(50,5) × C(12,2) = 2,118,760 × 66 =
        // 139,838,160 rows. That is above the 2,000,000 limit, so the system is refused.
        w_->M1->setPlainText(
            QStringLiteral("System\nZahlen:\t1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,"
                           "21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38,39,40,41,42,43,"
                           "44,45,46,47,48,49,50\nEurozahlen:\t1,2,3,4,5,6,7,8,9,10,11,12"));
        readAs(0);
        QCOMPARE(errors(),
                 QStringList{QStringLiteral(
                     "Das System 50/12 ergibt 139.838.160 Reihen, mehr als die 2.000.000 Reihen, die die "
                     "Tippeingabe aufnehmen kann. Das System wurde nicht übernommen.")});
        QCOMPARE(w_->g1->rowCountCells(), 3);  // as the reading before left it
    }

    void saveError_isShownAndKeepsTheFile() {
        const QString target = path("fehlt/TG.kvrow");
        answer(target);
        w_->bsSkinSpeedButton3->click();
        // The shown text ends with a full stop, which the FileError text checked in the core tests
        // does not.
        QCOMPARE(errors(),
                 QStringList{"Datei \"" + target + "\" kann nicht erstellt werden. Datei nicht gefunden."});
    }

    void clearButton_emptiesTheMemoOnly() {
        readAs(0);
        // Empties M1 only, so m2 and the grid read earlier stay as they were.
        w_->bsSkinSpeedButton1->click();
        QCOMPARE(w_->M1->toPlainText(), QString());
        QVERIFY(!w_->m2->toPlainText().isEmpty());
        QCOMPARE(w_->g1->rowCountCells(), 46);
    }

    // "Schließen" and the caption bar's close hide the window; its contents stay.
    void close_hidesAndKeepsEverything() {
        w_->show();
        readAs(0);
        w_->eAnteile->setText(QStringLiteral("7"));
        w_->BClose->click();
        QVERIFY(!w_->isVisible());
        w_->show();
        w_->close();
        QVERIFY(!w_->isVisible());
        // Hiding leaves the global pointing at the same window, with its fields and grid
        // unchanged.
        QCOMPARE(Feingabe, w_.get());
        QCOMPARE(w_->eAnteile->text(), QStringLiteral("7"));
        QCOMPARE(w_->g1->rowCountCells(), 46);
    }
};

// Creates the application and runs each private slot, with init() before and cleanup() after every
// test slot.
QTEST_MAIN(EingabeTest)
#include "gui_eingabe.moc"
