// The grid: the model over CellGrid, the draw handler, and the aligned cell drawing.
#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QMap>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QtTest>

#include "ui/grid.h"

using kavorin::ui::CellGridModel;
using kavorin::ui::KGrid;

namespace {

const QColor kPaper(10, 20, 30);  // background outside the cell, never drawn by the tests' text

QImage blank(QSize size = {320, 50}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(kPaper);
    return image;
}

QFont cellFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    return font;
}

// Runs WriteText with a white brush and black pen, as a draw handler leaves the painter.
QImage writeText(const QRect& rect, const QString& text, int code) {
    QImage image = blank();
    QPainter painter(&image);
    painter.setFont(cellFont());
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    kavorin::ui::WriteText(painter, rect, text, code);
    return image;
}

// The expected picture: the rect filled white, the text with its top-left corner at
// (x, top), drawn without clipping and then cut to the rect.
QImage expected(const QRect& rect, const QString& text, int x, int top) {
    QImage full = blank();
    {
        QPainter painter(&full);
        painter.setFont(cellFont());
        painter.setPen(Qt::black);
        painter.fillRect(full.rect(), Qt::white);
        painter.drawText(QRect(x, top, 1000, 100), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    }
    QImage image = blank();
    QPainter painter(&image);
    painter.drawImage(rect.topLeft(), full.copy(rect));
    return image;
}

int advance(const QString& text) { return QFontMetrics(cellFont()).horizontalAdvance(text); }

}  // namespace

class GridTest : public QObject {
    Q_OBJECT

private slots:
    void model_passesTesterAndFollowsTheCells() {
        kavorin::CellGrid cells(3, 4, 1, 1);
        CellGridModel model(&cells);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        cells.setCell(0, 0, "Spielart");
        cells.setCell(2, 3, "47");
        cells.setCell(1, 6, "stored beyond the row count");
        model.refresh();
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.index(0, 0).data().toString(), QString("Spielart"));
        QCOMPARE(model.index(3, 2).data().toString(), QString("47"));
        QCOMPARE(model.index(3, 2).data(Qt::EditRole), QVariant());

        model.setRowCount(8);  // the stored cell shows again
        QCOMPARE(model.rowCount(), 8);
        QCOMPARE(model.index(6, 1).data().toString(), QString("stored beyond the row count"));
        model.setRowCount(0);  // taken as 1
        QCOMPARE(model.rowCount(), 1);
        cells.setRowCount(5);  // changed behind the model's back
        model.refresh();
        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(model.index(3, 2).data().toString(), QString("47"));
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        cells.setCell(2, 1, "5");
        model.cellChanged(2, 1);
        model.cellChanged(2, 9);  // not shown: nothing to tell
        QCOMPARE(changed.count(), 1);
    }

    void grid_drawsChosenCellsByHandlerOthersItself() {
        KGrid grid(4, 3, 1, 1);
        grid.resize(300, 200);
        grid.setDefaultColWidth(40);
        grid.setDefaultRowHeight(18);
        grid.setCell(1, 0, "Z1");
        grid.setCell(2, 5, "hidden row");
        QSet<QPair<int, int>> asked;
        QRect handed;
        grid.setDrawCell([&](QPainter& p, int col, int row, const QRect& rect) {
            asked.insert({col, row});
            if (col == 2 && row == 1) handed = rect;
            if (col != 2 || row < 1) return false;
            p.setBrush(QColor(179, 255, 179));
            p.fillRect(rect, p.brush());
            kavorin::ui::Display(p, rect, grid.cell(col, row), kavorin::TAlignment::taCenter);
            return true;
        });
        const QImage shot = grid.viewport()->grab().toImage();
        const QColor face = grid.palette().color(QPalette::Button);
        auto at = [&](int col, int row) {
            const QRect r = grid.visualRect(grid.model()->index(row, col));
            return shot.pixelColor(r.right() - 1, r.bottom() - 1);
        };
        QCOMPARE(at(2, 1), QColor(179, 255, 179));  // drawn by the handler
        QCOMPARE(at(3, 1), grid.palette().color(QPalette::Base));
        QCOMPARE(at(3, 0), face);  // fixed row
        QCOMPARE(at(0, 2), face);  // fixed column
        // The cell's last column and row of pixels are the grid lines.
        const QRect cell = grid.visualRect(grid.model()->index(1, 2));
        QCOMPARE(cell.size(), QSize(40, 18));
        QCOMPARE(handed, cell.adjusted(0, 0, -1, -1));
        QCOMPARE(shot.pixelColor(cell.right(), cell.center().y()), face);
        QCOMPARE(shot.pixelColor(cell.center().x(), cell.bottom()), face);
        QVERIFY(asked.contains({2, 1}));
        for (const auto& [col, row] : asked) QVERIFY2(row < 3, "a row beyond the row count was drawn");

        grid.setRowCount(6);  // the stored row shows
        QCOMPARE(grid.model()->rowCount(), 6);
        QCOMPARE(grid.model()->index(5, 2).data().toString(), QString("hidden row"));
    }

    void grid_isReadOnlyAndTextWidthUsesItsFont() {
        KGrid grid(2, 2, 0, 0);
        grid.setFont(cellFont());
        QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(grid.selectionMode(), QAbstractItemView::NoSelection);
        QVERIFY(grid.horizontalHeader()->isHidden() && grid.verticalHeader()->isHidden());
        QCOMPARE(grid.textWidth("Anteil"), advance("Anteil"));
        QCOMPARE(grid.textWidth(""), 0);
    }

    void grid_ofManyRowsScrollsToTheEnd() {
        KGrid grid(9, 100000, 2, 1);
        grid.resize(400, 300);
        grid.setDefaultRowHeight(18);
        grid.cells().setCell(3, 99999, "last");
        grid.refresh();
        int lastRowDrawn = -1;
        grid.setDrawCell([&](QPainter&, int, int row, const QRect&) {
            lastRowDrawn = std::max(lastRowDrawn, row);
            return false;
        });
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
        grid.grab();
        QCOMPARE(lastRowDrawn, 99999);
        QCOMPARE(grid.model()->index(99999, 3).data().toString(), QString("last"));
    }

    // However far the grid is scrolled, down or across, its fixed row and columns stay
    // where they are, drawn as before, and the other cells pass under them.
    void grid_fixedRowsAndColumnsNeverScroll() {
        KGrid grid(9, 100000, 2, 1);
        grid.resize(200, 150);
        grid.setDefaultColWidth(40);
        grid.setColWidth(0, 50);
        grid.setDefaultRowHeight(18);
        for (int col = 0; col < 9; ++col)
            grid.cells().setCell(col, 0, QStringLiteral("H%1").arg(col).toStdString());
        grid.refresh();
        QMap<QPair<int, int>, QRect> lastRect;  // where each cell was drawn last
        grid.setDrawCell([&](QPainter&, int col, int row, const QRect& rect) {
            lastRect[{col, row}] = rect;
            return false;
        });
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // A row scrolled to the top lies under the header; the next one shows right below it.
        grid.verticalScrollBar()->setValue(500);
        lastRect.clear();
        grid.viewport()->grab();
        QCOMPARE(grid.rowAt(0), 500);
        QCOMPARE(lastRect.value({3, 0}).top(), 0);
        QCOMPARE(lastRect.value({3, 501}).top(), 18);

        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
        grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
        lastRect.clear();
        const QImage shot = grid.viewport()->grab().toImage();

        QCOMPARE(lastRect.value({0, 0}), QRect(0, 0, 49, 17));  // the corner
        QCOMPARE(lastRect.value({1, 0}), QRect(50, 0, 39, 17));
        QCOMPARE(lastRect.value({0, 99999}).left(), 0);  // the fixed columns beside the last row
        QCOMPARE(lastRect.value({1, 99999}).left(), 50);
        QVERIFY(lastRect.value({0, 99999}).bottom() < grid.viewport()->height());
        // The header of the last column stands over that column's cells.
        QCOMPARE(lastRect.value({8, 0}).top(), 0);
        QCOMPARE(lastRect.value({8, 0}).left(), lastRect.value({8, 99999}).left());
        QVERIFY(lastRect.value({8, 0}).left() >= 90);
        // Fixed cells in the button-face colour where scrolled cells would show the base colour.
        const QColor face = grid.palette().color(QPalette::Button);
        QCOMPARE(shot.pixelColor(lastRect.value({8, 0}).center()), face);
        const QRect besideLast = lastRect.value({0, 99999});
        QCOMPARE(shot.pixelColor(besideLast.right() - 1, besideLast.bottom() - 1), face);
        QCOMPARE(grid.grab().toImage().copy(grid.viewport()->geometry()),
                 shot);  // a picture of the grid shows them too
    }

    void writeText_placesLeftRightAndTop() {
        const QRect rect(10, 5, 100, 20);
        const QString text = QStringLiteral("1.234,56");
        QCOMPARE(writeText(rect, text, 0), expected(rect, text, 12, 7));                       // left + 2
        QCOMPARE(writeText(rect, text, 2), expected(rect, text, 110 - advance(text) - 3, 7));  // right - 3
        QCOMPARE(writeText(rect, text, 1), expected(rect, text, 10 + (100 - advance(text)) / 2, 7));
    }

    void writeText_tooWideShrinksToShowWhole_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("leftGap");   // columns at the left edge the placement leaves free
        QTest::addColumn<int>("rightGap");  // and at the right edge
        QTest::newRow("left") << 0 << 2 << 0;
        QTest::newRow("centred") << 1 << 0 << 0;
        QTest::newRow("right") << 2 << 0 << 3;
    }
    // A text wider than its place ("1.258.548.722,77" in a narrow cell) is drawn smaller
    // and shows whole: nothing of it cut at either side, least of all at its beginning.
    void writeText_tooWideShrinksToShowWhole() {
        QFETCH(int, code);
        QFETCH(int, leftGap);
        QFETCH(int, rightGap);
        const QString text = QStringLiteral("1.258.548.722,77");
        const QRect rect(40, 5, advance(text) * 4 / 5, 18);
        const QImage image = writeText(rect, text, code);
        int first = -1, last = -1;
        for (int x = rect.left(); x <= rect.right(); ++x)
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                if (image.pixelColor(x, y) != Qt::white) {
                    if (first < 0) first = x;
                    last = x;
                }
        // No ink in the edge columns: a cut text would run into them.
        QVERIFY(first >= rect.left() + std::max(leftGap, 1));
        QVERIFY(last <= rect.right() - std::max(rightGap, 1));
        QVERIFY(last - first > rect.width() / 2);  // the whole text, not a piece of it
        // A text that fits is drawn as before, at the font's own size.
        QCOMPARE(writeText(QRect(40, 5, advance(text) + 5, 18), text, 2),
                 expected(QRect(40, 5, advance(text) + 5, 18), text, 40 + 2, 7));
    }

    // A text too wide even at the least size shows its beginning, whatever its alignment.
    void writeText_farTooWideShowsItsBeginning() {
        const QString text = QStringLiteral("1.258.548.722,77");
        const QRect rect(40, 5, advance(text) / 3, 18);
        for (int code : {0, 1, 2}) {
            const QImage image = writeText(rect, text, code);
            bool inkNearLeft = false;
            for (int x = rect.left(); x <= rect.left() + 4; ++x)
                for (int y = rect.top(); y <= rect.bottom(); ++y)
                    inkNearLeft |= image.pixelColor(x, y) != Qt::white;
            QVERIFY2(inkNearLeft, qPrintable(QString::number(code)));
            QCOMPARE(image, writeText(rect, text, 0));
        }
    }

    // The grid's own drawing of a fixed cell: row number 100000 in the rows grid's 44-pixel
    // column shows all six digits.
    void grid_ownCellTextTooWideShrinks() {
        KGrid grid(3, 3, 2, 1);
        grid.setFont(cellFont());
        grid.setColWidth(1, 44);
        grid.setDefaultRowHeight(18);
        grid.resize(200, 100);
        grid.setCell(1, 1, QStringLiteral("100000"));
        QVERIFY(advance(QStringLiteral("100000")) > 44 - 3);
        const QImage shot = grid.viewport()->grab().toImage();
        const QRect cell = grid.visualRect(grid.model()->index(1, 1)).adjusted(0, 0, -1, -1);
        const QColor face = grid.palette().color(QPalette::Button);
        int last = -1;
        for (int x = cell.left(); x <= cell.right(); ++x)
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                if (shot.pixelColor(x, y) != face) last = x;
        QVERIFY(last > cell.left());
        QVERIFY(last < cell.right());  // not cut at the cell's edge
    }

    void writeText_emptyFillsOnlyUnknownCodeDrawsNothing() {
        const QRect rect(10, 5, 30, 20);
        QImage filled = blank();
        QPainter(&filled).fillRect(rect, Qt::white);
        QCOMPARE(writeText(rect, QString(), 1), filled);
        QCOMPARE(writeText(rect, QStringLiteral("12"), 3), blank());
        QImage viaDisplay = blank();
        {
            QPainter painter(&viaDisplay);
            painter.setFont(cellFont());
            painter.setBrush(Qt::white);
            kavorin::ui::Display(painter, rect, QStringLiteral("7"), 1);  // taRightJustify
        }
        QCOMPARE(viaDisplay, writeText(rect, QStringLiteral("7"), 2));
    }
};

QTEST_MAIN(GridTest)
#include "gui_grid.moc"
