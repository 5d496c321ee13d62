// Pasting into the text fields of the quota and the entry window. With a clipboard that
// offers no text, no way of pasting changes a field (nor ends the program: Qt's own paste
// of a clipboard without any format crashes); with text, every way pastes it: a memo all
// of it, a one-line field the text before its first line break, as with a dropped text.
// Runs under the offscreen platform and, for X11's clipboard and selection, under Xvfb.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "core/shareddata.h"
#include "entry/eingabe.h"
#include "entry/quoten.h"
#include "ui/dialogs.h"
#include "ui/look.h"
#include "ui/pasteguard.h"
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

// The texts pasted, and what takes the place of a field's selection: a memo takes every
// line (its line breaks all LF), a one-line field only the text before the first line
// break, CR or LF.
const struct Pasted {
    const char* name;
    QString text;
    QString inMemo;
    QString inLine;
} kTexts[] = {
    {"one line", QStringLiteral("neu"), QStringLiteral("neu"), QStringLiteral("neu")},
    {"LF", QStringLiteral("48\nzwei"), QStringLiteral("48\nzwei"), QStringLiteral("48")},
    {"CR LF", QStringLiteral("48\r\nzwei\r\n"), QStringLiteral("48\nzwei\n"), QStringLiteral("48")},
    {"CR", QStringLiteral("48\rzwei"), QStringLiteral("48\nzwei"), QStringLiteral("48")},
    {"LF first", QStringLiteral("\n48"), QStringLiteral("\n48"), QString()},
};

// Clipboard data whose text can be read once; every later read finds none, as when the
// clipboard's owner does not answer in time. A paste that reads the clipboard a second
// time gets nothing.
class TextReadableOnce : public QMimeData {
public:
    explicit TextReadableOnce(QString text) : text_(std::move(text)) {}
    QStringList formats() const override { return {QStringLiteral("text/plain")}; }
    bool hasFormat(const QString& type) const override { return formats().contains(type); }

protected:
    QVariant retrieveData(const QString& type, QMetaType) const override {
        if (type != QLatin1String("text/plain") || reads_++ > 0) return QVariant();
        return text_;
    }

private:
    QString text_;
    mutable int reads_ = 0;
};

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

bool isMemo(QWidget* field) { return qobject_cast<QPlainTextEdit*>(field) != nullptr; }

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

    // The menu opened while the clipboard holds text, its paste entry chosen after
    // `refill` changed the clipboard (the browser was closed while the menu was open).
    void pasteByMenu(QWidget* target, const std::function<void()>& refill) {
        fill(Holds::Text);
        QMenu* menu = openContextMenu(target);
        QVERIFY(menu);
        QAction* paste = pasteEntry(menu);
        QVERIFY(paste);
        QVERIFY(paste->isEnabled());
        refill();
        paste->trigger();
        closeMenu(menu);
    }
    void pasteByMenu(QWidget* target, Holds holds) {
        pasteByMenu(target, [holds] { fill(holds); });
    }

    // Pastes by `route` what `refill` puts on the clipboard (X11's selection for the
    // middle button and Ctrl+Shift+Insert).
    void refillAndPaste(QWidget* target, Route route, const std::function<void(QClipboard::Mode)>& refill) {
        if (route == Route::Menu) {
            pasteByMenu(target, [&refill] { refill(QClipboard::Clipboard); });
            return;
        }
        const bool selection = route == Route::MiddleButton || route == Route::CtrlShiftInsert;
        refill(selection ? QClipboard::Selection : QClipboard::Clipboard);
        pasteBy(target, route);
    }

    static QList<Route> allRoutes() {
        QList<Route> routes{Route::CtrlV, Route::ShiftInsert, Route::Menu};
        if (QGuiApplication::clipboard()->supportsSelection())
            routes << Route::MiddleButton << Route::CtrlShiftInsert;
        return routes;
    }

    // What the field shows after `pasted` came by `route` into the field, its old text
    // `before` all selected: the middle button pastes where it is released, at the start.
    static QString expectedText(QWidget* field, Route route, const Pasted& pasted, const QString& before) {
        const QString taken = isMemo(field) ? pasted.inMemo : pasted.inLine;
        return route == Route::MiddleButton ? taken + before : taken;
    }

    static void addTextRows(const QList<Route>& routes) {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Route>("route");
        QTest::addColumn<int>("pasted");
        for (const char* name : kFields)
            for (Route route : routes)
                for (int i = 0; i < int(std::size(kTexts)); ++i)
                    QTest::addRow("%s, %s, %s", name, nameOf(route), kTexts[i].name)
                        << QString::fromLatin1(name) << route << i;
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

    // Every way pastes a text: a memo all of it, a one-line field the text before the
    // first line break, in place of the selection.
    void text_everyWayPastesIt_data() { addTextRows(allRoutes()); }
    void text_everyWayPastesIt() {
        QFETCH(QString, name);
        QFETCH(Route, route);
        QFETCH(int, pasted);
        QWidget* target = field(name);
        const QString before = selectAllOfOldText(target);
        const Pasted& p = kTexts[pasted];
        refillAndPaste(target, route,
                       [&p](QClipboard::Mode mode) { QGuiApplication::clipboard()->setText(p.text, mode); });
        QCOMPARE(textOf(target), expectedText(target, route, p, before));
    }

    // A paste reads the clipboard once and inserts what it read: a clipboard that gives
    // its text only once still has it pasted, in place of the selection.
    void text_readOnce_data() { addTextRows(allRoutes()); }
    void text_readOnce() {
        QFETCH(QString, name);
        QFETCH(Route, route);
        QFETCH(int, pasted);
        QWidget* target = field(name);
        const QString before = selectAllOfOldText(target);
        const Pasted& p = kTexts[pasted];
        refillAndPaste(target, route, [&p](QClipboard::Mode mode) {
            QGuiApplication::clipboard()->setMimeData(new TextReadableOnce(p.text), mode);
        });
        QCOMPARE(textOf(target), expectedText(target, route, p, before));
    }

    // X11's selection without text: neither the middle button nor Ctrl+Shift+Insert
    // changes a field (with text they paste it, see text_everyWayPastesIt).
    void selection_pastedOnlyWhenItHoldsText_data() {
        if (!QGuiApplication::clipboard()->supportsSelection())
            QSKIP("the platform has no selection (Xvfb has)");
        addRows({Route::MiddleButton, Route::CtrlShiftInsert},
                {Holds::Nothing, Holds::NoFormat, Holds::Image, Holds::EmptyText});
    }
    void selection_pastedOnlyWhenItHoldsText() {
        QFETCH(QString, name);
        QFETCH(Route, route);
        QFETCH(Holds, holds);
        QWidget* target = field(name);
        const QString before = selectAllOfOldText(target);
        fill(holds, QClipboard::Selection);
        pasteBy(target, route);
        QCOMPARE(textOf(target), before);
    }

    // A paste into a guarded line edit undoes and redoes in the same steps as Qt's own
    // paste into a line edit without the guard, signals the edit as often, and meets the
    // field's maximum length and validator alike. `steps`: a digit is typed, P pastes, A
    // selects all.
    void lineEdit_pasteAsQtsOwn_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<bool>("digitsOnly");
        const struct {
            const char* name;
            const char* steps;
            const char* pasted;
            int maxLength;
            bool digitsOnly;
        } cases[] = {
            {"between typing", "1P2", "34", 32767, false},
            {"over the selection", "AP2", "34", 32767, false},
            {"twice", "PP", "34", 32767, false},
            {"longer than the room left", "1P2", "3456", 6, false},
            {"rejected by the validator", "1P2", "3x", 32767, true},
        };
        for (const auto& c : cases)
            QTest::newRow(c.name) << QString::fromLatin1(c.steps) << QString::fromLatin1(c.pasted)
                                  << c.maxLength << c.digitsOnly;
    }
    void lineEdit_pasteAsQtsOwn() {
        QFETCH(QString, steps);
        QFETCH(QString, pasted);
        QFETCH(int, maxLength);
        QFETCH(bool, digitsOnly);
        // What each step, then each undo and each redo, leaves in the edit.
        const auto run = [&](QLineEdit& edit) {
            edit.setMaxLength(maxLength);
            QRegularExpressionValidator digits(QRegularExpression(QStringLiteral("\\d*")));
            if (digitsOnly) edit.setValidator(&digits);
            edit.setText(QStringLiteral("0"));
            QSignalSpy edited(&edit, &QLineEdit::textEdited);
            QSignalSpy changed(&edit, &QLineEdit::textChanged);
            QStringList log;
            const auto note = [&](const char* what) {
                log << QStringLiteral("%1: %2 (%3 edited, %4 changed)")
                           .arg(QLatin1String(what), edit.text())
                           .arg(edited.count())
                           .arg(changed.count());
            };
            QGuiApplication::clipboard()->setText(pasted);
            for (QChar step : steps) {
                if (step == u'P')
                    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
                else if (step == u'A')
                    edit.selectAll();
                else
                    QTest::keyClick(&edit, step.toLatin1());
                note("step");
            }
            while (edit.isUndoAvailable()) {
                edit.undo();
                note("undo");
            }
            while (edit.isRedoAvailable()) {
                edit.redo();
                note("redo");
            }
            edit.setValidator(nullptr);
            return log;
        };
        QLineEdit qts;
        QLineEdit guarded;
        ui::guardPaste(&guarded);
        const QStringList expected = run(qts);
        QCOMPARE(run(guarded), expected);
    }

    // A text dragged onto a one-line field goes in up to its first line break, dropped as
    // a copy so that a source moving its text keeps the lines left out; a text beginning
    // with a line break is not taken. A memo takes every line.
    void drop_oneLineFieldTakesTheFirstLine_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pasted");
        for (const char* name : kFields)
            for (int i = 0; i < int(std::size(kTexts)); ++i)
                QTest::addRow("%s, %s", name, kTexts[i].name) << QString::fromLatin1(name) << i;
    }
    void drop_oneLineFieldTakesTheFirstLine() {
        QFETCH(QString, name);
        QFETCH(int, pasted);
        QWidget* target = field(name);
        const Pasted& p = kTexts[pasted];
        if (auto* memo = qobject_cast<QPlainTextEdit*>(target))
            memo->clear();
        else
            qobject_cast<QLineEdit*>(target)->clear();
        QMimeData data;
        data.setText(p.text);
        const QPoint pos(4, 4);
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(pos, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface(target), &enter);
        QDropEvent drop(pos, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface(target), &drop);
        const QString taken = isMemo(target) ? p.inMemo : p.inLine;
        QCOMPARE(textOf(target), taken);
        QCOMPARE(enter.isAccepted(), !taken.isEmpty());
        QCOMPARE(drop.isAccepted(), !taken.isEmpty());
        if (!isMemo(target) && !taken.isEmpty() && taken != p.text) {
            QCOMPARE(enter.dropAction(), Qt::CopyAction);
            QCOMPARE(drop.dropAction(), Qt::CopyAction);
        }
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
