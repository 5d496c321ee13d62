#pragma once
// Pasting into the program's text fields only when the clipboard offers text, and into a
// one-line field only one line.
//
// Qt 6.4's text edits end the program with a segmentation fault inside
// QWidgetTextControl::insertFromMimeData when the clipboard holds data with no format at
// all. That is what the X11 clipboard gives once the program the text was copied from has
// ended and no clipboard manager keeps it (the offscreen platform gives the same for an
// empty QMimeData). A guarded field never hands the clipboard's data to Qt's paste: the
// paste keys (Ctrl+V, Shift+Insert, and Ctrl+Shift+Insert for X11's selection), the
// context menu's "Einfügen" and, on X11, the middle button's paste of the selection insert
// the clipboard's text, or do nothing at all when it offers none. A paste reads the
// clipboard once and inserts what it read: a second read may come back empty (a large
// text, its owner busy), and Qt's line edit would then delete the selection.
//
// A one-line field (QLineEdit) takes a pasted text only up to its first line break, CR or
// LF, as a single-line edit control does; Qt's line edit would keep the line breaks, and
// the field's text would become several lines of the file it is written to. A text
// beginning with a line break replaces the selection with nothing. A text dragged onto a
// one-line field goes in the same way, as a copy, so that the lines left out stay where
// they were dragged from; one beginning with a line break is refused. A memo
// (QPlainTextEdit) takes every line.
#include <QClipboard>
#include <QString>

class QAbstractItemView;
class QLineEdit;
class QPlainTextEdit;

namespace kavorin::ui {

// The text the clipboard (or X11's selection) offers; empty when it offers none.
QString clipboardText(QClipboard::Mode mode = QClipboard::Clipboard);

// Inserts the clipboard's text at the cursor, in place of the selection, as one step to
// undo; nothing at all (the selection stays) when the clipboard offers no text or the
// field is read-only.
void pasteText(QPlainTextEdit* edit, QClipboard::Mode mode = QClipboard::Clipboard);

// Puts every paste into the field under the guard; the guard lives as long as the field.
void guardPaste(QPlainTextEdit* edit);
void guardPaste(QLineEdit* edit);

// Puts every line edit that the view opens to edit an item (a file dialog's editor that
// renames a file) under the guard, as soon as it is shown.
void guardItemEditors(QAbstractItemView* view);

}  // namespace kavorin::ui
