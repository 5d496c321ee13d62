#include "evaluation/abbild_foto.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include "core/errors.h"
#include "evaluation/abbild.h"

namespace kavorin {

bool ExistiertFenster(const QString& FBez) { return findWindow(FBez) != nullptr; }

QWidget* findWindow(const QString& FBez) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (window->objectName() == FBez) return window;
    return nullptr;
}

namespace {

// The panel as displayed, from its top-left corner, `height` rows high, one picture pixel
// per unit of the window's own size: at a display scale of 200 % the screen shows the
// panel with four times the pixels, but the picture keeps the panel's size.
QImage panelPixels(QWidget* pan, int height) {
    if (height == 0) return QImage();
    QImage picture(pan->width(), height, QImage::Format_RGB32);
    picture.setDevicePixelRatio(1.0);
    picture.fill(pan->palette().color(QPalette::Window));
    pan->render(&picture, QPoint(), QRegion(0, 0, pan->width(), height));
    return picture;
}

}  // namespace

TFAbbild* PanelFoto(QWidget* pan, const QString& s, int minus, SharedData& data) {
    if (minus < 0 || minus > pan->height()) throw RangeError();
    const QImage picture = panelPixels(pan, pan->height() - minus);
    auto* window = new TFAbbild(data);
    // Snapshot windows stay until the program ends; the application frees them then.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, [window] { delete window; });
    ++data.AbbildAnz;
    window->setObjectName(QStringLiteral("FAbbild%1").arg(data.AbbildAnz));
    window->setWindowTitle(s);
    window->resize(pan->width(), pan->height() + 2 * TFAbbild::BarHeight - minus);
    window->setPicture(picture);
    window->show();
    return window;
}

}  // namespace kavorin
