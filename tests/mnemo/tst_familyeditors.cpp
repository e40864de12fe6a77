// The value field, polygon, pump and barrel editors: the look travels through
// the window's file from the target to the preview and back.
#include "mnemo/barreleditor.h"
#include "mnemo/outfieldeditor.h"
#include "mnemo/poligoneditor.h"
#include "mnemo/pumpeditor.h"

#include "elements/barrel.h"
#include "elements/factory.h"
#include "elements/outfield.h"
#include "elements/poligon.h"
#include "elements/pump.h"
#include "platform/dialogrecorder.h"
#include "platform/font.h"
#include "platform/inifile.h"
#include "platform/pen.h"

#include <QDir>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

using TMakeDialog = std::function<TElementEditDialog *(TEventReporter)>;
using TMakeElement = std::function<QWidget *()>;

// TFamily ties one element kind to its editor. It holds a factory for the editor dialog, which
// takes the report callback, and a factory for the element being edited. It also holds the
// preview's object name, which names both the preview child widget and that widget's section in
// the window's file.
struct TFamily
{
    // Called once per Open; the dialog comes back from new and the test's unique_ptr owns it.
    TMakeDialog MakeDialog;
    TMakeElement MakeTarget;
    QString Preview;
};

// The lambdas capture nothing, so a TFamily copies freely and each call of a factory makes a fresh
// object.
template <typename TDialog, typename TElement>
TFamily Family(const char *preview)
{
    return {[](TEventReporter report) { return new TDialog(std::move(report)); },
            [] { return new TElement; }, QString::fromLatin1(preview)};
}

// Any name other than the first three yields the barrel family, so a data row with a misspelt
// class name tests the barrel editor.
TFamily FamilyByName(const QString &name)
{
    if (name == QLatin1String("TOutField"))
        return Family<TFormOutFieldEdit, TOutField>("TestOutField");
    if (name == QLatin1String("TPoligon"))
        return Family<TFormEditPoligon, TPoligon>("TestPoligon");
    if (name == QLatin1String("TPump"))
        return Family<TFormEditPump, TPump>("TestPump");
    return Family<TFormEditBarrel, TBarrel>("TestBarrel");
}

// Resolves a dotted path such as "Pen.Color" through FindPropertyPath. When the path does not
// resolve, it returns an invalid QVariant, so a comparison with a real value fails instead of
// reading garbage.
QVariant ReadPath(QObject *object, const QString &path)
{
    QMetaProperty property;
    return FindPropertyPath(object, path, property) ? property.read(object) : QVariant();
}

// Precondition: the object has a "Pen" property holding a TPen. The cast result is dereferenced
// without a check.
TPen &PenOf(QObject *object)
{
    return *qobject_cast<TPen *>(ReadPath(object, QStringLiteral("Pen")).value<QObject *>());
}

} // namespace

// Each test function opens one editor with Open, drives its buttons and reads the results back
// from the target, the preview and the INI file; cleanup tears both objects down between tests.
class TestFamilyEditors : public QObject
{
    Q_OBJECT

private:
    // The temporary directory lives as long as the test object, so m_file stays valid across test
    // functions; init deletes the file so no test sees sections saved by another.
    QTemporaryDir m_dir;
    QString m_file;
    // Every text the dialog hands to its event reporter, in order; the unwritable-file test counts
    // and matches these.
    QStringList m_reports;
    std::unique_ptr<QWidget> m_target;
    std::unique_ptr<TElementEditDialog> m_dialog;
    // Kept so Preview() and the section checks know which child and which INI section belong to
    // the open family.
    QString m_preview;

    // The editor of `className` for a target named Element1 whose pen is 5
    // pixels wide, shown as the launcher shows it.
    void Open(const QString &className, const QString &configName = {})
    {
        // Everything is built fresh on each call; reset() destroys the dialog of a previous Open
        // before the new one replaces it.
        const TFamily family = FamilyByName(className);
        m_target.reset(family.MakeTarget());
        m_target->setObjectName(QStringLiteral("Element1"));
        // The cast to a reference throws std::bad_cast if the element is not a TElementConfig. An
        // empty configName means the test's own file, and the unwritable-file test passes a
        // directory path instead.
        dynamic_cast<TElementConfig &>(*m_target).SetConfigName(configName.isEmpty() ? m_file
                                                                                     : configName);
        // Width 5 is the "look from before" that the cancel, no-number and unwritable tests expect
        // to survive.
        PenOf(m_target.get()).SetWidth(5);
        m_dialog.reset(family.MakeDialog([this](const QString &text) { m_reports << text; }));
        m_preview = family.Preview;
        // FTarget must be set before show(), because showing saves the target under its name and
        // fills the preview, as the first test checks.
        m_dialog->FTarget = m_target.get();
        m_dialog->show();
    }

    // Returns null if the dialog has no child of that name; PenOf on that result would dereference
    // null.
    QWidget *Preview() { return m_dialog->findChild<QWidget *>(m_preview); }

    // Opens the file anew on every call, so it sees what the dialog wrote on disk. A result of -1
    // means the section or key is absent.
    int Saved(const QString &section, const char *key)
    {
        return TIniFile(m_file).ReadInteger(section, QLatin1String(key), -1);
    }

    // The text goes in as key clicks rather than setText, so it passes through the line edit's own
    // input handling; clearing first drops the "5" that showing put there.
    void Type(const QString &text)
    {
        m_dialog->Edit1->clear();
        QTest::keyClicks(m_dialog->Edit1, text);
    }

    // One data row per family, each named after its element class, for the tests that run the same
    // steps against all four editors.
    static void AddFamilies()
    {
        QTest::addColumn<QString>("className");
        for (const char *name : {"TOutField", "TPoligon", "TPump", "TBarrel"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

private Q_SLOTS:
    // Removing the file makes each test start with no saved sections, so Saved returns -1 until
    // the dialog writes.
    void init()
    {
        m_file = m_dir.filePath(QStringLiteral("FormMnemo.INI"));
        QFile::remove(m_file);
        m_reports.clear();
    }

    void cleanup()
    {
        // The dialog goes first because it holds FTarget as a raw pointer to the target.
        m_dialog.reset();
        m_target.reset();
    }

    void showingSavesTheTargetAndShowsItsLook_data() { AddFamilies(); }

    // Showing alone must write the target's width 5 under "Element1", copy it into the preview and
    // the width field, point the preview at the same file, and report nothing.
    void showingSavesTheTargetAndShowsItsLook()
    {
        QFETCH(QString, className);
        Open(className);
        QCOMPARE(Saved(QStringLiteral("Element1"), "PenWidth"), 5);
        QCOMPARE(PenOf(Preview()).Width(), 5);
        QCOMPARE(m_dialog->Edit1->text(), QStringLiteral("5"));
        QCOMPARE(dynamic_cast<TElementConfig *>(Preview())->ConfigName(), m_file);
        QVERIFY(m_reports.isEmpty());
    }

    void applyTakesTheTypedWidthThroughThePreviewsSection_data() { AddFamilies(); }

    // Apply (ButUse) writes the typed 7 into the preview's section and copies it onto the target.
    // It leaves the target's own section and the open dialog untouched.
    void applyTakesTheTypedWidthThroughThePreviewsSection()
    {
        QFETCH(QString, className);
        Open(className);
        Type(QStringLiteral("7"));
        m_dialog->ButUse->click();
        QCOMPARE(PenOf(m_target.get()).Width(), 7);
        QCOMPARE(Saved(m_preview, "PenWidth"), 7);
        // The target's own section still holds the look from before.
        QCOMPARE(Saved(QStringLiteral("Element1"), "PenWidth"), 5);
        QVERIFY(m_dialog->isVisible());
    }

    void cancelAfterApplyRestoresTheLookFromBefore_data() { AddFamilies(); }

    // Cancel (BitBtn2) after an Apply rejects the dialog and puts the target back to width 5, the
    // value saved when the editor was shown.
    void cancelAfterApplyRestoresTheLookFromBefore()
    {
        QFETCH(QString, className);
        Open(className);
        Type(QStringLiteral("9"));
        m_dialog->ButUse->click();
        QCOMPARE(PenOf(m_target.get()).Width(), 9);
        m_dialog->BitBtn2->click();
        QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(PenOf(m_target.get()).Width(), 5);
    }

    void saveForGroupSavesWhatThePreviewShows_data() { AddFamilies(); }

    // BitBtn3 accepts the dialog and both sets the target's width to 6 and writes 6 into the
    // target's own section.
    void saveForGroupSavesWhatThePreviewShows()
    {
        QFETCH(QString, className);
        Open(className);
        Type(QStringLiteral("6"));
        m_dialog->BitBtn3->click();
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(PenOf(m_target.get()).Width(), 6);
        QCOMPARE(Saved(QStringLiteral("Element1"), "PenWidth"), 6);
    }

    // Each row pairs a colour button with the property path it drives. The barrel's top colour
    // sits on a button named BitBtn1, and its bottom colour on ButDownColor.
    void colourButtonsSetTheirColourOnThePreview_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("property");
        QTest::newRow("field fill") << "TOutField"
                                    << "ButBrushColor"
                                    << "Brush.Color";
        QTest::newRow("field frame") << "TOutField"
                                     << "ButBorderColor"
                                     << "Pen.Color";
        QTest::newRow("polygon walls") << "TPoligon"
                                       << "ButPenColor"
                                       << "Pen.Color";
        QTest::newRow("polygon fill") << "TPoligon"
                                      << "ButBrushColor"
                                      << "Brush.Color";
        QTest::newRow("pump walls") << "TPump"
                                    << "ButPenColor"
                                    << "Pen.Color";
        QTest::newRow("pump fill") << "TPump"
                                   << "ButBrushColor"
                                   << "Brush.Color";
        QTest::newRow("barrel walls") << "TBarrel"
                                      << "ButWallColor"
                                      << "Pen.Color";
        QTest::newRow("barrel bottom") << "TBarrel"
                                       << "ButDownColor"
                                       << "DownColor";
        QTest::newRow("barrel top") << "TBarrel"
                                    << "BitBtn1"
                                    << "UpColor";
    }

    // The first click is answered with fuchsia and lands on the preview only. The second click is
    // the cancelled one, and only Apply carries the colour to the target.
    void colourButtonsSetTheirColourOnThePreview()
    {
        QFETCH(QString, className);
        QFETCH(QString, button);
        QFETCH(QString, property);
        Open(className);
        // Read before any click, so the check after the first click proves the colour stayed off
        // the target until Apply.
        const QVariant before = ReadPath(m_target.get(), property);
        DialogRecorder recorder;
        recorder.AnswerColor(ColorToQColor(clFuchsia));
        m_dialog->findChild<QPushButton *>(button)->click();
        QCOMPARE(ReadPath(Preview(), property).value<TColor>(), clFuchsia);
        QCOMPARE(ReadPath(m_target.get(), property), before);

        // A cancelled dialog leaves the colour as it is.
        m_dialog->findChild<QPushButton *>(button)->click();
        // A count of 2 proves the second dialog did open, so the unchanged preview is not just a
        // click that did nothing.
        QCOMPARE(recorder.ColorDialogs(), 2);
        QCOMPARE(ReadPath(Preview(), property).value<TColor>(), clFuchsia);

        m_dialog->ButUse->click();
        QCOMPARE(ReadPath(m_target.get(), property).value<TColor>(), clFuchsia);
    }

    // The font dialog's name, size and colour reach the target on Apply. The bold and italic
    // styles stay on the preview, and the target's output format is left alone.
    void fieldFontIsAppliedButNotItsPicture()
    {
        Open(QStringLiteral("TOutField"));
        auto &target = static_cast<TOutField &>(*m_target);
        // Set before the font change so the final check can show that applying a font does not
        // touch the format.
        target.SetOutFormat(QStringLiteral("###0 %"));
        QFont chosen(QStringLiteral("DejaVu Serif"));
        chosen.setPointSize(12);
        chosen.setBold(true);
        chosen.setItalic(true);
        DialogRecorder recorder;
        // The recorder answers the next font dialog with this font and maroon as its colour.
        recorder.AnswerFont(chosen, ColorToQColor(clMaroon));
        m_dialog->findChild<QPushButton *>(QStringLiteral("ButFont"))->click();
        m_dialog->ButUse->click();

        QCOMPARE(target.Font()->Name(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(target.Font()->Size(), 12);
        QCOMPARE(target.Font()->Color(), clMaroon);
        // The styles are the preview's alone: the file keeps no styles.
        QCOMPARE(static_cast<TOutField *>(Preview())->Font()->Style(),
                 TFontStyles(fsBold | fsItalic));
        QCOMPARE(target.OutFormat(), QStringLiteral("###0 %"));
        // The preview's section "TestOutField" holds the three font keys that are read back; no
        // style key is checked.
        const TIniFile ini(m_file);
        QCOMPARE(ini.ReadInteger(QStringLiteral("TestOutField"), QStringLiteral("FontSize"), -1),
                 12);
        QCOMPARE(ini.ReadString(QStringLiteral("TestOutField"), QStringLiteral("FontName"), {}),
                 QStringLiteral("DejaVu Serif"));
        QCOMPARE(ini.ReadInteger(QStringLiteral("TestOutField"), QStringLiteral("FontColor"), -1),
                 clMaroon);
    }

    // Two families times the two buttons that read the width field gives four rows, named for
    // example "TOutField ButUse".
    void widthThatIsNoNumberChangesNothing_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("button");
        for (const char *name : {"TOutField", "TBarrel"}) {
            for (const char *button : {"ButUse", "BitBtn3"})
                QTest::addRow("%s %s", name, button)
                    << QString::fromLatin1(name) << QString::fromLatin1(button);
        }
    }

    // "x2" is not a number. Either button must show exactly one message and keep the dialog open.
    // Preview and target stay at 5, and the preview's section is never written.
    void widthThatIsNoNumberChangesNothing()
    {
        QFETCH(QString, className);
        QFETCH(QString, button);
        Open(className);
        DialogRecorder recorder;
        Type(QStringLiteral("x2"));
        m_dialog->findChild<QPushButton *>(button)->click();
        QCOMPARE(recorder.Messages().size(), 1);
        QCOMPARE(recorder.Messages().first().Text, QStringLiteral("Правильно вводите числа."));
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(PenOf(Preview()).Width(), 5);
        QCOMPARE(PenOf(m_target.get()).Width(), 5);
        QVERIFY(!TIniFile(m_file).SectionExists(m_preview));
    }

    void unwritableFileIsReportedNotSwallowed_data() { AddFamilies(); }

    // Every family gets a report on show, and on each Apply or Save attempt, when its INI path
    // cannot be written.
    void unwritableFileIsReportedNotSwallowed()
    {
        QFETCH(QString, className);
        // A directory in the file's place: nothing can be written there. A
        // value field's own save does not tell; the editor must notice.
        const QString blocked = m_dir.filePath(QStringLiteral("blocked/FormMnemo.INI"));
        // mkpath makes a directory at the exact path of the file, so any attempt to write the file
        // there fails.
        QVERIFY(QDir().mkpath(blocked));
        DialogRecorder recorder;
        Open(className, blocked);
        const QString dialogClass = QLatin1String(m_dialog->metaObject()->className());
        // Showing only reports; the recorder counts no message box at that point.
        QCOMPARE(m_reports, QStringList{"Ошибка в " + dialogClass + "::FormShow"});
        QCOMPARE(recorder.Messages().size(), 0);

        Type(QStringLiteral("7"));
        m_dialog->ButUse->click();
        // Apply adds a second report naming ApplyPreview plus one message box, and the target
        // keeps width 5.
        QCOMPARE(m_reports.size(), 2);
        QCOMPARE(m_reports.last(), "Ошибка в " + dialogClass + "::ApplyPreview");
        QCOMPARE(recorder.Messages().size(), 1);
        QCOMPARE(PenOf(m_target.get()).Width(), 5);

        // BitBtn3 gives a third report and a second message, and the dialog is not closed.
        m_dialog->BitBtn3->click();
        QCOMPARE(m_reports.size(), 3);
        QCOMPARE(recorder.Messages().size(), 2);
        QVERIFY(m_dialog->isVisible());
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestFamilyEditors)
#include "tst_familyeditors.moc"
