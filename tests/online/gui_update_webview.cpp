// The update window's real web view: made on the first request for the news page and
// shown in its panel, also headless and as root (the test turns Chromium's sandbox off,
// which it refuses to run as root with).
#include <QApplication>
#include <QFrame>
#include <QLayout>
#include <QTest>
#include <QWebEngineView>

#include "core/shareddata.h"
#include "online/update.h"
#include "tests/support/https_server.h"
#include "ui/dialogs.h"
#include "ui/speedbutton.h"

using namespace kavorin;

class WebViewTest : public QObject {
    Q_OBJECT

private slots:
    void newsPageMakesTheViewOnce() {
        test::ScopedEnv base("KAVORIN_SERVER", "https://127.0.0.1:9");
        ui::setDialogService(std::make_unique<ui::ScriptedDialogService>());
        SharedData data;
        TFUpdate w(data);
        w.setOnlineTest([] { return true; });
        w.show();
        QVERIFY(w.Browser1 == nullptr);
        w.bsSkinSpeedButton3->click();
        QVERIFY(w.Browser1 != nullptr);
        QWebEngineView* view = w.Browser1;
        QCOMPARE(view->parentWidget(), w.Panel10);
        QVERIFY(w.Panel10->layout()->indexOf(view) >= 0);
        QCOMPARE(view->url(), QUrl(QStringLiteral("https://127.0.0.1:9/kvu/aktuell.html")));
        w.bsSkinSpeedButton3->click();
        QCOMPARE(w.Browser1, view);
    }
};

int main(int argc, char** argv) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    WebViewTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gui_update_webview.moc"
