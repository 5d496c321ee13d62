#pragma once
// All modal dialogs go through this service, so tests can script the answers and
// record the texts instead of blocking on a real window.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace kavorin::ui {

enum class MessageKind { Information, Error, Warning, Confirmation };

// German captions: "Informationen", "Fehler", "Warnung", "Bestätigen".
QString messageCaption(MessageKind kind);

// The program's filter form "Description|*.ext" (pairs joined by "|", patterns by ";")
// in Qt's form "Description (*.ext)", entries joined by ";;".
QString qtFileFilter(const QString& filter);

// The question before a file is replaced: "Die Datei <fileName> existiert bereits." and
// "Soll sie überschrieben werden?" on a second line.
QString overwriteQuestion(const QString& fileName);

struct FileDialogOptions {
    QString title;          // empty: the dialog's own default title
    QString filter;         // as the program states it: "TG-Tippreihen-Datei|*.kvrow"
    QString defaultSuffix;  // "kvrow", "jpg"
    QString initialFolder;
    QString initialName;  // proposed file name (save dialogs)
    // Save dialogs: ask overwriteQuestion() through the service before an existing file is
    // replaced; "Nein" returns to the dialog.
    bool confirmOverwrite = false;
};

class DialogService {
public:
    virtual ~DialogService() = default;
    // A message box with the single button "OK".
    virtual void message(QWidget* parent, MessageKind kind, const QString& text,
                         const QString& caption = QString()) = 0;
    // A question with the buttons "&Ja" and "&Nein"; true for yes.
    virtual bool question(QWidget* parent, const QString& text) = 0;
    // The chosen path, or empty when cancelled.
    virtual QString openFile(QWidget* parent, const FileDialogOptions& options) = 0;
    virtual QString saveFile(QWidget* parent, const FileDialogOptions& options) = 0;
};

// The service in use; the program installs the real one, tests a scripted one.
DialogService& dialogs();
void setDialogService(std::unique_ptr<DialogService> service);

// Real modal dialogs (QMessageBox, QFileDialog). A message box shows its text as plain text:
// messages carry file names, lines of files and the server's answers.
class QtDialogService : public DialogService {
public:
    void message(QWidget* parent, MessageKind kind, const QString& text, const QString& caption) override;
    bool question(QWidget* parent, const QString& text) override;
    QString openFile(QWidget* parent, const FileDialogOptions& options) override;
    QString saveFile(QWidget* parent, const FileDialogOptions& options) override;
};

// Test double: records every message and dialog, answers from queues. A message is
// recorded with the caption it would show; a question as a Confirmation captioned
// "Bestätigen".
class ScriptedDialogService : public DialogService {
public:
    struct Shown {
        MessageKind kind;
        QString caption;
        QString text;
    };
    QList<Shown> messages;
    QList<FileDialogOptions> fileDialogs;
    QStringList nextFileNames;  // consumed by openFile/saveFile; empty list = cancel
    QList<bool> nextAnswers;    // consumed by question; empty = no

    void message(QWidget* parent, MessageKind kind, const QString& text, const QString& caption) override;
    bool question(QWidget* parent, const QString& text) override;
    QString openFile(QWidget* parent, const FileDialogOptions& options) override;
    QString saveFile(QWidget* parent, const FileDialogOptions& options) override;
};

}  // namespace kavorin::ui
