// Pasting into the text fields of the quota and the entry window. With a clipboard that
// offers no text, no way of pasting changes a field (nor ends the program: Qt's own paste
// of a clipboard without any format crashes); with text, every way pastes it. Runs under
// the offscreen platform and, for X11's clipboard and selection, under Xvfb.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/shareddata.h"
#include "entry/eingabe.h"
#include "entry/quoten.h"
#include "ui/dialogs.h"
#include "ui/look.h"
#include "ui/speedbutton.h"

using namespace kavorin;

namespace {

// What the clipboard holds when the paste comes. "Nothing" is a cleared clipboard: on
// X11 one without an owner (the browser the text came from has been closed), whose data
// has no format at all; "no format" is such data on every platform.
enum class Holds { Nothing, NoFormat, Image, EmptyText, Text };

const QString kPasted = QStringLiteral("neu");

const char* nameOf(Holds holds) {
    switch (holds) {
        case Holds::Nothing:
            return "nothing";
        case Holds::NoFormat:
            return "no format";
        case Holds::Image:
            return "an image";
        case Holds::EmptyText:
            return "an empty text";
        case Holds::Text:
            return "text";
    }
    return "";
}

void fill(Holds holds, QClipboard::Mode mode = QClipboard::Clipboard) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    switch (holds) {
        case Holds::Nothing:
            clipboard->clear(mode);
            break;
        case Holds::NoFormat:
            clipboard->setMimeData(new QMimeData, mode);
            break;
        case Holds::Image:
            clipboard->setImage(QImage(2, 2, QImage::Format_RGB32), mode);
            break;
        case Holds::EmptyText:
            clipboard->setText(QString(), mode);
            break;
        case Holds::Text:
            clipboard->setText(kPasted, mode);
            break;
    }
}

constexpr Holds kNoText[] = {Holds::Nothing, Holds::NoFormat, Holds::Image, Holds::EmptyText};

// The ways of pasting into a field.
enum class Route { CtrlV, ShiftInsert, Menu, MiddleButton, CtrlShiftInsert };

const char* nameOf(Route route) {
    switch (route) {
        case Route::CtrlV:
            return "Ctrl+V";
        case Route::ShiftInsert:
            return "Shift+Insert";
        case Route::Menu:
            return "context menu";
        case Route::MiddleButton:
            return "middle button";
        case Route::CtrlShiftInsert:
            return "Ctrl+Shift+Insert";
    }
    return "";
}

const char* const kFields[] = {"m1", "M1", "m2", "eVon", "ebis", "eAnteile"};

QString textOf(QWidget* field) {
    if (auto* memo = qobject_cast<QPlainTextEdit*>(field)) return memo->toPlainText();
    return qobject_cast<QLineEdit*>(field)->text();
}

bool hasSelection(QWidget* field) {
    if (auto* memo = qobject_cast<QPlainTextEdit*>(field)) return memo->textCursor().hasSelection();
    return qobject_cast<QLineEdit*>(field)->hasSelectedText();
}

// The field with its old text, all of it selected.
QString selectAllOfOldText(QWidget* field) {
    if (auto* memo = qobject_cast<QPlainTextEdit*>(field)) {
        memo->setPlainText(QStringLiteral("alt\nText"));
        memo->selectAll();
    } else {
        auto* edit = qobject_cast<QLineEdit*>(field);
        edit->setText(QStringLiteral("alt"));
        edit->selectAll();
    }
    return textOf(field);
}

// Where the mouse acts on the field: a memo's viewport, a line edit itself.
QWidget* surface(QWidget* field) {
    if (auto* memo = qobject_cast<QPlainTextEdit*>(field)) return memo->viewport();
    return field;
}

QMenu* openContextMenu(QWidget* field) {
    QWidget* target = surface(field);
    const QPoint pos(4, 4);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, target->mapToGlobal(pos));
    QApplication::sendEvent(target, &event);
    for (QMenu* menu : field->findChildren<QMenu*>())
        if (menu->isVisible()) return menu;
    return nullptr;
}

// The menu's paste entry, by the caption the user sees: Qt's own texts are German in
// the program.
QAction* pasteEntry(QMenu* menu) {
    for (QAction* action : menu->actions())
        if (action->text().remove(QLatin1Char('&')).startsWith(QStringLiteral("Einfügen"))) return action;
    return nullptr;
}

void closeMenu(QMenu* menu) {
    menu->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void pasteBy(QWidget* field, Route route) {
    switch (route) {
        case Route::CtrlV:
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            break;
        case Route::ShiftInsert:
            QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case Route::CtrlShiftInsert:
            QTest::keyClick(field, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        case Route::MiddleButton:
            QTest::mouseClick(surface(field), Qt::MiddleButton, {}, QPoint(4, 4));
            break;
        case Route::Menu:
            break;  // see pasteByMenu
    }
}

}  // namespace

class PasteTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    SharedData data_;
    FormatSettings fs_ = FormatSettings::german();
    std::unique_ptr<TFQuoten> quoten_;
    std::unique_ptr<TFeingabe> eingabe_;

    QWidget* field(const QString& name) const {
        if (name == QLatin1String("m1")) return quoten_->m1;
        return eingabe_->findChild<QWidget*>(name);
    }

    // The menu opened while the clipboard holds text, its paste entry chosen after the
    // clipboard came to hold `holds` (the browser was closed while the menu was open).
    void pasteByMenu(QWidget* target, Holds holds) {
        fill(Holds::Text);
        QMenu* menu = openContextMenu(target);
        QVERIFY(menu);
        QAction* paste = pasteEntry(menu);
        QVERIFY(paste);
        QVERIFY(paste->isEnabled());
        fill(holds);
        paste->trigger();
        closeMenu(menu);
    }

    static void addRows(std::initializer_list<Route> routes, std::initializer_list<Holds> holdings) {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Route>("route");
        QTest::addColumn<Holds>("holds");
        for (const char* name : kFields)
            for (Route route : routes)
                for (Holds holds : holdings)
                    QTest::addRow("%s, %s, %s", name, nameOf(route), nameOf(holds))
                        << QString::fromLatin1(name) << route << holds;
    }

private slots:
    void initTestCase() {
        ui::installAppLook(*qApp);
        ui::setDialogService(std::make_unique<ui::ScriptedDialogService>());
        data_.AnwPfad = (dir_.path() + "/").toStdString();
        data_.QuotenFile = data_.AnwPfad + "EJQuoten.ejq";
        quoten_ = std::make_unique<TFQuoten>(data_, fs_);
        eingabe_ = std::make_unique<TFeingabe>(data_);
        quoten_->show();
        eingabe_->show();
        QVERIFY(QTest::qWaitForWindowExposed(quoten_.get()));
        QVERIFY(QTest::qWaitForWindowExposed(eingabe_.get()));
        for (const char* name : kFields) QVERIFY2(field(QString::fromLatin1(name)), name);
    }
    void cleanupTestCase() {
        eingabe_.reset();
        quoten_.reset();
    }

    void noText_pastesNothingAndKeepsTheSelection_data() {
        addRows({Route::CtrlV, Route::ShiftInsert, Route::Menu},
                {Holds::Nothing, Holds::NoFormat, Holds::Image, Holds::EmptyText});
    }
    void noText_pastesNothingAndKeepsTheSelection() {
        QFETCH(QString, name);
        QFETCH(Route, route);
        QFETCH(Holds, holds);
        QWidget* target = field(name);
        const QString before = selectAllOfOldText(target);
        if (route == Route::Menu) {
            // An empty clipboard leaves the menu's paste entry disabled.
            fill(holds);
            QMenu* menu = openContextMenu(target);
            QVERIFY(menu);
            QVERIFY(pasteEntry(menu));
            QVERIFY(!pasteEntry(menu)->isEnabled());
            closeMenu(menu);
            pasteByMenu(target, holds);
        } else {
            fill(holds);
            pasteBy(target, route);
        }
        QCOMPARE(textOf(target), before);
        QVERIFY(hasSelection(target));
    }

    void text_everyWayPastesIt_data() {
        addRows({Route::CtrlV, Route::ShiftInsert, Route::Menu}, {Holds::Text});
    }
    void text_everyWayPastesIt() {
        QFETCH(QString, name);
        QFETCH(Route, route);
        QWidget* target = field(name);
        selectAllOfOldText(target);
        if (route == Route::Menu) {
            pasteByMenu(target, Holds::Text);
        } else {
            fill(Holds::Text);
            pasteBy(target, route);
        }
        QCOMPARE(textOf(target), kPasted);
    }

    // X11's selection: the middle button pastes it where it is released, Ctrl+Shift+Insert
    // in place of the field's selection.
    void selection_pastedOnlyWhenItHoldsText_data() {
        if (!QGuiApplication::clipboard()->supportsSelection())
            QSKIP("the platform has no selection (Xvfb has)");
        addRows({Route::MiddleButton, Route::CtrlShiftInsert},
                {Holds::Nothing, Holds::NoFormat, Holds::Image, Holds::EmptyText, Holds::Text});
    }
    void selection_pastedOnlyWhenItHoldsText() {
        QFETCH(QString, name);
        QFETCH(Route, route);
        QFETCH(Holds, holds);
        QWidget* target = field(name);
        const QString before = selectAllOfOldText(target);
        fill(holds, QClipboard::Selection);
        pasteBy(target, route);
        QString expected = before;
        if (holds == Holds::Text) expected = route == Route::MiddleButton ? kPasted + before : kPasted;
        QCOMPARE(textOf(target), expected);
    }

    // "Zwischenablage einfügen" empties the quota window's text field and pastes.
    void quotaButton_emptiesTheFieldAndPastesText_data() {
        QTest::addColumn<Holds>("holds");
        QTest::addColumn<QString>("expected");
        for (Holds holds : kNoText) QTest::addRow("%s", nameOf(holds)) << holds << QString();
        QTest::addRow("text") << Holds::Text << kPasted;
    }
    void quotaButton_emptiesTheFieldAndPastesText() {
        QFETCH(Holds, holds);
        QFETCH(QString, expected);
        quoten_->m1->setPlainText(QStringLiteral("alt"));
        fill(holds);
        QTest::mouseClick(quoten_->BCopy, Qt::LeftButton);
        QCOMPARE(quoten_->m1->toPlainText(), expected);
    }
};

QTEST_MAIN(PasteTest)
#include "gui_paste.moc"
