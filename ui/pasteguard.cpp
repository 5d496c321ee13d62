#include "ui/pasteguard.h"

#include <QAbstractItemView>
#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>
#include <functional>
#include <memory>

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

// Puts `text` in place of the selection as one step to undo.
void insertText(QPlainTextEdit* edit, const QString& text) {
    QTextCursor cursor = edit->textCursor();
    cursor.beginEditBlock();
    cursor.insertText(text);
    cursor.endEditBlock();
    edit->setTextCursor(cursor);
    edit->ensureCursorVisible();
}

// Makes the line edit's next change a step to undo of its own, as its own paste is: the
// line edit starts a new step whenever its cursor moves, so the cursor goes one place
// aside and back. With a selection there is nothing to do: removing it starts a step.
void startUndoStep(QLineEdit* edit) {
    if (edit->hasSelectedText() || edit->text().isEmpty()) return;
    const int at = edit->cursorPosition();
    edit->setCursorPosition(at > 0 ? at - 1 : at + 1);
    edit->setCursorPosition(at);
}

// The part of a text that a one-line field takes: the text before its first line break.
QString firstLine(const QString& text) {
    const auto lineBreak =
        std::find_if(text.begin(), text.end(), [](QChar c) { return c == u'\r' || c == u'\n'; });
    return text.first(lineBreak - text.begin());
}

// Puts `text` up to its first line break in place of the selection, otherwise as the
// line edit's own paste does: one step to undo, signalled as an edit, within the field's
// maximum length and validator. The text comes from the guard's read of the clipboard:
// the line edit's own paste would read the clipboard a second time.
void insertText(QLineEdit* edit, const QString& text) {
    const QString line = firstLine(text);
    if (line.isEmpty() && !edit->hasSelectedText()) return;
    startUndoStep(edit);
    edit->insert(line);
    startUndoStep(edit);
}

// Inserts the clipboard's text; nothing at all (the selection stays) when it offers none.
void pasteIntoLineEdit(QLineEdit* edit, QClipboard::Mode mode = QClipboard::Clipboard) {
    const QString text = clipboardText(mode);
    if (!text.isEmpty()) insertText(edit, text);
}

// A drag with text coming over the field, moving on it or dropped.
bool isDragOfText(const QEvent* event) {
    const QEvent::Type type = event->type();
    return (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) &&
           static_cast<const QDropEvent*>(event)->mimeData()->hasText();
}

// A text with a line break dragged over or dropped on a line edit: the line edit gets the
// same event with the text up to that break and copying as the only action, so that a
// source moving its text keeps the lines left out. A text beginning with a line break,
// or a drag that cannot copy, is refused. Returns false for a text of one line, which the
// line edit takes as it is.
bool dragFirstLine(QLineEdit* edit, QDropEvent* event) {
    const QString text = event->mimeData()->text();
    const QString line = firstLine(text);
    if (line.size() == text.size()) return false;
    if (line.isEmpty() || !(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return true;
    }
    QMimeData data;
    data.setText(line);
    const QPoint pos = event->position().toPoint();
    std::unique_ptr<QDropEvent> copy;
    if (event->type() == QEvent::DragEnter)
        copy = std::make_unique<QDragEnterEvent>(pos, Qt::CopyAction, &data, event->buttons(),
                                                 event->modifiers());
    else if (event->type() == QEvent::DragMove)
        copy = std::make_unique<QDragMoveEvent>(pos, Qt::CopyAction, &data, event->buttons(),
                                                event->modifiers());
    else
        copy = std::make_unique<QDropEvent>(event->position(), Qt::CopyAction, &data, event->buttons(),
                                            event->modifiers());
    QCoreApplication::sendEvent(edit, copy.get());
    event->setDropAction(copy->dropAction());
    event->setAccepted(copy->isAccepted());
    return true;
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
            const QString text = clipboardText(QClipboard::Selection);
            if (!text.isEmpty()) {
                edit_->setTextCursor(
                    edit_->cursorForPosition(static_cast<QMouseEvent*>(event)->position().toPoint()));
                insertText(edit_, text);
            }
            return true;
        }
        return false;
    }

private:
    QPlainTextEdit* edit_;
};

// A line edit: every paste goes through pasteIntoLineEdit (without text on the clipboard
// the line edit's own paste removes the selected text), a dropped text through
// dragFirstLine.
class LineEditPasteGuard : public QObject {
public:
    explicit LineEditPasteGuard(QLineEdit* edit) : QObject(edit), edit_(edit) {
        edit->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (edit_->isReadOnly()) return false;
        if (isPasteKey(event)) {
            pasteIntoLineEdit(edit_, modeOfKey(static_cast<QKeyEvent*>(event)));
            return true;
        }
        if (isSelectionPaste(event)) {
            // The press placed the cursor where the button went down; the selection's text
            // goes there, as with the line edit's own paste of it.
            const QString text = clipboardText(QClipboard::Selection);
            if (!text.isEmpty()) {
                edit_->deselect();
                insertText(edit_, text);
            }
            return true;
        }
        if (event->type() == QEvent::ContextMenu && edit_->contextMenuPolicy() == Qt::DefaultContextMenu) {
            popUpMenu(edit_->createStandardContextMenu(), static_cast<QContextMenuEvent*>(event)->globalPos(),
                      [edit = edit_] { pasteIntoLineEdit(edit); });
            return true;
        }
        if (isDragOfText(event)) return dragFirstLine(edit_, static_cast<QDropEvent*>(event));
        return false;
    }

private:
    QLineEdit* edit_;
};

// An item view: the editor it opens is a child of its viewport and is polished before it
// is first shown.
class ItemEditorGuard : public QObject {
public:
    explicit ItemEditorGuard(QAbstractItemView* view) : QObject(view) {
        view->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ChildPolished)
            if (auto* edit = qobject_cast<QLineEdit*>(static_cast<QChildEvent*>(event)->child()))
                guardPaste(edit);
        return false;
    }
};

}  // namespace

QString clipboardText(QClipboard::Mode mode) { return QGuiApplication::clipboard()->text(mode); }

void pasteText(QPlainTextEdit* edit, QClipboard::Mode mode) {
    const QString text = clipboardText(mode);
    if (text.isEmpty() || edit->isReadOnly()) return;
    insertText(edit, text);
}

void guardPaste(QPlainTextEdit* edit) { new PlainTextPasteGuard(edit); }

void guardPaste(QLineEdit* edit) { new LineEditPasteGuard(edit); }

void guardItemEditors(QAbstractItemView* view) { new ItemEditorGuard(view); }

}  // namespace kavorin::ui
