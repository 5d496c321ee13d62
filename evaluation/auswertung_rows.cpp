// The main window's rows file, rows grid and evaluation: the window gathers the inputs,
// hands them to the logic (spielreihen, engine) and shows what comes back.
#include <QLabel>
#include <QPainter>
#include <QSlider>

#include "core/errors.h"
#include "core/inifile.h"
#include "evaluation/auswertung.h"
#include "evaluation/engine.h"
#include "evaluation/spielreihen.h"
#include "ui/grid.h"
#include "ui/listbox.h"
#include "ui/valuelabel.h"

namespace kavorin {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Width of a text in the grid's font, for centring texts by blanks. The blank, measured for
// every centred text, is measured once.
TextMeasure measureIn(const ui::KGrid& grid) {
    const int blank = grid.textWidth(QStringLiteral(" "));
    return [&grid, blank](const std::string& text) { return text == " " ? blank : grid.textWidth(qs(text)); };
}

using ui::prepareCell;

const QColor kWhite(255, 255, 255);
const QColor kMainSelected(179, 255, 179);
const QColor kEuroSelected(242, 242, 0);
const QColor kEuroUnselected(255, 255, 213);

// Shows what the evaluation hands over on the evaluation panel.
class PanelSink : public EvalSink {
public:
    explicit PanelSink(TFAuswertung& w) : w_(w) {}

    void showError(const std::string& text) override {
        ui::dialogs().message(&w_, ui::MessageKind::Error, qs(text));
    }
    void selectDraw(int index) override { w_.coGZ->choose(index); }
    void setLabel6(const std::string& caption) override { w_.Label6->setText(qs(caption)); }
    void setShareHeader(const std::string& cellText) override { w_.g2->setCell(4, 0, qs(cellText)); }
    void showResults(ResultLines lines) override {
        // The grid keeps the lines and makes a cell's text when it is shown or read.
        const int written = fillResultGrid(w_.g2->cells(), std::move(lines), w_.formats());
        w_.g2->refresh();
        // Without a line the grid keeps one empty row below its fixed header; it is
        // hidden so that only the header shows.
        w_.g2->setRowHidden(1, written == 0);
    }
    void setTotals(const std::string& gesGewinn, const std::string& gesGewinnAnteil) override {
        w_.LGesGewinn->setText(qs(gesGewinn));
        w_.LGesGewinnAnteil->setText(qs(gesGewinnAnteil));
    }

private:
    TFAuswertung& w_;
};

}  // namespace

void TFAuswertung::Einlesen(const QString& fn) {
    const std::string path = fn.toStdString();
    // Stored before the reading, whatever it brings, so the next start tries it again.
    IniFile(data_.settingsFile()).writeString("MitStart", "Spielreihen", path);

    RowsTarget target{LAnteile->text().toStdString(),
                      LDauer->text().toStdString(),
                      g1->cells(),
                      data_.TM1,
                      data_.TM2,
                      measureIn(*g1)};
    // A failure part-way has already changed labels, grid and sets: show them, then let
    // the error reach the standard error box.
    const auto show = [&] {
        // The file's lines are shown as they stand, never taken as rich text (the value
        // labels are plain), in the tooltip as well.
        LAnteile->setText(qs(target.LAnteile));
        LDauer->setText(qs(target.LDauer));
        LDauer->setToolTip(ui::plainToolTip(LDauer->text()));  // the whole period, where the label shows less
        g1->refresh();
    };
    try {
        readRowsFile(path, target);
    } catch (...) {
        show();
        throw;
    }
    show();
}

void TFAuswertung::bsSkinSpeedButton4Click() {
    const QString fn = ui::dialogs().openFile(this, OD1);
    if (!fn.isEmpty()) Einlesen(fn);
}

bool TFAuswertung::g1DrawCell(QPainter& painter, int col, int row, const QRect& rect) {
    if (row < 1 || col < 2 || col > 8) return false;
    const std::string text = g1->cells().cell(col, row);
    QColor background = kWhite;
    if (!text.empty()) {
        // A text that is no integer (left by a failed read) counts as not selected.
        int n = 0;
        const bool isNumber = tryStrToInt(text, n);
        if (col <= 6) {
            if (isNumber && wahl_.isMainSelected(n)) background = kMainSelected;
        } else {
            background = isNumber && wahl_.isEuroSelected(n) ? kEuroSelected : kEuroUnselected;
        }
    }
    prepareCell(painter, background);
    ui::Display(painter, rect, qs(text), TAlignment::taCenter);
    return true;
}

void TFAuswertung::BAuswertenClick() {
    const EvalInput input{data_,
                          CoVon->chosen(),
                          CoBis->chosen(),
                          g1->cells().cell(2, 1),
                          Track1->value(),
                          LMeine->text().toStdString(),
                          LAnteile->text().toStdString(),
                          fs_,
                          measureIn(*g2)};
    PanelSink sink(*this);
    kavorin::BAuswerten(input, sink);  // the engine, not the button of that name
}

bool TFAuswertung::g2DrawCell(QPainter& painter, int col, int row, const QRect& rect) {
    if (row < 1 || col < 1) return false;
    prepareCell(painter, kWhite);
    const TAlignment alignment = col <= 2 ? TAlignment::taCenter : TAlignment::taRightJustify;
    ui::Display(painter, rect, g2->cell(col, row), alignment);
    return true;
}

void TFAuswertung::Grid1Beschreiben(ui::KGrid& grid) {
    grid.setColWidth(0, G1Col0Width);
    grid.setColWidth(1, G1Col1Width);
    writeRowsGridHeader(grid.cells());
    grid.refresh();
}

void TFAuswertung::Grid2Beschreiben(ui::KGrid& grid) {
    for (int col = 0; col < G2Cols; ++col) grid.setColWidth(col, G2ColWidths[col]);
    writeResultGridHeader(grid.cells(), measureIn(grid));
    grid.refresh();
}

}  // namespace kavorin
