// The about window: its contents, the main window's button that opens it once, the
// mail link and the application-wide hand cursor.
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include "evaluation/abbild_foto.h"
#include "online/info.h"
#include "tests/evaluation/gui_mainwindow_fixture.h"
#include "ui/speedbutton.h"

using namespace kavorin;

namespace {

// A pointer move over the widget at pos (its own coordinates).
void moveOver(QWidget* widget, QPoint pos) {
    // No button is held, as with a plain pointer move. The global position comes from the widget,
    // so handlers that read either position agree.
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers the event at once, so its effect on the cursor can be checked as soon as
    // moveOver returns.
    QApplication::sendEvent(widget, &move);
}

Qt::CursorShape appCursor() {
    const QCursor* cursor = QApplication::overrideCursor();
    // With no override set, the normal arrow is in effect, so null is reported as ArrowCursor.
    return cursor == nullptr ? Qt::ArrowCursor : cursor->shape();
}

// Lets closed windows be freed.
void freeClosed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace

class InfoTest : public QObject {
    Q_OBJECT

private slots:
    // Override cursors stack, so the loop pops every level. Without it, a hand left by one test
    // would change the next test's appCursor().
    void cleanup() {
        while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
    }

    // The serial number is shown as it stands, never as rich text.
    void serialShownAsPlainText() {
        // QPointer turns null once the window deletes itself, so the test can see whether it was
        // freed.
        QPointer<TFInfo> w = new TFInfo("<b>12</b>");
        QCOMPARE(w->an1->text(), QStringLiteral("<b>12</b>"));
        QCOMPARE(w->an1->textFormat(), Qt::PlainText);
        w->close();
    }

    void contents() {
        QPointer<TFInfo> w = new TFInfo("1234567");
        // The constructor shows the window itself; no show() call is made.
        QVERIFY(w->isVisible());
        QCOMPARE(w->objectName(), QStringLiteral("FInfo"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Kavorin 1.2.0.0"));
        QCOMPARE(w->size(), QSize(400, 300));
        QCOMPARE(w->LVersion->text(), QStringLiteral("Version 1.2.0.0"));
        QCOMPARE(w->an1->text(), QStringLiteral("1234567"));
        QCOMPARE(w->Label8->text(), QStringLiteral("Seriennummer"));
        QCOMPARE(w->LMail->text(), QStringLiteral("support@kavorin.example"));
        QVERIFY(!w->Image1->pixmap().isNull());
        // geometry() is relative to each widget's parent, so the label places are inside their
        // panel.
        const struct {
            QWidget* widget;
            QRect geometry;
        } places[] = {
            {w->LVersion, {80, 104, 97, 16}},
            {w->Panel1, {8, 139, 157, 137}},
            {w->LName, {4, 6, 150, 15}},
            {w->LMail, {4, 67, 150, 15}},
            {w->LTelefon, {4, 93, 150, 15}},
            {w->Panel2, {264, 6, 129, 39}},
            {w->bsSkinSpeedButton3, {295, 252, 95, 38}},
        };
        for (const auto& p : places) QCOMPARE(p.widget->geometry(), p.geometry);
        for (QLabel* l : {w->LName, w->LStrasse, w->LPLZOrt, w->LTelefon}) QVERIFY(!l->text().isEmpty());

        QList<QUrl> opened;
        // The replacement opener records the URL instead of starting a mail program.
        w->setUrlOpener([&opened](const QUrl& url) { opened << url; });
        QTest::mouseClick(w->LMail, Qt::LeftButton);
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("mailto:support@kavorin.example?subject=Kavorin"))});

        // The close button frees the window after the deferred delete and clears the global FInfo.
        QTest::mouseClick(w->bsSkinSpeedButton3, Qt::LeftButton);
        freeClosed();
        QVERIFY(w.isNull());
        QVERIFY(FInfo == nullptr);
    }

    // The hand stays over the whole program until the pointer crosses the contact panel
    // outside its labels or the window closes.
    void handCursor() {
        QPointer<TFInfo> w = new TFInfo("1");
        moveOver(w->LMail, {5, 5});
        QCOMPARE(appCursor(), Qt::PointingHandCursor);
        moveOver(w->LMail, {6, 5});
        moveOver(w->LName, {5, 5});  // another label: no change
        moveOver(w->Image1, {5, 5});
        QCOMPARE(appCursor(), Qt::PointingHandCursor);
        // (2,130) lies inside Panel1 but below all its labels; only this area takes the hand away.
        moveOver(w->Panel1, {2, 130});  // the panel's own area
        QCOMPARE(appCursor(), Qt::ArrowCursor);
        // The override is removed, not replaced by an arrow override.
        QVERIFY(QApplication::overrideCursor() == nullptr);

        moveOver(w->LMail, {5, 5});
        QCOMPARE(appCursor(), Qt::PointingHandCursor);
        w->close();
        // Closing the window also removes the hand.
        QCOMPARE(appCursor(), Qt::ArrowCursor);
        freeClosed();
    }

    // Two clicks leave one about window; a minimised one comes back normal; a closed one
    // is made anew.
    void mainWindowOpensOne() {
        testing::MainFixture fixture;
        fixture.data.ser = "87654321";
        TFAuswertung& m = fixture.create();
        int made = 0;
        // The factory counts how many about windows the main window creates.
        m.setInfoFactory([&] {
            ++made;
            return new TFInfo(fixture.data.ser, &m);
        });
        // About windows are counted by object name among all top-level widgets.
        auto aboutWindows = [] {
            int n = 0;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == QStringLiteral("FInfo")) ++n;
            return n;
        };
        QTest::mouseClick(m.bsSkinSpeedButton1, Qt::LeftButton);
        QTest::mouseClick(m.bsSkinSpeedButton1, Qt::LeftButton);
        QCOMPARE(aboutWindows(), 1);
        QCOMPARE(made, 1);
        QPointer<QWidget> first = findWindow(QStringLiteral("FInfo"));
        QVERIFY(first->isVisible());
        QCOMPARE(static_cast<TFInfo*>(first.data())->an1->text(), QStringLiteral("87654321"));

        first->setWindowState(Qt::WindowMinimized);
        QVERIFY(first->windowState() & Qt::WindowMinimized);
        QTest::mouseClick(m.bsSkinSpeedButton1, Qt::LeftButton);
        // The button must clear the minimised state and show the existing window without creating
        // a new one.
        QCOMPARE(first->windowState() & Qt::WindowMinimized, Qt::WindowStates());
        QVERIFY(first->isVisible());
        QCOMPARE(made, 1);

        first->close();
        freeClosed();
        QVERIFY(first.isNull());
        QVERIFY(!ExistiertFenster(QStringLiteral("FInfo")));
        // The old window was freed, so the next click must make a second one.
        QTest::mouseClick(m.bsSkinSpeedButton1, Qt::LeftButton);
        QCOMPARE(made, 2);
        QCOMPARE(aboutWindows(), 1);
    }
};

QTEST_MAIN(InfoTest)
#include "gui_info.moc"
