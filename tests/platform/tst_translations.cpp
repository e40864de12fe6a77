// Qt's standard dialogs in Russian.
#include "platform/translations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QtTest>

class TestTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void standardButtonsSpeakRussian()
    {
        // Installs the Russian translations into the running application and requires that to
        // succeed; only after that can the standard buttons built below take their Russian texts,
        // which the two comparisons check for Cancel and Save.
        QVERIFY(InstallRussianTranslations(*QCoreApplication::instance()));
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                 QDialogButtonBox::Save);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), "Отмена");
        QCOMPARE(buttons.button(QDialogButtonBox::Save)->text(), "Сохранить");
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
