#include "ui/pasteguard.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <functional>

namespace kavorin::ui {

namespace {

// The clipboard a paste key reads: X11's selection for Ctrl+Shift+Insert, where the
// platform has one, else the clipboard (as Qt's own fields choose).
QClipboard::Mode modeOfKey(const QKeyEvent* key) {
    const bool selection = QGuiApplication::clipboard()->supportsSelection() &&
                           key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                           key->key() == Qt::Key_Insert;
    return selection ? QClipboard::Selection : QClipboard::Clipboard;
}

bool isPasteKey(const QEvent* event) {
    return event->type() == QEvent::KeyPress &&
           static_cast<const QKeyEvent*>(event)->matches(QKeySequence::Paste);
}

// The middle button's release, which pastes X11's selection where the platform has one.
bool isSelectionPaste(const QEvent* event) {
    return event->type() == QEvent::MouseButtonRelease &&
           static_cast<const QMouseEvent*>(event)->button() == Qt::MiddleButton &&
           QGuiApplication::clipboard()->supportsSelection();
}

// The paste entry of a standard context menu: a text field's is named "edit-paste"; a
// line edit's has no name, only its caption (translated in the line edit's context),
// followed by a TAB and the shortcut.
bool isPasteEntry(const QAction* action) {
    return action->objectName() == QLatin1String("edit-paste") ||
           action->text().section(QLatin1Char('\t'), 0, 0) ==
               QCoreApplication::translate("QLineEdit", "&Paste");
}

// The standard context menu with its paste entry running `paste`, enabled only while the
// clipboard offers text; the entry checks again when chosen, since the clipboard may have
// been emptied while the menu was open.
void popUpMenu(QMenu* menu, const QPoint& globalPos, const std::function<void()>& paste) {
    for (QAction* action : menu->actions()) {
        if (!isPasteEntry(action)) continue;
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        QObject::connect(action, &QAction::triggered, menu, paste);
        action->setEnabled(!clipboardText().isEmpty());
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

// A multi-line field: every paste goes through pasteText. Keys reach the field, the mouse
// its viewport; a context menu asked for with the keyboard comes to the field, one asked
// for with the mouse to the viewport.
class PlainTextPasteGuard : public QObject {
public:
    explicit PlainTextPasteGuard(QPlainTextEdit* edit) : QObject(edit), edit_(edit) {
        edit->installEventFilter(this);
        edit->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (edit_->isReadOnly()) return false;  // Qt pastes nothing into it
        if (isPasteKey(event)) {
            pasteText(edit_, modeOfKey(static_cast<QKeyEvent*>(event)));
            return true;
        }
        if (event->type() == QEvent::ContextMenu && edit_->contextMenuPolicy() == Qt::DefaultContextMenu) {
            const QPoint globalPos = static_cast<QContextMenuEvent*>(event)->globalPos();
            QMenu* menu = edit_->createStandardContextMenu(edit_->viewport()->mapFromGlobal(globalPos));
            popUpMenu(menu, globalPos, [edit = edit_] { pasteText(edit); });
            return true;
        }
        if (watched == edit_->viewport() && isSelectionPaste(event)) {
            // The selection goes where the button was released; with no text nothing
            // happens, not even the cursor moves.
            if (!clipboardText(QClipboard::Selection).isEmpty()) {
                edit_->setTextCursor(
                    edit_->cursorForPosition(static_cast<QMouseEvent*>(event)->position().toPoint()));
                pasteText(edit_, QClipboard::Selection);
            }
            return true;
        }
        return false;
    }

private:
    QPlainTextEdit* edit_;
};

// A line edit: its own paste only reads the clipboard's text, so with text it runs as
// it is; without text the paste is dropped, so it does not remove the selected text.
class LineEditPasteGuard : public QObject {
public:
    explicit LineEditPasteGuard(QLineEdit* edit) : QObject(edit), edit_(edit) {
        edit->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (edit_->isReadOnly()) return false;
        if (isPasteKey(event)) return clipboardText(modeOfKey(static_cast<QKeyEvent*>(event))).isEmpty();
        if (isSelectionPaste(event)) return clipboardText(QClipboard::Selection).isEmpty();
        if (event->type() == QEvent::ContextMenu && edit_->contextMenuPolicy() == Qt::DefaultContextMenu) {
            popUpMenu(edit_->createStandardContextMenu(), static_cast<QContextMenuEvent*>(event)->globalPos(),
                      [edit = edit_] {
                          if (!clipboardText().isEmpty()) edit->paste();
                      });
            return true;
        }
        return false;
    }

private:
    QLineEdit* edit_;
};

}  // namespace

QString clipboardText(QClipboard::Mode mode) { return QGuiApplication::clipboard()->text(mode); }

void pasteText(QPlainTextEdit* edit, QClipboard::Mode mode) {
    const QString text = clipboardText(mode);
    if (text.isEmpty() || edit->isReadOnly()) return;
    QTextCursor cursor = edit->textCursor();
    cursor.beginEditBlock();
    cursor.insertText(text);
    cursor.endEditBlock();
    edit->setTextCursor(cursor);
    edit->ensureCursorVisible();
}

void guardPaste(QPlainTextEdit* edit) { new PlainTextPasteGuard(edit); }

void guardPaste(QLineEdit* edit) { new LineEditPasteGuard(edit); }

}  // namespace kavorin::ui
