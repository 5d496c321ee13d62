// Kavorin: the program reads no command-line arguments.
#include <QApplication>

#include "app/startup.h"

int main(int argc, char** argv) {
    // The update window's embedded web view shares OpenGL contexts with the widgets; the
    // attribute must be set before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    return kavorin::runProgram(app);
}
