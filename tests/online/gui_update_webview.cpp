// The update window's real web view: made on the first request for the news page and
// shown in its panel, also headless and as root (the test turns Chromium's sandbox off,
// which it refuses to run as root with).
#include <QApplication>
#include <QFrame>
#include <QLayout>
#include <QSignalSpy>
#include <QTcpServer>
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

    // The news page stays on https as every download does: a redirect (or a link) to
    // an http address is not followed, one to another https address is.
    void newsPageFollowsHttpsOnly() {
        test::LocalHttpsServer server;
        QTcpServer plain;  // stands for an http server; it must never be asked
        QVERIFY(plain.listen(QHostAddress::LocalHost));
        test::ScopedEnv base("KAVORIN_SERVER", server.base());
        ui::setDialogService(std::make_unique<ui::ScriptedDialogService>());
        SharedData data;
        TFUpdate w(data);
        w.setOnlineTest([] { return true; });
        w.show();

        server.put("kvu/news.html", "<html><body>Neues</body></html>");
        server.put("kvu/aktuell.html.redirect", server.base() + "/kvu/news.html");
        w.bsSkinSpeedButton3->click();
        QVERIFY(w.Browser1 != nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(w.Browser1->url().path(), QStringLiteral("/kvu/news.html"), 20000);

        server.put("kvu/aktuell.html.redirect",
                   "http://127.0.0.1:" + std::to_string(plain.serverPort()) + "/kvu/news.html");
        QSignalSpy finished(w.Browser1, &QWebEngineView::loadFinished);
        w.bsSkinSpeedButton3->click();
        finished.wait(20000);
        QTest::qWait(500);
        QVERIFY(!plain.hasPendingConnections());
        QVERIFY(w.Browser1->url().scheme() != QLatin1String("http"));
    }
};

int main(int argc, char** argv) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The engine keeps its own certificate store; the test server's CA is not in it.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox --ignore-certificate-errors");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    WebViewTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gui_update_webview.moc"
