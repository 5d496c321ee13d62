// The dialog service (real and scripted) and the standard error box of the guard.
#include <QAbstractItemView>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QtTest>
#include <functional>
#include <vector>

#include "core/errors.h"
#include "ui/dialogs.h"
#include "ui/guard.h"

using namespace kavorin::ui;

namespace {

// Runs check on the next modal window once the event loop shows it.
void onNextModal(std::function<void(QWidget*)> check) {
    // The zero-delay timer holds the check until the event loop runs again, which happens inside
    // the modal dialog's own loop started by the call that follows; so onNextModal must be called
    // before the call that opens the dialog.
    QTimer::singleShot(0, [check = std::move(check)] {
        QWidget* modal = nullptr;
        // QTRY_VERIFY keeps processing events until a modal widget is active or its timeout
        // passes; on failure it returns from this lambda, so check is never given a null widget.
        QTRY_VERIFY((modal = QApplication::activeModalWidget()) != nullptr);
        check(modal);
    });
}

// The text a label shows: its text, or what that reads as where the label takes it as
// rich text.
QString shownText(const QLabel* label) {
    const Qt::TextFormat format = label->textFormat();
    // With AutoText the label decides by Qt::mightBeRichText, so the same test is repeated here;
    // rich text is rendered from HTML to plain text, which is what a user would read.
    const bool rich =
        format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(label->text()));
    return rich ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text();
}

QStringList buttonTexts(QMessageBox* box) {
    QStringList texts;
    for (QAbstractButton* b : box->buttons()) texts << b->text();
    return texts;
}

// A widget so it can serve as the connection's context object; calls counts how often the slot
// ran, since each run throws before it returns.
class Thrower : public QWidget {
public:
    int calls = 0;
    void fail() {
        ++calls;
        throw kavorin::ConvertError::integer(" ");
    }
};

}  // namespace

class DialogsTest : public QObject {
    Q_OBJECT

    ScriptedDialogService* scripted_ = nullptr;

private slots:
    // The guard tests below expect the error box to be captioned with this name.
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("Kavorin")); }

    void init() {
        // QtTest calls init before every test: a new scripted service replaces whatever the
        // previous test installed, a real one included, so recorded messages and answer queues
        // start empty. The raw pointer is taken before ownership moves.
        auto service = std::make_unique<ScriptedDialogService>();
        scripted_ = service.get();
        setDialogService(std::move(service));
    }

    void captions() {
        QCOMPARE(messageCaption(MessageKind::Information), QString("Informationen"));
        QCOMPARE(messageCaption(MessageKind::Error), QString("Fehler"));
        QCOMPARE(messageCaption(MessageKind::Warning), QString("Warnung"));
        QCOMPARE(messageCaption(MessageKind::Confirmation), QString("Bestätigen"));
    }

    // A full stop is added after the message unless it already ends in one or, as the row names
    // say, in a character that sorts below '.', such as ')' or a quote; a letter, a digit and 'ü'
    // all get one.
    void guard_showsStandardErrorBox_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Fehler bei Bereichsprüfung"
                                << "Fehler bei Bereichsprüfung.";
        QTest::newRow("full stop") << "Ende."
                                   << "Ende.";
        QTest::newRow("digit") << "E/A-Fehler 5"
                               << "E/A-Fehler 5.";
        QTest::newRow("bracket below the full stop") << "Bereich (3)"
                                                     << "Bereich (3)";
        QTest::newRow("quote below the full stop") << "'x' ist kein gültiger Integerwert'"
                                                   << "'x' ist kein gültiger Integerwert'";
        QTest::newRow("umlaut") << "Datei kann nicht geöffnet werden. Zugriff verweigert für ü"
                                << "Datei kann nicht geöffnet werden. Zugriff verweigert für ü.";
    }

    void guard_showsStandardErrorBox() {
        QFETCH(QString, message);
        const std::string what = message.toStdString();
        // runGuarded returns false when the callable throws, and the error reaches the user as
        // exactly one Error message through the installed dialog service.
        QVERIFY(
            !runGuarded(nullptr, [&] { throw kavorin::KavorinError(kavorin::ErrorKind::General, what); }));
        QCOMPARE(scripted_->messages.size(), 1);
        const auto& shown = scripted_->messages.first();
        QCOMPARE(shown.kind, MessageKind::Error);
        QCOMPARE(shown.caption, QString("Kavorin"));
        QTEST(shown.text, "shown");
    }

    void guard_passesCleanRunsAndUnknownErrors() {
        bool ran = false;
        QVERIFY(runGuarded(nullptr, [&] { ran = true; }));
        QVERIFY(ran);
        QVERIFY(scripted_->messages.isEmpty());
        // An exception of no known type, here an int, still gets a message; value(i) returns a
        // default entry instead of failing when fewer messages were recorded.
        QVERIFY(!runGuarded(nullptr, [] { throw 42; }));
        QCOMPARE(scripted_->messages.value(0).text, QString("Unbekannter Fehler."));
        // A bad index found by the standard library is the program's range error.
        QVERIFY(!runGuarded(nullptr, [] { (void)std::vector<int>(3).at(3); }));
        QCOMPARE(scripted_->messages.value(1).text, QString("Fehler bei Bereichsprüfung."));
    }

    void guard_slotCatchesTheHandlersError() {
        Thrower thrower;
        QPushButton button;
        // guarded wraps the member so its exception is caught inside the slot instead of leaving
        // Qt's signal dispatch; each click runs it once, directly, and records one message.
        QObject::connect(&button, &QPushButton::clicked, &thrower, guarded(&thrower, &Thrower::fail));
        button.click();
        button.click();
        QCOMPARE(thrower.calls, 2);
        QCOMPARE(scripted_->messages.size(), 2);
        QCOMPARE(scripted_->messages.value(1).text, QString("' ' ist kein gültiger Integerwert."));
    }

    void scripted_recordsAndAnswersFromQueues() {
        DialogService& d = dialogs();
        // A message without a caption takes its kind's caption, while a given caption is kept;
        // questions are recorded as Confirmation messages too, which makes four entries from two
        // messages and two questions.
        d.message(nullptr, MessageKind::Warning, "Kein Bild im Speicher");
        d.message(nullptr, MessageKind::Information, "Hallo", "Kavorin");
        // question takes answers from the front of nextAnswers; the second question finds the
        // queue empty and gets false.
        scripted_->nextAnswers = {true};
        QVERIFY(d.question(nullptr, "Soll fortgefahren werden?"));
        QVERIFY(!d.question(nullptr, "Noch einmal?"));  // queue empty: no
        QCOMPARE(scripted_->messages.size(), 4);
        QCOMPARE(scripted_->messages[0].caption, QString("Warnung"));
        QCOMPARE(scripted_->messages[1].caption, QString("Kavorin"));
        QCOMPARE(scripted_->messages[2].kind, MessageKind::Confirmation);
        QCOMPARE(scripted_->messages[2].caption, QString("Bestätigen"));
        QCOMPARE(scripted_->messages[3].text, QString("Noch einmal?"));

        // Open and save share nextFileNames; once it is empty a dialog returns an empty string,
        // the same as a cancel, and both calls are still recorded in fileDialogs.
        scripted_->nextFileNames = {"/tmp/a.kvrow"};
        FileDialogOptions options;
        options.title = "TG-Tippreihen-Datei einlesen";
        QCOMPARE(d.openFile(nullptr, options), QString("/tmp/a.kvrow"));
        QCOMPARE(d.saveFile(nullptr, options), QString());  // queue empty: cancelled
        QCOMPARE(scripted_->fileDialogs.size(), 2);
        QCOMPARE(scripted_->fileDialogs[0].title, QString("TG-Tippreihen-Datei einlesen"));
    }

    // Program filters are description|patterns pairs: the ';' between patterns becomes a space,
    // the pairs are joined with ';;', and a description without patterns gives an empty filter.
    void filterConversion_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("qt");
        QTest::newRow("one") << "TG-Tippreihen-Datei|*.kvrow"
                             << "TG-Tippreihen-Datei (*.kvrow)";
        QTest::newRow("two") << "JPEG-Bild|*.jpg;*.jpeg|Alle Dateien|*.*"
                             << "JPEG-Bild (*.jpg *.jpeg);;Alle Dateien (*.*)";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("description only") << "Text"
                                          << "";
    }

    void filterConversion() {
        QFETCH(QString, program);
        QTEST(qtFileFilter(program), "qt");
    }

    // A local real service is called directly, so the global scripted one stays installed. The
    // check clicks OK to end the box's modal loop; the carriage return in the text reaches the box
    // as a line feed, and the empty caption falls back to the kind's caption.
    void realMessageBox_hasCaptionIconAndOk() {
        QtDialogService real;
        onNextModal([](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            QCOMPARE(box->windowTitle(), QString("Fehler"));
            QCOMPARE(box->icon(), QMessageBox::Critical);
            QCOMPARE(box->text(), QString("Zeile 1\nZeile 2"));
            QCOMPARE(buttonTexts(box), QStringList({"OK"}));
            box->buttons().first()->click();
        });
        real.message(nullptr, MessageKind::Error, "Zeile 1\rZeile 2", QString());
    }

    // Texts from files, the server or the user show as they stand, never as markup: in
    // the standard error box, in messages and in questions.
    void realBoxes_showOutsideTextsAsTheyStand_data() {
        // Each row carries the call that opens a box; the test installs the real service globally
        // so that runGuarded and dialogs() reach real message boxes.
        QTest::addColumn<std::function<void()>>("open");
        QTest::addColumn<QString>("shown");
        QTest::newRow("standard error of a rows-file cell") << std::function<void()>([] {
            runGuarded(nullptr, [] { throw kavorin::ConvertError::integer("<b>x</b>"); });
        }) << "'<b>x</b>' ist kein gültiger Integerwert.";
        QTest::newRow("question with a file name from a line of a file") << std::function<void()>([] {
            dialogs().question(nullptr, overwriteQuestion("<b>FETT<i>x.kvrow"));
        }) << "Die Datei <b>FETT<i>x.kvrow existiert bereits.\nSoll sie überschrieben werden?";
        QTest::newRow("message with an escaped server text") << std::function<void()>([] {
            dialogs().message(nullptr, MessageKind::Information, "Version 2.0 &lt;beta&gt;\r<i>neu</i>");
        }) << "Version 2.0 &lt;beta&gt;\n<i>neu</i>";
    }

    void realBoxes_showOutsideTextsAsTheyStand() {
        QFETCH(std::function<void()>, open);
        QFETCH(QString, shown);
        // From here until the next init, every call through dialogs() shows a real box.
        setDialogService(std::make_unique<QtDialogService>());
        QString text;
        Qt::TextFormat format = Qt::AutoText;
        QString onScreen;
        bool opened = false;
        onNextModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            opened = true;
            text = box->text();
            format = box->textFormat();
            // qt_msgbox_label is the label QMessageBox uses for its text; if it is not found,
            // onScreen stays empty and the last comparison fails.
            if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                onScreen = shownText(label);
            box->buttons().first()->click();
        });
        open();
        QVERIFY(opened);
        // PlainText together with equal texts on the box and its label shows that the markup was
        // neither interpreted nor altered.
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(text, shown);
        QCOMPARE(onScreen, shown);  // what the box's label shows
    }

    void realQuestion_hasJaNein() {
        QtDialogService real;
        // Each pass answers with one button; the '&' marks the mnemonic and is part of the text.
        // Sorting makes the check independent of the order the platform's button layout gives, and
        // only Ja makes question return true.
        for (const QString answer : {"&Ja", "&Nein"}) {
            onNextModal([answer](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                QVERIFY(box);
                QCOMPARE(box->windowTitle(), QString("Bestätigen"));
                QCOMPARE(box->icon(), QMessageBox::Question);
                QStringList texts = buttonTexts(box);
                texts.sort();
                QCOMPARE(texts, QStringList({"&Ja", "&Nein"}));
                for (QAbstractButton* b : box->buttons()) {
                    if (b->text() == answer) b->click();
                }
            });
            QCOMPARE(real.question(nullptr, "Soll fortgefahren werden?"), answer == "&Ja");
        }
    }

    void realSaveDialog_takesTheOptions() {
        QTemporaryDir dir;
        QtDialogService real;
        // Neither pass meets an existing file, so whatever confirm is, no overwrite question
        // arises and the same path comes back: the folder plus Abbild1 plus the default suffix jpg
        // gives Abbild1.jpg.
        for (bool confirm : {false, true}) {
            onNextModal([&](QWidget* w) {
                auto* dialog = qobject_cast<QFileDialog*>(w);
                QVERIFY(dialog);
                QCOMPARE(dialog->windowTitle(), QString("Abbild speichern"));
                QCOMPARE(dialog->nameFilters(), QStringList({"JPEG-Bild (*.jpg)"}));
                QCOMPARE(dialog->defaultSuffix(), QString("jpg"));
                QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
                QCOMPARE(dialog->directory().absolutePath(), QDir(dir.path()).absolutePath());
                QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));  // the service asks
                QCOMPARE(dialog->findChild<QLineEdit*>("fileNameEdit")->text(), QString("Abbild1"));
                static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own accept()
            });
            const FileDialogOptions options{.title = "Abbild speichern",
                                            .filter = "JPEG-Bild|*.jpg",
                                            .defaultSuffix = "jpg",
                                            .initialFolder = dir.path(),
                                            .initialName = "Abbild1",
                                            .confirmOverwrite = confirm};
            QCOMPARE(real.saveFile(nullptr, options), QDir(dir.path()).filePath("Abbild1.jpg"));
        }
    }

    // The dialog's name field takes a pasted name up to its first line break.
    void realSaveDialog_pastedNameIsItsFirstLine() {
        QTemporaryDir dir;
        QtDialogService real;
        // The paste replaces the selected Abbild1 with a two-line text; the field keeps Abbild2,
        // and the default suffix makes it Abbild2.jpg. If the field is missing the dialog is still
        // accepted and the comparison fails on Abbild1.jpg.
        onNextModal([](QWidget* w) {
            if (auto* name = w->findChild<QLineEdit*>("fileNameEdit")) {
                name->selectAll();
                QGuiApplication::clipboard()->setText("Abbild2\nzweite Zeile");
                QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
            }
            static_cast<QDialog*>(w)->accept();
        });
        const FileDialogOptions options{.title = QString(),
                                        .filter = "JPEG-Bild|*.jpg",
                                        .defaultSuffix = "jpg",
                                        .initialFolder = dir.path(),
                                        .initialName = "Abbild1",
                                        .confirmOverwrite = false};
        QCOMPARE(real.saveFile(nullptr, options), QDir(dir.path()).filePath("Abbild2.jpg"));
    }

    // A file renamed in the dialog (F2) takes a pasted name up to its first line break too.
    void realOpenDialog_renamedFileTakesTheFirstLine() {
        QTemporaryDir dir;
        QFile file(QDir(dir.path()).filePath("alt.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QtDialogService real;
        onNextModal([&](QWidget* w) {
            // The guard rejects the dialog however the lambda is left, a failed QVERIFY or
            // QTRY_VERIFY return included, so openFile's modal loop always ends.
            const auto close = qScopeGuard([w] { static_cast<QDialog*>(w)->reject(); });
            // The view the dialog shows, the list or the details.
            QAbstractItemView* view = nullptr;
            // Of the views named listView or treeView, the last visible one is taken.
            for (auto* v : w->findChildren<QAbstractItemView*>())
                if (v->isVisible() && (v->objectName() == "listView" || v->objectName() == "treeView"))
                    view = v;
            QVERIFY(view);
            auto* model = qobject_cast<QFileSystemModel*>(view->model());
            QVERIFY(model);
            QModelIndex index;
            // The file system model fills in asynchronously, so the test waits until the file has
            // an index and a laid-out place in the view before selecting it.
            QTRY_VERIFY((index = model->index(file.fileName())).isValid() &&
                        view->visualRect(index).isValid());
            view->setCurrentIndex(index);
            // F2 opens the inline editor; Return commits the pasted text, expected to be cut at
            // the line break to neu.txt, and the rename is complete once alt.txt is gone.
            QTest::keyClick(view, Qt::Key_F2);
            QLineEdit* editor = nullptr;
            QTRY_VERIFY((editor = view->viewport()->findChild<QLineEdit*>()) && editor->isVisible());
            editor->selectAll();
            QGuiApplication::clipboard()->setText("neu.txt\nzweite Zeile");
            QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(editor, Qt::Key_Return);
            QTRY_VERIFY(!QFile::exists(file.fileName()));
        });
        const FileDialogOptions options{.title = QString(),
                                        .filter = QString(),
                                        .defaultSuffix = QString(),
                                        .initialFolder = dir.path(),
                                        .initialName = QString(),
                                        .confirmOverwrite = false};
        // The returned name is not checked; only the folder's contents after the dialog closes
        // matter.
        real.openFile(nullptr, options);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"neu.txt"});
    }

    // Before an existing file is replaced the service asks the program's question with the
    // typed name as it stands (Qt's own question took it as markup); "Nein" returns to the
    // dialog, "Ja" takes the name. Without confirmOverwrite nothing is asked.
    void realSaveDialog_asksBeforeReplacing() {
        QTemporaryDir dir;
        const QString existing = QDir(dir.path()).filePath("<b>FETT<i>x.jpg");
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QtDialogService real;
        // Qt's own question, should it come, is counted and answered "No".
        int qtQuestions = 0;
        // The watcher polls every 10 ms for a modal message box while the file dialog is open; the
        // program's question goes to the scripted service and shows nothing, so any box seen here
        // is Qt's own.
        QTimer watcher;
        watcher.setInterval(10);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++qtQuestions;
                box->reject();
            }
        });
        watcher.start();
        for (bool confirm : {false, true}) {
            scripted_->messages.clear();
            // With confirm, the first Save click gets No and leaves the dialog open, the second
            // gets Yes and accepts; without confirm the first click accepts and the queue goes
            // unused until the next pass resets it.
            scripted_->nextAnswers = {false, true};
            bool stayedOpen = false;
            onNextModal([&](QWidget* w) {
                auto* dialog = qobject_cast<QFileDialog*>(w);
                QVERIFY(dialog);
                // The typed name has no suffix; jpg is added, which makes it the existing file's
                // name and, with confirm, brings the question.
                dialog->findChild<QLineEdit*>("fileNameEdit")->setText("<b>FETT<i>x");
                QAbstractButton* save =
                    dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Save);
                QVERIFY(save && save->isEnabled());
                save->click();
                stayedOpen = dialog->isVisible();
                if (stayedOpen) save->click();
                if (dialog->isVisible()) dialog->reject();
            });
            const FileDialogOptions options{.title = QString(),
                                            .filter = "JPEG-Bild|*.jpg",
                                            .defaultSuffix = "jpg",
                                            .initialFolder = dir.path(),
                                            .initialName = QString(),
                                            .confirmOverwrite = confirm};
            QCOMPARE(real.saveFile(nullptr, options), existing);
            QCOMPARE(qtQuestions, 0);
            QCOMPARE(stayedOpen, confirm);
            // Both questions carry the full name with its suffix and its markup untouched.
            QCOMPARE(scripted_->messages.size(), confirm ? 2 : 0);
            if (confirm) {
                QCOMPARE(scripted_->messages[0].text, overwriteQuestion("<b>FETT<i>x.jpg"));
                QCOMPARE(scripted_->messages[1].text, overwriteQuestion("<b>FETT<i>x.jpg"));
            }
        }
    }
};

// QTEST_MAIN creates the QApplication these widget tests need and runs each private slot, with
// init before each test.
QTEST_MAIN(DialogsTest)
#include "gui_dialogs.moc"
