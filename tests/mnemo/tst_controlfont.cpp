// Caption fonts in the window's file under ".\config\".
#include "mnemo/controlfont.h"

#include "platform/label.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestControlFont : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_previous;

private Q_SLOTS:
    void init()
    {
        m_previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.path()));
    }

    void cleanup() { QDir::setCurrent(m_previous); }

    void roundTripThroughTheWindowsFile_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<TColor>("color");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("12 pt") << -16 << clLime
                               << QByteArray("[Label7]\r\nFontColor=65280\r\nFontSize=12\r\n"
                                             "FontName=Arial\r\n");
        // 10.5 points are written as 11 and must read back as 14 pixels.
        QTest::newRow("14 px") << -14 << clWindowText
                               << QByteArray("[Label7]\r\nFontColor=-16777208\r\nFontSize=11\r\n"
                                             "FontName=Arial\r\n");
        // A caption of the diagram: a cell height is a negative size.
        QTest::newRow("cell of 13 px") << 13 << clWhite
                                       << QByteArray("[Label7]\r\nFontColor=16777215\r\n"
                                                     "FontSize=-10\r\nFontName=Arial\r\n");
    }

    void roundTripThroughTheWindowsFile()
    {
        QFETCH(int, height);
        QFETCH(TColor, color);
        QWidget window;
        window.setObjectName(QStringLiteral("FormMnemo"));
        auto *label = new TLabel(&window);
        label->setObjectName(QStringLiteral("Label7"));
        label->Font()->SetName(QStringLiteral("Arial"));
        label->Font()->SetHeight(height);
        label->Font()->SetColor(color);
        QVERIFY(SaveControlFont(*label));
        QFile file(m_dir.filePath(QStringLiteral("config/FormMnemo.INI")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTEST(file.readAll(), "file");

        // Read by the caption itself, as on every binding, and by one built
        // anew from the layout, as on the next start.
        QVERIFY(LoadControlFont(*label));
        QCOMPARE(label->Font()->Height(), height);
        auto *again = new TLabel(&window);
        again->setObjectName(QStringLiteral("Label7"));
        again->Font()->SetHeight(height);
        QVERIFY(LoadControlFont(*again));
        QVERIFY(again->Font()->SameAs(*label->Font()));
    }

    void missingFileOrSectionKeepsTheFont()
    {
        QWidget window;
        window.setObjectName(QStringLiteral("FormNone"));
        TLabel *label = new TLabel(&window);
        label->setObjectName(QStringLiteral("Label1"));
        label->Font()->SetSize(14);
        QVERIFY(LoadControlFont(*label));
        QCOMPARE(label->Font()->Size(), 14);
    }

    void unreadableOrUnwritableFile()
    {
        QWidget window;
        window.setObjectName(QStringLiteral("FormDir"));
        auto *label = new TLabel(&window);
        label->setObjectName(QStringLiteral("Label1"));
        // A directory where the file should be: neither read nor written.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("config/FormDir.INI")));
        QVERIFY(!LoadControlFont(*label));
        QVERIFY(!SaveControlFont(*label));
        // A control without a font has nothing to keep.
        QWidget plain(&window);
        QVERIFY(!SaveControlFont(plain));
    }
};

QTEST_MAIN(TestControlFont)
#include "tst_controlfont.moc"
