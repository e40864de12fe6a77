// The element factory: creating by class name, building a layout with its
// properties in order, references, handlers and faults.
#include "elements/arrow.h"
#include "elements/factory.h"
#include "elements/layout.h"
#include "elements/outfield.h"
#include "elements/poligon.h"

#include "platform/control.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "platform/pen.h"
#include "platform/stringlist.h"

#include <QMouseEvent>
#include <QPointer>
#include <QtTest>

// A small element with one property of every kind a layout can set; it
// records the order in which its setters run.
class TProbe : public TGraphicControl
{
    Q_OBJECT
    Q_PROPERTY(double Angle READ Angle WRITE SetAngle)
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(bool Flag READ Flag WRITE SetFlag)
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(int Style READ Style WRITE SetStyle)
    Q_PROPERTY(TPen *Pen READ Pen)
    Q_PROPERTY(TStringList *Lines READ Lines)
    Q_PROPERTY(TProbe *Next READ Next WRITE SetNext)

public:
    explicit TProbe(QWidget *parent = nullptr)
        : TGraphicControl(parent)
    {
    }

    double Angle() const { return m_angle; }
    // Each setter calls Record before storing its value (the comma operator runs its left side
    // first), so Order lists the setters in the order the layout applied them.
    void SetAngle(double angle) { Record(u"Angle"), m_angle = angle; }
    TColor Color() const { return m_color; }
    void SetColor(TColor color) { Record(u"Color"), m_color = color; }
    bool Flag() const { return m_flag; }
    void SetFlag(bool flag) { Record(u"Flag"), m_flag = flag; }
    QString Text() const { return m_text; }
    void SetText(const QString &text) { Record(u"Text"), m_text = text; }
    int Style() const { return m_style; }
    void SetStyle(int style) { Record(u"Style"), m_style = style; }
    // Pen and Lines have no setter: the layout reaches them through the returned pointer, so
    // Pen.Width or filling the list never appears in Order.
    TPen *Pen() { return &m_pen; }
    TStringList *Lines() { return &m_lines; }
    TProbe *Next() const { return m_next; }
    void SetNext(TProbe *next) { Record(u"Next"), m_next = next; }

    // Names of the recorded setters in call order, public so the tests can compare it directly.
    QStringList Order;

private:
    void Record(QStringView name) { Order.append(name.toString()); }

    double m_angle = 0;
    TColor m_color = clBlack;
    bool m_flag = false;
    QString m_text;
    int m_style = 0;
    TPen m_pen;
    TStringList m_lines;
    // A QPointer, so Next reads null once the element it points to is destroyed instead of
    // dangling.
    QPointer<TProbe> m_next;
};

namespace {

// Everything one build produces; the click handler captures the whole struct by reference, so a
// TBuilt must stay in place while its elements can be clicked.
struct TBuilt
{
    // Parent of every element without an in-clause; built elements are its children and are
    // destroyed with it.
    QWidget Root;
    // Top-level result of BuildLayout, in the order the layout declares the elements.
    QList<QWidget *> Elements;
    // The reader and the builder both append here, so one list holds the faults of both stages.
    QStringList Errors;
    // Object name of each sender the ProbeClick handler was called for.
    QStringList Clicks;
};

// Parses and builds in one go; ProbeClick is the only handler name given, so any other OnClick
// value is a fault.
void Build(TBuilt &built, const QString &text)
{
    // Naming the root lets a layout refer to it, which the fault test uses as a reference of the
    // wrong class.
    built.Root.setObjectName(QStringLiteral("FormTest"));
    // Elements that parse are built even when other lines failed, which is how the fault tests see
    // the rest load.
    const QList<TLayoutElement> layout = ParseLayout(text, built.Errors);
    TClickHandlers handlers;
    // The handler gets only the sender, so it records the clicked element by its object name.
    handlers.insert(QStringLiteral("ProbeClick"),
                    [&built](QObject *sender) { built.Clicks.append(sender->objectName()); });
    built.Elements = BuildLayout(layout, &built.Root, handlers, built.Errors);
}

// findChild searches all descendants by default, so nested elements are found too; a wrong name or
// a wrong type gives null.
template <typename T>
T *Find(TBuilt &built, const char *name)
{
    return built.Root.findChild<T *>(QLatin1String(name));
}

} // namespace

class TestFactory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the other slots, so every test can create TProbe and read
    // prWide as the value 7.
    void initTestCase()
    {
        RegisterElementClass(QStringLiteral("TProbe"),
                             [](QWidget *parent) { return new TProbe(parent); });
        RegisterLayoutConstants({{QStringLiteral("prWide"), 7}});
    }

    // Every registered name, TProbe included, must create an object whose meta class name is
    // exactly that name, with the given parent.
    void createsEveryClassByItsExactName()
    {
        const QStringList names = RegisteredElementClasses();
        QVERIFY(names.contains(QStringLiteral("TLabel")));
        QVERIFY(names.contains(QStringLiteral("TPanel")));
        QWidget parent;
        for (const QString &name : names) {
            QWidget *element = CreateElement(name, &parent);
            QVERIFY2(element, qPrintable(name));
            // Comparing with metaObject catches a registration that builds a different class under
            // the name.
            QCOMPARE(QString::fromLatin1(element->metaObject()->className()), name);
            QCOMPARE(element->parentWidget(), &parent);
        }
        // Lookups are case-sensitive: the lower-case name and an unknown one both give null.
        QCOMPARE(CreateElement(QStringLiteral("tlabel"), &parent), nullptr);
        QCOMPARE(CreateElement(QStringLiteral("TNothing"), &parent), nullptr);
    }

    // Every kind of value, nesting, a reference to a later element, a
    // handler, and properties applied in the order written.
    void buildsALayout()
    {
        TBuilt built;
        Build(built, QStringLiteral(R"(# a panel with two probes in it
TPanel PanelA
    Bounds = 10, 20, 300, 200
    Color = clBlack
    Caption = "КС ""1"""
    Font.Style = [fsBold, fsItalic]
    Font.Name = "Arial"
    Tag = 100
TProbe Probe1 in PanelA
    Left = 5
    Top = 6
    Width = 40
    Height = 30
    Next = Probe2
    Text = "first"
    Angle = -90.5
    Color = $FF
    Flag = True
    Pen.Width = 3
    Pen.Color = clLime
    Pen.Style = psDash
    Style = prWide
    Lines = [ "0; 0",
              "99,5; 35",
              "50; 100" ]
    Hint = "Плотность"
    Cursor = crHandPoint
    OnClick = ProbeClick
TProbe Probe2
    Bounds = 0, 0, 10, 10
    Color = 0xFF0000
    Visible = False
)"));
        QVERIFY2(built.Errors.isEmpty(), qPrintable(built.Errors.join(QLatin1Char('\n'))));
        // Three declarations give three elements, even though Probe1 is nested in PanelA.
        QCOMPARE(built.Elements.size(), 3);
        QCOMPARE(built.Elements.at(0)->objectName(), QStringLiteral("PanelA"));
        QCOMPARE(built.Elements.at(2)->objectName(), QStringLiteral("Probe2"));

        auto *panel = Find<TPanel>(built, "PanelA");
        QCOMPARE(panel->geometry(), QRect(10, 20, 300, 200));
        QCOMPARE(panel->Color(), clBlack);
        // Doubled quotes in the source become single ones: "КС ""1""" reads as КС "1".
        QCOMPARE(panel->Caption(), QStringLiteral("КС \"1\""));
        // A bracketed set of style names becomes the OR of those flags.
        QCOMPARE(panel->Font()->Style(), TFontStyles(fsBold | fsItalic));
        QCOMPARE(panel->Font()->Name(), QStringLiteral("Arial"));
        QCOMPARE(panel->Tag(), 100);

        auto *probe = Find<TProbe>(built, "Probe1");
        auto *second = Find<TProbe>(built, "Probe2");
        QCOMPARE(probe->parentWidget(), panel);
        // Left, Top, Width and Height set one by one give the same geometry that Bounds would.
        QCOMPARE(probe->geometry(), QRect(5, 6, 40, 30));
        QCOMPARE(probe->Angle(), -90.5);
        // $FF is read as hex 255 and compares equal to clRed; Probe2's 0xFF0000 compares equal to
        // clBlue.
        QCOMPARE(probe->Color(), clRed);
        QVERIFY(probe->Flag());
        QCOMPARE(probe->Text(), QStringLiteral("first"));
        QCOMPARE(probe->Pen()->Width(), 3);
        QCOMPARE(probe->Pen()->Color(), clLime);
        QCOMPARE(probe->Pen()->Style(), psDash);
        // prWide resolves through the constant registered in initTestCase.
        QCOMPARE(probe->Style(), 7);
        // Each quoted item becomes one line, even "99,5; 35" with its comma, and the list spans
        // three source lines.
        QCOMPARE(probe->Lines()->Lines(),
                 (QStringList{QStringLiteral("0; 0"), QStringLiteral("99,5; 35"),
                              QStringLiteral("50; 100")}));
        // One Hint value sets both the tool tip and the status tip.
        QCOMPARE(probe->toolTip(), QStringLiteral("Плотность"));
        QCOMPARE(probe->statusTip(), QStringLiteral("Плотность"));
        QCOMPARE(probe->cursor().shape(), Qt::PointingHandCursor);
        // Next names Probe2, which is declared after Probe1, and still resolves to it.
        QCOMPARE(probe->Next(), second);
        // Written order, the reference last because its target came later.
        QCOMPARE(probe->Order, (QStringList{QStringLiteral("Text"), QStringLiteral("Angle"),
                                            QStringLiteral("Color"), QStringLiteral("Flag"),
                                            QStringLiteral("Style"), QStringLiteral("Next")}));
        QCOMPARE(second->Color(), clBlue);
        QVERIFY(second->isHidden());
        // Probe2 has no in-clause, so it sits directly under Root.
        QCOMPARE(second->parentWidget(), &built.Root);

        // A press and a release at (3, 3), inside the probe's 40 by 30 area, make one click, so
        // ProbeClick runs once with Probe1 as sender.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(probe, &press);
        QApplication::sendEvent(probe, &release);
        QCOMPARE(built.Clicks, QStringList{QStringLiteral("Probe1")});
    }

    // Each fault is reported with its line and element and costs only what
    // it concerns.
    void faultsAreReportedAndTheRestLoads_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("message");
        // A faulty element line ends the properties of ProbeA before it.
        QTest::addColumn<bool>("endsTheElement");
        QTest::newRow("unknown class") << "TNothing Thing1"
                                       << "строка 4: Thing1: неизвестный класс TNothing" << true;
        QTest::newRow("unknown property") << "    Colour = clRed"
                                          << "строка 4: ProbeA: нет свойства Colour" << false;
        QTest::newRow("unknown owned object")
            << "    Brush.Color = clRed"
            << "строка 4: ProbeA: нет свойства Brush.Color" << false;
        QTest::newRow("unknown sub-property")
            << "    Pen.Colour = clRed"
            << "строка 4: ProbeA: нет свойства Pen.Colour" << false;
        QTest::newRow("unknown colour")
            << "    Color = clRedd"
            << "строка 4: ProbeA: неверное значение «clRedd» свойства Color" << false;
        QTest::newRow("text for a number")
            << "    Angle = \"ten\""
            << "строка 4: ProbeA: неверное значение «\"ten\"» свойства Angle" << false;
        QTest::newRow("bad flag") << "    Flag = 2"
                                  << "строка 4: ProbeA: неверное значение «2» свойства Flag"
                                  << false;
        QTest::newRow("short bounds")
            << "    Bounds = 1, 2, 3"
            << "строка 4: ProbeA: неверное значение «1, 2, 3» свойства Bounds" << false;
        // The number parses, but a negative width is refused.
        QTest::newRow("negative size")
            << "    Width = -5"
            << "строка 4: ProbeA: неверное значение «-5» свойства Width" << false;
        QTest::newRow("unknown cursor")
            << "    Cursor = crBanana"
            << "строка 4: ProbeA: неверное значение «crBanana» свойства Cursor" << false;
        QTest::newRow("unknown handler")
            << "    OnClick = Nowhere"
            << "строка 4: ProbeA: неверное значение «Nowhere» свойства OnClick" << false;
        // Ghost names no element, while FormTest is the root QWidget and not a TProbe; both give
        // the same message.
        QTest::newRow("dangling reference")
            << "    Next = Ghost"
            << "строка 4: ProbeA: нет подходящего элемента Ghost для свойства Next" << false;
        QTest::newRow("reference of a wrong class")
            << "    Next = FormTest"
            << "строка 4: ProbeA: нет подходящего элемента FormTest для свойства Next" << false;
        // Lost is not created because its parent does not exist, and the Color line after it
        // belongs to no element.
        QTest::newRow("missing parent") << "TProbe Lost in Ghost"
                                        << "строка 4: Lost: нет элемента Ghost" << true;
        // A second ProbeA is refused, and the first one keeps only the properties before it.
        QTest::newRow("name given twice") << "TProbe ProbeA"
                                          << "строка 4: ProbeA: имя уже занято" << true;
    }

    void faultsAreReportedAndTheRestLoads()
    {
        QFETCH(QString, line);
        QFETCH(QString, message);
        QFETCH(bool, endsTheElement);
        TBuilt built;
        Build(built, QStringLiteral("TProbe ProbeA\n    Angle = 1\n    Text = \"before\"\n") +
                         line +
                         QStringLiteral("\n    Color = clRed\nTProbe ProbeB\n    Angle = 2\n"));
        // Exactly one message: properties under a failed element line are dropped without being
        // reported again.
        QCOMPARE(built.Errors, QStringList{message});
        auto *probe = Find<TProbe>(built, "ProbeA");
        QCOMPARE(probe->Angle(), 1.0);
        QCOMPARE(probe->Text(), QStringLiteral("before"));
        // clBlack is TProbe's default, so it shows that the Color line was lost along with the
        // ended element.
        QCOMPARE(probe->Color(), endsTheElement ? clBlack : clRed);
        QCOMPARE(Find<TProbe>(built, "ProbeB")->Angle(), 2.0);
    }

    // The library's own elements as a diagram lays them out: a chain of
    // pipes, a polygon's corners, a field's constants and its own font.
    void buildsLibraryElements()
    {
        TBuilt built;
        Build(built, QStringLiteral(R"(TPanel Chute
    Bounds = 0, 0, 200, 200
TArrow Pipe1 in Chute
    Bounds = 0, 0, 50, 12
    NextArrow = Pipe2
    BubbleList = ["1", "2,5"]
TArrow Pipe2 in Chute
    Bounds = 50, 0, 12, 80
    Angle = -90
TPoligon Cyclone1
    PointList = ["0; 0", "99; 35", "99; 65", "0;99"]
    Brush.Color = clGray
TOutField OutField_PLS
    VAlign = nd_VAlignBottom
    Font.Style = [fsBold]
    OutFormat = "###0 кг/м3"
    OutValue = 1452
)"));
        QVERIFY2(built.Errors.isEmpty(), qPrintable(built.Errors.join(QLatin1Char('\n'))));
        auto *pipe = Find<TArrow>(built, "Pipe1");
        // NextArrow names Pipe2, declared later, and still resolves to it.
        QCOMPARE(pipe->NextArrow(), Find<TArrow>(built, "Pipe2"));
        // "2,5" is one item because its comma is inside quotes, so there are two entries.
        QCOMPARE(pipe->BubbleList()->Count(), 2);
        QCOMPARE(Find<TArrow>(built, "Pipe2")->Angle(), -90.0);
        // Four quoted corners give four points, "0;99" without a blank included.
        QCOMPARE(Find<TPoligon>(built, "Cyclone1")->PointList()->Count(), 4);
        auto *field = Find<TOutField>(built, "OutField_PLS");
        QCOMPARE(field->VAlign(), int(nd_VAlignBottom));
        QCOMPARE(field->Font()->Style(), TFontStyles(fsBold));
        // The caption is made from OutValue and OutFormat: 1452 with "###0 кг/м3" gives "1452
        // кг/м3".
        QCOMPARE(field->Caption(), QStringLiteral("1452 кг/м3"));
    }

    // An element has one click handler: a new one replaces the old.
    void clickHandlerIsReplaced()
    {
        TBuilt built;
        Build(built,
              QStringLiteral("TProbe P\n    Bounds = 0, 0, 20, 20\n    OnClick = ProbeClick\n"));
        auto *probe = Find<TProbe>(built, "P");
        // The builder keeps the name of the handler it attached, and ClickHandlerName reports it
        // back.
        QCOMPARE(ClickHandlerName(probe), QStringLiteral("ProbeClick"));
        QStringList editor;
        QVERIFY(SetClickHandler(probe, QStringLiteral("Editor"), [&editor](QObject *sender) {
            editor.append(sender->objectName());
        }));
        QCOMPARE(ClickHandlerName(probe), QStringLiteral("Editor"));
        // The click reaches only the new handler: editor gets P and built.Clicks stays empty.
        QTest::mouseClick(probe, Qt::LeftButton);
        QCOMPARE(editor, QStringList{QStringLiteral("P")});
        QVERIFY(built.Clicks.isEmpty());
        // After clearing, the name is empty and a click calls nothing, so editor keeps its single
        // entry.
        ClearClickHandler(probe);
        QVERIFY(ClickHandlerName(probe).isEmpty());
        QTest::mouseClick(probe, Qt::LeftButton);
        QCOMPARE(editor.size(), 1);
        QWidget plain;
        // A plain QWidget cannot take a handler, so SetClickHandler returns false.
        QVERIFY(!SetClickHandler(&plain, QStringLiteral("X"), [](QObject *) {}));
    }

    // Random bytes and random mixes of layout tokens never crash the reader
    // or the builder.
    void garbageNeverCrashes()
    {
        // Layout tokens along with a bare CR, a lone $ and quote, a comment sign, a large negative
        // hex number and 1e999, which is beyond the range of a double, so random joins reach the
        // reader's edge cases.
        const QStringList pieces = {
            QStringLiteral("TProbe"), QStringLiteral("TPanel"),      QStringLiteral(" P"),
            QStringLiteral(" in "),   QStringLiteral("\n"),          QStringLiteral("    "),
            QStringLiteral("Angle"),  QStringLiteral("Pen.Width"),   QStringLiteral("Lines"),
            QStringLiteral("Next"),   QStringLiteral(" = "),         QStringLiteral("\""),
            QStringLiteral("["),      QStringLiteral("]"),           QStringLiteral(","),
            QStringLiteral("1e999"),  QStringLiteral("-0x80000000"), QStringLiteral("$"),
            QStringLiteral("clRed"),  QStringLiteral("#"),           QStringLiteral("Bounds"),
            QStringLiteral("Р"),      QStringLiteral("\r")};
        // A fixed seed makes every run build the same texts, so a crash can be reproduced.
        QRandomGenerator random(12345);
        for (int round = 0; round < 1500; ++round) {
            QString text;
            // From 0 to 39 pieces per round, so empty text is tried too.
            const int count = random.bounded(40);
            for (int i = 0; i < count; ++i)
                text += pieces.at(random.bounded(int(pieces.size())));
            // Every fifth round appends 30 random characters with codes from 1 up to, but not
            // including, 0x500.
            if (round % 5 == 0) {
                for (int i = 0; i < 30; ++i)
                    text += QChar(char16_t(random.bounded(1, 0x500)));
            }
            TBuilt built;
            // Only the absence of a crash is checked; each round's TBuilt and its elements are
            // destroyed at the end of the loop body.
            Build(built, text);
        }
    }
};

// QTEST_MAIN supplies main with the application object that the widgets and the sent events need.
QTEST_MAIN(TestFactory)
#include "tst_factory.moc"
