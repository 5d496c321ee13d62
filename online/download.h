#pragma once
// The rows-file download window TFDownload: the syndicate's rows file fetched by its
// code, stored in the data folder under its first date of participation and, when
// cbMit is ticked, read into the main window at once.
#include <QCheckBox>
#include <QWidget>

#include "core/shareddata.h"

class QFrame;
class QLabel;
class QLineEdit;

namespace kavorin {

namespace ui {
class SpeedButton;
}  // namespace ui

// A check box whose caption wraps within the box's width.
class WrapCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit WrapCheckBox(const QString& text, QWidget* parent = nullptr);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QRect captionRect() const;
    int indicatorWidth() const;
};

class TFDownload : public QWidget {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 518;
    static constexpr int ClientHeight = 238;

    // Builds the layout and runs FormCreate. data must outlive the window. The window is a
    // top-level window also when it has a parent; closing it only hides it.
    explicit TFDownload(SharedData& data, QWidget* parent = nullptr);
    ~TFDownload() override;

    // --- Top bar ---
    QFrame* Panel1 = nullptr;
    ui::SpeedButton* BClose = nullptr;
    // --- Explanation ---
    QLabel* Label1 = nullptr;
    // --- Bottom: the code and the download ---
    QFrame* Panel3 = nullptr;
    QFrame* Panel4 = nullptr;
    QFrame* Panel5 = nullptr;
    QLabel* Label2 = nullptr;  // "Code"
    QLineEdit* eCode = nullptr;
    QFrame* Panel6 = nullptr;
    QCheckBox* cbMit = nullptr;
    ui::SpeedButton* bsSkinSpeedButton1 = nullptr;  // "Download"

    // cbMit from the setting "sofort" when the settings file exists; the title.
    void FormCreate();
    // Writes cbMit's state to "sofort".
    void FormClose();
    void BCloseClick();
    // The download by code.
    void bsSkinSpeedButton1Click();

protected:
    // Runs FormClose; the window is hidden also when the settings cannot be written.
    void closeEvent(QCloseEvent* event) override;
    // Centred on the main window each time it is shown.
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    QFrame* buildTopBar();
    QFrame* buildCodePanel();
    QFrame* buildOptionPanel(QWidget* parent);

    SharedData& data_;
};

// The download window while it exists (set by its constructor, cleared by its destructor).
extern TFDownload* FDownload;

}  // namespace kavorin
