#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("Kavorin 1.2.0.0"));
    w.resize(751, 600);
    w.show();
    return app.exec();
}
