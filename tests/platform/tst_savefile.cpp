// Saving a file whole: a save that fails in any way leaves the file that was
// there, and no temporary file beside it.
#include "platform/pdffile.h"
#include "platform/savefile.h"

#include "filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// This is written before each save so a test can show that a failed save left it untouched.
const QByteArray OldContent = "the good file that was there\r\n";

// Returns an empty array when the file cannot be opened, such as when it was never created.
QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestSaveFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replacesOnlyWhenComplete_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("failure");
        // A table that stays in the file's buffer until the end, one larger
        // than the buffer, and a PDF written in many small parts.
        for (const char *content : {"small", "large", "pdf"}) {
            // Twelve rows pair each content with each failure, with names such as "large, disk
            // fills".
            for (const char *failure : {"none", "writer fails", "disk fills", "no folder"})
                QTest::addRow("%s, %s", content, failure) << content << failure;
        }
    }

    void replacesOnlyWhenComplete()
    {
        QFETCH(QString, content);
        QFETCH(QString, failure);
        QTemporaryDir dir;
        // For "no folder" the target sits in a folder that is never created, and no old file is
        // written.
        const QString folder = failure == "no folder" ? dir.filePath("missing") : dir.path();
        const QString path = QDir(folder).filePath("saved");
        if (failure != "no folder") {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            QCOMPARE(old.write(OldContent), OldContent.size());
        }
        const bool fails = failure == "writer fails";
        // 4000 bytes for the table that stays in the buffer and 100000 for the one larger than it.
        // The PDF rows do not use this array.
        const QByteArray bytes(content == "small" ? 4000 : 100000, 'x');

        std::optional<FileSizeLimit> limit;
        if (failure == "disk fills") {
            // A limit of 1000 is below both table sizes, and Applied confirms the limit took
            // effect before the save starts.
            limit.emplace(1000);
            QVERIFY(limit->Applied());
        }
        QString error;
        bool saved = false;
        if (content == "pdf") {
            const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
            saved = WritePdfFile(
                path, "Журнал", layout,
                [&](QPagedPaintDevice &pages) {
                    QPainter painter(&pages);
                    for (int page = 0; page < 3; ++page) {
                        if (page > 0)
                            pages.newPage();
                        painter.drawText(100, 100, QString("Страница %1").arg(page + 1));
                    }
                    // The writer reports failure by returning false, which here happens only after
                    // the painter has ended.
                    return painter.end() && !fails;
                },
                &error);
        } else {
            saved = WriteFileWhole(
                path, [&](QIODevice &file) { return file.write(bytes) == bytes.size() && !fails; },
                &error);
        }
        // The limit is lifted before the checks, so reading the file back and listing the folder
        // run without it.
        limit.reset();

        if (failure == "none") {
            QVERIFY2(saved, qPrintable(error));
            const QByteArray written = ReadBytes(path);
            if (content == "pdf") {
                QVERIFY(written.startsWith("%PDF"));
                // A complete PDF ends with its end-of-file marker, once any trailing line break is
                // trimmed.
                QVERIFY(written.trimmed().endsWith("%%EOF"));
            } else {
                QCOMPARE(written, bytes);
            }
        } else {
            // Every kind of failure must return false and put some text in error.
            QVERIFY(!saved);
            QVERIFY(!error.isEmpty());
            if (failure != "no folder")
                QCOMPARE(ReadBytes(path), OldContent);
        }
        // Nothing left beside it.
        const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(files, failure == "no folder" ? QStringList() : QStringList{"saved"});
    }
};

QTEST_MAIN(TestSaveFile)
#include "tst_savefile.moc"
