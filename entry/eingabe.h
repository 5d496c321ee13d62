#pragma once
// The ticket entry window TFeingabe: a pasted ticket listing (memo M1) is read into
// single rows in the entry grid g1, system bets expanded; "Speichern" writes the rows
// file that the main window reads, "Als Text speichern" the bare numbers through the
// staging grid g2, "0X -> X" removes leading zeros from the main numbers. The window is
// created hidden at start-up and only hidden when closed.
#include <QWidget>

#include "core/shareddata.h"
#include "entry/tippliste.h"
#include "ui/dialogs.h"

class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPlainTextEdit;

namespace kavorin {

namespace ui {
class KGrid;
class SpeedButton;
}  // namespace ui

class TFeingabe : public QWidget {
    Q_OBJECT
public:
    // Builds the layout, connects the handlers and runs FormCreate. data must outlive
    // the window.
    explicit TFeingabe(const SharedData& data, QWidget* parent = nullptr);
    ~TFeingabe() override;

    // --- Top bar ---
    QFrame* Panel1 = nullptr;
    ui::SpeedButton* BClose = nullptr;

    // --- Left column: the listing ---
    QFrame* PLeft = nullptr;
    QFrame* Panel3 = nullptr;  // its top bar
    QGroupBox* RGVon = nullptr;
    QButtonGroup* RGVonItems = nullptr;  // item 0 "lottobay", item 1 "Bayern-Lotto"
    ui::SpeedButton* bsSkinSpeedButton2 = nullptr;
    ui::SpeedButton* bsSkinSpeedButton1 = nullptr;
    QPlainTextEdit* M1 = nullptr;
    QFrame* Panel7 = nullptr;
    QPlainTextEdit* m2 = nullptr;
    QFrame* Panel11 = nullptr;

    // --- Right column: the rows ---
    QFrame* PRight = nullptr;
    QFrame* Panel4 = nullptr;  // its top bar
    ui::SpeedButton* bsSkinSpeedButton3 = nullptr;
    ui::SpeedButton* bsSkinSpeedButton5 = nullptr;
    ui::SpeedButton* bsSkinSpeedButton4 = nullptr;
    ui::KGrid* g1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* eVon = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* ebis = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* eAnteile = nullptr;
    ui::KGrid* g2 = nullptr;

    ui::FileDialogOptions SD1;  // rows file
    ui::FileDialogOptions SD2;  // text export

    // The chosen item of RGVon (0 "lottobay", 1 "Bayern-Lotto").
    int RGVonItemIndex() const;
    // What the last reading left: the last system bet read.
    const TippListeState& tippState() const { return state_; }

    void FormCreate();
    // "Tipps auslesen": the lines of M1 into g1 in the layout RGVon chooses.
    void bsSkinSpeedButton2Click();
    // Empties M1.
    void bsSkinSpeedButton1Click();
    // "Speichern": the rows file.
    void bsSkinSpeedButton3Click();
    // "Als Text speichern": the text export through g2.
    void bsSkinSpeedButton4Click();
    // "0X -> X".
    void bsSkinSpeedButton5Click();
    // White background, plain font, centred text for rows 1 and on in columns 2 to 8.
    bool g1DrawCell(QPainter& painter, int col, int row, const QRect& rect);
    // "Schließen": hides the window; everything in it stays for the next showing.
    void BCloseClick();

private:
    // Layout (eingabe_layout.cpp).
    void buildLayout();
    QFrame* buildTopBar();
    QFrame* buildLeftColumn();
    QFrame* buildListingBar();
    QFrame* buildRightColumn();
    QFrame* buildRowsBar();
    QLayout* buildHeaderFields();
    void setAccessibleTexts();
    void connectHandlers();

    const SharedData& data_;
    TippListeState state_;
};

// The ticket entry window while it exists (set by its constructor, cleared by its
// destructor).
extern TFeingabe* Feingabe;

}  // namespace kavorin
