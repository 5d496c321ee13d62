#pragma once
// The quota window TFQuoten: the user pastes the operator's quota table of a draw, lets
// the window read its 12 quotas into the grid gQ, chooses the draw's date and saves the
// quotas into that draw's record of EJQ and the quotas file. Reading and saving are
// the logic of entry/quotetable; the window wires the controls to it.
#include <QUrl>
#include <QWidget>
#include <functional>

#include "core/format.h"
#include "core/shareddata.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPainter;
class QPlainTextEdit;

namespace kavorin {

namespace ui {
class KGrid;
class KListBox;
class SpeedButton;
}  // namespace ui

class TFQuoten : public QWidget {
    Q_OBJECT
public:
    // Builds the layout, connects the handlers and runs FormCreate. data and fs must
    // outlive the window. The window is a top-level window also when it has a parent;
    // closing it only hides it.
    TFQuoten(SharedData& data, const FormatSettings& fs, QWidget* parent = nullptr);
    ~TFQuoten() override;

    // Seams: opening a web page with the desktop, and the online test.
    using UrlOpener = std::function<void(const QUrl&)>;
    using OnlineTest = std::function<bool()>;
    void setUrlOpener(UrlOpener opener) { openUrl_ = std::move(opener); }
    void setOnlineTest(OnlineTest test) { isOnline_ = std::move(test); }

    // --- Top bar ---
    QFrame* Panel1 = nullptr;
    ui::SpeedButton* BClose = nullptr;
    // --- Left column: the instructions, the example picture and the text field ---
    QFrame* Panel2 = nullptr;
    QLabel* Label2 = nullptr;
    ui::SpeedButton* bsSkinSpeedButton1 = nullptr;  // "Quoten im Internet"
    QLabel* Label1 = nullptr;
    ui::SpeedButton* BCopy = nullptr;               // "Zwischenablage einfügen"
    ui::SpeedButton* bsSkinSpeedButton4 = nullptr;  // "Textfeld löschen"
    QCheckBox* cbNicht = nullptr;
    QLabel* Image1 = nullptr;
    QPlainTextEdit* m1 = nullptr;
    // --- Right column: reading, the quota grid, the date and saving ---
    QFrame* Panel3 = nullptr;
    ui::SpeedButton* bsSkinSpeedButton3 = nullptr;  // "Quoten aus dem Texfeld lesen"
    ui::KGrid* gQ = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;  // "Datum"
    ui::KListBox* coQuo = nullptr;
    ui::SpeedButton* bsSkinSpeedButton2 = nullptr;  // "Quoten speichern..."

    // Title, width, the grid's headers and class columns, the dates of EJQ with the
    // latest chosen, and the option noExample (which leaves the text field empty).
    void FormCreate();
    // Hides the window; it keeps its text, grid and chosen date.
    void BCloseClick();
    // The operator's quota page, or the message that there is no connection.
    void bsSkinSpeedButton1Click();
    // Empties m1, then pastes the clipboard's text into it (nothing when it offers none).
    void BCopyClick();
    // Empties m1.
    void bsSkinSpeedButton4Click();
    // Writes the check box's state to [MitStart] noExample.
    void cbNichtClick();
    // Reads the pasted table into the quota column, or shows the failure message.
    void bsSkinSpeedButton3Click();
    // Saves the quota column into the record of the chosen date and the quotas file.
    void bsSkinSpeedButton2Click();
    // The quota cells: white, bold, right-aligned.
    bool gQDrawCell(QPainter& painter, int col, int row, const QRect& rect);

private:
    // Layout (quoten_layout.cpp).
    void buildLayout();
    QFrame* buildTopBar();
    QFrame* buildLeftColumn();
    QWidget* buildInstructions();
    QFrame* buildRightColumn();
    void setAccessibleTexts();
    void connectHandlers();
    void fillDates();

    SharedData& data_;
    const FormatSettings& fs_;
    UrlOpener openUrl_;
    OnlineTest isOnline_;
};

// The quota window while it exists (set by its constructor, cleared by its destructor).
extern TFQuoten* FQuoten;

}  // namespace kavorin
