#pragma once
// The snapshot window TFAbbild: a picture of the evaluation panel, saved as a JPEG file
// or copied to the clipboard. Every snapshot opens a window of its own (PanelFoto).
#include <QImage>
#include <QWidget>
#include <string>

#include "core/jpeg.h"
#include "core/shareddata.h"
#include "ui/dialogs.h"

class QFrame;
class QLabel;
class QSlider;

namespace kavorin {

namespace ui {
class SpeedButton;
}  // namespace ui

class TFAbbild : public QWidget {
    Q_OBJECT
public:
    // Height of each of the two bars above the picture; together they take 80 pixels.
    static constexpr int BarHeight = 40;

    // Builds the layout and runs FormCreate. data must outlive the window. The window is
    // a top-level window also when it has a parent; closing it only hides it.
    explicit TFAbbild(SharedData& data, QWidget* parent = nullptr);

    // The folder the save dialog proposes, shared by all snapshot windows for the run:
    // the data folder's "shots/" from the first window's creation on, later the folder of
    // the last snapshot saved.
    static std::string fn0;

    // The picture shown and saved; a null or empty image means none.
    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

    // --- Top bar ---
    QFrame* Panel1 = nullptr;
    ui::SpeedButton* BClose = nullptr;
    QLabel* bsSkinLabel1 = nullptr;  // "Screenshot"
    QFrame* PQual2 = nullptr;
    // --- Second bar ---
    QFrame* Panel2 = nullptr;
    ui::SpeedButton* BSave = nullptr;
    QFrame* PQual = nullptr;
    QLabel* Label1 = nullptr;  // "Bild-Qualität"
    QLabel* Label2 = nullptr;  // "-"
    QSlider* Slider1 = nullptr;
    QLabel* Label3 = nullptr;  // "+"
    ui::SpeedButton* bsSkinSpeedButton1 = nullptr;
    // --- The picture ---
    QLabel* Image1 = nullptr;
    // The save dialog: title, filter, default extension, overwrite question; the folder
    // (fn0) and the name (the title, made fit for a file name, with ".jpg") are proposed
    // when it opens.
    ui::FileDialogOptions SD1;

    void FormCreate();
    void FormShow();
    void BCloseClick();
    void BSaveClick();
    void bsSkinSpeedButton1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QFrame* buildTopBar();
    QFrame* buildSaveBar();
    QFrame* buildQualityPanel(QWidget* parent);
    void connectHandlers();
    QString chooseTarget(ui::FileDialogOptions options);

    SharedData& data_;
    QImage picture_;
};

// The picture as 24-bit RGB rows for the JPEG encoder.
RgbImage toRgbImage(const QImage& picture);

}  // namespace kavorin
