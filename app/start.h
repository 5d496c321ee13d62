#pragma once
// The start window: a picture, the serial number and "Weiter". Creating it fixes the
// data folder AnwPfad; closing it cross-fades into the main window and frees it.
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace kavorin {

struct SharedData;

class TFStart : public QWidget {
    Q_OBJECT
public:
    // Runs FormCreate: title, serial number, data folder.
    explicit TFStart(SharedData& data, QWidget* parent = nullptr);
    ~TFStart() override;

    // The window that fades in while this one fades out (the main window); the fade
    // shows it first when it is hidden.
    void setMainWindow(QWidget* mainWindow) { main_ = mainWindow; }
    bool isFading() const { return fading_; }

    QLabel* Image1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* an1 = nullptr;
    QPushButton* BWeiter = nullptr;

    void BWeiterClick();

protected:
    // Runs FormClose, then the window is freed. Further close requests while the fade
    // runs, or after it, are turned away, so there is one fade and one freeing.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void FormCreate();
    // The cross-fade into the main window.
    void FormClose();

    SharedData& data_;
    QPointer<QWidget> main_;
    bool fading_ = false;
    bool closed_ = false;
};

// The one start window while it exists; cleared when it is freed.
extern TFStart* FStart;

}  // namespace kavorin
