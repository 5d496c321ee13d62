#include "ui/dialogs.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "ui/pasteguard.h"

namespace kavorin::ui {

namespace {

std::unique_ptr<DialogService>& serviceSlot() {
    static std::unique_ptr<DialogService> service;
    return service;
}

QMessageBox::Icon iconFor(MessageKind kind) {
    switch (kind) {
        case MessageKind::Information:
            return QMessageBox::Information;
        case MessageKind::Error:
            return QMessageBox::Critical;
        case MessageKind::Warning:
            return QMessageBox::Warning;
        case MessageKind::Confirmation:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The program's texts break lines with CR as well; the box shows them as line breaks.
QString displayText(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// Message texts carry file names, lines of files, the server's answers and what the user
// typed; a box shows them as they stand, never taken as markup (Qt's automatic format would
// render "<b>x</b>" as a bold "x"). None of the program's own texts uses markup.
void setPlainText(QMessageBox& box, const QString& text) {
    box.setTextFormat(Qt::PlainText);
    box.setText(displayText(text));
}

// A file dialog whose question before an existing file is replaced goes through the
// dialog service: Qt's own question would take a typed name such as "<b>x.jpg" as markup.
// "Nein" leaves the dialog open, as Qt's question does.
class FileDialog : public QFileDialog {
public:
    FileDialog(QWidget* parent, const QString& title, bool confirmOverwrite)
        : QFileDialog(parent, title), confirmOverwrite_(confirmOverwrite) {
        setOption(QFileDialog::DontConfirmOverwrite, true);
    }

    void accept() override {
        if (confirmOverwrite_ && acceptMode() == AcceptSave) {
            // The name the dialog returns, its default extension added.
            const QFileInfo chosen(selectedFiles().value(0));
            if (chosen.exists() && !chosen.isDir() &&
                !dialogs().question(this, overwriteQuestion(chosen.fileName())))
                return;
        }
        QFileDialog::accept();
    }

private:
    bool confirmOverwrite_;
};

QString runFileDialog(QWidget* parent, const FileDialogOptions& options, QFileDialog::AcceptMode mode) {
    FileDialog dialog(parent, options.title, options.confirmOverwrite);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The name field and the editor that renames a file are one-line fields like the
    // program's own: a pasted name goes in up to its first line break, not as a file name
    // with line breaks in it.
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) guardPaste(name);
    for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>()) guardItemEditors(view);
    dialog.setAcceptMode(mode);
    // An open dialog does not insist on an existing file: a typed name reaches the reader.
    dialog.setFileMode(QFileDialog::AnyFile);
    const QString filter = qtFileFilter(options.filter);
    if (!filter.isEmpty()) dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(options.defaultSuffix);
    if (!options.initialFolder.isEmpty()) dialog.setDirectory(options.initialFolder);
    if (!options.initialName.isEmpty()) dialog.selectFile(options.initialName);
    if (dialog.exec() != QDialog::Accepted) return QString();
    return dialog.selectedFiles().value(0);
}

}  // namespace

QString messageCaption(MessageKind kind) {
    switch (kind) {
        case MessageKind::Information:
            return QStringLiteral("Informationen");
        case MessageKind::Error:
            return QStringLiteral("Fehler");
        case MessageKind::Warning:
            return QStringLiteral("Warnung");
        case MessageKind::Confirmation:
            return QStringLiteral("Bestätigen");
    }
    return QString();
}

QString qtFileFilter(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(u';', u' ');
        entries << QStringLiteral("%1 (%2)").arg(parts.at(i), patterns.simplified());
    }
    return entries.join(QStringLiteral(";;"));
}

QString overwriteQuestion(const QString& fileName) {
    return QStringLiteral("Die Datei %1 existiert bereits.\nSoll sie überschrieben werden?").arg(fileName);
}

DialogService& dialogs() {
    auto& slot = serviceSlot();
    if (!slot) slot = std::make_unique<QtDialogService>();
    return *slot;
}

void setDialogService(std::unique_ptr<DialogService> service) { serviceSlot() = std::move(service); }

void QtDialogService::message(QWidget* parent, MessageKind kind, const QString& text,
                              const QString& caption) {
    QMessageBox box(iconFor(kind), caption.isEmpty() ? messageCaption(kind) : caption, QString(),
                    QMessageBox::NoButton, parent);
    setPlainText(box, text);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

bool QtDialogService::question(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, messageCaption(MessageKind::Confirmation), QString(),
                    QMessageBox::NoButton, parent);
    setPlainText(box, text);
    QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

QString QtDialogService::openFile(QWidget* parent, const FileDialogOptions& options) {
    return runFileDialog(parent, options, QFileDialog::AcceptOpen);
}

QString QtDialogService::saveFile(QWidget* parent, const FileDialogOptions& options) {
    return runFileDialog(parent, options, QFileDialog::AcceptSave);
}

void ScriptedDialogService::message(QWidget*, MessageKind kind, const QString& text, const QString& caption) {
    messages.append({kind, caption.isEmpty() ? messageCaption(kind) : caption, text});
}

bool ScriptedDialogService::question(QWidget*, const QString& text) {
    messages.append({MessageKind::Confirmation, messageCaption(MessageKind::Confirmation), text});
    return nextAnswers.isEmpty() ? false : nextAnswers.takeFirst();
}

QString ScriptedDialogService::openFile(QWidget*, const FileDialogOptions& options) {
    fileDialogs.append(options);
    return nextFileNames.isEmpty() ? QString() : nextFileNames.takeFirst();
}

QString ScriptedDialogService::saveFile(QWidget* parent, const FileDialogOptions& options) {
    return openFile(parent, options);
}

}  // namespace kavorin::ui
