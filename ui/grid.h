#pragma once
// The string grid: a QTableView over a CellGrid (model/view, so 100,000+ rows stay
// fast). Cells a window wants to draw itself go through a draw handler, as the
// owner-drawn grids of the program do; other cells get the grid's own drawing.
// The grid has no headers of its own: fixed rows and columns (the program's header
// row is row 0) are cells drawn in the button-face colour. They never scroll: the other
// cells pass under them, so headers and row labels stay in view (also in a picture of
// the grid) however far the grid is scrolled.
// Read-only, no selection, uniform row heights (default 24, columns 64). Each cell's
// last pixel column and row are its grid lines, in the button-face colour (a darker
// shade between fixed cells); the handler gets the rectangle inside them, the painter
// clipped to it, with the grid's font, the text colour as pen and the cell's default
// colour (base or button face) as brush.
#include <QAbstractTableModel>
#include <QTableView>
#include <functional>

#include "core/cellgrid.h"
#include "core/celltext.h"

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
    // Changes the row count with the matching row signals (keeps the scroll position).
    void setRowCount(int n);
    // Tells the views that one cell's text changed (nothing for a cell not shown).
    void cellChanged(int col, int row);

private:
    kavorin::CellGrid* grid_;
    int rows_;  // the shape the views know
    int cols_;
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
    // Width of a text in the grid's font (for centring texts by blanks, Zellepos).
    int textWidth(const QString& text) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Draws the fixed cells over the scrolled ones at their unscrolled places.
    void paintFixedCells();
    void paintCellAt(QPainter& painter, int col, int row, int x, int y);

    kavorin::CellGrid grid_;
    CellGridModel model_;
    DrawCell draw_;
};

// Makes the painter's font plain (no bold, italic, underline or strike-out) and its brush
// the background colour, as the owner-drawn cells start; WriteText/Display then fill the
// cell and draw the text.
void prepareCell(QPainter& painter, const QColor& background);

// Draws text into rect as the program's aligned cell drawing does: the rectangle is
// filled with the painter's brush, the text placed by the draw code (0 left, 1 centre,
// 2 right; textOrigin() of core/celltext.h) with y as the top of the text, drawn in the
// painter's font and pen and clipped to rect. Any other code draws nothing at all.
// Texts are drawn whole, whatever their length. A text too wide for its place is drawn in
// a smaller size of the font (fittingFont of ui/fittext.h) so that it shows whole, never
// cut at its beginning; one too wide even then is placed at the left.
void WriteText(QPainter& painter, const QRect& rect, const QString& text, int code);
// WriteText with Formats[alignment]; alignmentCode is a TAlignment value (0 left,
// 1 right, 2 centre), anything else draws nothing.
void Display(QPainter& painter, const QRect& rect, const QString& text, int alignmentCode);
void Display(QPainter& painter, const QRect& rect, const QString& text, kavorin::TAlignment alignment);

}  // namespace kavorin::ui
