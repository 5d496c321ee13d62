// The rows-file download window: layout, the option "sofort", the download by code
// against a local HTTPS server, and the main window's button that shows the window.
#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/inifile.h"
#include "evaluation/auswertung.h"
#include "online/codedownload.h"
#include "online/download.h"
#include "tests/evaluation/gui_mainwindow_fixture.h"
#include "tests/support/https_server.h"
#include "ui/grid.h"
#include "ui/speedbutton.h"

using namespace kavorin;
using kavorin::test::LocalHttpsServer;
using kavorin::test::ScopedEnv;

namespace {

// The rows file as the server serves it. Line one ("48") is what the main window shows as shares,
// line two names the stored file (plus ".kvrow") and opens the "Mitspiel vom … bis …" text with
// line three, and the quoted system name arrives in the grid without its quotes.
const QByteArray kRows =
    "48\r\n26.03.2024\r\n19.04.2024\r\n\"System "
    "7/2\",1,2,4,7,18,30,11,12\r\nnormal,1,05,06,13,37,43,5,12\r\n";
// Other content with the same line two, so it lands under the same file name as kRows; tests put
// it in place first to see whether a download replaced it or left it alone.
const QByteArray kOldRows = "12\r\n26.03.2024\r\n30.03.2024\r\nnormal,1,01,02,03,04,05,1,2\r\n";

// One server for the whole run, made in initTestCase and deleted in cleanupTestCase;
// DownloadFixture dereferences it, so a fixture may only be built between those two slots.
LocalHttpsServer* server = nullptr;

// A main window and a download window over one temporary data folder, with the server
// and its CA named by the environment. The first copy of a download goes to a folder of
// its own, so the data folder shows only what the window stores.
class DownloadFixture : public testing::MainFixture {
public:
    // Both variables are taken from the shared server. Clearing its request log makes each test
    // see only the requests its own actions caused.
    DownloadFixture()
        : serverEnv("KAVORIN_SERVER", server->base()), trust("CURL_CA_BUNDLE", server->caFile()) {
        server->clearRequests();
    }
    // The resets run before any member is destroyed, so both windows go while the environment
    // entries and the temporary folder are still in place.
    ~DownloadFixture() {
        download.reset();
        window.reset();
    }

    // Must be called before fetch, folder checks or any use of download. Setting FAuswertung is
    // what lets the download window hand its rows to this main window. TempFile points into temp,
    // not the data folder, so the first copy never appears in folder().
    TFDownload& open() {
        TFAuswertung& main = create();
        FAuswertung = &main;
        data.TempFile = temp.path().toStdString() + "/tmp.tmp";
        download = std::make_unique<TFDownload>(data);
        return *download;
    }
    // Types the code and presses "Download", as the user does.
    void fetch(const QString& code) {
        // Clearing first makes the typed code replace whatever an earlier fetch left in the field.
        download->eCode->clear();
        QTest::keyClicks(download->eCode, code);
        QTest::mouseClick(download->bsSkinSpeedButton1, Qt::LeftButton);
    }

    // The data folder's entries, hidden ones included, without the quotas file that the
    // main window's creation makes.
    QStringList folder() const {
        // Hidden and system entries are included so that a stray partial or dot file in the data
        // folder would break the comparisons; sorting by name makes the lists comparable with the
        // literal lists in the tests.
        QStringList names =
            QDir(dir.path())
                .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                           QDir::Name);
        names.removeOne(QStringLiteral("EJQuoten.ejq"));
        return names;
    }
    QString file(const QString& name) const { return dir.path() + "/" + name; }
    QString settingsText() const { return QString::fromUtf8(testing::readAll(data.settingsFile())); }

    // Separate from the base fixture's data folder dir, which folder() lists.
    QTemporaryDir temp;
    ScopedEnv serverEnv;
    ScopedEnv trust;
    // Null until open(); a test may replace it to simulate the next start.
    std::unique_ptr<TFDownload> download;
};

}  // namespace

// QTest runs initTestCase first, then each test slot in declaration order (once per row of its
// _data slot), then cleanupTestCase.
class DownloadWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void layout_textsSizesAndNames();
    void sofort_readAtCreationWrittenAtClose_data();
    void sofort_readAtCreationWrittenAtClose();
    void mainWindowButton_showsTheHiddenWindow();
    void goodCode_storedUnderLineTwoAndRead_data();
    void goodCode_storedUnderLineTwoAndRead();
    void codeWithBlankAndQuestionMark_sentAsTyped();
    void pastedCode_firstLineSent();
    void failures_messageAndFolderUnchanged_data();
    void failures_messageAndFolderUnchanged();
    void noServerListening_sameMessage();
    void existingFile_overwriteQuestion_data();
    void existingFile_overwriteQuestion();
};

// Tests publish files on it with put, and some remove them afterwards, because every later test
// sees what is left.
void DownloadWindowTest::initTestCase() { server = new LocalHttpsServer(); }

void DownloadWindowTest::cleanupTestCase() {
    delete server;
    server = nullptr;
}

void DownloadWindowTest::layout_textsSizesAndNames() {
    DownloadFixture f;
    TFDownload& w = f.open();
    // The window is created hidden; only the main window's button or show() brings it up.
    QVERIFY(!w.isVisible());
    QCOMPARE(w.windowTitle(), QStringLiteral("Kavorin 1.2.0.0"));
    QCOMPARE(w.size(), QSize(518, 238));
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    w.show();
    // Waiting for exposure lets the layout settle, so the child sizes below are the ones the user
    // sees.
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    QCOMPARE(w.BClose->text(), QStringLiteral("Schließen"));
    QCOMPARE(w.BClose->width(), 95);
    QVERIFY(w.BClose->showsCaption());
    QCOMPARE(w.Panel1->height(), 41);
    QCOMPARE(
        w.Label1->text(),
        QStringLiteral("Die Zahlen und Reihen, die von der Tippgemeinschaft gespielt werden, sollen "
                       "grundsätzlich nur deren Mitgliedern bekannt sein. Somit ist der Download der Datei "
                       "mit den Tippreihen nur mit einem Code möglich, der per PN übers Forum der "
                       "Zahlenfreunde bekanntgegeben wird."));
    QVERIFY(w.Label1->font().bold());
    // The whole text fits the label's room.
    QVERIFY(w.Label1->heightForWidth(w.Label1->width()) <= w.Label1->height());
    QCOMPARE(w.Panel3->height(), 90);
    QCOMPARE(w.Panel4->width(), 123);
    QCOMPARE(w.Label2->text(), QStringLiteral("Code"));
    QCOMPARE(w.Label2->buddy(), w.eCode);
    QVERIFY(w.eCode->text().isEmpty());
    QCOMPARE(w.eCode->font().pixelSize(), 16);
    QVERIFY(w.eCode->font().bold());
    QCOMPARE(w.cbMit->text(),
             QStringLiteral("Tippreihen nach erfolgreichem Download im Hauptfenster einlesen."));
    QCOMPARE(w.cbMit->width(), 202);
    QVERIFY(w.cbMit->isChecked());
    QVERIFY(w.cbMit->heightForWidth(202) <= w.cbMit->height());
    QCOMPARE(w.bsSkinSpeedButton1->text(), QStringLiteral("Download"));
    QCOMPARE(w.bsSkinSpeedButton1->size(), QSize(93, 38));
    QVERIFY(w.bsSkinSpeedButton1->showsCaption());
    // Every control lies inside the window.
    for (QWidget* child : w.findChildren<QWidget*>()) {
        // mapTo turns the child's origin into window coordinates, so controls nested in panels are
        // checked against the window itself; the object name in the failure tells which one sticks
        // out.
        const QRect inWindow(child->mapTo(&w, QPoint(0, 0)), child->size());
        QVERIFY2(w.rect().contains(inWindow), qPrintable(child->objectName()));
    }
    // A screen reader reads the code's caption and the option's text.
    QCOMPARE(QAccessible::queryAccessibleInterface(w.eCode)->text(QAccessible::Name), QStringLiteral("Code"));
    // The option's accessible name must be its full caption.
    QCOMPARE(QAccessible::queryAccessibleInterface(w.cbMit)->text(QAccessible::Name), w.cbMit->text());

    // A click on the option's text ticks it, as on the box.
    QTest::mouseClick(w.cbMit, Qt::LeftButton, {}, QPoint(w.cbMit->width() - 10, w.cbMit->height() / 2));
    QVERIFY(!w.cbMit->isChecked());
    // "Schließen" only hides the window.
    QTest::mouseClick(w.BClose, Qt::LeftButton);
    QVERIFY(!w.isVisible());
    // FDownload still points at the same object, so closing keeps the window alive for the next
    // show.
    QCOMPARE(FDownload, &w);
}

void DownloadWindowTest::sofort_readAtCreationWrittenAtClose_data() {
    // A null array (QByteArray()) differs from an empty one, and only null means no file is
    // written. The rows show the default: a missing file or key leaves the box ticked, and only
    // sofort=0 clears it.
    QTest::addColumn<QByteArray>("settings");  // null: no settings file
    QTest::addColumn<bool>("checked");
    QTest::newRow("no settings file") << QByteArray() << true;
    QTest::newRow("no key") << QByteArray("[MitStart]\r\nTrack=3\r\n") << true;
    QTest::newRow("sofort=0") << QByteArray("[MitStart]\r\nsofort=0\r\n") << false;
    QTest::newRow("sofort=1") << QByteArray("[MitStart]\r\nsofort=1\r\n") << true;
}

void DownloadWindowTest::sofort_readAtCreationWrittenAtClose() {
    QFETCH(QByteArray, settings);
    QFETCH(bool, checked);
    DownloadFixture f;
    if (!settings.isNull()) testing::writeAll(f.data.settingsFile(), settings);
    TFDownload& w = f.open();
    QCOMPARE(w.cbMit->isChecked(), checked);

    // Every close writes the box's state, creating the settings file when needed.
    w.show();
    w.cbMit->setChecked(!checked);
    w.close();
    // The read uses the old state as its default, so a key that was never written would return
    // checked and fail the comparison. Only a written !checked passes.
    QCOMPARE(IniFile(f.data.settingsFile()).readBool("MitStart", "sofort", checked), !checked);
    w.show();
    w.cbMit->setChecked(checked);
    // The "Schließen" path must store the state just as close() does; the default here is the
    // opposite value for the same reason.
    QTest::mouseClick(w.BClose, Qt::LeftButton);
    QCOMPARE(IniFile(f.data.settingsFile()).readBool("MitStart", "sofort", !checked), checked);
    // Writing the key must keep the other entries already in the section.
    if (!settings.isNull() && settings.contains("Track")) QVERIFY(f.settingsText().contains("Track=3"));

    // The next start shows the stored state.
    w.show();
    w.cbMit->setChecked(false);
    w.close();
    // A new window simulates the next start and must read the false stored just before.
    f.download = std::make_unique<TFDownload>(f.data);
    QVERIFY(!f.download->cbMit->isChecked());
}

void DownloadWindowTest::mainWindowButton_showsTheHiddenWindow() {
    DownloadFixture f;
    TFDownload& w = f.open();
    QVERIFY(!w.isVisible());
    // Moving the main window off its first place keeps the centring check from passing merely
    // because both windows kept default positions.
    f.window->move(140, 90);
    QTest::mouseClick(f.window->BDown, Qt::LeftButton);
    QVERIFY(w.isVisible());
    QVERIFY(f.dialogs->messages.isEmpty());
    // Centred on the main window.
    const QPoint offset = w.frameGeometry().center() - f.window->frameGeometry().center();
    // Up to 2 pixels of difference, summed over both axes, still counts as centred.
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
}

void DownloadWindowTest::goodCode_storedUnderLineTwoAndRead_data() {
    QTest::addColumn<bool>("mit");
    QTest::newRow("cbMit ticked: read") << true;
    QTest::newRow("cbMit clear: only stored") << false;
}

// The rows reach the main window with the box ticked; with it clear the file is only
// stored and the main window stays as it was.
void DownloadWindowTest::goodCode_storedUnderLineTwoAndRead() {
    QFETCH(bool, mit);
    // put only stores the reply; the fixture's clearRequests empties the request log, not the
    // published files.
    server->put("downloads/Tg4711", kRows.toStdString());
    DownloadFixture f;
    TFDownload& w = f.open();
    w.show();
    w.cbMit->setChecked(mit);
    f.fetch(QStringLiteral("Tg4711"));

    QVERIFY(f.dialogs->messages.isEmpty());
    QCOMPARE(testing::readAll(f.file("26.03.2024.kvrow").toStdString()), kRows);
    // The code must reach the server as exactly two identical GETs of the same path.
    QCOMPARE(server->requests(), (std::vector<std::string>{"/downloads/Tg4711", "/downloads/Tg4711"}));
    TFAuswertung& main = *f.window;
    if (mit) {
        // optionen.ini appears only when the rows are read; the read stores the file's full path
        // under MitStart/Spielreihen. With the box clear, nothing is written to the settings.
        QCOMPARE(f.folder(), QStringList({"26.03.2024.kvrow", "optionen.ini"}));
        QCOMPARE(main.LAnteile->text(), QStringLiteral("48"));
        QCOMPARE(main.LDauer->text(), QStringLiteral("Mitspiel vom 26.03.2024 bis 19.04.2024"));
        QCOMPARE(main.g1->cell(0, 1), QStringLiteral("System 7/2"));
        QCOMPARE(main.g1->cell(2, 2), QStringLiteral("05"));
        QCOMPARE(IniFile(f.data.settingsFile()).readString("MitStart", "Spielreihen", ""),
                 f.file("26.03.2024.kvrow").toStdString());
    } else {
        QCOMPARE(f.folder(), QStringList({"26.03.2024.kvrow"}));
        QVERIFY(main.LAnteile->text().isEmpty());
        QVERIFY(main.g1->cell(2, 1).isEmpty());
    }
    // A successful download leaves the window open with the code still in the field.
    QVERIFY(w.isVisible());  // the window stays open
    QCOMPARE(w.eCode->text(), QStringLiteral("Tg4711"));
}

void DownloadWindowTest::codeWithBlankAndQuestionMark_sentAsTyped() {
    server->put("downloads/TG 26?x", kRows.toStdString());
    DownloadFixture f;
    f.open();
    f.fetch(QStringLiteral("TG 26?x"));
    QVERIFY(f.dialogs->messages.isEmpty());
    // The blank is sent as %20 and the question mark as %3F, so both stay part of the path instead
    // of starting a query.
    QCOMPARE(server->requests(),
             (std::vector<std::string>{"/downloads/TG%2026%3Fx", "/downloads/TG%2026%3Fx"}));
    QCOMPARE(f.folder(), QStringList({"26.03.2024.kvrow", "optionen.ini"}));
}

// The code field takes a pasted text up to its first line break (the ways of pasting are
// tested on the entry window's fields, which have the same guard).
void DownloadWindowTest::pastedCode_firstLineSent() {
    server->put("downloads/Tg4711", kRows.toStdString());
    DownloadFixture f;
    TFDownload& w = f.open();
    // The clipboard holds two lines with a CRLF break; only "Tg4711" may be sent.
    QGuiApplication::clipboard()->setText(QStringLiteral("Tg4711\r\nder Code aus dem Forum"));
    QTest::keyClick(w.eCode, Qt::Key_V, Qt::ControlModifier);
    QTest::mouseClick(w.bsSkinSpeedButton1, Qt::LeftButton);
    QVERIFY(f.dialogs->messages.isEmpty());
    QCOMPARE(server->requests(), (std::vector<std::string>{"/downloads/Tg4711", "/downloads/Tg4711"}));
}

void DownloadWindowTest::failures_messageAndFolderUnchanged_data() {
    QTest::addColumn<QString>("code");
    // fetched says whether any request reaches the server. The path-like codes and the empty code
    // are refused before sending. Answers that are missing, 3 bytes or empty get the wrong-code
    // message, and readable answers that cannot be stored or read get the no-rows message.
    QTest::addColumn<QByteArray>("answer");  // null: the server has no such file (404 with a body)
    QTest::addColumn<bool>("fetched");
    QTest::addColumn<QString>("message");
    const QString wrong = QString::fromUtf8(CodeNichtKorrekt);
    const QString noRows = QString::fromUtf8(KeineTippreihenDatei);
    QTest::newRow("unknown code") << "unbekannt" << QByteArray() << true << wrong;
    QTest::newRow("3-byte answer") << "drei" << QByteArray("abc") << true << wrong;
    QTest::newRow("empty answer") << "leer" << QByteArray("") << true << wrong;
    QTest::newRow("../x") << "../x" << QByteArray() << false << wrong;
    QTest::newRow("empty code") << "" << QByteArray() << false << wrong;
    QTest::newRow("..") << ".." << QByteArray() << false << wrong;
    QTest::newRow("one line") << "einzeilig" << QByteArray("48\r\n") << true << noRows;
    // Line two becomes the file name, so a slash in it is refused.
    QTest::newRow("line 2 with a /") << "schraeg" << QByteArray("48\r\n26/03/2024\r\n19.04.2024\r\n") << true
                                     << noRows;
    QTest::newRow("line 2 leaving the folder")
        << "hinaus" << QByteArray("48\r\n../../26.03.2024\r\n19.04.2024\r\n") << true << noRows;
    // A captive portal or a wrong server answers with success and a page of its own: not
    // kept, so it neither becomes the last rows file nor fails at the next start.
    QTest::newRow("portal page") << "portal"
                                 << QByteArray(
                                        "<!DOCTYPE html>\n<html lang=de>\n<head><title>WLAN</title></head>\n"
                                        "<body>Bitte anmelden</body>\n</html>\n")
                                 << true << noRows;
    // The row holds four numbers after "normal,1", where the good row in kRows holds seven.
    QTest::newRow("row the reader refuses")
        << "kaputt" << QByteArray("48\r\n26.03.2024\r\n19.04.2024\r\nnormal,1,05,06,13,37\r\n") << true
        << noRows;
}

void DownloadWindowTest::failures_messageAndFolderUnchanged() {
    QFETCH(QString, code);
    QFETCH(QByteArray, answer);
    QFETCH(bool, fetched);
    QFETCH(QString, message);
    const std::string remote = "downloads/" + code.toStdString();
    // The reply is published under the typed code, so the code decides which path the download
    // asks for.
    if (!answer.isNull() && !code.isEmpty()) server->put(remote, answer.toStdString());
    DownloadFixture f;
    f.open();
    // The old file shares its name with what a good download would store, so any overwrite or
    // deletion shows in the two checks below.
    testing::writeAll(f.file("26.03.2024.kvrow").toStdString(), kOldRows);
    const QStringList before = f.folder();
    f.fetch(code);
    // The server is shared, so the reply is taken away before the next row runs.
    if (!answer.isNull()) server->remove(remote);

    QCOMPARE(f.messageTexts(), QStringList{message});
    QCOMPARE(f.dialogs->messages.at(0).kind, ui::MessageKind::Error);
    QCOMPARE(f.folder(), before);
    QCOMPARE(testing::readAll(f.file("26.03.2024.kvrow").toStdString()), kOldRows);
    // For the "../x" row: nothing named x may appear beside the data folder.
    QCOMPARE(QDir(f.dir.path() + "/..").exists("x"), false);
    // The request log is empty exactly when the code was refused before sending.
    QCOMPARE(server->requests().empty(), !fetched);
    QVERIFY(f.window->LAnteile->text().isEmpty());  // nothing read
}

void DownloadWindowTest::noServerListening_sameMessage() {
    std::string deadBase;
    {
        // The server is built and destroyed inside this block, so deadBase names an address where
        // it no longer listens.
        LocalHttpsServer gone;
        deadBase = gone.base();
    }
    DownloadFixture f;
    // Declared after f, so it overrides the fixture's server address for open and fetch and is
    // destroyed before f.
    ScopedEnv dead("KAVORIN_SERVER", deadBase);
    f.open();
    f.fetch(QStringLiteral("Tg4711"));
    // No connection gives the same message as an unknown code.
    QCOMPARE(f.messageTexts(), QStringList{QString::fromUtf8(CodeNichtKorrekt)});
    // Neither a file nor a settings file is left behind.
    QVERIFY(f.folder().isEmpty());
}

void DownloadWindowTest::existingFile_overwriteQuestion_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("Ja: replaced and read") << true;
    QTest::newRow("Nein: old file kept, nothing read") << false;
}

void DownloadWindowTest::existingFile_overwriteQuestion() {
    QFETCH(bool, yes);
    server->put("downloads/Tg4711", kRows.toStdString());
    DownloadFixture f;
    f.open();
    testing::writeAll(f.file("26.03.2024.kvrow").toStdString(), kOldRows);
    // The scripted answer to the overwrite question: true for "Ja", false for "Nein".
    f.dialogs->nextAnswers = {yes};
    f.fetch(QStringLiteral("Tg4711"));

    QCOMPARE(f.messageTexts(),
             QStringList{QStringLiteral(
                 "Die Datei 26.03.2024.kvrow existiert bereits.\nSoll sie überschrieben werden?")});
    QCOMPARE(f.dialogs->messages.at(0).kind, ui::MessageKind::Confirmation);
    // Only "Ja" replaces the old content.
    QCOMPARE(testing::readAll(f.file("26.03.2024.kvrow").toStdString()), yes ? kRows : kOldRows);
    if (yes) {
        // A replaced file is also read, which writes optionen.ini and shows kRows' "48"; after
        // "Nein" nothing is read.
        QCOMPARE(f.folder(), QStringList({"26.03.2024.kvrow", "optionen.ini"}));
        QCOMPARE(f.window->LAnteile->text(), QStringLiteral("48"));
    } else {
        QCOMPARE(f.folder(), QStringList({"26.03.2024.kvrow"}));
        QVERIFY(f.window->LAnteile->text().isEmpty());
    }
}

// QTEST_MAIN supplies main() with a QApplication. The moc include is needed because a Q_OBJECT
// class is defined in this .cpp file.
QTEST_MAIN(DownloadWindowTest)
#include "gui_download.moc"
