#include "ui/grid.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QPainter>

#include "core/celltext.h"
#include "ui/fittext.h"

namespace kavorin::ui {

namespace {

constexpr int kDefaultColWidth = 64;
constexpr int kDefaultRowHeight = 24;

// Draws every cell: first the grid's draw handler, then, for the cells it leaves, the
// grid's own drawing (fixed cells in the button-face colour, others in the base colour,
// text 2 pixels from the left and top edges). The cell's last pixel column and row are
// its grid lines; the handler gets the rectangle inside them.
class KGridDelegate : public QAbstractItemDelegate {
public:
    explicit KGridDelegate(KGrid* grid) : QAbstractItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int col = index.column();
        const int row = index.row();
        const kavorin::CellGrid& cells = grid_->cells();
        const bool fixed = col < cells.fixedCols() || row < cells.fixedRows();
        const QColor face = option.palette.color(QPalette::Button);
        // The cell keeps its right and bottom pixel for the grid line: button face between
        // ordinary cells, a darker shade between fixed ones so that headers stand apart.
        const QColor line = fixed ? option.palette.color(QPalette::Mid) : face;
        const QRect rect = option.rect.adjusted(0, 0, -1, -1);
        painter->save();
        painter->fillRect(QRect(rect.right() + 1, option.rect.top(), 1, option.rect.height()), line);
        painter->fillRect(QRect(option.rect.left(), rect.bottom() + 1, option.rect.width(), 1), line);
        painter->setClipRect(rect, Qt::IntersectClip);
        painter->setFont(option.font);
        painter->setPen(option.palette.color(QPalette::Text));
        painter->setBrush(fixed ? face : option.palette.color(QPalette::Base));
        const auto& handler = grid_->drawCell();
        if (!handler || !handler(*painter, col, row, rect)) {
            WriteText(*painter, rect, QString::fromStdString(cells.cell(col, row)), 0);
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
        return {grid_->columnWidth(index.column()), grid_->rowHeight(index.row())};
    }

private:
    KGrid* grid_;
};

}  // namespace

CellGridModel::CellGridModel(kavorin::CellGrid* grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), rows_(grid->rowCount()), cols_(grid->colCount()) {}

int CellGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int CellGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

QVariant CellGridModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    if (role != Qt::DisplayRole) return {};
    return QString::fromStdString(grid_->cell(index.column(), index.row()));
}

void CellGridModel::setRowCount(int n) {
    const int target = std::max(1, n);
    if (target > rows_) {
        beginInsertRows(QModelIndex(), rows_, target - 1);
        grid_->setRowCount(n);
        rows_ = grid_->rowCount();
        endInsertRows();
    } else if (target < rows_) {
        beginRemoveRows(QModelIndex(), target, rows_ - 1);
        grid_->setRowCount(n);
        rows_ = grid_->rowCount();
        endRemoveRows();
    } else {
        grid_->setRowCount(n);  // may still lower the fixed rows
    }
}

void CellGridModel::cellChanged(int col, int row) {
    if (col < 0 || col >= cols_ || row < 0 || row >= rows_) return;
    const QModelIndex at = index(row, col);
    emit dataChanged(at, at, {Qt::DisplayRole});
}

void CellGridModel::refresh() {
    if (grid_->rowCount() != rows_ || grid_->colCount() != cols_) {
        beginResetModel();
        rows_ = grid_->rowCount();
        cols_ = grid_->colCount();
        endResetModel();
    } else if (rows_ > 0 && cols_ > 0) {
        emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1), {Qt::DisplayRole});
    }
}

KGrid::KGrid(int colCount, int rowCount, int fixedCols, int fixedRows, QWidget* parent)
    : QTableView(parent), grid_(colCount, rowCount, fixedCols, fixedRows), model_(&grid_, this) {
    setModel(&model_);
    setItemDelegate(new KGridDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Uniform sizes: the view then never measures rows, which keeps huge grids fast.
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setMinimumSectionSize(0);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    horizontalHeader()->setDefaultSectionSize(kDefaultColWidth);
    verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
    setShowGrid(false);  // the delegate draws the grid lines in the button-face colour
    // Columns pass under the fixed ones pixel by pixel: fixed and scrolled columns differ
    // in width, so stepping by whole columns would hide some of them entirely.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void KGrid::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    paintFixedCells();
}

void KGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    // The view moves the drawn picture and draws only what comes in; the fixed cells
    // would move with it, so the whole visible part is drawn again.
    if (dx != 0 || dy != 0) viewport()->update();
}

// Scrolled rows pass under the fixed rows and scrolled columns under the fixed columns.
// The view has drawn every cell at its scrolled place; the fixed ones are drawn again
// at their unscrolled places, first the fixed columns, then the fixed rows (which hold
// the corner cells). Only visible rows are visited, so a grid of any length stays fast.
void KGrid::paintFixedCells() {
    const int rows = model()->rowCount();
    const int cols = model()->columnCount();
    const int fixedRows = std::min(grid_.fixedRows(), rows);
    const int fixedCols = std::min(grid_.fixedCols(), cols);
    const bool rowsScrolled = fixedRows > 0 && verticalOffset() > 0;
    const bool colsScrolled = fixedCols > 0 && horizontalOffset() > 0;
    if (!rowsScrolled && !colsScrolled) return;
    QPainter painter(viewport());
    const QHeaderView* across = horizontalHeader();
    const QHeaderView* down = verticalHeader();
    const auto colX = [&](int col) {
        return col < fixedCols ? across->sectionPosition(col) : columnViewportPosition(col);
    };
    if (colsScrolled) {
        int first = rowAt(0);
        int last = rowAt(viewport()->height() - 1);
        if (first < 0) first = 0;
        if (last < 0) last = rows - 1;
        if (rowsScrolled) first = std::max(first, fixedRows);
        for (int row = first; row <= last; ++row) {
            if (isRowHidden(row)) continue;
            for (int col = 0; col < fixedCols; ++col)
                if (!isColumnHidden(col)) paintCellAt(painter, col, row, colX(col), rowViewportPosition(row));
        }
    }
    if (rowsScrolled) {
        for (int row = 0; row < fixedRows; ++row) {
            if (isRowHidden(row)) continue;
            for (int col = 0; col < cols; ++col) {
                const int x = colX(col);
                if (isColumnHidden(col) || x >= viewport()->width() || x + columnWidth(col) <= 0) continue;
                paintCellAt(painter, col, row, x, down->sectionPosition(row));
            }
        }
    }
}

void KGrid::paintCellAt(QPainter& painter, int col, int row, int x, int y) {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = QRect(x, y, columnWidth(col), rowHeight(row));
    itemDelegate()->paint(&painter, option, model()->index(row, col));
}

QString KGrid::cell(int col, int row) const { return QString::fromStdString(grid_.cell(col, row)); }

void KGrid::setCell(int col, int row, const QString& text) {
    grid_.setCell(col, row, text.toStdString());
    model_.cellChanged(col, row);
}

void KGrid::setRowCount(int n) { model_.setRowCount(n); }

void KGrid::setColWidth(int col, int width) { setColumnWidth(col, width); }

void KGrid::setDefaultColWidth(int width) {
    horizontalHeader()->setDefaultSectionSize(width);
    for (int col = 0; col < grid_.colCount(); ++col) setColumnWidth(col, width);
}

void KGrid::setDefaultRowHeight(int height) { verticalHeader()->setDefaultSectionSize(height); }

void KGrid::refresh() { model_.refresh(); }

void KGrid::repaintNow() { viewport()->repaint(); }

int KGrid::textWidth(const QString& text) const { return fontMetrics().horizontalAdvance(text); }

void prepareCell(QPainter& painter, const QColor& background) {
    QFont font = painter.font();
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    painter.setFont(font);
    painter.setBrush(background);
}

void WriteText(QPainter& painter, const QRect& rect, const QString& text, int code) {
    const int left = rect.x();
    const int right = rect.x() + rect.width();  // the rectangle's right edge, exclusive
    const int width = code == 0 ? 0 : painter.fontMetrics().horizontalAdvance(text);
    kavorin::TextOrigin origin = kavorin::textOrigin(left, rect.y(), right, width, code);
    if (!origin.draw) return;
    painter.fillRect(rect, painter.brush());
    if (text.isEmpty()) return;
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    const int drawn = code == 0 ? painter.fontMetrics().horizontalAdvance(text) : width;
    if (origin.x < left || origin.x + drawn > right) {
        // Too wide for its place: smaller, so that it shows whole; where even the least
        // size is too wide, from the left, so that its beginning shows.
        const int room = code == 0 ? right - origin.x : code == 2 ? right - 3 - left : right - left;
        painter.setFont(fittingFont(painter.font(), text, room, painter.device()));
        const int fitted = painter.fontMetrics().horizontalAdvance(text);
        origin = kavorin::textOrigin(left, rect.y(), right, fitted, fitted <= room ? code : 0);
    }
    painter.drawText(QPoint(origin.x, origin.y + painter.fontMetrics().ascent()), text);
    painter.restore();
}

void Display(QPainter& painter, const QRect& rect, const QString& text, int alignmentCode) {
    if (alignmentCode < 0 || alignmentCode > 2) return;
    Display(painter, rect, text, static_cast<kavorin::TAlignment>(alignmentCode));
}

void Display(QPainter& painter, const QRect& rect, const QString& text, kavorin::TAlignment alignment) {
    WriteText(painter, rect, text, kavorin::Formats(alignment));
}

}  // namespace kavorin::ui
