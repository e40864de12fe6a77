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

    void roundTripThroughTheWindowsFile()
    {
        QWidget window;
        window.setObjectName(QStringLiteral("FormMnemo"));
        auto *label = new TLabel(&window);
        label->setObjectName(QStringLiteral("Label7"));
        label->Font()->SetName(QStringLiteral("Arial"));
        label->Font()->SetSize(12);
        label->Font()->SetColor(clLime);
        QVERIFY(SaveControlFont(*label));
        QFile file(m_dir.filePath(QStringLiteral("config/FormMnemo.INI")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(),
                 QByteArray("[Label7]\r\nFontColor=65280\r\nFontSize=12\r\nFontName=Arial\r\n"));

        auto *again = new TLabel(&window);
        again->setObjectName(QStringLiteral("Label7"));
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
