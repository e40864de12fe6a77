// The chart's scale dialog: its face, the reactions of its boxes, and what
// confirming or cancelling it does to the chart, run modally as the
// operator meets it.
#include "charts/grapheditor.h"

#include "charts/levelgraph.h"
#include "platform/color.h"
#include "platform/dialogrecorder.h"
#include "platform/formatfloat.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// The chart's values in the order the dialog hands them over: YMin, YMax,
// YLabelStep, RightYMin, RightScaleStep.
using TScale = QList<double>;

// The four boolean chart properties that the tests read and set by name. "CheckBox" plus a name
// gives the dialog's matching box, and this order is the order in which FlagsOf reports them.
const QStringList FlagNames = {"AutoYMin", "AutoYMax", "AutoYScale", "ShowRightScale"};

// Same order as TScale, so a whole scale compares in one QCOMPARE.
TScale ScaleOf(const TLevelGraph &graph)
{
    return {graph.YMin(), graph.YMax(), graph.YLabelStep(), graph.RightYMin(),
            graph.RightScaleStep()};
}

// Only the set flags are listed, in FlagNames order, so expected lists must follow that order.
QStringList FlagsOf(const TLevelGraph &graph)
{
    QStringList set;
    for (const QString &name : FlagNames) {
        if (graph.property(name.toLatin1().constData()).toBool())
            set << name;
    }
    return set;
}

// The names of the dialog's edit boxes that would be shown with it.
QStringList ShownEdits(const TFormEditGraph &dialog)
{
    QStringList shown;
    for (const QLineEdit *edit : {dialog.EditYMin, dialog.EditYMax, dialog.EditYLabelStep,
                                  dialog.EditRightYMin, dialog.EditRightScaleStep}) {
        // isVisibleTo is used rather than isVisible, so the check works on a dialog that has not
        // been shown yet.
        if (edit->isVisibleTo(&dialog))
            shown << edit->objectName();
    }
    return shown;
}

// Each row's label and the control it names, in the order of the group.
QStringList Rows(const QGroupBox &group)
{
    QStringList rows;
    // Direct children only, in creation order. Every label found is expected to have a buddy,
    // since its buddy's name is read.
    for (const QLabel *label : group.findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        rows << label->text() + QLatin1Char(' ') + label->buddy()->objectName();
    return rows;
}

// Plays the operator at the scale dialog while it lives: `act` works it; a
// dialog still open afterwards is cancelled, so that no test waits on one.
class Operator
{
public:
    explicit Operator(std::function<void(TFormEditGraph &)> act = {})
        : m_act(std::move(act))
    {
        // The dialog is run modally, so the check is made from a timer that fires inside that
        // modal loop every 5 ms.
        m_timer.callOnTimeout(&m_timer, [this] {
            // Null when no modal widget is active or when it is some other dialog; that tick then
            // does nothing.
            auto *dialog = qobject_cast<TFormEditGraph *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // The dialog is closed before the next tick, so Shown counts openings.
            ++Shown;
            Last = dialog;
            if (m_act)
                m_act(*dialog);
            // A dialog already closed by act is left alone; a cancel here keeps a forgotten dialog
            // from blocking the test.
            if (dialog->isVisible())
                dialog->reject();
        });
        m_timer.start(5);
    }

    int Shown = 0;
    // A QPointer becomes null when the dialog is destroyed, so the tests check that the dialog did
    // not outlive the call.
    QPointer<TFormEditGraph> Last;

private:
    std::function<void(TFormEditGraph &)> m_act;
    QTimer m_timer;
};

} // namespace

class TestGraphEditor : public QObject
{
    Q_OBJECT

private:
    // The separator in force before the tests, restored in cleanupTestCase.
    QChar m_separator;
    // A shown owner with a fixed geometry, so the dialog's parent and centring can be checked
    // against it.
    std::unique_ptr<QWidget> m_owner;
    std::unique_ptr<TLevelGraph> m_graph;

    // The chart as a trend window holds it: 0 .. 10 by 2, right scale from
    // 0 by 1, no flag set.
    const TScale m_old = {0, 10, 2, 0, 1};

private Q_SLOTS:
    void initTestCase()
    {
        m_separator = DecimalSeparator();
        // The comma separator explains texts such as "-2,5" in the expectations.
        SetDecimalSeparator(QLatin1Char(','));
    }

    void cleanupTestCase() { SetDecimalSeparator(m_separator); }

    void init()
    {
        m_owner = std::make_unique<QWidget>();
        m_owner->setGeometry(40, 30, 900, 700);
        m_owner->show();
        m_graph = std::make_unique<TLevelGraph>();
        m_graph->setObjectName(QStringLiteral("LevelGraphPLS"));
        // The maximum is set before the minimum: a minimum at or above the current maximum lifts
        // it, as the refused rows below show.
        m_graph->SetYMax(m_old[1]);
        m_graph->SetYMin(m_old[0]);
        m_graph->SetYLabelStep(m_old[2]);
        m_graph->SetRightYMin(m_old[3]);
        m_graph->SetRightScaleStep(m_old[4]);
        // Guards every test against the setters having changed each other.
        QCOMPARE(ScaleOf(*m_graph), m_old);
    }

    void cleanup()
    {
        m_graph.reset();
        m_owner.reset();
    }

    void face()
    {
        TFormEditGraph dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Параметры шкалы графика"));
        QCOMPARE(dialog.size(), QSize(288, 280));
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QCOMPARE(dialog.font().family(), QStringLiteral("Courier New"));
        QVERIFY(dialog.font().bold());
        QCOMPARE(dialog.palette().color(QPalette::WindowText), ColorToQColor(clNavy));

        QCOMPARE(dialog.GroupBoxMain->title(), QStringLiteral("Основная шкала:"));
        // Each entry is a label's text followed by the name of the edit box it labels.
        QCOMPARE(Rows(*dialog.GroupBoxMain), QStringList({"Минимум: EditYMin", "Максимум: EditYMax",
                                                          "Шаг шкалы: EditYLabelStep"}));
        for (const QCheckBox *box :
             {dialog.CheckBoxAutoYMin, dialog.CheckBoxAutoYMax, dialog.CheckBoxAutoYScale}) {
            QCOMPARE(box->text(), QStringLiteral("Автомат"));
            QCOMPARE(box->parentWidget(), dialog.GroupBoxMain);
        }
        // Each "Автомат" sits on the row of the value it makes automatic.
        QCOMPARE(dialog.CheckBoxAutoYMin->y(), dialog.EditYMin->y());
        QCOMPARE(dialog.CheckBoxAutoYMax->y(), dialog.EditYMax->y());
        QCOMPARE(dialog.CheckBoxAutoYScale->y(), dialog.EditYLabelStep->y());

        QCOMPARE(dialog.GroupBoxRight->title(), QStringLiteral("Шкала справа:"));
        QCOMPARE(dialog.CheckBoxShowRightScale->text(), QStringLiteral("Отображать шкалу справа"));
        QCOMPARE(dialog.CheckBoxShowRightScale->parentWidget(), dialog.GroupBoxRight);
        QCOMPARE(Rows(*dialog.GroupBoxRight),
                 QStringList({"Минимум: EditRightYMin", "Шаг шкалы: EditRightScaleStep"}));

        QCOMPARE(dialog.ButSet->text(), QStringLiteral("Установить"));
        QCOMPARE(dialog.ButCancel->text(), QStringLiteral("Отменить"));

        // The component names the windows and the layout files know.
        for (const char *name : {"CheckBoxAutoYMin", "CheckBoxAutoYMax", "CheckBoxAutoYScale",
                                 "CheckBoxShowRightScale", "EditYMin", "EditYMax", "EditYLabelStep",
                                 "EditRightYMin", "EditRightScaleStep"})
            QVERIFY2(dialog.findChild<QWidget *>(QLatin1String(name)), name);
        // Every control lies inside the client area.
        for (const QWidget *child : dialog.findChildren<QWidget *>()) {
            // The position is mapped into dialog coordinates, so boxes nested in the group boxes
            // are judged against the client area.
            const QRect bounds(child->mapTo(&dialog, QPoint(0, 0)), child->size());
            QVERIFY2(dialog.rect().contains(bounds), qPrintable(child->objectName()));
        }
    }

    // On opening only a ticked box reacts; a click afterwards reacts either
    // way.
    void boxReactions_data()
    {
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<QStringList>("shownOnOpening");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("shownAfterClicks");

        const QStringList all = {"EditYMin", "EditYMax", "EditYLabelStep", "EditRightYMin",
                                 "EditRightScaleStep"};
        const auto without = [&all](const QString &name) {
            QStringList rest = all;
            rest.removeOne(name);
            return rest;
        };
        // The first three names are the main scale's boxes; the last two belong to the right
        // scale.
        const QStringList mainOnly = all.mid(0, 3);
        const QStringList rightOnly = all.mid(3);

        QTest::newRow("no flag: every box shown") << QStringList() << all << QStringList() << all;
        QTest::newRow("right scale on: unticking hides both")
            << QStringList{"ShowRightScale"} << all << QStringList{"CheckBoxShowRightScale"}
            << mainOnly;
        // On opening an unticked right-scale box does not hide its edits, and ticking it keeps
        // them shown.
        QTest::newRow("right scale off: ticking keeps both")
            << QStringList() << all << QStringList{"CheckBoxShowRightScale"} << all;
        // The second click unticks, and the untick reacts, hiding both right-scale edits.
        QTest::newRow("right scale off: ticked and unticked hides both")
            << QStringList() << all
            << QStringList{"CheckBoxShowRightScale", "CheckBoxShowRightScale"} << mainOnly;
        QTest::newRow("automatic minimum: unticking shows it")
            << QStringList{"AutoYMin"} << without("EditYMin") << QStringList{"CheckBoxAutoYMin"}
            << all;
        QTest::newRow("automatic maximum: unticking shows it")
            << QStringList{"AutoYMax"} << without("EditYMax") << QStringList{"CheckBoxAutoYMax"}
            << all;
        QTest::newRow("automatic step: unticking shows it")
            << QStringList{"AutoYScale"} << without("EditYLabelStep")
            << QStringList{"CheckBoxAutoYScale"} << all;
        QTest::newRow("manual limits: ticking hides each")
            << QStringList() << all << QStringList{"CheckBoxAutoYMin", "CheckBoxAutoYMax"}
            << QStringList{"EditYLabelStep", "EditRightYMin", "EditRightScaleStep"};
        // Opening with every flag set hides the three main edits; unticking the three automatic
        // boxes shows them again.
        QTest::newRow("every flag: only the right scale shown")
            << FlagNames << rightOnly
            << QStringList{"CheckBoxAutoYMin", "CheckBoxAutoYMax", "CheckBoxAutoYScale"} << all;
    }

    void boxReactions()
    {
        QFETCH(QStringList, flags);
        QFETCH(QStringList, shownOnOpening);
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, shownAfterClicks);
        // The flags are set on the chart before the dialog reads it.
        for (const QString &flag : flags)
            m_graph->setProperty(flag.toLatin1().constData(), true);

        TFormEditGraph dialog;
        dialog.LoadFromGraph(*m_graph);
        // Each box starts ticked exactly when its flag was set on the chart.
        for (const QString &flag : FlagNames) {
            const auto *box = dialog.findChild<QCheckBox *>(QStringLiteral("CheckBox") + flag);
            QVERIFY2(box, qPrintable(flag));
            QCOMPARE(box->isChecked(), flags.contains(flag));
        }
        QCOMPARE(ShownEdits(dialog), shownOnOpening);

        for (const QString &name : clicks)
            dialog.findChild<QCheckBox *>(name)->click();
        QCOMPARE(ShownEdits(dialog), shownAfterClicks);
    }

    void openingFillsTheBoxes()
    {
        m_graph->SetYMax(1500);
        m_graph->SetYMin(-2.5);
        m_graph->SetYLabelStep(0.001);
        // A tiny value shows in exponent form, "1E-20", rather than as a long decimal.
        m_graph->SetRightYMin(1e-20);
        m_graph->SetRightScaleStep(0.25);
        QStringList texts;
        QWidget *parent = nullptr;
        bool modal = false;
        QPoint centre;
        Operator op([&](TFormEditGraph &dialog) {
            for (const QLineEdit *edit : {dialog.EditYMin, dialog.EditYMax, dialog.EditYLabelStep,
                                          dialog.EditRightYMin, dialog.EditRightScaleStep})
                texts << edit->text();
            parent = dialog.parentWidget();
            modal = dialog.isModal();
            centre = dialog.geometry().center();
        });
        // The Operator cancels the dialog, so nothing is taken and the call returns false.
        QVERIFY(!EditGraphScale(m_graph.get(), m_owner.get()));

        QCOMPARE(op.Shown, 1);
        // The texts follow the dialog's box order (minimum, maximum, step, right minimum, right
        // step), with the comma separator.
        QCOMPARE(texts, QStringList({"-2,5", "1500", "0,001", "1E-20", "0,25"}));
        QCOMPARE(parent, m_owner.get());
        QVERIFY(modal);
        // Centred on the owner within 2 px, measured as a Manhattan distance.
        QVERIFY2((centre - m_owner->geometry().center()).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("dialog centre %1,%2").arg(centre.x()).arg(centre.y())));
        QVERIFY(op.Last.isNull());
    }

    // The operator types 20, 30, 5, 3 and "0,5" into the five boxes, then
    // the row's own clicks and texts, and presses the row's button.
    void confirm_data()
    {
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QString>("button");
        QTest::addColumn<TScale>("scale");
        QTest::addColumn<QStringList>("flagsAfter");
        QTest::addColumn<bool>("taken");
        // The number of error messages recorded during the confirm.
        QTest::addColumn<int>("messages");

        const QStringList none;
        const QString ok = QStringLiteral("ButSet");
        const TScale typed = {20, 30, 5, 3, 0.5};
        const QStringList boxes = {"CheckBoxAutoYMin", "CheckBoxAutoYMax", "CheckBoxAutoYScale",
                                   "CheckBoxShowRightScale"};

        QTest::newRow("typed values taken")
            << none << none << none << ok << typed << none << true << 0;
        // Both separators are accepted, and blanks around a number are ignored.
        QTest::newRow("point or comma, blanks around")
            << none << none << QStringList{"EditYMin=-1.5", "EditYMax= 2,5 "} << ok
            << TScale{-1.5, 2.5, 5, 3, 0.5} << none << true << 0;
        QTest::newRow("every box ticked")
            << none << boxes << none << ok << typed << FlagNames << true << 0;
        QTest::newRow("every box unticked")
            << FlagNames << boxes << none << ok << typed << none << true << 0;
        // The hidden maximum still holds the chart's 10: the minimum goes
        // first and lifts it, then 10 is set and pushes the minimum below.
        QTest::newRow("automatic maximum: minimum above it not judged")
            << none << QStringList{"CheckBoxAutoYMax"} << QStringList{"EditYMax=10"} << ok
            << TScale{9.999, 10, 5, 3, 0.5} << QStringList{"AutoYMax"} << true << 0;
        // The typed minimum 40 first lifts the maximum, then the typed 30 is set and pushes the
        // minimum down to 29.999.
        QTest::newRow("automatic minimum: not judged against the maximum")
            << none << QStringList{"CheckBoxAutoYMin"} << QStringList{"EditYMin=40"} << ok
            << TScale{29.999, 30, 5, 3, 0.5} << QStringList{"AutoYMin"} << true << 0;
        // With the right scale off, its step 0 is taken as typed.
        QTest::newRow("right scale off: its step 0 not judged")
            << none << none << QStringList{"EditRightScaleStep=0"} << ok << TScale{20, 30, 5, 3, 0}
            << none << true << 0;

        // Refused: what went before stays, nothing after it and no flag.
        const auto refused = [&](const char *tag, const QStringList &clicks, const QString &edit,
                                 const TScale &scale) {
            QTest::newRow(tag) << none << clicks << QStringList{edit} << ok << scale << none
                               << false << 1;
        };
        // The first box is refused, so the chart keeps all of m_old.
        refused("minimum not a number", none, "EditYMin=abc", m_old);
        // The new minimum lifted the old maximum on its way in.
        refused("maximum not a number", none, "EditYMax=abc", {20, 20.001, 2, 0, 1});
        // The minimum and maximum went in before the bad step; the step and the right scale keep
        // their old values.
        refused("step empty", none, "EditYLabelStep=", {20, 30, 2, 0, 1});
        // The step 5 was taken before the right minimum was refused.
        refused("right minimum not a number", none, "EditRightYMin=1..2", {20, 30, 5, 0, 1});
        refused("right step not a number", none, "EditRightScaleStep=0,5x", {20, 30, 5, 3, 1});
        // Texts that name non-finite values are refused like any other bad number.
        refused("minimum nan", none, "EditYMin=nan", m_old);
        refused("maximum inf", none, "EditYMax=inf", {20, 20.001, 2, 0, 1});
        refused("right minimum -inf", none, "EditRightYMin=-inf", {20, 30, 5, 0, 1});
        // A number beyond the double range counts as not a number.
        refused("step beyond the double range", none, "EditYLabelStep=1e999", {20, 30, 2, 0, 1});
        // The step must be above zero, whatever the sign of the bad value.
        refused("step 0", none, "EditYLabelStep=0", {20, 30, 2, 0, 1});
        refused("step negative", none, "EditYLabelStep=-1", {20, 30, 2, 0, 1});
        // The chart would keep it and the settings file save it.
        refused("step 0 behind a ticked box", {"CheckBoxAutoYScale"}, "EditYLabelStep=0",
                {20, 30, 2, 0, 1});
        // Unlike the row with the right scale off, a right step of 0 is refused once the right
        // scale is ticked.
        refused("right step 0 with the right scale ticked", {"CheckBoxShowRightScale"},
                "EditRightScaleStep=0", {20, 30, 5, 3, 1});
        // A typed minimum equal to or above the typed maximum is refused outright. The
        // automatic-limit rows are different: there the minimum is not judged against the maximum.
        refused("minimum equal to the maximum", none, "EditYMin=30", m_old);
        refused("minimum above the maximum", none, "EditYMin=31", m_old);
        // A box hidden behind a ticked box is still read and refused.
        refused("not a number in a hidden box", {"CheckBoxAutoYMin"}, "EditYMin=abc", m_old);

        // Cancelling applies nothing and shows no message, even with bad text typed and every box
        // clicked.
        QTest::newRow("cancel changes nothing")
            << none << boxes << QStringList{"EditYMax=abc"} << QStringLiteral("ButCancel") << m_old
            << none << false << 0;
    }

    void confirm()
    {
        QFETCH(QStringList, flags);
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, edits);
        QFETCH(QString, button);
        QFETCH(TScale, scale);
        QFETCH(QStringList, flagsAfter);
        QFETCH(bool, taken);
        QFETCH(int, messages);
        for (const QString &flag : flags)
            m_graph->setProperty(flag.toLatin1().constData(), true);

        // The recorder collects the messages raised while the dialog runs, so none is left for the
        // operator to close.
        DialogRecorder recorder;
        // The five defaults are typed first; the row's clicks then change the boxes, and the row's
        // edits overwrite any default before the button is pressed.
        Operator op([&](TFormEditGraph &dialog) {
            dialog.EditYMin->setText(QStringLiteral("20"));
            dialog.EditYMax->setText(QStringLiteral("30"));
            dialog.EditYLabelStep->setText(QStringLiteral("5"));
            dialog.EditRightYMin->setText(QStringLiteral("3"));
            dialog.EditRightScaleStep->setText(QStringLiteral("0,5"));
            for (const QString &name : clicks)
                dialog.findChild<QCheckBox *>(name)->click();
            for (const QString &edit : edits) {
                // Each edit reads "name=text", split at the first "=". The text after it may be
                // empty, as in "EditYLabelStep=".
                const qsizetype split = edit.indexOf(QLatin1Char('='));
                dialog.findChild<QLineEdit *>(edit.left(split))->setText(edit.mid(split + 1));
            }
            QTest::mouseClick(dialog.findChild<QPushButton *>(button), Qt::LeftButton);
        });
        QCOMPARE(EditGraphScale(m_graph.get(), m_owner.get()), taken);

        QCOMPARE(op.Shown, 1);
        QCOMPARE(ScaleOf(*m_graph), scale);
        QCOMPARE(FlagsOf(*m_graph), flagsAfter);
        QCOMPARE(recorder.Messages().size(), messages);
        for (const DialogRecorder::Message &message : recorder.Messages()) {
            QCOMPARE(message.Text, QStringLiteral("Правильно вводите числа."));
            QCOMPARE(message.Caption, QStringLiteral("Ошибка"));
            QCOMPARE(message.Icon, mtError);
        }
        // Gone in every case.
        QVERIFY(op.Last.isNull());
        // No dialog is left behind as a child of the owner.
        QVERIFY(m_owner->findChildren<TFormEditGraph *>().isEmpty());
    }

    void onlyAChartOpensTheDialog()
    {
        QWidget other;
        Operator op;
        // A widget that is not a chart, or a null one, gives false and never shows the dialog.
        QVERIFY(!EditGraphScale(&other, m_owner.get()));
        QVERIFY(!EditGraphScale(nullptr, m_owner.get()));
        QCOMPARE(op.Shown, 0);
    }

    void handlerOpensOnTheRightButton_data()
    {
        QTest::addColumn<Qt::MouseButtons>("buttons");
        QTest::addColumn<int>("shown");
        QTest::newRow("right") << Qt::MouseButtons(Qt::RightButton) << 1;
        QTest::newRow("left and right") << (Qt::LeftButton | Qt::RightButton) << 1;
        QTest::newRow("left") << Qt::MouseButtons(Qt::LeftButton) << 0;
        QTest::newRow("middle") << Qt::MouseButtons(Qt::MiddleButton) << 0;
    }

    void handlerOpensOnTheRightButton()
    {
        QFETCH(Qt::MouseButtons, buttons);
        QFETCH(int, shown);
        const TLevelGraph::TMouseEvent handler = GraphScaleEditorHandler(m_owner.get());
        Operator op;
        // The handler is called directly with the given buttons, no modifiers and the point 5,5. A
        // set that holds the right button opens the dialog; the others do not.
        handler(m_graph.get(), buttons, {}, 5, 5);
        QCOMPARE(op.Shown, shown);
    }

    // As a trend window wires it in the set-up mode.
    void rightPressOnTheChartOpensIt()
    {
        // Parented to the shown owner and shown itself, so a real mouse click is delivered to the
        // chart.
        m_graph->setParent(m_owner.get());
        m_graph->setGeometry(0, 0, 400, 300);
        m_graph->show();
        m_graph->SetOnMouseDown(GraphScaleEditorHandler(m_owner.get()));
        QWidget *parent = nullptr;
        Operator op([&parent](TFormEditGraph &dialog) { parent = dialog.parentWidget(); });
        QTest::mouseClick(m_graph.get(), Qt::RightButton, {}, QPoint(100, 100));
        QCOMPARE(op.Shown, 1);
        QCOMPARE(parent, m_owner.get());
    }
};

// Runs the tests in an application that has a GUI event loop, which widgets, modal dialogs and
// mouse clicks need.
QTEST_MAIN(TestGraphEditor)
#include "tst_grapheditor.moc"
