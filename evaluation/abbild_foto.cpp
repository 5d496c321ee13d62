#include "evaluation/abbild_foto.h"

#include <QApplication>
#include <QPixmap>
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

// The panel's pixels as displayed, from its top-left corner, `height` rows high.
QImage panelPixels(QWidget* pan, int height) {
    if (height == 0) return QImage();
    return pan->grab(QRect(0, 0, pan->width(), height)).toImage();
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
