// The dialog service (real and scripted) and the standard error box of the guard.
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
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
    QTimer::singleShot(0, [check = std::move(check)] {
        QWidget* modal = nullptr;
        QTRY_VERIFY((modal = QApplication::activeModalWidget()) != nullptr);
        check(modal);
    });
}

QStringList buttonTexts(QMessageBox* box) {
    QStringList texts;
    for (QAbstractButton* b : box->buttons()) texts << b->text();
    return texts;
}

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
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("Kavorin")); }

    void init() {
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
        QVERIFY(!runGuarded(nullptr, [] { throw 42; }));
        QCOMPARE(scripted_->messages.value(0).text, QString("Unbekannter Fehler."));
        // A bad index found by the standard library is the program's range error.
        QVERIFY(!runGuarded(nullptr, [] { (void)std::vector<int>(3).at(3); }));
        QCOMPARE(scripted_->messages.value(1).text, QString("Fehler bei Bereichsprüfung."));
    }

    void guard_slotCatchesTheHandlersError() {
        Thrower thrower;
        QPushButton button;
        QObject::connect(&button, &QPushButton::clicked, &thrower, guarded(&thrower, &Thrower::fail));
        button.click();
        button.click();
        QCOMPARE(thrower.calls, 2);
        QCOMPARE(scripted_->messages.size(), 2);
        QCOMPARE(scripted_->messages.value(1).text, QString("' ' ist kein gültiger Integerwert."));
    }

    void scripted_recordsAndAnswersFromQueues() {
        DialogService& d = dialogs();
        d.message(nullptr, MessageKind::Warning, "Kein Bild im Speicher");
        d.message(nullptr, MessageKind::Information, "Hallo", "Kavorin");
        scripted_->nextAnswers = {true};
        QVERIFY(d.question(nullptr, "Soll fortgefahren werden?"));
        QVERIFY(!d.question(nullptr, "Noch einmal?"));  // queue empty: no
        QCOMPARE(scripted_->messages.size(), 4);
        QCOMPARE(scripted_->messages[0].caption, QString("Warnung"));
        QCOMPARE(scripted_->messages[1].caption, QString("Kavorin"));
        QCOMPARE(scripted_->messages[2].kind, MessageKind::Confirmation);
        QCOMPARE(scripted_->messages[2].caption, QString("Bestätigen"));
        QCOMPARE(scripted_->messages[3].text, QString("Noch einmal?"));

        scripted_->nextFileNames = {"/tmp/a.kvrow"};
        FileDialogOptions options;
        options.title = "TG-Tippreihen-Datei einlesen";
        QCOMPARE(d.openFile(nullptr, options), QString("/tmp/a.kvrow"));
        QCOMPARE(d.saveFile(nullptr, options), QString());  // queue empty: cancelled
        QCOMPARE(scripted_->fileDialogs.size(), 2);
        QCOMPARE(scripted_->fileDialogs[0].title, QString("TG-Tippreihen-Datei einlesen"));
    }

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

    void realQuestion_hasJaNein() {
        QtDialogService real;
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
        for (bool confirm : {false, true}) {
            onNextModal([&](QWidget* w) {
                auto* dialog = qobject_cast<QFileDialog*>(w);
                QVERIFY(dialog);
                QCOMPARE(dialog->windowTitle(), QString("Abbild speichern"));
                QCOMPARE(dialog->nameFilters(), QStringList({"JPEG-Bild (*.jpg)"}));
                QCOMPARE(dialog->defaultSuffix(), QString("jpg"));
                QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
                QCOMPARE(dialog->directory().absolutePath(), QDir(dir.path()).absolutePath());
                QCOMPARE(dialog->testOption(QFileDialog::DontConfirmOverwrite), !confirm);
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
};

QTEST_MAIN(DialogsTest)
#include "gui_dialogs.moc"
