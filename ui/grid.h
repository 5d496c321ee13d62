#pragma once
// The string grid: a QTableView over a CellGrid (model/view, so 100,000+ rows stay
// fast). Cells a window wants to draw itself go through a draw handler, as the
// owner-drawn grids of the program do; other cells get the grid's own drawing.
#include <QAbstractTableModel>
#include <QTableView>
#include <functional>

#include "core/cellgrid.h"

namespace kavorin::ui {

class CellGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CellGridModel(kavorin::CellGrid* grid, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Call after changing the grid outside the model.
    void refresh();

private:
    kavorin::CellGrid* grid_;
};

class KGrid : public QTableView {
    Q_OBJECT
public:
    // The handler draws a cell completely (background and text) and returns true, or
    // returns false to leave the cell to the grid's own drawing.
    using DrawCell = std::function<bool(QPainter& painter, int col, int row, const QRect& rect)>;

    KGrid(int colCount, int rowCount, int fixedCols, int fixedRows, QWidget* parent = nullptr);

    kavorin::CellGrid& cells() { return grid_; }
    const kavorin::CellGrid& cells() const { return grid_; }
    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    void setRowCount(int n);
    int rowCountCells() const { return grid_.rowCount(); }
    void setColWidth(int col, int width);
    void setDefaultColWidth(int width);
    void setDefaultRowHeight(int height);
    void setDrawCell(DrawCell handler) { draw_ = std::move(handler); }
    const DrawCell& drawCell() const { return draw_; }
    // Tells the view that cells changed (after bulk writes through cells()).
    void refresh();
    // Repaints all visible cells at once.
    void repaintNow();
    // Width of a text in the grid's font (for the centring helpers).
    int textWidth(const QString& text) const;

private:
    kavorin::CellGrid grid_;
    CellGridModel model_;
    DrawCell draw_;
};

// Draws text into rect as the program's aligned cell drawing does: the rectangle is
// filled with the painter's brush, the text placed by the draw code and clipped.
void WriteText(QPainter& painter, const QRect& rect, const QString& text, int code);
// WriteText with Formats[alignment].
void Display(QPainter& painter, const QRect& rect, const QString& text, int alignmentCode);

}  // namespace kavorin::ui
