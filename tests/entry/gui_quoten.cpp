// The quota window: layout and texts, the date list, the option noExample across a
// restart, the text field's buttons, reading the pasted table, the quota cells' drawing,
// saving with its failures, and the next evaluation using the saved quotas.
#include <unistd.h>

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <functional>
#include <memory>

#include "core/inifile.h"
#include "core/lotto.h"
#include "core/recordfile.h"
#include "entry/quoten.h"
#include "entry/quotetable.h"
#include "tests/evaluation/gui_mainwindow_fixture.h"
#include "ui/grid.h"
#include "ui/listbox.h"
#include "ui/speedbutton.h"

using namespace kavorin;
using namespace kavorin::testing;

namespace {

const QStringList kExampleCells = {"30107554,28", "986995,20", "203665,70", "3906,30", "330,10", "108,10",
                                   "108,10",      "17,90",     "17,90",     "17,90",   "8,80",   "8,80"};
const char* const kFailure = "Ich kann keine 12 Zeilen mit Angaben zu Quoten ausmachen, muss daher abbrechen";

// A data folder with a quotas file of n records (Tuesdays and Fridays from 2 January
// 2024, theoretical quotas), German formats and scripted dialogs.
class QuotenFixture {
public:
    explicit QuotenFixture(int records = 3) {
        data.AnwPfad = dir.path().toStdString() + "/";
        data.QuotenFile = data.AnwPfad + "EJQuoten.ejq";
        double d = encodeDate(2024, 1, 2);
        for (int i = 0; i < records; ++i, d += NeuVer(d)) {
            TQuoten rec;
            rec.datum = d;
            for (int k = 0; k < 12; ++k) rec.q[k] = StQuo[k + 1];
            data.EJQ.push_back(rec);
        }
        if (records > 0) writeRecordFile(data.QuotenFile, data.EJQ);
        auto service = std::make_unique<ui::ScriptedDialogService>();
        dialogs = service.get();
        ui::setDialogService(std::move(service));
    }

    TFQuoten& create() {
        window = std::make_unique<TFQuoten>(data, fs);
        return *window;
    }
    TFQuoten& createShown() {
        create().show();
        (void)QTest::qWaitForWindowExposed(window.get());
        return *window;
    }

    QStringList quotaColumn() const {
        QStringList texts;
        for (int k = 1; k <= 12; ++k) texts << window->gQ->cell(2, k);
        return texts;
    }
    QByteArray quotasBytes() const { return readAll(data.QuotenFile); }
    bool ejqIs(const std::vector<TQuoten>& records) const {
        return data.EJQ.size() == records.size() &&
               std::memcmp(data.EJQ.data(), records.data(), records.size() * sizeof(TQuoten)) == 0;
    }
    // Makes writing the quotas file fail: a read-only data folder, or, where the user can
    // write anyway (root), a quotas file path below a regular file.
    void breakQuotasFile() {
        const QString folder = dir.path();
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        if (::access(folder.toLocal8Bit().constData(), W_OK) == 0) {
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            writeAll(data.AnwPfad + "plain", "x");
            data.QuotenFile = data.AnwPfad + "plain/EJQuoten.ejq";
        }
    }
    void mendQuotasFile() {
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        data.QuotenFile = data.AnwPfad + "EJQuoten.ejq";
    }

    QTemporaryDir dir;
    SharedData data;
    FormatSettings fs = FormatSettings::german();
    ui::ScriptedDialogService* dialogs = nullptr;
    std::unique_ptr<TFQuoten> window;
};

// Whether a label's text, or a button's caption, is drawn whole in its place.
bool captionFits(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        const QRect box = label->contentsRect();
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect needed = QFontMetrics(label->font()).boundingRect(box, flags, label->text());
        return needed.width() <= box.width() && needed.height() <= box.height();
    }
    if (auto* button = qobject_cast<ui::SpeedButton*>(widget)) {
        if (!button->showsCaption()) return false;
        const QRect box = button->captionRect();
        const QRect needed =
            button->fontMetrics().boundingRect(box, Qt::AlignCenter | Qt::TextWordWrap, button->text());
        return needed.width() <= box.width() && needed.height() <= box.height();
    }
    if (auto* check = qobject_cast<QCheckBox*>(widget)) return check->sizeHint().width() <= check->width();
    return true;
}

}  // namespace

class QuotenTest : public QObject {
    Q_OBJECT
private slots:
    void layout_textsSizesAndNames();
    void grid_headersAndClassColumns();
    void dates_ofEveryRecordWithTheLatestChosen_data();
    void dates_ofEveryRecordWithTheLatestChosen();
    void noExample_takesEffectAtTheNextStart();
    void textFieldButtons_pasteAndClear();
    void operatorPage_onlineOpensOfflineTells();
    void reading_exampleFillsTheQuotaColumn();
    void reading_failureKeepsTheColumn();
    void drawing_onlyQuotaCellsWhiteBoldRight();
    void saving_exampleIntoTheLatestRecordSilently();
    void saving_conversionErrorChangesNothing();
    void saving_failedWriteChangesNothing();
    void saving_nextEvaluationUsesTheSavedQuota();
    void closing_hidesAndKeepsEverything();
};

void QuotenTest::layout_textsSizesAndNames() {
    QuotenFixture f;
    TFQuoten& w = f.create();
    QVERIFY(!w.isVisible());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Kavorin 1.2.0.0"));
    QCOMPARE(w.size(), QSize(632, 559));
    QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
    const struct {
        QWidget* widget;
        const char* name;
        const char* text;
    } texts[] = {
        {w.BClose, "BClose", "Schließen"},
        {w.Label2, "Label2", "Über Button rechts die Seite mit Quoten aufrufen"},
        {w.bsSkinSpeedButton1, "bsSkinSpeedButton1", "Quoten im Internet"},
        {w.Label1, "Label1",
         "Auf der aufgerufenen Internet- seite nur die Zeilen mit Quoten wie rechts abgebildet markieren und "
         "über die Zwischenablage in nachfolgendes Texfeld kopieren."},
        {w.BCopy, "BCopy", "Zwischenablage einfügen"},
        {w.bsSkinSpeedButton4, "bsSkinSpeedButton4", "Textfeld löschen"},
        {w.cbNicht, "cbNicht", "Beispielseintrag künftig nicht mehr anzeigen"},
        {w.bsSkinSpeedButton3, "bsSkinSpeedButton3", "Quoten aus dem Texfeld lesen"},
        {w.Label3, "Label3",
         "Wählen Sie das Datum der Ausspielung für die die Quoten gespeichert werden sollen."},
        {w.Label4, "Label4", "Datum"},
        {w.bsSkinSpeedButton2, "bsSkinSpeedButton2", "Quoten speichern..."},
    };
    QStringList clipped;
    for (const auto& entry : texts) {
        QCOMPARE(entry.widget->objectName(), QString::fromLatin1(entry.name));
        QString text;
        if (auto* label = qobject_cast<QLabel*>(entry.widget)) text = label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(entry.widget)) text = button->text();
        QCOMPARE(text, QString::fromUtf8(entry.text));
        if (!captionFits(entry.widget)) clipped << entry.name;
    }
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u' ')));
    for (QLabel* bold : {w.Label1, w.Label2, w.Label3}) QVERIFY(bold->font().bold() && bold->wordWrap());

    // The text field starts with the example, the option unticked, the picture in place.
    QCOMPARE(w.m1->toPlainText().toStdString(), quotaExampleText());
    QVERIFY(!w.m1->isReadOnly());
    QCOMPARE(w.m1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(w.m1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QVERIFY(!w.cbNicht->isChecked());
    QCOMPARE(w.Image1->size(), QSize(204, 197));
    QVERIFY(!w.Image1->pixmap().isNull());
    QCOMPARE(w.coQuo->maxVisibleItems(), 8);
    QVERIFY(w.Image1->geometry().left() > w.Label1->geometry().right());
    QVERIFY(w.gQ->geometry().top() > w.bsSkinSpeedButton3->geometry().bottom());
    QVERIFY(w.bsSkinSpeedButton2->geometry().top() > w.coQuo->geometry().bottom());

    // Screen readers find every control by caption, buddy or accessible name.
    QCOMPARE(w.Label4->buddy(), static_cast<QWidget*>(w.coQuo));
    QCOMPARE(w.gQ->accessibleName(), QStringLiteral("Quoten"));
    QCOMPARE(w.m1->accessibleName(), QStringLiteral("Textfeld"));
    QVERIFY(!w.Image1->accessibleName().isEmpty());
}

// Header texts, column widths, row height; the class numbers and labels centred by blanks.
void QuotenTest::grid_headersAndClassColumns() {
    QuotenFixture f;
    TFQuoten& w = f.createShown();
    ui::KGrid* g = w.gQ;
    QCOMPARE(g->cells().colCount(), 3);
    QCOMPARE(g->rowCountCells(), 13);
    QCOMPARE(g->cells().fixedCols(), 2);
    QCOMPARE(g->cells().fixedRows(), 1);
    QCOMPARE(QList<int>({g->columnWidth(0), g->columnWidth(1), g->columnWidth(2)}), QList<int>({36, 52, 96}));
    QCOMPARE(g->rowHeight(7), 18);
    QVERIFY(g->font().bold());
    QCOMPARE(QStringList({g->cell(0, 0), g->cell(1, 0), g->cell(2, 0)}),
             QStringList({"GKl.", "Richtige", "Quote in Euro"}));
    // Every row and the header show whole inside the grid.
    QCOMPARE(g->viewport()->height(), 13 * 18);
    QCOMPARE(g->viewport()->width(), 36 + 52 + 96);
    for (int col = 0; col < 3; ++col)
        QVERIFY2(g->textWidth(g->cell(col, 0)) <= g->columnWidth(col) - 3, qPrintable(g->cell(col, 0)));

    const TextMeasure measure = [g](const std::string& s) { return g->textWidth(QString::fromStdString(s)); };
    for (int k = 1; k <= 12; ++k) {
        QCOMPARE(g->cell(0, k).toStdString(), Zellepos(k, 36, measure));
        QCOMPARE(g->cell(1, k).toStdString(), ZelleposString(QuoBez[k], 52, measure));
        QCOMPARE(g->cell(1, k).trimmed(), QString::fromUtf8(QuoBez[k]));
        QCOMPARE(g->cell(2, k), QString());
    }
    QVERIFY(g->cell(0, 1).startsWith(u' '));
}

void QuotenTest::dates_ofEveryRecordWithTheLatestChosen_data() {
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("fileKept");
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<int>("chosen");
    QTest::newRow("three records") << 3 << true << QStringList{"02.01.2024", "05.01.2024", "09.01.2024"} << 2;
    QTest::newRow("one record") << 1 << true << QStringList{"02.01.2024"} << 0;
    QTest::newRow("no record") << 0 << false << QStringList{} << -1;
    // Records in memory without a quotas file: no list, nothing to choose.
    QTest::newRow("no quotas file") << 3 << false << QStringList{} << -1;
}

void QuotenTest::dates_ofEveryRecordWithTheLatestChosen() {
    QFETCH(int, records);
    QFETCH(bool, fileKept);
    QFETCH(QStringList, dates);
    QFETCH(int, chosen);
    QuotenFixture f(records);
    if (!fileKept) QFile::remove(QString::fromStdString(f.data.QuotenFile));
    TFQuoten& w = f.create();
    QCOMPARE(w.coQuo->itemTexts(), dates);
    QCOMPARE(w.coQuo->chosen(), chosen);
    QCOMPARE(w.coQuo->shownText(), dates.value(chosen));
    QVERIFY(f.dialogs->messages.isEmpty());
}

// A click stores the option at once; the text field follows it from the next start on.
void QuotenTest::noExample_takesEffectAtTheNextStart() {
    QuotenFixture f;
    const IniFile ini(f.data.settingsFile());
    {
        TFQuoten& w = f.createShown();
        QTest::mouseClick(w.cbNicht, Qt::LeftButton);
        QVERIFY(w.cbNicht->isChecked());
        QCOMPARE(ini.readString("MitStart", "noExample", "?"), std::string("1"));
        QCOMPARE(w.m1->toPlainText().toStdString(), quotaExampleText());
    }
    {
        TFQuoten& w = f.createShown();
        QVERIFY(w.cbNicht->isChecked());
        QVERIFY(w.m1->toPlainText().isEmpty());
        QTest::mouseClick(w.cbNicht, Qt::LeftButton);
        QCOMPARE(ini.readString("MitStart", "noExample", "?"), std::string("0"));
        QVERIFY(w.m1->toPlainText().isEmpty());
    }
    TFQuoten& w = f.createShown();
    QVERIFY(!w.cbNicht->isChecked());
    QCOMPARE(w.m1->toPlainText().toStdString(), quotaExampleText());
    // Other keys of the settings file stay.
    QCOMPARE(ini.readString("MitStart", "Track", "none"), std::string("none"));
    QVERIFY(f.dialogs->messages.isEmpty());
}

void QuotenTest::textFieldButtons_pasteAndClear() {
    QuotenFixture f;
    TFQuoten& w = f.createShown();
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("1\t2\t3 EUR\r\nzweite Zeile"));
    QTest::mouseClick(w.BCopy, Qt::LeftButton);
    QCOMPARE(w.m1->toPlainText(), QStringLiteral("1\t2\t3 EUR\nzweite Zeile"));
    // Pasting replaces the text, wherever the cursor stood.
    QTest::mouseClick(w.BCopy, Qt::LeftButton);
    QCOMPARE(w.m1->toPlainText(), QStringLiteral("1\t2\t3 EUR\nzweite Zeile"));

    clipboard->setImage(QImage(4, 4, QImage::Format_RGB32));
    QTest::mouseClick(w.BCopy, Qt::LeftButton);
    QVERIFY(w.m1->toPlainText().isEmpty());

    w.m1->setPlainText(QStringLiteral("etwas"));
    QTest::mouseClick(w.bsSkinSpeedButton4, Qt::LeftButton);
    QVERIFY(w.m1->toPlainText().isEmpty());
    QVERIFY(f.dialogs->messages.isEmpty());
}

void QuotenTest::operatorPage_onlineOpensOfflineTells() {
    QuotenFixture f;
    TFQuoten& w = f.createShown();
    QList<QUrl> opened;
    bool online = true;
    w.setUrlOpener([&](const QUrl& url) { opened << url; });
    w.setOnlineTest([&] { return online; });
    QTest::mouseClick(w.bsSkinSpeedButton1, Qt::LeftButton);
    QCOMPARE(opened, QList<QUrl>{operatorPageUrl()});
    QCOMPARE(opened[0].scheme(), QStringLiteral("https"));
    QCOMPARE(opened[0].path(), QStringLiteral("/eurojackpot/gewinnzahlen/gewinnzahlen.html"));
    QVERIFY(f.dialogs->messages.isEmpty());

    online = false;
    QTest::mouseClick(w.bsSkinSpeedButton1, Qt::LeftButton);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(f.dialogs->messages.size(), 1);
    QCOMPARE(f.dialogs->messages[0].kind, ui::MessageKind::Information);
    QCOMPARE(f.dialogs->messages[0].caption, QStringLiteral("Informationen"));
    QCOMPARE(f.dialogs->messages[0].text,
             QStringLiteral("Für den Aufruf des Links muss eine Verbindung zum Internet bestehen."));
}

void QuotenTest::reading_exampleFillsTheQuotaColumn() {
    QuotenFixture f;
    TFQuoten& w = f.createShown();
    QTest::mouseClick(w.bsSkinSpeedButton3, Qt::LeftButton);
    QCOMPARE(f.quotaColumn(), kExampleCells);
    QCOMPARE(w.m1->toPlainText().toStdString(), quotaExampleText());
    QVERIFY(f.dialogs->messages.isEmpty());

    // A class without winners and without an amount: its cell is emptied, not left
    // with the amount of the last reading.
    QString text = QString::fromStdString(quotaExampleText());
    text.replace(QStringLiteral("\tunbesetzt\t30.107.554,28 EUR"), QStringLiteral("\tunbesetzt\t"));
    w.m1->setPlainText(text);
    QTest::mouseClick(w.bsSkinSpeedButton3, Qt::LeftButton);
    QCOMPARE(f.quotaColumn().first(), QString());
    QCOMPARE(f.quotaColumn().mid(1), kExampleCells.mid(1));
}

// Fewer than 12 lines, or not 12 class lines: the error message, the column as it was.
void QuotenTest::reading_failureKeepsTheColumn() {
    QuotenFixture f;
    TFQuoten& w = f.createShown();
    QTest::mouseClick(w.bsSkinSpeedButton3, Qt::LeftButton);
    const QString example = QString::fromStdString(quotaExampleText());
    const QStringList failing = {
        QString(),
        example.section(u'\n', 0, 10),
        example + QStringLiteral("Spieleinsatz\t\t12.345.678,00 EUR\n"),
    };
    for (const QString& text : failing) {
        f.dialogs->messages.clear();
        w.m1->setPlainText(text);
        QTest::mouseClick(w.bsSkinSpeedButton3, Qt::LeftButton);
        QCOMPARE(f.dialogs->messages.size(), 1);
        QCOMPARE(f.dialogs->messages[0].kind, ui::MessageKind::Error);
        QCOMPARE(f.dialogs->messages[0].caption, QStringLiteral("Fehler"));
        QCOMPARE(f.dialogs->messages[0].text, QString::fromUtf8(kFailure));
        QCOMPARE(f.quotaColumn(), kExampleCells);
        QCOMPARE(w.m1->toPlainText(), text);
    }
}

// Rows 1 to 12 of column 2 are filled white, in bold, right-aligned 3 pixels from the
// right edge; the header row and the first two columns are the grid's own.
void QuotenTest::drawing_onlyQuotaCellsWhiteBoldRight() {
    QuotenFixture f;
    TFQuoten& w = f.createShown();
    QTest::mouseClick(w.bsSkinSpeedButton3, Qt::LeftButton);
    const QRect rect(0, 0, 95, 17);
    for (const auto& [col, row] : {std::pair{0, 1}, {1, 5}, {2, 0}}) {
        QImage image(rect.size(), QImage::Format_RGB32);
        QPainter painter(&image);
        QVERIFY(!w.gQDrawCell(painter, col, row, rect));
    }
    QImage image(rect.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.setFont(w.gQ->font());
        QFont plain = painter.font();
        plain.setBold(false);
        painter.setFont(plain);
        painter.setPen(Qt::black);
        QVERIFY(w.gQDrawCell(painter, 2, 12, rect));
        QVERIFY(painter.font().bold());
    }
    QCOMPARE(image.pixelColor(0, 0), QColor(255, 255, 255));
    QCOMPARE(image.pixelColor(94, 16), QColor(255, 255, 255));
    int rightmostInk = -1;
    for (int x = 0; x < rect.width(); ++x)
        for (int y = 0; y < rect.height(); ++y)
            if (image.pixelColor(x, y).lightness() < 128) rightmostInk = std::max(rightmostInk, x);
    QVERIFY2(rightmostInk >= 95 - 3 - 3 && rightmostInk < 95 - 3, qPrintable(QString::number(rightmostInk)));

    // On screen: a quota cell white, a header and a class cell in the button face.
    const QImage shot = w.gQ->viewport()->grab().toImage();
    QCOMPARE(shot.pixelColor(36 + 52 + 2, 18 + 1), QColor(255, 255, 255));
    QVERIFY(shot.pixelColor(36 + 52 + 2, 1) != QColor(255, 255, 255));
    QVERIFY(shot.pixelColor(36 + 2, 18 + 1) != QColor(255, 255, 255));
}

// The example saved for the latest date: the record's quotas are the exact amounts, the
// file keeps its size with only that record's 96 quota bytes changed, nothing is shown,
// and the window stays as it was.
void QuotenTest::saving_exampleIntoTheLatestRecordSilently() {
    QuotenFixture f;
    TFQuoten& w = f.createShown();
    const QByteArray before = f.quotasBytes();
    QTest::mouseClick(w.bsSkinSpeedButton3, Qt::LeftButton);
    QTest::mouseClick(w.bsSkinSpeedButton2, Qt::LeftButton);
    QVERIFY(f.dialogs->messages.isEmpty());
    const double expected[12] = {30107554.28, 986995.20, 203665.70, 3906.30, 330.10, 108.10,
                                 108.10,      17.90,     17.90,     17.90,   8.80,   8.80};
    QVERIFY(std::memcmp(f.data.EJQ[2].q, expected, sizeof expected) == 0);
    const QByteArray after = f.quotasBytes();
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.left(2 * 104 + 8), before.left(2 * 104 + 8));
    QCOMPARE(after.mid(2 * 104 + 8), QByteArray(reinterpret_cast<const char*>(expected), 96));
    QCOMPARE(f.quotaColumn(), kExampleCells);
    QCOMPARE(w.coQuo->chosen(), 2);
    QCOMPARE(w.m1->toPlainText().toStdString(), quotaExampleText());

    // Another date chosen: the same quotas are stored there too.
    w.coQuo->choose(0);
    QTest::mouseClick(w.bsSkinSpeedButton2, Qt::LeftButton);
    QVERIFY(std::memcmp(f.data.EJQ[0].q, expected, sizeof expected) == 0);
    QCOMPARE(f.quotasBytes().mid(8, 96), QByteArray(reinterpret_cast<const char*>(expected), 96));

    // Before any reading the quota column is empty: the file is rewritten unchanged.
    QuotenFixture g;
    TFQuoten& fresh = g.createShown();
    const QByteArray untouched = g.quotasBytes();
    QTest::mouseClick(fresh.bsSkinSpeedButton2, Qt::LeftButton);
    QCOMPARE(g.quotasBytes(), untouched);
    QVERIFY(g.dialogs->messages.isEmpty());
}

// A cell that is no number in the locale: the standard error box names it, and no quota
// changes, neither in memory (where the evaluation would use it) nor in the file.
void QuotenTest::saving_conversionErrorChangesNothing() {
    QuotenFixture f;
    f.fs.decimalSeparator = ".";
    f.fs.thousandSeparator = ",";
    TFQuoten& w = f.createShown();
    const QByteArray before = f.quotasBytes();
    const std::vector<TQuoten> ejq = f.data.EJQ;
    QTest::mouseClick(w.bsSkinSpeedButton3, Qt::LeftButton);
    w.gQ->setCell(2, 1, QStringLiteral("30107554,28"));  // a decimal comma in a point locale
    QTest::mouseClick(w.bsSkinSpeedButton2, Qt::LeftButton);
    QCOMPARE(f.dialogs->messages.size(), 1);
    QCOMPARE(f.dialogs->messages[0].kind, ui::MessageKind::Error);
    QCOMPARE(f.dialogs->messages[0].text, QStringLiteral("'30107554,28' ist kein gültiger Gleitkommawert."));
    QVERIFY(f.ejqIs(ejq));
    QCOMPARE(f.quotasBytes(), before);

    // German formats, a line with blanks instead of TABs in class 5: classes 1 to 4
    // stay unchanged as well.
    f.fs = FormatSettings::german();
    f.dialogs->messages.clear();
    QString text = QString::fromStdString(quotaExampleText());
    text.replace(QStringLiteral("Eurozahl)\t636\t330,10 EUR"), QStringLiteral("Eurozahl) 636 330,10 EUR"));
    w.m1->setPlainText(text);
    QTest::mouseClick(w.bsSkinSpeedButton3, Qt::LeftButton);
    QCOMPARE(w.gQ->cell(2, 5), QStringLiteral("5 (4 Richtige + 1 Eurozahl) 636 330,10"));
    QTest::mouseClick(w.bsSkinSpeedButton2, Qt::LeftButton);
    QCOMPARE(f.dialogs->messages.size(), 1);
    QCOMPARE(f.dialogs->messages[0].text,
             QStringLiteral("'5 (4 Richtige + 1 Eurozahl) 636 330,10' ist kein gültiger Gleitkommawert."));
    QVERIFY(f.ejqIs(ejq));
    QCOMPARE(f.quotasBytes(), before);
}

// The quotas file cannot be written: the error is shown, the old file stays whole and
// EJQ keeps the quotas the file holds.
void QuotenTest::saving_failedWriteChangesNothing() {
    QuotenFixture f;
    TFQuoten& w = f.createShown();
    const QByteArray before = f.quotasBytes();
    const std::vector<TQuoten> ejq = f.data.EJQ;
    QTest::mouseClick(w.bsSkinSpeedButton3, Qt::LeftButton);
    f.breakQuotasFile();
    QTest::mouseClick(w.bsSkinSpeedButton2, Qt::LeftButton);
    f.mendQuotasFile();
    QCOMPARE(f.dialogs->messages.size(), 1);
    QCOMPARE(f.dialogs->messages[0].kind, ui::MessageKind::Error);
    QVERIFY(!f.dialogs->messages[0].text.isEmpty());
    QVERIFY(f.ejqIs(ejq));
    QCOMPARE(f.quotasBytes(), before);
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("EJQ")),
             QStringList{"EJQuoten.ejq"});
}

// The main window and the quota window share the data: after a save, the next evaluation
// of that draw prices the win with the saved quota.
void QuotenTest::saving_nextEvaluationUsesTheSavedQuota() {
    MainFixture m;
    TFAuswertung& main = m.create(januaryDraws());
    QCOMPARE(m.data.EJQ.size(), std::size_t(3));
    writeAll(m.data.AnwPfad + "reihen.kvrow",
             "48\r\n02.01.2024\r\n09.01.2024\r\nnormal,1,04,17,22,35,49,1,2\r\n");
    main.Einlesen(QString::fromStdString(m.data.AnwPfad + "reihen.kvrow"));
    const auto evaluateFirstDraw = [&] {
        main.CoVon->choose(0);
        main.CoBis->choose(0);
        QTest::mouseClick(main.BAuswerten, Qt::LeftButton);
        return main.g2->cell(3, 1).trimmed();
    };
    QCOMPARE(evaluateFirstDraw(), QStringLiteral("150.714,46"));

    TFQuoten quoten(m.data, m.fs);
    quoten.show();
    QTest::mouseClick(quoten.bsSkinSpeedButton3, Qt::LeftButton);
    quoten.coQuo->choose(0);
    QTest::mouseClick(quoten.bsSkinSpeedButton2, Qt::LeftButton);
    QCOMPARE(evaluateFirstDraw(), QStringLiteral("203.665,70"));
    QVERIFY(m.messageTexts().isEmpty());
}

// "Schließen" hides the window; shown again it has its text, column and date.
void QuotenTest::closing_hidesAndKeepsEverything() {
    QuotenFixture f;
    TFQuoten& w = f.createShown();
    QTest::mouseClick(w.bsSkinSpeedButton3, Qt::LeftButton);
    w.coQuo->choose(1);
    w.m1->setPlainText(QStringLiteral("eigener Text"));
    QTest::mouseClick(w.BClose, Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QCOMPARE(FQuoten, &w);
    w.show();
    QCOMPARE(w.m1->toPlainText(), QStringLiteral("eigener Text"));
    QCOMPARE(f.quotaColumn(), kExampleCells);
    QCOMPARE(w.coQuo->chosen(), 1);
}

QTEST_MAIN(QuotenTest)
#include "gui_quoten.moc"
