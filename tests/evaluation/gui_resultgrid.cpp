// The result grid's texts, as the grid, its model (what a screen reader is told) and
// its accessibility interface give them, against the texts recorded from the grid that
// stored every cell: the supplied sample rows file over all supplied draws, a period
// without a win, and a short evaluation after those.
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QFile>
#include <QSlider>

#include "gui_mainwindow_fixture.h"
#include "ui/grid.h"

using namespace kavorin;
using namespace kavorin::testing;

namespace {

std::string suppliedFile(const char* name) { return std::string(KAVORIN_BINARY_DIR) + "/data/" + name; }

const QString kRecorded = QStringLiteral(KAVORIN_SOURCE_DIR "/tests/evaluation/data/result_grid_sample.txt");

// Evaluates von..bis with the slider value and describes every row of g2: its number,
// whether it is hidden, and its five texts (the header's centring blanks left off, as
// they depend on the font). Every text is checked to be the same in the model.
QStringList evaluateAndDescribe(TFAuswertung& w, int von, int bis, int slider) {
    w.CoVon->choose(von);
    w.CoBis->choose(bis);
    w.Track1->setValue(slider);
    QTest::mouseClick(w.BAuswerten, Qt::LeftButton);
    QStringList out{QStringLiteral("# %1 %2 %3").arg(von).arg(bis).arg(slider)};
    const QAbstractItemModel* model = w.g2->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList fields{QString::number(row),
                           w.g2->isRowHidden(row) ? QStringLiteral("hidden") : QString()};
        for (int col = 0; col < model->columnCount(); ++col) {
            const QString text = w.g2->cell(col, row);
            if (model->data(model->index(row, col), Qt::DisplayRole).toString() != text)
                fields << QStringLiteral("<model differs>");
            fields << (row == 0 ? text.trimmed() : text);
        }
        out << fields.join(QLatin1Char('\t'));
    }
    return out;
}

}  // namespace

class ResultGridTest : public QObject {
    Q_OBJECT
private slots:
    void sampleAndNoWin_textsAsRecorded();
};

void ResultGridTest::sampleAndNoWin_textsAsRecorded() {
    QVERIFY2(QFile::exists(QString::fromStdString(suppliedFile("GewZahlen.ejz"))),
             "the supplied files are missing: build the target kavorin_data");
    MainFixture f(encodeDate(2026, 2, 1) + 0.5);
    writeAll(f.data.drawsFile(), readAll(suppliedFile("GewZahlen.ejz")));
    writeAll(f.data.AnwPfad + "26.03.2024.kvrow", readAll(suppliedFile("26.03.2024.kvrow")));
    TFAuswertung& w = f.create();
    f.dialogs->nextFileNames << QString::fromStdString(f.data.AnwPfad + "26.03.2024.kvrow");
    QTest::mouseClick(w.bsSkinSpeedButton4, Qt::LeftButton);
    QCOMPARE(w.g1->rowCountCells(), 46);

    QStringList texts = evaluateAndDescribe(w, 0, 216, 3);  // every draw, 1.5 shares
    // The screen reader's view of the first line.
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(w.g2);
    QVERIFY(grid && grid->tableInterface());
    for (int col = 0; col < 5; ++col) {
        QAccessibleInterface* cell = grid->tableInterface()->cellAt(1, col);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), w.g2->cell(col, 1));
    }
    texts << evaluateAndDescribe(w, 0, 1, 2);    // two draws without a win (1 share)
    texts << evaluateAndDescribe(w, 5, 10, 12);  // then a few draws with 6 shares
    QVERIFY(f.dialogs->messages.isEmpty());

    QFile in(kRecorded);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QStringList recorded = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(texts.size(), recorded.size());
    for (qsizetype k = 0; k < texts.size(); ++k) QCOMPARE(texts[k], recorded[k]);
}

QTEST_MAIN(ResultGridTest)
#include "gui_resultgrid.moc"
