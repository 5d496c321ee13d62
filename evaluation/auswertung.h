#pragma once
// The main window TFAuswertung: top bar with the share slider, the number panel with
// the draws list, adding and correcting draws, the rows grid and the evaluation panel.
// The window wires its controls to the logic (ziehungen, zahlenwahl, spielreihen,
// engine, quotenpflege) and shows the results.
#include <QUrl>
#include <QWidget>
#include <functional>

#include "core/clock.h"
#include "core/format.h"
#include "core/shareddata.h"
#include "evaluation/zahlenwahl.h"
#include "ui/dialogs.h"
#include "ui/speedbutton.h"

class QFrame;
class QLabel;
class QPainter;
class QSlider;
class QTimer;

namespace kavorin {

namespace ui {
class KGrid;
class KListBox;
}  // namespace ui

// A main-number button (36 x 32) and a Euro-number button (30 x 28) of the number
// panel; Tag holds the button code (n, or 100 + n), also as the property "Tag".
class TBZahl : public ui::SpeedButton {
    Q_OBJECT
public:
    TBZahl(int number, QWidget* parent);
    int Tag = 0;
};

class TBSternZahl : public ui::SpeedButton {
    Q_OBJECT
public:
    TBSternZahl(int number, QWidget* parent);
    int Tag = 0;
};

class TFAuswertung : public QWidget {
    Q_OBJECT
public:
    // Builds the layout, connects the handlers and runs FormCreate. The objects are
    // owned by the caller and must outlive the window.
    TFAuswertung(SharedData& data, const Clock& clock, const FormatSettings& fs, QWidget* parent = nullptr);
    ~TFAuswertung() override;

    // Seams: opening a web page with the desktop, and the online test.
    using UrlOpener = std::function<void(const QUrl&)>;
    using OnlineTest = std::function<bool()>;
    void setUrlOpener(UrlOpener opener) { openUrl_ = std::move(opener); }
    void setOnlineTest(OnlineTest test) { isOnline_ = std::move(test); }
    // Makes the about window (the window named "FInfo"), shown by bsSkinSpeedButton1Click.
    using WindowFactory = std::function<QWidget*()>;
    void setInfoFactory(WindowFactory factory) { createInfo_ = std::move(factory); }

    SharedData& data() { return data_; }
    const Clock& clock() const { return clock_; }
    const FormatSettings& formats() const { return fs_; }
    const Zahlenwahl& selection() const { return wahl_; }
    // The date of the draw being added; 0 outside the adding state.
    double neuesDate() const { return neuesDate_; }
    bool isAdding() const;

    // --- Top bar (Panel1) ---
    QFrame* Panel1 = nullptr;
    ui::SpeedButton* BClose = nullptr;
    ui::SpeedButton* BEingabe = nullptr;
    ui::SpeedButton* BDown = nullptr;
    ui::SpeedButton* BQuoten = nullptr;
    ui::SpeedButton* BKal = nullptr;
    ui::SpeedButton* BNeu = nullptr;
    ui::SpeedButton* bsSkinSpeedButton1 = nullptr;
    QFrame* Panel9 = nullptr;
    QLabel* Label4 = nullptr;
    QSlider* Track1 = nullptr;
    QLabel* LMeine = nullptr;

    // --- Left column (PLeft): hints and the number panel P1 ---
    QFrame* PLeft = nullptr;
    QFrame* Panel21 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label7 = nullptr;
    QFrame* P1 = nullptr;
    QFrame* PTop = nullptr;
    QLabel* Label3 = nullptr;
    ui::KListBox* coGZ = nullptr;
    ui::SpeedButton* BHinzu = nullptr;
    ui::SpeedButton* BAbbruch = nullptr;
    ui::SpeedButton* bsSkinSpeedButton2 = nullptr;
    ui::SpeedButton* BSave = nullptr;
    QFrame* P6 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* LOkay = nullptr;
    ui::SpeedButton* bsSkinSpeedButton3 = nullptr;
    ui::SpeedButton* BDel1 = nullptr;
    QFrame* P7 = nullptr;
    QFrame* Panel5 = nullptr;
    QFrame* Panel8 = nullptr;
    QLabel* Label2 = nullptr;
    ui::SpeedButton* BDel2 = nullptr;
    QFrame* PSZ = nullptr;
    QFrame* Panel22 = nullptr;
    QLabel* Label13 = nullptr;
    TBZahl* BZahlButs[51] = {};        // index = main number 1..50
    TBSternZahl* BSternButs[13] = {};  // index = Euro number 1..12

    // --- Right area (Panel4): rows file bar, rows grid, evaluation panel ---
    QFrame* Panel4 = nullptr;
    QFrame* Panel6 = nullptr;
    ui::SpeedButton* bsSkinSpeedButton4 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* LAnteile = nullptr;
    QLabel* LDauer = nullptr;
    QFrame* Panel17 = nullptr;
    ui::KGrid* g1 = nullptr;
    QFrame* Panel10 = nullptr;  // the evaluation panel a snapshot copies
    QFrame* Panel11 = nullptr;  // its top bar
    ui::SpeedButton* BAuswerten = nullptr;
    QLabel* Label10 = nullptr;  // "von"
    ui::KListBox* CoVon = nullptr;
    QLabel* Label11 = nullptr;  // "bis"
    ui::KListBox* CoBis = nullptr;
    ui::KGrid* g2 = nullptr;
    QFrame* Panel12 = nullptr;  // its bottom bar
    ui::SpeedButton* BShot = nullptr;
    QLabel* Image1 = nullptr;  // the logo, shown only while a snapshot is taken
    QLabel* Label5 = nullptr;
    QLabel* LGesGewinn = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* LGesGewinnAnteil = nullptr;

    // --- Bottom bar, timer, dialog ---
    QFrame* Panel2 = nullptr;
    QTimer* Timer1 = nullptr;
    ui::FileDialogOptions OD1;

    // --- Frame, settings, creation (auswertung.cpp) ---
    void FormCreate();
    // Writes Track, Haupt-Left and Haupt-Top to [MitStart].
    void FormClose();
    void BCloseClick();
    void bsSkinSpeedButton2Click();
    void Track1Change();
    void Track1StartDragButton();
    void Timer1Timer();

    // --- Snapshot and calendar (auswertung_abbild.cpp) ---
    void BShotClick();
    void BKalClick();
    // Shows the rows-file download window FDownload, created hidden at start-up.
    void BDownClick();

    // --- Update and about windows (auswertung_fenster.cpp) ---
    // Shows the update window (the window named "FUpdate").
    void BNeuClick();
    // Restores and raises the about window, or makes it when none exists.
    void bsSkinSpeedButton1Click();

    // --- Number panel and draws lists (auswertung_panel.cpp) ---
    void BZahlAufbauen();
    void BLotAuswerten(int a);
    void BLotUrClick(QObject* Sender);
    void BDel1Click();
    void BDel2Click();
    void Auswerten();
    void coGZChange();
    void GZEinlesen();

    // --- Adding and correcting draws (auswertung_panel.cpp) ---
    bool Korrekt() const;
    void BHinzuClick();
    void BSaveClick();
    void BAbbruchClick();
    void bsSkinSpeedButton3Click();

    // --- Rows file, rows grid and evaluation (auswertung_rows.cpp) ---
    void Einlesen(const QString& fn);
    void bsSkinSpeedButton4Click();
    bool g1DrawCell(QPainter& painter, int col, int row, const QRect& rect);
    void BAuswertenClick();
    bool g2DrawCell(QPainter& painter, int col, int row, const QRect& rect);
    void Grid1Beschreiben(ui::KGrid& grid);
    void Grid2Beschreiben(ui::KGrid& grid);

signals:
    // After the close has saved the settings: the program ends.
    void closed();

protected:
    // Runs FormClose; the window closes and the program ends.
    void closeEvent(QCloseEvent* event) override;
    // Keeps the minimum size at what the layout needs whenever the layout changes.
    bool event(QEvent* event) override;

private:
    // Layout (auswertung_layout.cpp).
    void buildLayout();
    QFrame* buildTopBar();
    QFrame* buildSharesPanel();
    QFrame* buildLeftColumn();
    QFrame* buildNumberPanel();
    QFrame* buildDrawsBar();
    QFrame* buildMainBar();
    QFrame* buildEuroPanel();
    QFrame* buildRightArea();
    QFrame* buildEvaluationPanel();
    QFrame* buildTotalsBar();
    void setAccessibleTexts();
    void fitMinimumToLayout();
    // Wiring, and the saved settings applied at creation (auswertung.cpp).
    void connectHandlers();
    void applySettings();
    void centreOnScreen();

    // The number buttons' looks, the draws lists, the adding state and information boxes
    // (auswertung_panel.cpp).
    void showLooks();
    void showDrawLists();
    void setAddingState(bool adding);
    void showInfo(const std::string& text);

    SharedData& data_;
    const Clock& clock_;
    const FormatSettings& fs_;
    Zahlenwahl wahl_;
    double neuesDate_ = 0;
    UrlOpener openUrl_;
    OnlineTest isOnline_;
    WindowFactory createInfo_;
};

// The one main window of the program while it exists.
extern TFAuswertung* FAuswertung;

// Host of the lottery operator's page opened by "Quoten im Internet".
inline constexpr const char* OperatorHost = "www.eurojackpot.de";
// The operator's winning-numbers page.
QUrl operatorPageUrl();

}  // namespace kavorin
