// The print window: filling a template, the Windows-1251 page it writes and
// shows modally, the four page names in turn, its errors, the installed
// templates, the shared printer and the PDF export.
#include "reports/webprint.h"

#include "core/global.h"
#include "platform/dialogrecorder.h"
#include "platform/exportfolder.h"

#include "filesizelimit.h"
#include "pdfwords.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

namespace {

// Encodes to Windows-1251 bytes, both to write templates and to build the byte patterns that the
// written page is searched for, so checks compare raw page bytes rather than decoded text.
QByteArray Cp1251(const QString &text)
{
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
}

// Reverses Cp1251; used to read the written pages and the installed templates back as text.
QString FromCp1251(const QByteArray &bytes)
{
    QStringDecoder decoder("windows-1251");
    return decoder.decode(bytes);
}

// Returns an empty array when the file cannot be opened, so a missing page shows up as a failed
// comparison in the caller rather than here.
QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// On failure QVERIFY and QCOMPARE return only from this helper; Qt Test records the failure, but
// the calling test goes on past the call.
void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A page that names its Windows-1251 charset, as the installed templates do.
QString Page(const QString &body)
{
    // The body sits between bare LF line ends; pageIsWindows1251InAndOut still expects CR LF in
    // the written page, so that conversion is the form's.
    return "<html><head><meta charset=windows-1251></head><body>\n" + body + "\n</body></html>\n";
}

// A plant's own template, which names no charset.
QString UntaggedPage(const QString &body)
{
    return "<html><body>\n" + body + "\n</body></html>\n";
}

// The pictures the browser's document holds, in the order of the page.
QList<QImage> ImagesShown(QTextBrowser &browser)
{
    // Collects one entry per image fragment, walking every block and every fragment in document
    // order.
    QList<QImage> images;
    QTextDocument *document = browser.document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            // Image fragments carry only a name; the picture itself is looked up among the
            // document's resources by that name.
            const QVariant resource = document->resource(QTextDocument::ImageResource,
                                                         QUrl(format.toImageFormat().name()));
            // A resource may be held as a QImage, a QPixmap or raw bytes, so each form is tried in
            // turn until one gives a non-null image.
            QImage image = resource.value<QImage>();
            if (image.isNull())
                image = resource.value<QPixmap>().toImage();
            if (image.isNull())
                image = QImage::fromData(resource.toByteArray());
            // A picture that could not be loaded is still appended as a null image, so the count
            // and the order keep matching the page's img tags.
            images << image;
        }
    }
    return images;
}

// What one modal show of the print window offered the operator.
struct Show
{
    // Taken from toPlainText, so markup is gone and only the visible words can be matched.
    QString Text;   // the page as the browser shows it
    // Local path converted from the document's DocumentUrl metadata; it is empty when the browser
    // holds no URL.
    QString Source; // the file it shows
    // True only for Qt::ApplicationModal; any other modality counts as not modal.
    bool Modal = false;
    bool Maximized = false;
};

// Works each modal window of class W shown while it lives; `act` has to
// close it, so that no test ever waits on one.
template <typename W>
class ModalOperator
{
public:
    // Polls every 5 ms for the active modal widget and calls act only when that widget casts to W
    // and is visible. The timer runs in the nested event loop of the modal call, so the operator
    // must be created before the call that opens the window. If act leaves the window open, it is
    // called again on the next tick.
    explicit ModalOperator(std::function<void(W &)> act)
        : m_act(std::move(act))
    {
        m_timer.callOnTimeout(&m_timer, [this] {
            auto *window = qobject_cast<W *>(QApplication::activeModalWidget());
            if (window && window->isVisible())
                m_act(*window);
        });
        m_timer.start(5);
    }

private:
    std::function<void(W &)> m_act;
    QTimer m_timer;
};

// Plays the operator at the print window: notes each modal show, lets `act`
// work the window, then presses "Закрыть".
class PrintOperator
{
public:
    explicit PrintOperator(std::function<void(TFormWebPrint &)> act = {})
        : m_operator([this, act = std::move(act)](TFormWebPrint &form) {
            const QString source =
                form.WebBrowser->document()->metaInformation(QTextDocument::DocumentUrl);
            Shows << Show{form.WebBrowser->toPlainText(), QUrl(source).toLocalFile(),
                          form.windowModality() == Qt::ApplicationModal, form.isMaximized()};
            if (act)
                act(form);
            // Closing after act is what makes the modal call return; without it FillTemplate would
            // never return and the test would hang.
            form.ButClose->click();
        })
    {
    }

    // One entry per modal show, in the order the shows happened.
    QList<Show> Shows;

private:
    // Declared after Shows, so Shows is built before the timer that appends to it and destroyed
    // after it.
    ModalOperator<TFormWebPrint> m_operator;
};

// TableNames and TableValues pair up by index, 15 of each; for example OutField_D1_C1 takes "10.5"
// and OutField_MN_C3 takes "351.0". They must stay the same length, since lists of unequal length
// make FillTemplate return false.
const QStringList TableNames = {
    "QRLabelDate",    "OutField_D1_C1", "OutField_D1_C2", "OutField_D1_C3", "OutField22",
    "OutField16",     "OutField_D2_C1", "OutField_D2_C2", "OutField_D2_C3", "OutField_DD_C1",
    "OutField_DD_C2", "OutField_DD_C3", "OutField_MN_C1", "OutField_MN_C2", "OutField_MN_C3"};
// Includes blank " " and empty "" values; installedTemplatesFillAndShow requires that even these
// remove their names from the page.
const QStringList TableValues = {"01.05.2024", "10.5", "1.5", "12.0", " ",     " ",    "9.0",  "",
                                 "9.0",        "19.5", "1.5", "21.0", "310.2", "40.8", "351.0"};

} // namespace

class TestWebPrint : public QObject
{
    Q_OBJECT

private:
    // Backs the global TempDir, where the form writes its pages.
    std::unique_ptr<QTemporaryDir> m_temp;
    // Backs the global TemplateDir. It is kept apart from m_temp so that templates never appear in
    // PagesWritten.
    std::unique_ptr<QTemporaryDir> m_templates;
    // A fresh form is made for each test row, so the page counter starts at 0 every time.
    std::unique_ptr<TFormWebPrint> m_form;

    QString WriteTemplate(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_templates->filePath(name);
        WriteBytes(path, bytes);
        return path;
    }

    // Counts only files in TempDir, sorted by name. Tests that write pictures into TempDir do not
    // use it.
    QStringList PagesWritten() const
    {
        return QDir(TempDir).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    }

    // A filled installed table template, shown; `act` works the window.
    void PrintTable(const std::function<void(TFormWebPrint &)> &act)
    {
        // Installs the shipped templates into this test's empty TemplateDir, so the table template
        // is the shipped one.
        QVERIFY(InstallTemplates(TemplateDir));
        // Created before FillTemplate, because FillTemplate blocks while the window is shown.
        PrintOperator op(act);
        QVERIFY(m_form->FillTemplate(QDir(TemplateDir).filePath(TemplatePrintWebTable.toString()),
                                     &TableNames, &TableValues));
        QCOMPARE(op.Shows.size(), 1);
    }

private Q_SLOTS:
    // init and cleanup run around every data row, so each row gets new directories and a new form.
    void init()
    {
        m_temp = std::make_unique<QTemporaryDir>();
        m_templates = std::make_unique<QTemporaryDir>();
        QVERIFY(m_temp->isValid() && m_templates->isValid());
        // TempDir and TemplateDir are globals that the form's code reads, so they are pointed at
        // this row's directories before the form is made.
        TempDir = m_temp->path();
        TemplateDir = m_templates->path();
        m_form = std::make_unique<TFormWebPrint>();
    }

    void cleanup()
    {
        // The form goes first. The temporary directories are kept until the next init replaces
        // them, which removes them from disk.
        m_form.reset();
        TempDir.clear();
        TemplateDir.clear();
    }

    void substitution_data()
    {
        QTest::addColumn<QStringList>("document");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("expected");

        const QStringList twice = {"<p>QRLabelDate</p>", "<p>QRLabelDate</p>"};
        // A name replaces only its first occurrence across the whole list, so the second
        // QRLabelDate stays as it is.
        QTest::newRow("first occurrence only")
            << twice << QStringList{"QRLabelDate"} << QStringList{"01.05.2024"}
            << QStringList{"<p>01.05.2024</p>", "<p>QRLabelDate</p>"};
        // A name missing from the document is skipped without error, and the following pair is
        // still applied.
        QTest::newRow("absent names are ignored")
            << twice << QStringList{"pic1.BMP", "QRLabelDate"} << QStringList{"/tmp/a.bmp", "d"}
            << QStringList{"<p>d</p>", "<p>QRLabelDate</p>"};
        QTest::newRow("case-sensitive")
            << QStringList{"qrlabeldate QRLABELDATE"} << QStringList{"QRLabelDate"}
            << QStringList{"d"} << QStringList{"qrlabeldate QRLABELDATE"};
        // Names are applied in list order, each to the current text. OutField22 becomes "a
        // OutField16" first, so OutField16's first occurrence is now inside that value and becomes
        // "b", while the original second cell keeps its placeholder.
        QTest::newRow("a later name inside an earlier value")
            << QStringList{"<th>OutField22</th><th>OutField16</th>"}
            << QStringList{"OutField22", "OutField16"} << QStringList{"a OutField16", "b"}
            << QStringList{"<th>a b</th><th>OutField16</th>"};
        // A name may span a line break: "Label\r\nName1" matches the end of one entry and the
        // start of the next, and the two entries merge into the single entry "x".
        QTest::newRow("a name across the line break")
            << QStringList{"Label", "Name1"} << QStringList{"Label\r\nName1"} << QStringList{"x"}
            << QStringList{"x"};
        // Values are HTML-escaped for &, <, > and the double quote before they are inserted, so
        // operator text cannot add markup.
        QTest::newRow("values are HTML-escaped")
            << QStringList{"<td>OutField_D1_C1</td>"} << QStringList{"OutField_D1_C1"}
            << QStringList{"<b>\"R&D\"</b>"}
            << QStringList{"<td>&lt;b&gt;&quot;R&amp;D&quot;&lt;/b&gt;</td>"};
        // A newline inside a value splits the document entry in two, so the list grows by one.
        QTest::newRow("a value with a line break")
            << QStringList{"<h1>QRLabelTitle</h1>"} << QStringList{"QRLabelTitle"}
            << QStringList{"one\ntwo"} << QStringList{"<h1>one", "two</h1>"};
        // An empty name replaces nothing; it is not matched at position 0.
        QTest::newRow("an empty name matches nothing")
            << QStringList{"abc"} << QStringList{""} << QStringList{"x"} << QStringList{"abc"};
        // When the lists differ in length, not even the first pair is applied.
        QTest::newRow("lists of different lengths")
            << twice << QStringList{"QRLabelDate"} << QStringList{"a", "b"} << twice;
        QTest::newRow("no names") << twice << QStringList{} << QStringList{} << twice;
    }

    void substitution()
    {
        QFETCH(QStringList, document);
        QFETCH(QStringList, names);
        QFETCH(QStringList, values);
        QFETCH(QStringList, expected);
        // Works on document in place; its size can change, as the line-break rows show.
        SubstitutePlaceholders(document, names, values);
        QCOMPARE(document, expected);
    }

    void pageIsWindows1251InAndOut_data()
    {
        // Both rows expect Windows-1251 to be read, whether or not the template declares it.
        QTest::addColumn<bool>("charsetTag");
        QTest::newRow("a template that names its charset") << true;
        QTest::newRow("a template without a charset tag") << false;
    }

    void pageIsWindows1251InAndOut()
    {
        QFETCH(bool, charsetTag);
        const QString body = "<h1>Сводка: QRLabelTitle</h1>\n<p>QRLabelDate</p>";
        const QString path =
            WriteTemplate("cyr.html", Cp1251(charsetTag ? Page(body) : UntaggedPage(body)));
        const QStringList names = {"QRLabelTitle", "QRLabelDate"};
        // The numero sign, em dash and guillemets are single bytes in Windows-1251, so they
        // survive the round trip through the page.
        const QStringList values = {"Смена №1 — «итог»", "01.05.2024"};
        PrintOperator op;
        QVERIFY(m_form->FillTemplate(path, &names, &values));

        const QByteArray page = ReadBytes(m_form->PagePath());
        // The expected bytes end each line in CR LF, although the template used bare LF.
        QVERIFY(
            page.contains(Cp1251("<h1>Сводка: Смена №1 — «итог»</h1>\r\n<p>01.05.2024</p>\r\n")));
        QVERIFY(page.contains("\xD1\xEC\xE5\xED\xE0")); // "Смена", one byte a letter
        // Equal counts mean that no LF appears without a CR before it.
        QCOMPARE(page.count("\n"), page.count("\r\n")); // every line ends in CR LF
        QCOMPARE(op.Shows.size(), 1);
        // Checks the text after the browser has decoded the page, so a wrong charset reading would
        // fail here even if the bytes on disk are right.
        QVERIFY2(op.Shows[0].Text.contains("Сводка: Смена №1 — «итог»"),
                 qPrintable(op.Shows[0].Text));
    }

    void pagesTakeFourNamesInTurn()
    {
        const QString path = WriteTemplate("t.html", Cp1251(Page("<p>QRLabelTitle</p>")));
        PrintOperator op;
        const QStringList names = {"QRLabelTitle"};
        // Pages rotate through Type1, Type2, Type3, Type0 and then Type1 again; the fifth print
        // reuses the first file.
        const QList<int> counters = {1, 2, 3, 0, 1};
        for (qsizetype i = 0; i < counters.size(); ++i) {
            const QStringList values = {QString("print %1").arg(i + 1)};
            QVERIFY(m_form->FillTemplate(path, &names, &values));
            QCOMPARE(m_form->PageCounter(), counters[i]);
            const QString expected =
                QDir(TempDir).filePath(QString("Type%1.html").arg(counters[i]));
            QCOMPARE(m_form->PagePath(), expected);
            // Each FillTemplate call produces exactly one modal, maximized show of the page just
            // written.
            QCOMPARE(op.Shows.size(), i + 1);
            QCOMPARE(op.Shows[i].Source, expected);
            QVERIFY2(op.Shows[i].Text.contains(values[0]), qPrintable(op.Shows[i].Text));
            QVERIFY(op.Shows[i].Modal);
            QVERIFY(op.Shows[i].Maximized);
        }
        // After five prints exactly four files exist, because the rotation overwrites instead of
        // adding.
        QCOMPARE(PagesWritten(),
                 (QStringList{"Type0.html", "Type1.html", "Type2.html", "Type3.html"}));
        // Type1 now holds the fifth print's text, not the first one's.
        QVERIFY(FromCp1251(ReadBytes(m_form->PagePath())).contains("print 5"));
    }

    void listsThatDoNotMatchDoNothing_data()
    {
        QTest::addColumn<bool>("hasNames");
        QTest::addColumn<bool>("hasValues");
        QTest::addColumn<int>("valueCount");
        QTest::newRow("no names") << false << true << 1;
        QTest::newRow("no values") << true << false << 1;
        // One name against 0 or 2 values; both sizes count as a mismatch.
        QTest::newRow("one value short") << true << true << 0;
        QTest::newRow("one value over") << true << true << 2;
    }

    void listsThatDoNotMatchDoNothing()
    {
        QFETCH(bool, hasNames);
        QFETCH(bool, hasValues);
        QFETCH(int, valueCount);
        const QString path = WriteTemplate("t.html", Cp1251(Page("<p>QRLabelTitle</p>")));
        const QStringList names = {"QRLabelTitle"};
        const QStringList values(valueCount, "x");
        DialogRecorder recorder;
        PrintOperator op;
        // Null lists and mismatched sizes return false with no message, no show, no page written
        // and no advance of the page counter.
        QVERIFY(!m_form->FillTemplate(path, hasNames ? &names : nullptr,
                                      hasValues ? &values : nullptr));
        QVERIFY(recorder.Messages().isEmpty());
        QVERIFY(op.Shows.isEmpty());
        QVERIFY(PagesWritten().isEmpty());
        QCOMPARE(m_form->PageCounter(), 0);
    }

    void unreadableTemplateIsReported_data()
    {
        QTest::addColumn<bool>("directoryInItsPlace");
        QTest::newRow("template missing") << false;
        QTest::newRow("a directory of that name") << true;
    }

    void unreadableTemplateIsReported()
    {
        QFETCH(bool, directoryInItsPlace);
        const QString path = QDir(TemplateDir).filePath(TemplatePrintWebTable.toString());
        // A directory at the template path cannot be read as a file, so it must give the same
        // report as a missing template.
        if (directoryInItsPlace)
            QVERIFY(QDir().mkpath(path));
        DialogRecorder recorder;
        PrintOperator op;
        QVERIFY(!m_form->FillTemplate(path, &TableNames, &TableValues));
        // Exactly one message, with fixed text, caption, error icon and a single OK button.
        QCOMPARE(recorder.Messages().size(), 1);
        const DialogRecorder::Message &message = recorder.Messages().first();
        QCOMPARE(message.Text, QString("Не могу открыть файл шаблона."));
        QCOMPARE(message.Caption, QString("Ошибка"));
        QCOMPARE(message.Icon, mtError);
        QCOMPARE(message.Buttons, TMsgDlgButtons(mbOK));
        QVERIFY(op.Shows.isEmpty());
        QVERIFY(PagesWritten().isEmpty());
        // The counter stays at 0, so a failed read does not use up a page name.
        QCOMPARE(m_form->PageCounter(), 0);
    }

    // Type1 is shown, then TempDir cannot be written for three prints; the
    // next print writes Type1 again and must show its new text, and no
    // failed print may show the old page.
    void unwritablePageIsReportedAndNoOldPageShown()
    {
        const QString path = WriteTemplate("t.html", Cp1251(Page("<p>QRLabelTitle</p>")));
        const QStringList names = {"QRLabelTitle"};
        const QString goodDir = TempDir;
        PrintOperator op;
        const QStringList first = {"first print"};
        QVERIFY(m_form->FillTemplate(path, &names, &first));
        QCOMPARE(op.Shows.size(), 1);

        // A plain file used as TempDir, so no page path under it can be created.
        const QString blocker = m_temp->filePath("not a directory");
        WriteBytes(blocker, "x");
        TempDir = blocker;
        // The counter still advances on failed writes: after Type1, the three failures name Type2,
        // Type3 and Type0, and each message names the page it could not write.
        for (int n : {2, 3, 0}) {
            DialogRecorder recorder;
            const QStringList failed = {QString("failed print %1").arg(n)};
            QVERIFY(!m_form->FillTemplate(path, &names, &failed));
            QCOMPARE(recorder.Messages().size(), 1);
            const QString page = QDir(blocker).filePath(QString("Type%1.html").arg(n));
            QVERIFY2(recorder.Messages()[0].Text.contains(page),
                     qPrintable(recorder.Messages()[0].Text));
            QCOMPARE(recorder.Messages()[0].Caption, QString("Ошибка"));
            QCOMPARE(recorder.Messages()[0].Icon, mtError);
        }
        // Failed prints show nothing, and PagePath still points at the last page that was written.
        QCOMPARE(op.Shows.size(), 1);
        QCOMPARE(m_form->PagePath(), QDir(goodDir).filePath("Type1.html"));

        TempDir = goodDir;
        const QStringList second = {"second print"};
        // This print writes Type1 again. The shown text must be the new one, so the browser must
        // not keep its earlier copy of the same file.
        QVERIFY(m_form->FillTemplate(path, &names, &second));
        QCOMPARE(op.Shows.size(), 2);
        QCOMPARE(op.Shows[1].Source, QDir(goodDir).filePath("Type1.html"));
        QVERIFY2(op.Shows[1].Text.contains("second print"), qPrintable(op.Shows[1].Text));
    }

    void installTemplatesAddsMissingAndKeepsEdited()
    {
        const QString dir = QDir(TemplateDir).filePath("new/Template");
        QVERIFY(QDir().mkpath(dir));
        const QByteArray edited = Cp1251(Page("<p>Наш шаблон QRLabelDate</p>"));
        WriteBytes(QDir(dir).filePath("PrintWeb2.html"), edited);

        // The directory already holds an edited PrintWeb2.html, which must stay byte-for-byte as
        // it is.
        QVERIFY(InstallTemplates(dir));
        QCOMPARE(ReadBytes(QDir(dir).filePath("PrintWeb2.html")), edited);
        for (const QString name : {"PrintWeb1.html", "PrintWebTable.html"}) {
            const QString installed = QDir(dir).filePath(name);
            // Missing templates are copied byte-for-byte from the application's resources.
            QCOMPARE(ReadBytes(installed), ReadBytes(":/templates/" + name));
            // The plant edits its templates: not read-only as the resource is.
            QVERIFY(QFileInfo(installed).permissions().testFlag(QFileDevice::WriteOwner));
        }

        const QString fresh = QDir(TemplateDir).filePath("fresh");
        // A directory that does not exist yet is created.
        QVERIFY(InstallTemplates(fresh)); // the directory is made
        // Exactly the three shipped templates, and nothing else.
        QCOMPARE(QDir(fresh).entryList(QDir::Files, QDir::Name),
                 (QStringList{"PrintWeb1.html", "PrintWeb2.html", "PrintWebTable.html"}));
    }

    void installTemplatesFailsWhereNothingCanBeWritten()
    {
        const QString blocker = QDir(TemplateDir).filePath("a file");
        WriteBytes(blocker, "x");
        // Fails both when the target is a file and when the target lies beneath a file.
        QVERIFY(!InstallTemplates(blocker));
        QVERIFY(!InstallTemplates(QDir(blocker).filePath("Template")));
    }

    void installedTemplatesFillAndShow_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<QStringList>("fixedTexts");

        // Pictures named as the trend windows name them; a space and an "&"
        // in the path must not lose them.
        QTest::newRow("one chart")
            << "PrintWeb1.html" << QStringList{"QRLabelTitle", "QRLabelDate", "pic1.BMP"}
            << QStringList{"Графики делителя потока", "01.05.2024", "DIV pic&0.bmp"} << 1
            << QStringList{};
        QTest::newRow("two charts")
            << "PrintWeb2.html" << QStringList{"QRLabelTitle", "QRLabelDate", "LabelName1",
                                               "LabelName2",   "pic1.BMP",    "pic2.BMP"}
            << QStringList{"Графики изменения уровней в сборниках суспензии",
                           "02.05.2024",
                           "Уровень в сборнике 1",
                           "Уровень в сборнике 2",
                           "SL pic&0.bmp",
                           "SL pic&1.bmp"}
            << 2 << QStringList{};
        QTest::newRow("hours table")
            << "PrintWebTable.html" << TableNames << TableValues << 0
            << QStringList{"Таблица учета работы обогатительного гидроциклона",
                           "Смена 1",
                           "Смена 2",
                           "За сутки",
                           "С начала месяца",
                           "Под нагрузкой, час",
                           "Без нагрузки, час",
                           "Общее время работы, час"};
    }

    void installedTemplatesFillAndShow()
    {
        QFETCH(QString, templateName);
        QFETCH(QStringList, names);
        QFETCH(QStringList, values);
        QFETCH(int, pictures);
        QFETCH(QStringList, fixedTexts);
        QVERIFY(InstallTemplates(TemplateDir));
        const QString path = QDir(TemplateDir).filePath(templateName);
        const QByteArray bytes = ReadBytes(path);
        // Installed templates declare their charset themselves.
        QVERIFY(bytes.contains("<meta charset=windows-1251>"));
        const QString text = FromCp1251(bytes);
        // The round trip matching the bytes exactly shows that every character is representable in
        // Windows-1251.
        QCOMPARE(Cp1251(text), bytes); // single-byte Windows-1251 throughout
        // Each placeholder occurs exactly once, so first-occurrence substitution removes all of
        // them.
        for (const QString &name : names)
            QVERIFY2(text.count(name) == 1, qPrintable(name));

        // The chart pictures, each of its own colour, with their full paths.
        const QList<QColor> colours = {Qt::red, Qt::blue};
        // Picture values become absolute paths under TempDir, for example "DIV pic&0.bmp" becomes
        // TempDir plus that name, space and ampersand included; pic1 is filled red and pic2 blue.
        for (int k = 0; k < pictures; ++k) {
            const qsizetype at = names.indexOf(QString("pic%1.BMP").arg(k + 1));
            values[at] = QDir(TempDir).filePath(values[at]);
            QImage picture(100, 50, QImage::Format_RGB32);
            picture.fill(colours[k]);
            QVERIFY(picture.save(values[at], "BMP"));
        }

        QList<QImage> shownPictures;
        // Pictures are captured while the window is shown, before PrintOperator closes it.
        PrintOperator op(
            [&](TFormWebPrint &form) { shownPictures = ImagesShown(*form.WebBrowser); });
        QVERIFY(m_form->FillTemplate(path, &names, &values));
        QCOMPARE(op.Shows.size(), 1);

        const QString page = FromCp1251(ReadBytes(m_form->PagePath()));
        for (const QString &name : names)
            QVERIFY2(!page.contains(name), qPrintable(name));
        const QString shown = op.Shows[0].Text;
        for (const QString &expected : fixedTexts)
            QVERIFY2(shown.contains(expected), qPrintable(expected + " in " + shown));
        // Picture values are paths shown as images, not text, so only the other values are looked
        // for among the shown words.
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (!names[i].startsWith("pic"))
                QVERIFY2(shown.contains(values[i]), qPrintable(values[i] + " in " + shown));
        }
        QCOMPARE(shownPictures.size(), pictures);
        for (int k = 0; k < pictures; ++k) {
            QVERIFY2(!shownPictures[k].isNull(), qPrintable(QString("picture %1").arg(k + 1)));
            // Sampling (10,10) inside the 100 by 50 picture shows which file ended up in which
            // place, so two swapped charts would fail.
            QCOMPARE(shownPictures[k].pixelColor(10, 10), colours[k]);
        }
    }

    // The trend windows write their chart pictures under the same names for
    // every print, and a plant's template may show a picture of its own
    // beside the page: each print shows both as they are now.
    void picturesAreReadForEachPrint()
    {
        const QString path = WriteTemplate(
            "t.html", Cp1251(UntaggedPage(
                          "<p>QRLabelTitle</p><img src=\"pic1.BMP\"><img src=\"beside.bmp\">")));
        // The same chart path is reused for every print, the way the trend windows do it.
        const QString chart = QDir(TempDir).filePath("DIV pic0.bmp");
        const QStringList names = {"QRLabelTitle", "pic1.BMP"};
        const QStringList values = {"Графики", chart};
        QList<QList<QColor>> shown;
        PrintOperator op([&](TFormWebPrint &form) {
            QList<QColor> colours;
            for (const QImage &image : ImagesShown(*form.WebBrowser))
                colours << (image.isNull() ? QColor() : image.pixelColor(10, 10));
            shown << colours;
        });
        // Both pictures are rewritten under the same names before each print. The second print
        // must show blue and yellow, so images kept from the first print would fail.
        const QList<QList<QColor>> prints = {{Qt::red, Qt::green}, {Qt::blue, Qt::yellow}};
        for (const QList<QColor> &colours : prints) {
            for (qsizetype k = 0; k < colours.size(); ++k) {
                QImage picture(100, 50, QImage::Format_RGB32);
                picture.fill(colours[k]);
                // beside.bmp is written into TempDir next to the written page, not next to the
                // template, so the page's relative src resolves from TempDir.
                QVERIFY(picture.save(k == 0 ? chart : QDir(TempDir).filePath("beside.bmp"), "BMP"));
            }
            QVERIFY(m_form->FillTemplate(path, &names, &values));
        }
        QCOMPARE(shown, prints);
    }

    void buttonsShareOnePrinter_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("print") << "ButPrint"
                               << "PrintDialog";
        QTest::newRow("page setup") << "ButPageSetup"
                                    << "PageSetupDialog";
        QTest::newRow("preview") << "ButPreview"
                                 << "PrintPreviewDialog";
    }

    void buttonsShareOnePrinter()
    {
        QFETCH(QString, button);
        QFETCH(QString, dialog);
        QStringList opened;
        QPrinter *printer = nullptr;
        // -1 marks that no preview was seen.
        int previewPages = -1;
        PrintTable([&](TFormWebPrint &form) {
            // Created inside act, so it handles the dialog opened by the click, which blocks
            // inside act; reject lets the click return.
            ModalOperator<QDialog> closer([&](QDialog &shown) {
                opened << shown.objectName();
                if (auto *print = qobject_cast<QPrintDialog *>(&shown))
                    printer = print->printer();
                if (auto *setup = qobject_cast<QPageSetupDialog *>(&shown))
                    printer = setup->printer();
                if (auto *preview = qobject_cast<QPrintPreviewDialog *>(&shown)) {
                    printer = preview->printer();
                    previewPages = preview->findChild<QPrintPreviewWidget *>()->pageCount();
                }
                shown.reject();
            });
            form.findChild<QPushButton *>(button)->click();
        });
        // Exactly one dialog opens, and it is the expected one.
        QCOMPARE(opened, QStringList{dialog});
        // Every dialog works on the form's own QPrinter, so settings chosen in one carry over to
        // the others.
        QCOMPARE(printer, &m_form->Printer());
        if (dialog == "PrintPreviewDialog")
            QCOMPARE(previewPages, 1);
    }

    // "Сохранить в PDF" of the window and of its preview save the page as
    // it prints, offered in the export folder, which then follows the
    // operator's choice. Texts sized in pixels (a plant's own template) and
    // the page numbers print as readable as the rest; pictures print.
    void savePdfHoldsThePage_data()
    {
        QTest::addColumn<bool>("fromPreview");
        QTest::addColumn<QString>("page"); // empty: the installed table template
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("pictures");
        const QStringList table = {"Таблица учета работы обогатительного гидроциклона",
                                   "01.05.2024",
                                   "С начала месяца",
                                   "10.5",
                                   "12.0",
                                   "351.0",
                                   "310.2"};
        const QString plant = UntaggedPage(
            "<p>слова без размера</p><p style=\"font-size:16px\">шестнадцать пикселей</p>"
            "<table border=1><tr><td>ячейка таблицы</td></tr></table>"
            "<img src=\"pic1.BMP\"><img src=\"beside.bmp\">");
        const QStringList plantTexts = {"слова без размера", "шестнадцать пикселей",
                                        "ячейка таблицы"};
        QTest::newRow("the hours table from the window") << false << QString() << table << 0;
        QTest::newRow("the hours table from the preview") << true << QString() << table << 0;
        QTest::newRow("a plant's page in pixels from the window")
            << false << plant << plantTexts << 2;
        QTest::newRow("a plant's page in pixels from the preview")
            << true << plant << plantTexts << 2;
    }

    void savePdfHoldsThePage()
    {
        QFETCH(bool, fromPreview);
        QFETCH(QString, page);
        QFETCH(QStringList, texts);
        QFETCH(int, pictures);
        // The checks read the PDF with poppler's tools; without them the row is skipped, not
        // failed.
        for (const char *tool : {"pdftohtml", "pdfimages"}) {
            if (QStandardPaths::findExecutable(tool).isEmpty())
                QSKIP("poppler-utils is not installed; scripts/setup installs it");
        }
        QString templatePath = QDir(TemplateDir).filePath(TemplatePrintWebTable.toString());
        QStringList names = TableNames;
        QStringList values = TableValues;
        if (page.isEmpty()) {
            QVERIFY(InstallTemplates(TemplateDir));
        } else {
            templatePath = WriteTemplate("plant.html", Cp1251(page));
            // The plant page has only pic1.BMP as a placeholder; beside.bmp is named directly in
            // its markup. Both pictures are red.
            names = QStringList{"pic1.BMP"};
            values = QStringList{QDir(TempDir).filePath("chart.bmp")};
            QImage picture(100, 50, QImage::Format_RGB32);
            picture.fill(Qt::red);
            QVERIFY(picture.save(values[0], "BMP"));
            QVERIFY(picture.save(QDir(TempDir).filePath("beside.bmp"), "BMP"));
        }

        QTemporaryDir out;
        const QString pdf = out.filePath("hours.pdf");
        // Taken before the save, to check the folder offered and then the folder remembered
        // afterwards.
        const QString folderBefore = ExportFolder();
        QString suggested;
        QStringList previews;
        DialogRecorder recorder;
        PrintOperator op([&](TFormWebPrint &form) {
            // Stands in for the file dialog: records the path offered and answers with pdf.
            form.SetSaveFileNameHook([&](const QString &offered) {
                suggested = offered;
                return pdf;
            });
            if (!fromPreview) {
                form.ButSavePdf->click();
                return;
            }
            // Created before the preview button is clicked, because the preview blocks. It
            // triggers the save only when the action has the expected text, then closes the
            // preview.
            ModalOperator<QPrintPreviewDialog> previewer([&](QPrintPreviewDialog &preview) {
                previews << preview.objectName();
                auto *save = preview.findChild<QAction *>("ActionSavePdf");
                if (save && save->text() == "Сохранить в PDF")
                    save->trigger();
                preview.reject();
            });
            form.ButPreview->click();
        });
        // The hours table names its day; a page without a name or a title is
        // offered as "Печать".
        m_form->SetDocumentName(page.isEmpty() ? "Таблица учета работы гидроциклона 2024-05-01"
                                               : QString());
        QVERIFY(m_form->FillTemplate(templatePath, &names, &values));
        QCOMPARE(op.Shows.size(), 1);
        QCOMPARE(previews, fromPreview ? QStringList{"PrintPreviewDialog"} : QStringList{});
        QVERIFY(recorder.Messages().isEmpty());
        // The save is offered in the export folder as it was before the save.
        QCOMPARE(QFileInfo(suggested).absolutePath(), QFileInfo(folderBefore).absoluteFilePath());
        QCOMPARE(QFileInfo(suggested).fileName(),
                 page.isEmpty() ? "Таблица учета работы гидроциклона 2024-05-01.pdf"
                                : "Печать.pdf");
        // After the save, the export folder is the folder the operator picked.
        QCOMPARE(ExportFolder(), QFileInfo(out.path()).absoluteFilePath());

        const QList<TPdfText> printed = PdfTexts(pdf);
        QStringList lines;
        bool pageNumber = false;
        for (const TPdfText &text : printed) {
            lines << text.Text;
            // A text of "1" on its own is taken as the printed page number.
            pageNumber = pageNumber || text.Text.trimmed() == "1";
            // Sizes come in thirds of a point.
            QVERIFY2(text.Points > 8 - 0.34,
                     qPrintable(QString("%1 at %2 pt").arg(text.Text).arg(text.Points)));
        }
        QVERIFY2(pageNumber, qPrintable(lines.join(" | ")));
        for (const QString &expected : texts)
            QVERIFY2(lines.join(' ').contains(expected),
                     qPrintable(expected + " in " + lines.join(' ')));

        QProcess images;
        // Waits up to 30 seconds for pdfimages to finish listing the images.
        images.start("pdfimages", {"-list", pdf});
        QVERIFY(images.waitForFinished(30000));
        // Two lines of titles, then a line an image.
        const QStringList listed =
            QString::fromUtf8(images.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // Two header lines come before one line per image: the table prints with 2 lines and no
        // pictures, the plant page with 4 lines for 2 pictures.
        QCOMPARE(listed.size() - 2, pictures);
    }

    // A PDF of an earlier print lies in the folder; it is replaced only by a
    // save that completes.
    void savePdfAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<bool>("message");
        QTest::addColumn<bool>("diskFills");
        // The empty answer makes the hook return an empty path: nothing is written and no message
        // is shown.
        QTest::newRow("cancelled") << "" << false << false << false;
        // "hours" still replaces hours.pdf, so the suffix is added.
        QTest::newRow("without a suffix") << "hours" << true << false << false;
        // A path beneath the blocker file cannot be created, and this is reported.
        QTest::newRow("where nothing can be written")
            << "blocker/hours.pdf" << false << true << false;
        QTest::newRow("the disk fills") << "hours.pdf" << false << true << true;
    }

    void savePdfAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(bool, replaced);
        QFETCH(bool, message);
        QFETCH(bool, diskFills);
        QTemporaryDir out;
        WriteBytes(out.filePath("blocker"), "x");
        const QByteArray earlier = "%PDF an earlier print";
        WriteBytes(out.filePath("hours.pdf"), earlier);
        DialogRecorder recorder;
        PrintTable([&](TFormWebPrint &form) {
            form.SetSaveFileNameHook([&](const QString &) {
                return answer.isEmpty() ? QString() : out.filePath(answer);
            });
            // Made only for the disk-fills row; it lives until the lambda ends, which covers the
            // click.
            std::optional<FileSizeLimit> limit;
            if (diskFills)
                limit.emplace(1000);
            form.ButSavePdf->click();
        });
        // Hidden files are listed too, so a temporary or partial file left next to the PDF would
        // fail here.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{"blocker", "hours.pdf"}));
        const QByteArray pdf = ReadBytes(out.filePath("hours.pdf"));
        if (replaced) {
            QVERIFY(pdf.startsWith("%PDF"));
            // A replacement must be a complete PDF, from its header through to the end marker.
            QVERIFY(pdf.trimmed().endsWith("%%EOF"));
        } else {
            QCOMPARE(pdf, earlier);
        }
        QCOMPARE(recorder.Messages().size(), message ? 1 : 0);
        if (message) {
            // The message names the file that could not be saved.
            QVERIFY(recorder.Messages()[0].Text.contains(out.filePath(answer)));
            QCOMPARE(recorder.Messages()[0].Caption, QString("Ошибка"));
        }
    }
};

// QTEST_MAIN creates a QApplication, which the widgets and modal windows need; the moc include is
// required because Q_OBJECT is in this .cpp.
QTEST_MAIN(TestWebPrint)
#include "tst_webprint.moc"
