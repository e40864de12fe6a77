// Reading layout text: element lines, property lines, the kinds of values,
// lists over several lines, and faults reported by line and element.
#include "elements/layout.h"

#include <QTest>

namespace {

// A value as compact text: numbers with "#", strings in quotes (as read,
// not doubled), identifiers bare, lists and comma-separated values in
// brackets.
QString Describe(const TLayoutValue &value)
{
    // Only a List falls through to the loop below, which describes its items recursively.
    switch (value.Kind) {
    case TLayoutValue::Number:
        return QLatin1Char('#') + value.Text;
    case TLayoutValue::Identifier:
        return value.Text;
    case TLayoutValue::String:
        return QLatin1Char('"') + value.Text + QLatin1Char('"');
    case TLayoutValue::List:
        break;
    }
    QStringList items;
    for (const TLayoutValue &item : value.Items)
        items.append(Describe(item));
    return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// What was read, one element a line: "line Class Name in Parent: Property@line
// ...".
QStringList Summary(const QList<TLayoutElement> &elements)
{
    QStringList lines;
    for (const TLayoutElement &element : elements) {
        QString line =
            QStringLiteral("%1 %2 %3").arg(element.Line).arg(element.ClassName, element.Name);
        // The parent is printed only when one is set, so an element without an in-clause shows
        // just line, class and name.
        if (!element.Parent.isEmpty())
            line += QStringLiteral(" in ") + element.Parent;
        line += QLatin1Char(':');
        for (const TLayoutProperty &property : element.Properties)
            line += QStringLiteral(" %1@%2").arg(property.Name).arg(property.Line);
        lines.append(line);
    }
    return lines;
}

// Two elements around a line under test, which is line 4.
QString Around(const QString &line)
{
    return QStringLiteral("TProbe ProbeA\n    Angle = 1\n    Text = \"before\"\n") + line +
           QStringLiteral("\n    Color = clRed\nTProbe ProbeB\n    Angle = 2\n");
}

} // namespace

class TestLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void values_data();
    void values();
    void elementsAndProperties();
    void lineEndings_data();
    void lineEndings();
    void listOverSeveralLines();
    void faults_data();
    void faults();
};

void TestLayout::values_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("value");

    // Numbers keep their written text, so "+1.5e-3", "5." and "-0x80000000" come back unchanged.
    QTest::newRow("integer") << "42"
                             << "#42";
    QTest::newRow("negative real") << "-90.5"
                                   << "#-90.5";
    QTest::newRow("plus sign and exponent") << "+1.5e-3"
                                            << "#+1.5e-3";
    QTest::newRow("point first") << ".5"
                                 << "#.5";
    QTest::newRow("point last") << "5."
                                << "#5.";
    QTest::newRow("hex with 0x") << "0xFF"
                                 << "#0xFF";
    QTest::newRow("hex with $") << "$FF"
                                << "#$FF";
    QTest::newRow("negative hex") << "-0x80000000"
                                  << "#-0x80000000";
    QTest::newRow("colour name") << "clRed"
                                 << "clRed";
    QTest::newRow("identifier with digits and underscore") << "nd_VAlign2"
                                                           << "nd_VAlign2";
    QTest::newRow("Cyrillic identifier") << "Уровень"
                                         << "Уровень";
    QTest::newRow("string") << "\"###0 кг/м3\""
                            << "\"###0 кг/м3\"";
    // Doubled quotes inside a string read as one: "КС ""1""" gives КС "1".
    QTest::newRow("doubled quotes") << "\"КС \"\"1\"\"\""
                                    << "\"КС \"1\"\"";
    QTest::newRow("empty string") << "\"\""
                                  << "\"\"";
    QTest::newRow("string holding commas and brackets") << "\"a, [b]\""
                                                        << "\"a, [b]\"";
    QTest::newRow("set") << "[fsBold, fsItalic]"
                         << "[fsBold, fsItalic]";
    // Blanks inside brackets vanish, so "[ ]" is an empty list.
    QTest::newRow("empty list") << "[ ]"
                                << "[]";
    QTest::newRow("nested lists") << "[[1, 2], [], \"x\"]"
                                  << "[[#1, #2], [], \"x\"]";
    // A comma list without brackets reads as a List, the same as a bracketed one.
    QTest::newRow("comma-separated") << "10, 20, 300, 200"
                                     << "[#10, #20, #300, #200]";
    QTest::newRow("comma-separated, loose blanks") << "1 ,2,\t3 , 4  "
                                                   << "[#1, #2, #3, #4]";
    QTest::newRow("comma-separated with a list") << "1, [a]"
                                                 << "[#1, [a]]";
}

void TestLayout::values()
{
    QFETCH(QString, source);
    QFETCH(QString, value);
    QStringList errors;
    const QList<TLayoutElement> elements =
        ParseLayout(QStringLiteral("TProbe P\n    Value =") + source, errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    QCOMPARE(elements.size(), 1);
    QCOMPARE(elements.first().Properties.size(), 1);
    const TLayoutProperty &property = elements.first().Properties.first();
    QCOMPARE(Describe(property.Value), value);
    QCOMPARE(property.Source, source.trimmed());
}

// Comments, blank lines, parents, dotted names, any indentation.
void TestLayout::elementsAndProperties()
{
    QStringList errors;
    const QList<TLayoutElement> elements = ParseLayout(QStringLiteral(R"(# the collector КС
TPanel PanelKS
    Bounds = 10, 20, 120, 200

    # its level
	Color = clBlack
TOutField OutField_URKS in PanelKS   
  Font.Style = [fsBold]
TArrow Pipe_1
)"),
                                                       errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    QCOMPARE(Summary(elements), (QStringList{"2 TPanel PanelKS: Bounds@3 Color@6",
                                             "7 TOutField OutField_URKS in PanelKS: Font.Style@8",
                                             "9 TArrow Pipe_1:"}));
}

void TestLayout::lineEndings_data()
{
    QTest::addColumn<QString>("eol");

    QTest::newRow("LF") << "\n";
    QTest::newRow("CR LF") << "\r\n";
    QTest::newRow("CR") << "\r";
}

void TestLayout::lineEndings()
{
    QFETCH(QString, eol);
    QStringList errors;
    const QString text =
        QStringList{"TProbe A", "    Angle = 1", "", "    Text = \"x", "TProbe B", "    Angle = 2"}
            .join(eol);
    const QList<TLayoutElement> elements = ParseLayout(text, errors);
    QCOMPARE(errors, QStringList{"строка 4: A: Text: строка в кавычках не закрыта"});
    QCOMPARE(Summary(elements), (QStringList{"1 TProbe A: Angle@2", "5 TProbe B: Angle@6"}));
}

// A list may run over the indented lines after its property, up to the next
// property or element, past blank and comment lines; the property keeps the
// line it starts on.
void TestLayout::listOverSeveralLines()
{
    QStringList errors;
    const QList<TLayoutElement> elements = ParseLayout(QStringLiteral(R"(TPoligon Cyclone1
    PointList = [ "0; 0",

                  # the riser
                  "99; 35",
                  "0;99" ]
    XFlip = True
    Caption = "a ["
    "b"]
TProbe P
    Lines = ["open",
    Angle = 3
    Set = [fsBold
TProbe Q
)"),
                                                       errors);
    QCOMPARE(errors, (QStringList{
                         "строка 9: ожидается «Свойство = значение», а не «\"b\"]»",
                         "строка 11: P: Lines: нет значения",
                         "строка 13: P: Set: список не закрыт знаком «]»",
                     }));
    QCOMPARE(Summary(elements), (QStringList{"1 TPoligon Cyclone1: PointList@2 XFlip@7 Caption@8",
                                             "10 TProbe P: Angle@12", "14 TProbe Q:"}));
    const TLayoutProperty &points = elements.first().Properties.first();
    QCOMPARE(Describe(points.Value), QStringLiteral("[\"0; 0\", \"99; 35\", \"0;99\"]"));
    // Source joins the list's lines with single blanks and leaves out the blank and comment lines
    // between them.
    QCOMPARE(points.Source, QStringLiteral("[ \"0; 0\", \"99; 35\", \"0;99\" ]"));
}

void TestLayout::faults_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QStringList>("read");

    // A faulty property costs itself; a faulty element line costs the
    // element's properties that follow it, which are not reported again.
    const QStringList propertySkipped = {"1 TProbe ProbeA: Angle@2 Text@3 Color@5",
                                         "6 TProbe ProbeB: Angle@7"};
    const QStringList elementSkipped = {"1 TProbe ProbeA: Angle@2 Text@3",
                                        "6 TProbe ProbeB: Angle@7"};
    const auto row = [&](const char *tag, const QString &line, const QString &error) {
        QTest::newRow(tag) << Around(line) << QStringList{error} << propertySkipped;
    };
    row("no equals sign", "    Angle 5",
        "строка 4: ожидается «Свойство = значение», а не «Angle 5»");
    // A name must not start with a digit.
    row("name not an identifier", "    2nd = 5",
        "строка 4: ожидается «Свойство = значение», а не «2nd = 5»");
    row("no value", "    Angle =", "строка 4: ProbeA: Angle: нет значения");
    row("comma with nothing after", "    Bounds = 1, 2,", "строка 4: ProbeA: Bounds: нет значения");
    row("unknown value", "    Angle = @5", "строка 4: ProbeA: Angle: непонятное значение «@5»");
    // A comma needs an item after it, so "[a, ]" fails at the "]".
    row("empty list item", "    Set = [a, ]", "строка 4: ProbeA: Set: непонятное значение «]»");
    row("trailing text", "    Angle = 5 6", "строка 4: ProbeA: Angle: лишний текст «6»");
    // The number ends at the second point, leaving ".3" as extra text.
    row("two decimal points", "    Angle = 1.2.3", "строка 4: ProbeA: Angle: лишний текст «.3»");
    row("closing bracket too many", "    Set = [a]]", "строка 4: ProbeA: Set: лишний текст «]»");
    row("open string", "    Text = \"abc", "строка 4: ProbeA: Text: строка в кавычках не закрыта");
    row("open list", "    Lines = [\"a\"", "строка 4: ProbeA: Lines: список не закрыт знаком «]»");
    // Bad element lines: not a class and name, no name, "in" without a parent, or another word in
    // place of "in"; each also costs ProbeA's Color line.
    for (const char *line : {"@@@ !!!", "TProbe", "TProbe X in", "TProbe X at Y"}) {
        QTest::newRow(line) << Around(QString::fromUtf8(line))
                            << QStringList{QStringLiteral("строка 4: ожидается «Класс Имя» или "
                                                          "«Класс Имя in Родитель», а не «%1»")
                                               .arg(QString::fromUtf8(line))}
                            << elementSkipped;
    }

    // A property before any element is reported and skipped, and reading goes on with P.
    QTest::newRow("property before any element")
        << "    Angle = 1\nTProbe P\n"
        << QStringList{"строка 1: свойство вне элемента"} << QStringList{"2 TProbe P:"};
    // Each faulty line is reported once and in order; P ends up with no properties while Q still
    // loads.
    QTest::newRow("faults on two lines")
        << "TProbe P\n    Angle = \n    Text = \"a\nTProbe Q\n"
        << QStringList{"строка 2: P: Angle: нет значения",
                       "строка 3: P: Text: строка в кавычках не закрыта"}
        << QStringList{"1 TProbe P:", "4 TProbe Q:"};
}

void TestLayout::faults()
{
    QFETCH(QString, text);
    QFETCH(QStringList, errors);
    QFETCH(QStringList, read);
    QStringList reported;
    const QList<TLayoutElement> elements = ParseLayout(text, reported);
    // Messages and the read result are both compared, so an extra or missing report fails the row.
    QCOMPARE(reported, errors);
    QCOMPARE(Summary(elements), read);
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
