// The arrow editor: the look tried on the preview, applied, cancelled, saved;
// bad widths and files that cannot be written.
#include "mnemo/arroweditor.h"

#include "elements/arrow.h"
#include "platform/dialogrecorder.h"
#include "platform/inifile.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Each test gets a fresh arrow and editor from init, and the arrow's config name points at an INI
// file in a temporary directory, so the tests can read back what the editor saved; texts the
// editor reports through its callback are gathered in m_reports.
class TestArrowEditor : public QObject
{
    Q_OBJECT

private:
    // One directory serves every test; init deletes the INI file, so each test starts with no
    // saved look.
    QTemporaryDir m_dir;
    QString m_file;
    QStringList m_reports;
    // The editor keeps a raw pointer to this arrow, so cleanup resets the editor first.
    std::unique_ptr<TArrow> m_target;
    std::unique_ptr<TFormArrowEdit> m_dialog;

    // Shows the editor for the target, as the launcher does (without the
    // modal loop).
    void Open()
    {
        // Set before show(), since showing already reads the target's look and writes it to the
        // file, as the first test checks.
        m_dialog->FTarget = m_target.get();
        m_dialog->show();
    }

    int SavedWidth()
    {
        // The section is the arrow's object name set in init; the -1 fallback tells a width that
        // was never written from any real one.
        return TIniFile(m_file).ReadInteger(QStringLiteral("Arrow5"), QStringLiteral("ArrowWidth"),
                                            -1);
    }

    TColor SavedColor()
    {
        return TIniFile(m_file).ReadInteger(QStringLiteral("Arrow5"), QStringLiteral("Color"), -1);
    }

    // A width typed into the box, without Enter.
    void Type(const QString &text)
    {
        // Clearing first makes typing "7" give "7", not "47" after the "4" shown on opening.
        m_dialog->Edit1->clear();
        QTest::keyClicks(m_dialog->Edit1, text);
    }

private Q_SLOTS:
    void init()
    {
        m_file = m_dir.filePath(QStringLiteral("FormMnemo.INI"));
        QFile::remove(m_file);
        m_reports.clear();
        m_target = std::make_unique<TArrow>();
        m_target->setObjectName(QStringLiteral("Arrow5"));
        m_target->SetConfigName(m_file);
        m_target->SetArrowWidth(4);
        m_target->SetColor(clBlue);
        // The callback captures this, which stays valid because the dialog is destroyed in
        // cleanup.
        m_dialog =
            std::make_unique<TFormArrowEdit>([this](const QString &text) { m_reports << text; });
    }

    void cleanup()
    {
        m_dialog.reset();
        m_target.reset();
    }

    void showingTakesTheTargetsLookAndSavesIt()
    {
        Open();
        QCOMPARE(m_dialog->Arrow1->ArrowWidth(), 4);
        QCOMPARE(m_dialog->Arrow1->Color(), clBlue);
        QCOMPARE(m_dialog->Edit1->text(), QStringLiteral("4"));
        QCOMPARE(SavedWidth(), 4);
        QCOMPARE(SavedColor(), clBlue);
        QVERIFY(m_reports.isEmpty());
    }

    void colourAndTypedWidthReachTheTargetOnlyOnApply()
    {
        // The recorder answers the colour dialog with lime instead of showing it.
        DialogRecorder recorder;
        recorder.AnswerColor(ColorToQColor(clLime));
        Open();
        m_dialog->ButColor->click();
        Type(QStringLiteral("7"));
        QCOMPARE(m_dialog->Arrow1->Color(), clLime);
        QCOMPARE(m_target->Color(), clBlue);

        // ButUse copies the preview's width and colour to the target but writes nothing to the
        // file.
        m_dialog->ButUse->click();
        QCOMPARE(m_target->ArrowWidth(), 7);
        QCOMPARE(m_target->Color(), clLime);
        // Applying is not saving.
        QCOMPARE(SavedWidth(), 4);
        QCOMPARE(SavedColor(), clBlue);
    }

    void cancelledColourDialogKeepsThePreview()
    {
        DialogRecorder recorder;
        Open();
        m_dialog->ButColor->click();
        // With no answer set, the colour dialog counts as opened once and cancelled, so the
        // preview keeps blue.
        QCOMPARE(recorder.ColorDialogs(), 1);
        QCOMPARE(m_dialog->Arrow1->Color(), clBlue);
    }

    void cancelAfterApplyRestoresTheLookFromBefore_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Отменить") << false;
        QTest::newRow("Escape") << true;
    }

    void cancelAfterApplyRestoresTheLookFromBefore()
    {
        QFETCH(bool, escape);
        DialogRecorder recorder;
        recorder.AnswerColor(ColorToQColor(clLime));
        Open();
        m_dialog->ButColor->click();
        Type(QStringLiteral("9"));
        m_dialog->ButUse->click();
        QCOMPARE(m_target->ArrowWidth(), 9);

        // Both ways reject the dialog and undo the applied look: width 9 goes back to 4 and lime
        // back to blue.
        if (escape)
            QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
        else
            m_dialog->BitBtn2->click();
        QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_target->ArrowWidth(), 4);
        QCOMPARE(m_target->Color(), clBlue);
    }

    void closeKeepsTheAppliedLookUnsaved()
    {
        Open();
        Type(QStringLiteral("8"));
        m_dialog->ButUse->click();
        // BitBtn1 also rejects, but unlike cancel it leaves the applied width 8 on the target; the
        // file still holds 4.
        m_dialog->BitBtn1->click();
        QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
        QCOMPARE(m_target->ArrowWidth(), 8);
        QCOMPARE(SavedWidth(), 4);
    }

    void saveForGroupTakesWhatThePreviewShows()
    {
        DialogRecorder recorder;
        recorder.AnswerColor(ColorToQColor(clAqua));
        Open();
        m_dialog->ButColor->click();
        Type(QStringLiteral("6"));
        // BitBtn3 accepts: the preview's look reaches both the target and the file.
        m_dialog->BitBtn3->click();
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_target->ArrowWidth(), 6);
        QCOMPARE(m_target->Color(), clAqua);
        QCOMPARE(SavedWidth(), 6);
        QCOMPARE(SavedColor(), clAqua);
    }

    void enterInTheWidthBoxSetsOnlyThePreview()
    {
        Open();
        Type(QStringLiteral("5"));
        // Return only updates the preview; the target keeps 4 and the dialog stays open.
        QTest::keyClick(m_dialog->Edit1, Qt::Key_Return);
        QCOMPARE(m_dialog->Arrow1->ArrowWidth(), 5);
        QCOMPARE(m_target->ArrowWidth(), 4);
        QVERIFY(m_dialog->isVisible());
    }

    void widthThatIsNoNumberChangesNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("action");
        // Three inputs times three actions give nine rows; "2.5" shows that the width must be a
        // whole number.
        for (const char *typed : {"abc", "", "2.5"}) {
            for (const char *action : {"Enter", "ButUse", "BitBtn3"})
                QTest::addRow("%s %s", typed, action)
                    << QString::fromLatin1(typed) << QString::fromLatin1(action);
        }
    }

    void widthThatIsNoNumberChangesNothing()
    {
        QFETCH(QString, typed);
        QFETCH(QString, action);
        DialogRecorder recorder;
        Open();
        Type(typed);
        // The other action strings are the buttons' object names, found with findChild.
        if (action == QLatin1String("Enter"))
            QTest::keyClick(m_dialog->Edit1, Qt::Key_Return);
        else
            m_dialog->findChild<QPushButton *>(action)->click();

        // Each rejected input raises exactly one message, and the preview, target and file all
        // keep 4.
        QCOMPARE(recorder.Messages().size(), 1);
        QCOMPARE(recorder.Messages().first().Text, QStringLiteral("Правильно вводите числа."));
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(m_dialog->Arrow1->ArrowWidth(), 4);
        QCOMPARE(m_target->ArrowWidth(), 4);
        QCOMPARE(SavedWidth(), 4);
    }

    void unwritableFileIsReportedNotSwallowed()
    {
        // A directory in the file's place: nothing can be written there.
        const QString blocked = m_dir.filePath(QStringLiteral("blocked/FormMnemo.INI"));
        // mkpath makes a directory at the file's own path, so writing the INI file there fails.
        QVERIFY(QDir().mkpath(blocked));
        m_target->SetConfigName(blocked);
        DialogRecorder recorder;
        Open();
        // Nobody pressed anything yet: only the record.
        QCOMPARE(m_reports, QStringList{QStringLiteral("Ошибка в TFormArrowEdit::FormShow")});
        QCOMPARE(recorder.Messages().size(), 0);

        m_dialog->BitBtn3->click();
        QCOMPARE(m_reports.last(), QStringLiteral("Ошибка в TFormArrowEdit::BitBtn3Click"));
        QCOMPARE(m_reports.size(), 2);
        QCOMPARE(recorder.Messages().size(), 1);
        // The message names the file that could not be written.
        QVERIFY(recorder.Messages().first().Text.contains(QStringLiteral("FormMnemo.INI")));
        // The group must not take a look that never reached the file.
        QVERIFY(m_dialog->isVisible());
        // The dialog was not accepted, so its result stays Rejected.
        QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
    }
};

// QTEST_MAIN is used rather than the GUI-less form because the tests create widgets.
QTEST_MAIN(TestArrowEditor)
#include "tst_arroweditor.moc"
