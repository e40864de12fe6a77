// The set-up mode's editor clicks, the dispatch by exact class, the group
// copy of a saved look and the caption font, with the editors run modally.
#include "mnemo/elementeditors.h"

#include "elements/arrow.h"
#include "elements/barrel.h"
#include "elements/clickhandler.h"
#include "elements/outfield.h"
#include "elements/poligon.h"
#include "elements/pump.h"
#include "elements/setupmode.h"
#include "mnemo/arroweditor.h"
#include "mnemo/barreleditor.h"
#include "mnemo/controlfont.h"
#include "mnemo/outfieldeditor.h"
#include "mnemo/poligoneditor.h"
#include "mnemo/pumpeditor.h"
#include "platform/dialogrecorder.h"
#include "platform/font.h"
#include "platform/inifile.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "platform/pen.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <type_traits>

// An arrow of another class: the editors must not take it for a TArrow.
class TSubArrow : public TArrow
{
    Q_OBJECT

public:
    using TArrow::TArrow;
};

namespace {

// A window that keeps its components in creation order, as the diagram does.
class TTestWindow : public QWidget, public TEditorWindow
{
public:
    // The name set here is the window name that editor hooks and caption font files are keyed on.
    explicit TTestWindow(const QString &name) { setObjectName(name); }

    // Builds an element owned by the window, tags it and records it in creation order. Group
    // copies walk the window's components in that order.
    template <typename T>
    T *Add(const QString &name, int tag = 0, const QString &configName = {})
    {
        auto *element = new T(this);
        element->setObjectName(name);
        element->SetTag(tag);
        // Only classes with a config of their own get a file. Captions and panels never do, and an
        // empty name leaves an element's default in place.
        if constexpr (std::is_base_of_v<TElementConfig, T>) {
            if (!configName.isEmpty())
                element->SetConfigName(configName);
        }
        m_components << element;
        return element;
    }

    // These two overrides are all that TElementEditors sees of the window: the widget itself and
    // its ordered components.
    QWidget &Window() override { return *this; }
    const QList<QWidget *> &Components() const override { return m_components; }

private:
    QList<QWidget *> m_components;
};

// Plays the operator at the modal dialogs shown while it lives: notes each
// dialog's name and lets `act` work it; a dialog still open afterwards is
// rejected, so that no test ever waits on one.
class Operator
{
public:
    // A modal exec runs a nested event loop, and the 5 ms timer keeps firing inside it. That is
    // how the lambda reaches a dialog while the call that opened it is still blocked.
    explicit Operator(std::function<void(QDialog &)> act = {})
        : m_act(std::move(act))
    {
        m_timer.callOnTimeout(&m_timer, [this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // A tick with no modal dialog up does nothing, so the timer can run for the Operator's
            // whole life.
            if (!dialog)
                return;
            // A dialog is recorded once per tick that finds it. Because each tick closes the
            // dialog, each dialog shown appears once.
            Shown << dialog->objectName();
            if (m_act)
                m_act(*dialog);
            // Rejecting a dialog that is still open makes its exec return, so a test whose act
            // left it open cannot hang.
            if (dialog->isVisible())
                dialog->reject();
        });
        m_timer.start(5);
    }

    // The object names of the dialogs handled, in the order they appeared. Tests compare this list
    // to the editor they expect.
    QStringList Shown;

private:
    std::function<void(QDialog &)> m_act;
    QTimer m_timer;
};

// The operator's edit of an arrow: a new colour, a width typed without
// Enter, then "Сохранить для всей группы".
void SaveArrowForGroup(QDialog &dialog)
{
    // This act is used only while an arrow editor is the modal dialog, which makes the cast hold.
    auto &editor = static_cast<TFormArrowEdit &>(dialog);
    // The colour dialog that this click opens is answered by the test's DialogRecorder.
    editor.ButColor->click();
    // The width is set without Enter. The later check for ArrowWidth 6 shows that saving still
    // takes it.
    editor.Edit1->setText(QStringLiteral("6"));
    editor.BitBtn3->click();
}

} // namespace

class TestElementEditors : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_file;
    QString m_previousDir;
    // Collects every text that TElementEditors passes to its report callback, so tests can count
    // failures.
    QStringList m_reports;
    // A fresh editor set for each test, so no binding or state carries over between tests.
    std::unique_ptr<TElementEditors> m_editors;

    TIniFile Ini() const { return TIniFile(m_file); }

private Q_SLOTS:
    void init()
    {
        m_file = m_dir.filePath(QStringLiteral("FormMnemo.INI"));
        // Removed so that every test starts with no sections in the element file.
        QFile::remove(m_file);
        m_reports.clear();
        m_editors =
            std::make_unique<TElementEditors>([this](const QString &text) { m_reports << text; });
        m_previousDir = QDir::currentPath();
        // Caption fonts are stored under config relative to the current directory, so tests run
        // inside the temporary directory.
        QVERIFY(QDir::setCurrent(m_dir.path()));
    }

    void cleanup()
    {
        QDir::setCurrent(m_previousDir);
        m_editors.reset();
        // InteractiveSetupMode is global and would otherwise leak into the next test.
        InteractiveSetupMode = false;
    }

    void clickOpensTheEditorOfTheExactClass_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("editor");
        QTest::newRow("arrow") << "TArrow"
                               << "FormArrowEdit";
        QTest::newRow("barrel") << "TBarrel"
                                << "FormEditBarrel";
        QTest::newRow("value field") << "TOutField"
                                     << "FormOutFieldEdit";
        QTest::newRow("pump") << "TPump"
                              << "FormEditPump";
        QTest::newRow("polygon") << "TPoligon"
                                 << "FormEditPoligon";
        // An empty editor name means no dialog opens at all: a subclass or an unknown class gets
        // no editor.
        QTest::newRow("arrow subclass") << "TSubArrow"
                                        << "";
        QTest::newRow("panel") << "TPanel"
                               << "";
    }

    void clickOpensTheEditorOfTheExactClass()
    {
        QFETCH(QString, className);
        QFETCH(QString, editor);
        TTestWindow window(QStringLiteral("FormMnemo"));
        QWidget *element = nullptr;
        if (className == QLatin1String("TArrow"))
            element = window.Add<TArrow>(QStringLiteral("E"), 0, m_file);
        else if (className == QLatin1String("TBarrel"))
            element = window.Add<TBarrel>(QStringLiteral("E"), 0, m_file);
        else if (className == QLatin1String("TOutField"))
            element = window.Add<TOutField>(QStringLiteral("E"), 0, m_file);
        else if (className == QLatin1String("TPump"))
            element = window.Add<TPump>(QStringLiteral("E"), 0, m_file);
        else if (className == QLatin1String("TPoligon"))
            element = window.Add<TPoligon>(QStringLiteral("E"), 0, m_file);
        else if (className == QLatin1String("TSubArrow"))
            element = window.Add<TSubArrow>(QStringLiteral("E"), 0, m_file);
        else
            element = window.Add<TPanel>(QStringLiteral("E"));

        // The mode is switched on before binding, since binding with the mode off removes the
        // editor hook.
        InteractiveSetupMode = true;
        m_editors->BindEditorClick(window, *element);
        // Created before the click, so its timer is already running when the editor's modal exec
        // starts.
        Operator op;
        QMetaObject::invokeMethod(element, "Click");
        // The list is empty when nothing opened; otherwise it holds exactly the one expected
        // editor.
        QCOMPARE(op.Shown, editor.isEmpty() ? QStringList() : QStringList{editor});
    }

    void captionClickOffersTheFontAndSavesIt_data()
    {
        QTest::addColumn<bool>("change");
        QTest::newRow("new face, size and colour") << true;
        QTest::newRow("OK without a change") << false;
    }

    // In both rows the font dialog is offered the caption's current font and colour. The result is
    // written to the window's file and must read back the same.
    void captionClickOffersTheFontAndSavesIt()
    {
        QFETCH(bool, change);
        TTestWindow window(QStringLiteral("FormMnemo"));
        TLabel *label = window.Add<TLabel>(QStringLiteral("Label7"));
        // As the diagram's captions are laid out: the height is a cell's.
        TFont *font = label->Font();
        font->SetName(QStringLiteral("Arial"));
        // A positive height is a cell height, as the diagram's captions are laid out.
        font->SetHeight(13);
        font->SetStyle(fsBold);
        font->SetColor(clWhite);
        TFont expected;
        // A copy of the font as it stands, changed below only in the row where the operator picks
        // a new font.
        expected.Assign(*font);
        // The config directory must exist for the caption's file to be written.
        QVERIFY(QDir().mkpath(QStringLiteral("config")));
        DialogRecorder recorder;
        if (change) {
            QFont chosen(QStringLiteral("DejaVu Sans"));
            chosen.setPointSize(14);
            chosen.setBold(true);
            recorder.AnswerFont(chosen, ColorToQColor(clYellow));
            expected.SetName(QStringLiteral("DejaVu Sans"));
            expected.SetSize(14);
            expected.SetColor(clYellow);
        } else {
            // No font answer. The expected font stays as set, and the checks below still expect it
            // to be written to the file.
            recorder.AnswerFont(std::nullopt);
        }
        m_editors->OpenElementEditor(window, *label);

        QCOMPARE(recorder.FontDialogs(), 1);
        // The dialog is offered the caption's face, bold style and white colour, not a default
        // font.
        QCOMPARE(recorder.FontOffers().first().Font.family(), QStringLiteral("Arial"));
        QVERIFY(recorder.FontOffers().first().Font.bold());
        QCOMPARE(recorder.FontOffers().first().Color, QColor(Qt::white));
        QVERIFY(font->SameAs(expected));
        // The same relative path under the current directory that SaveControlFont wrote to.
        const TIniFile ini(QStringLiteral(".\\config\\FormMnemo.INI"));
        QCOMPARE(ini.ReadInteger(QStringLiteral("Label7"), QStringLiteral("FontSize"), 0),
                 expected.Size());
        QCOMPARE(ini.ReadInteger(QStringLiteral("Label7"), QStringLiteral("FontColor"), 0),
                 expected.Color());
        QCOMPARE(ini.ReadString(QStringLiteral("Label7"), QStringLiteral("FontName"), {}),
                 expected.Name());
        // The next binding reads the same font back.
        QVERIFY(LoadControlFont(*label));
        // Loading from the file gives the same font, so saving and reading agree on size and
        // colour.
        QVERIFY(font->SameAs(expected));
        QVERIFY(m_reports.isEmpty());
    }

    void captionFontThatCannotBeSavedIsReported()
    {
        // A directory in the place of the caption's file.
        QVERIFY(QDir().mkpath(QStringLiteral("config/FormBlocked.INI")));
        TTestWindow window(QStringLiteral("FormBlocked"));
        TLabel *label = window.Add<TLabel>(QStringLiteral("Label1"));
        DialogRecorder recorder;
        recorder.AnswerFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        // EditLabelFont returns false when the save fails. The failure also produces exactly one
        // report and one message box.
        QVERIFY(!m_editors->EditLabelFont(*label));
        QCOMPARE(m_reports, QStringList{QStringLiteral("Ошибка в TElementEditors::EditLabelFont")});
        QCOMPARE(recorder.Messages().size(), 1);
    }

    // Binding with the mode on hooks each element to its window's editors and sets a cross cursor.
    // Binding with the mode off removes only a hook that carries this window's name.
    void setupModeSwitchesTheEditorClick()
    {
        TTestWindow window(QStringLiteral("FormMnemo"));
        TArrow *arrow = window.Add<TArrow>(QStringLiteral("Arrow1"), 0, m_file);
        TLabel *label = window.Add<TLabel>(QStringLiteral("Label1"));
        TOutField *field = window.Add<TOutField>(QStringLiteral("OutField_PLSZ"), 0, m_file);
        const QList<QWidget *> hooked = {arrow, label, field};
        // A hook name holds the window's object name, which is how a later unbinding tells its own
        // hooks from others.
        const QString hook = QStringLiteral("OpenElementEditor:FormMnemo");

        InteractiveSetupMode = true;
        for (QWidget *element : hooked)
            m_editors->BindEditorClick(window, *element);
        for (QWidget *element : hooked) {
            QCOMPARE(ClickHandlerName(element), hook);
            QCOMPARE(element->cursor().shape(), Qt::CrossCursor);
        }

        // Meanwhile the field gets an action of its own, and another window
        // hooks the label to its editors.
        SetClickHandler(field, QStringLiteral("OutField_PLSZClick"), [](QObject *) {});
        TTestWindow other(QStringLiteral("FormGraphHardParams"));
        // The label now carries the other window's hook, and the unbinding by the first window
        // must not touch it.
        m_editors->BindEditorClick(other, *label);

        InteractiveSetupMode = false;
        for (QWidget *element : hooked)
            m_editors->BindEditorClick(window, *element);
        // The arrow still had this window's hook, so the hook and the cursor set with it are both
        // cleared.
        QCOMPARE(ClickHandlerName(arrow), QString());
        QVERIFY(!arrow->testAttribute(Qt::WA_SetCursor));
        QCOMPARE(ClickHandlerName(field), QStringLiteral("OutField_PLSZClick"));
        // The other window's hook and its cross cursor survive.
        QCOMPARE(ClickHandlerName(label), QStringLiteral("OpenElementEditor:FormGraphHardParams"));
        QCOMPARE(label->cursor().shape(), Qt::CrossCursor);

        // With the mode off a click opens nothing.
        Operator op;
        // With the mode off the click has no hook to run, so no dialog appears.
        QMetaObject::invokeMethod(arrow, "Click");
        QVERIFY(op.Shown.isEmpty());
    }

    void saveForGroupCopiesTheLookToTheTagAndClass_data()
    {
        QTest::addColumn<int>("tag");
        QTest::newRow("group 300") << 300;
        QTest::newRow("tag 0") << 0;
    }

    // A save for the group copies the look to elements with the same nonzero tag and the exact
    // same class, and saves each of them. Tag 0 means no group, so only the edited arrow is
    // written.
    void saveForGroupCopiesTheLookToTheTagAndClass()
    {
        QFETCH(int, tag);
        TTestWindow window(QStringLiteral("FormMnemo"));
        TArrow *edited = window.Add<TArrow>(QStringLiteral("Arrow1"), tag, m_file);
        TArrow *member = window.Add<TArrow>(QStringLiteral("Arrow2"), tag, m_file);
        TArrow *otherGroup = window.Add<TArrow>(QStringLiteral("Arrow3"), 100, m_file);
        // Same tag but a subclass of TArrow, which the group copy must skip.
        TSubArrow *subclass = window.Add<TSubArrow>(QStringLiteral("Arrow4"), tag, m_file);
        TOutField *field = window.Add<TOutField>(QStringLiteral("OutField1"), tag, m_file);
        // All arrows start blue, so any that wrongly took the new look would show lime.
        for (TArrow *arrow : {edited, member, otherGroup, static_cast<TArrow *>(subclass)})
            arrow->SetColor(clBlue);

        DialogRecorder recorder;
        // The colour button's dialog is answered with lime.
        recorder.AnswerColor(ColorToQColor(clLime));
        Operator op(SaveArrowForGroup);
        QVERIFY(m_editors->EditArrowElement(*edited, window));
        QCOMPARE(op.Shown, QStringList{QStringLiteral("FormArrowEdit")});

        const TIniFile ini(m_file);
        QCOMPARE(edited->Color(), clLime);
        QCOMPARE(ini.ReadInteger(QStringLiteral("Arrow1"), QStringLiteral("Color"), -1), clLime);
        QCOMPARE(ini.ReadInteger(QStringLiteral("Arrow1"), QStringLiteral("ArrowWidth"), -1), 6);
        // With a nonzero tag, Arrow2 takes both the colour and the width, in memory and in its
        // file section.
        if (tag != 0) {
            QCOMPARE(member->Color(), clLime);
            QCOMPARE(member->ArrowWidth(), 6);
            QCOMPARE(ini.ReadInteger(QStringLiteral("Arrow2"), QStringLiteral("Color"), -1),
                     clLime);
            QCOMPARE(ini.ReadInteger(QStringLiteral("Arrow2"), QStringLiteral("ArrowWidth"), -1),
                     6);
        } else {
            // With tag 0 no group exists, so Arrow2 stays blue and gets no section.
            QCOMPARE(member->Color(), clBlue);
            QVERIFY(!ini.SectionExists(QStringLiteral("Arrow2")));
        }
        // Another tag, a subclass and another class get neither a section nor a new colour.
        for (const char *untouched : {"Arrow3", "Arrow4", "OutField1"})
            QVERIFY2(!ini.SectionExists(QLatin1String(untouched)), untouched);
        QCOMPARE(otherGroup->Color(), clBlue);
        QCOMPARE(subclass->Color(), clBlue);
        QVERIFY(field->Pen()->Color() != clLime);
        QVERIFY(m_reports.isEmpty());
    }

    void cancelledEditCopiesNothing()
    {
        TTestWindow window(QStringLiteral("FormMnemo"));
        TArrow *edited = window.Add<TArrow>(QStringLiteral("Arrow1"), 300, m_file);
        window.Add<TArrow>(QStringLiteral("Arrow2"), 300, m_file);
        // ButUse applies width 8, and BitBtn2 then cancels the whole edit.
        Operator op([](QDialog &dialog) {
            auto &editor = static_cast<TFormArrowEdit &>(dialog);
            editor.Edit1->setText(QStringLiteral("8"));
            editor.ButUse->click();
            editor.BitBtn2->click();
        });
        QVERIFY(!m_editors->EditArrowElement(*edited, window));
        // Cancelling restores the width from before the edit (3), even though ButUse had applied
        // 8.
        QCOMPARE(edited->ArrowWidth(), 3);
        // A cancelled edit saves no group member.
        QVERIFY(!Ini().SectionExists(QStringLiteral("Arrow2")));
    }

    // Same steps for value fields: the border colour and pen width go to the tag-700 member and
    // its section.
    void valueFieldGroupTakesTheFieldsLook()
    {
        TTestWindow window(QStringLiteral("FormMnemo"));
        TOutField *edited = window.Add<TOutField>(QStringLiteral("OutField1"), 700, m_file);
        TOutField *member = window.Add<TOutField>(QStringLiteral("OutField2"), 700, m_file);
        DialogRecorder recorder;
        recorder.AnswerColor(ColorToQColor(clNavy));
        Operator op([](QDialog &dialog) {
            auto &editor = static_cast<TFormOutFieldEdit &>(dialog);
            editor.ButBorderColor->click();
            editor.Edit1->setText(QStringLiteral("4"));
            editor.BitBtn3->click();
        });
        QVERIFY(m_editors->EditOutFieldElement(*edited, window));
        QCOMPARE(member->Pen()->Color(), clNavy);
        QCOMPARE(member->Pen()->Width(), 4);
        QCOMPARE(Ini().ReadInteger(QStringLiteral("OutField2"), QStringLiteral("PenWidth"), -1), 4);
        // The checks also expect a "TestOutField" section in the element file after the group
        // save.
        QVERIFY(Ini().SectionExists(QStringLiteral("TestOutField")));
    }

    void barrelEditorEndsWithItsResult_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("result");
        QTest::newRow("Сохранить для всей группы") << "BitBtn3" << true;
        QTest::newRow("Отменить") << "BitBtn2" << false;
    }

    // The barrel editor's result follows the button: BitBtn3 gives true and BitBtn2 gives false.
    void barrelEditorEndsWithItsResult()
    {
        QFETCH(QString, button);
        QFETCH(bool, result);
        TTestWindow window(QStringLiteral("FormMnemo"));
        TBarrel *barrel = window.Add<TBarrel>(QStringLiteral("Barrel1"), 300, m_file);
        Operator op(
            [button](QDialog &dialog) { dialog.findChild<QPushButton *>(button)->click(); });
        QCOMPARE(m_editors->EditBarrelElement(*barrel), result);
        QCOMPARE(op.Shown, QStringList{QStringLiteral("FormEditBarrel")});
    }

    // Two members whose files cannot be written still produce only one report and one message. The
    // edited arrow's own section is written all the same.
    void groupMemberThatCannotBeSavedIsReportedOnce()
    {
        TTestWindow window(QStringLiteral("FormMnemo"));
        const QString blocked = m_dir.filePath(QStringLiteral("blocked/Other.INI"));
        // Making a directory at the member's file path is what makes its save fail.
        QVERIFY(QDir().mkpath(blocked));
        TArrow *edited = window.Add<TArrow>(QStringLiteral("Arrow1"), 300, m_file);
        window.Add<TArrow>(QStringLiteral("Arrow2"), 300, blocked);
        window.Add<TArrow>(QStringLiteral("Arrow3"), 300, blocked);
        DialogRecorder recorder;
        Operator op(SaveArrowForGroup);
        // The edit returns false when any group member could not be saved.
        QVERIFY(!m_editors->EditArrowElement(*edited, window));
        QCOMPARE(m_reports,
                 QStringList{QStringLiteral("Ошибка в TElementEditors::EditArrowElement")});
        QCOMPARE(recorder.Messages().size(), 1);
        // The edited arrow was saved before the failing members, so its width 6 is in the file.
        QCOMPARE(Ini().ReadInteger(QStringLiteral("Arrow1"), QStringLiteral("ArrowWidth"), -1), 6);
    }
};

QTEST_MAIN(TestElementEditors)
#include "tst_elementeditors.moc"
