// The live mnemonic diagram: its layout, the tick that copies the current
// sample into the elements and animates them, and the set-point click.
#include "mnemo/elementeditors.h"
#include "mnemo/mnemo.h"

#include "elements/arrow.h"
#include "elements/outfield.h"
#include "equipment/columnmixer.h"
#include "platform/dialogrecorder.h"
#include "platform/inifile.h"
#include "platform/label.h"
#include "platform/random.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace {

// The main window as the diagram sees it, fed with plain values: the tick
// only reads numbers by column name, so the database is not the point here.
class TFakeShell : public TMnemoShell
{
public:
    // What SampleOpen returns; false makes the tick treat the plant as having no sample, as
    // tickWithoutSample checks.
    bool Open = true;
    // What LampRed returns; tickLampTurnsRed switches it on to stop a running plant.
    bool Red = false;
    // Column name to value. Removing a key makes SampleValue return nullopt, which
    // tickMissingColumn uses to simulate a column the sample lacks.
    QHash<QString, double> Values;
    // Counts RunDensityCommand calls, which the set-point click tests use to see whether a click
    // reached the command.
    int DensityCommands = 0;
    // Each ReportFault text in order. Layout errors and missing columns both land here.
    QStringList Faults;

    // All twelve columns start at 0, so the default sample is complete and shows the plant stopped
    // (RAB 0).
    TFakeShell()
    {
        for (const char *column : {"URKS", "URNS", "URNS2", "PLS", "PLSZ", "VODA1", "VODA2",
                                   "VODA22", "DSUS", "NAGR", "RAB", "RN"})
            Values.insert(QLatin1String(column), 0);
    }

    bool SampleOpen() const override { return Open; }
    std::optional<double> SampleValue(const QString &column) const override
    {
        // constFind avoids inserting the missing key the way operator[] would, so a removed column
        // stays missing.
        const auto value = Values.constFind(column);
        if (value == Values.constEnd())
            return std::nullopt;
        return *value;
    }
    bool LampRed() const override { return Red; }
    // Two sets that differ in every colour, so a test can tell them apart.
    TColorSet OnColors() const override { return DefaultColorSet(); }
    // Every slot is grey except the two EBM slots. A stopped group's pipes therefore read clGray,
    // which the tests compare against.
    TColorSet OffColors() const override
    {
        TColorSet grey;
        grey.fill(clGray);
        grey[mdEBMRotor] = clSilver;
        grey[mdEBMStator] = clNavy;
        return grey;
    }
    // Only counted, so the tests can tell a command click from a click that opened an editor.
    void RunDensityCommand() override { ++DensityCommands; }
    void RunLevelCommand() override {}
    void ReportFault(const QString &text) override { Faults.append(text); }
};

// Linear search over the form's components by object name. It returns the first match, or nullptr
// when the layout did not create that element.
QWidget *Find(const TFormMnemo &form, const QString &name)
{
    for (QWidget *component : form.Components()) {
        if (component->objectName() == name)
            return component;
    }
    return nullptr;
}

// NaN for a missing element, so any QCOMPARE against a number fails. An element that lacks the
// property reads as 0.0, because an invalid QVariant converts to 0.
double Property(const TFormMnemo &form, const char *name, const char *property)
{
    QWidget *element = Find(form, QLatin1String(name));
    return element ? element->property(property).toDouble() : qQNaN();
}

// An empty string when the element is missing.
QString Caption(const TFormMnemo &form, const char *name)
{
    QWidget *element = Find(form, QLatin1String(name));
    return element ? element->property("Caption").toString() : QString();
}

// The first pipe of a colour group, in creation order.
TArrow *PipeOfGroup(const TFormMnemo &form, int tag)
{
    // Components come in creation order, so this returns the earliest-created pipe whose "Tag"
    // property equals the group number.
    for (QWidget *component : form.Components()) {
        auto *arrow = qobject_cast<TArrow *>(component);
        if (arrow && arrow->property("Tag").toInt() == tag)
            return arrow;
    }
    return nullptr;
}

// Null when ColumnMixer1 is missing or is not a TColumnMixer.
TColumnMixer *Mixer(const TFormMnemo &form)
{
    return qobject_cast<TColumnMixer *>(Find(form, QStringLiteral("ColumnMixer1")));
}

// Calls the timer slot directly, so a test steps the diagram deterministically without showing the
// window or waiting 100 ms per tick.
void Tick(TFormMnemo &form, int count = 1)
{
    for (int i = 0; i < count; ++i)
        form.Timer1Timer();
}

// The drawn run of a pipe in window coordinates, without the pixels at
// its ends, where it meets what it connects.
QRect PipeRun(const TArrow &arrow)
{
    // Example: bounds (10, 20, 100, 8) are wider than tall, so the run is QRect(13, 23, 94, 1): 3
    // pixels trimmed from each end, at center().y() = (20 + 27) / 2 = 23. A square counts as
    // horizontal.
    const QRect bounds = arrow.geometry();
    if (bounds.width() >= bounds.height())
        return QRect(bounds.left() + 3, bounds.center().y(), bounds.width() - 6, 1);
    return QRect(bounds.center().x(), bounds.top() + 3, 1, bounds.height() - 6);
}

} // namespace

class TestMnemo : public QObject
{
    Q_OBJECT

private:
    // The form keeps &m_shell, so init assigns a fresh fake into this same object instead of
    // replacing it, and the address stays valid.
    TFakeShell m_shell;
    std::unique_ptr<TFormMnemo> m_form;

    // The tests drive the plant state with these two columns. RAB 1 makes the plant run
    // (tickRunningWithoutCoal); RN 1 together with running brings coal and balls
    // (tickRunningWithCoalFeedsBalls).
    void SetSample(double rab, double rn)
    {
        m_shell.Values[QStringLiteral("RAB")] = rab;
        m_shell.Values[QStringLiteral("RN")] = rn;
    }

private Q_SLOTS:
    void init()
    {
        // A fixed seed makes the random parts, such as the tank level and the ball radius and
        // kind, repeat from run to run.
        RandomSeed(7);
        // A global flag; it is cleared before the form is built so every test starts outside the
        // set-up mode.
        InteractiveSetupMode = false;
        m_shell = TFakeShell();
        m_form = std::make_unique<TFormMnemo>(&m_shell);
    }

    void cleanup()
    {
        // What an editor saved on showing must not reach the next test.
        QFile::remove(m_form->IniFileName());
        // The file is removed before the form is destroyed, because its name comes from the form.
        m_form.reset();
        InteractiveSetupMode = false;
    }

    void layoutNamedElements_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("fontHeight");
        // One row per element as laid out. Captions are UTF-8 because they are Cyrillic; names and
        // classes are Latin-1.
        const struct
        {
            const char *Name;
            const char *Class;
            // The colour group. The value 1500 appears only on the "п." number captions.
            int Tag;
            QRect Bounds;
            const char *Caption;
            // Of a caption: the height of its text cell in pixels.
            int FontHeight = 0;
        } rows[] = {
            {"OutField_KS_level", "TOutField", 100, {81, 733, 70, 27}, ""},
            {"OutField_NS_level", "TOutField", 200, {922, 728, 70, 29}, ""},
            {"OutField_NS2_level", "TOutField", 200, {1175, 723, 70, 29}, ""},
            {"OutField_PLS", "TOutField", 0, {52, 185, 118, 25}, ""},
            {"OutField_PLSZ", "TOutField", 0, {52, 249, 118, 25}, ""},
            {"OutField_VODA1", "TOutField", 300, {58, 382, 70, 25}, ""},
            {"OutField_VODA2", "TOutField", 300, {776, 111, 80, 25}, ""},
            {"OutField_VODA22", "TOutField", 300, {1082, 111, 80, 25}, ""},
            {"OutField_DSUS", "TOutField", 0, {503, 785, 70, 27}, ""},
            {"Flake_KS", "TFlake", 100, {192, 724, 140, 158}, ""},
            {"Flake_NS", "TFlake", 200, {766, 723, 140, 158}, ""},
            {"Flake_NS2", "TFlake", 200, {1020, 724, 140, 158}, ""},
            {"WaterMEO_VODA1", "TWaterMEO", 300, {135, 365, 48, 103}, ""},
            {"WaterMEO_VODA2", "TWaterMEO", 300, {862, 101, 48, 104}, ""},
            {"WaterMEO_VODA22", "TWaterMEO", 300, {1168, 101, 48, 104}, ""},
            {"WaterMEO_DSUS", "TWaterMEO", 0, {490, 724, 104, 51}, ""},
            {"ColumnMixer1", "TColumnMixer", 0, {491, 104, 125, 185}, ""},
            {"GFlake_REG", "TGFlake", 0, {322, 52, 73, 89}, ""},
            {"AniTrans1", "TAniTrans", 0, {615, 75, 150, 50}, ""},
            {"EBM1", "TEBM", 700, {1130, 283, 110, 125}, ""},
            {"EBM2", "TEBM", 700, {849, 283, 110, 125}, ""},
            {"PumpKS", "TPump", 0, {7, 841, 50, 50}, ""},
            {"PumpNS", "TPump", 0, {971, 839, 50, 50}, ""},
            {"PumpNS2", "TPump", 0, {1217, 836, 50, 50}, ""},
            {"ValveKS", "TValve", 100, {78, 860, 37, 33}, ""},
            {"ValveNS", "TValve", 200, {915, 854, 37, 33}, ""},
            {"Valve1", "TValve", 200, {1168, 851, 37, 33}, ""},
            {"Poligon1", "TPoligon", 400, {583, 405, 53, 51}, ""},
            {"Poligon2", "TPoligon", 400, {515, 404, 69, 52}, ""},
            {"Poligon3", "TPoligon", 400, {506, 404, 9, 53}, ""},
            {"Poligon4", "TPoligon", 400, {630, 596, 58, 31}, ""},
            {"Poligon6", "TPoligon", 400, {515, 455, 19, 12}, ""},
            {"Poligon7", "TPoligon", 400, {549, 394, 17, 10}, ""},
            {"Poligon10", "TPoligon", 402, {556, 390, 17, 10}, ""},
            {"Poligon11", "TPoligon", 402, {522, 400, 69, 52}, ""},
            {"Poligon12", "TPoligon", 402, {513, 400, 9, 53}, ""},
            {"Poligon13", "TPoligon", 402, {522, 451, 19, 12}, ""},
            {"Poligon14", "TPoligon", 402, {590, 401, 53, 51}, ""},
            {"Skat1", "TSkat", 400, {495, 516, 38, 35}, ""},
            {"Skat3", "TSkat", 400, {643, 466, 36, 35}, ""},
            {"Skat4", "TSkat", 402, {502, 512, 38, 35}, ""},
            {"Skat6", "TSkat", 402, {650, 462, 36, 35}, ""},
            {"Pandus1", "TPandus", 0, {333, 546, 100, 75}, ""},
            {"Pandus2", "TPandus", 0, {234, 566, 100, 75}, ""},
            {"Pandus3", "TPandus", 0, {702, 501, 100, 75}, ""},
            {"Pandus4", "TPandus", 0, {801, 521, 100, 75}, ""},
            {"WaterCircle2", "TWaterCircle", 900, {820, 470, 50, 50}, ""},
            {"WaterCircle4", "TWaterCircle", 900, {266, 517, 50, 50}, ""},
            {"Label1", "TLabel", 0, {600, 53, 114, 15}, "РЯДОВОЙ УГОЛЬ", 13},
            {"Label2", "TLabel", 0, {69, 691, 92, 35}, "ТЕКУЩИЙ УРОВЕНЬ КС", 13},
            {"Label3", "TLabel", 0, {916, 693, 92, 38}, "ТЕКУЩИЙ УРОВЕНЬ НС1", 13},
            {"Label5", "TLabel", 0, {610, 355, 126, 30}, "ОБОГАТИТЕЛЬНЫЕ ГИДРОЦИКЛОНЫ", 13},
            {"Label6", "TLabel", 0, {827, 50, 113, 30}, "РЕГУЛИРОВАНИЕ УРОВНЯ НС1", 13},
            {"Label7", "TLabel", 0, {111, 307, 93, 30}, "РАЗБАВЛЕНИЕ СУСПЕНЗИИ", 13},
            {"Label8", "TLabel", 0, {197, 386, 17, 15}, "ТВ", 13},
            {"Label9", "TLabel", 0, {926, 122, 17, 15}, "ТВ", 13},
            {"Label10", "TLabel", 0, {231, 98, 65, 45}, "БАК РЕГУЛИ- РУЮЩИЙ", 13},
            {"Label11", "TLabel", 0, {50, 216, 118, 30}, "ЗАДАННАЯ ПЛОТНОСТЬ", 13},
            {"Label12", "TLabel", 0, {52, 134, 118, 45}, "ТЕКУЩАЯ ПЛОТНОСТЬ СУСПЕНЗИИ", 13},
            {"Label13", "TLabel", 0, {414, 54, 78, 15}, "СУСПЕНЗИЯ", 13},
            {"Label15", "TLabel", 0, {919, 506, 55, 15}, "ПОРОДА", 13},
            {"Label16", "TLabel", 0, {129, 550, 86, 15}, "КОНЦЕНТРАТ", 13},
            {"Label17", "TLabel", 0, {902, 440, 44, 15}, "ШЛАМ", 13},
            {"Label18", "TLabel", 0, {557, 694, 127, 15}, "ДЕЛИТЕЛЬ ПОТОКА", 13},
            {"Label19", "TLabel", 0, {778, 303, 60, 30}, "Суспензия в бак КС", 13},
            {"Label20", "TLabel", 0, {895, 264, 29, 15}, "СБМ", 13},
            {"Label21", "TLabel", 1500, {41, 841, 27, 15}, "п. 41", 13},
            {"Label22", "TLabel", 1500, {323, 614, 27, 15}, "п. 35", 13},
            {"Label24", "TLabel", 1500, {619, 718, 27, 15}, "п. 34", 13},
            {"Label25", "TLabel", 1500, {946, 830, 48, 15}, "п. 46-1,2", 13},
            {"Label26", "TLabel", 1500, {785, 558, 27, 15}, "п. 21", 13},
            {"Label27", "TLabel", 1500, {652, 394, 58, 15}, "п. 32, 32-2", 13},
            {"Label28", "TLabel", 0, {142, 342, 34, 15}, "п. 150", 13},
            {"Label29", "TLabel", 1500, {868, 83, 45, 15}, "п. 151-1", 13},
            {"Label30", "TLabel", 1500, {245, 147, 27, 15}, "п. 30", 13},
            {"Label31", "TLabel", 0, {572, 298, 63, 15}, "Смеситель", 13},
            {"Label32", "TLabel", 1500, {642, 297, 27, 15}, "п. 31", 13},
            {"LabelTop",
             "TLabel",
             0,
             {0, 0, 1272, 45},
             "Мнемосхема  процесса обогащения  угля в тяжелых средах",
             21},
            {"Label14", "TLabel", 0, {780, 368, 62, 30}, "Шламовая вода", 13},
            {"Label4", "TLabel", 0, {1158, 687, 97, 38}, "ТЕКУЩИЙ УРОВЕНЬ НС2", 13},
            {"Label34", "TLabel", 1500, {1193, 827, 48, 15}, "п. 46-3,4", 13},
            {"Label35", "TLabel", 0, {1133, 50, 113, 30}, "РЕГУЛИРОВАНИЕ УРОВНЯ НС2", 13},
            {"Label36", "TLabel", 0, {1232, 122, 17, 15}, "ТВ", 13},
            {"Label37", "TLabel", 0, {1067, 310, 60, 30}, "Суспензия в бак КС", 13},
            {"Label38", "TLabel", 0, {1174, 264, 29, 15}, "СБМ", 13},
            {"Label39", "TLabel", 1500, {1170, 83, 45, 15}, "п. 151-2", 13},
            {"Label42", "TLabel", 0, {1192, 459, 44, 15}, "ШЛАМ", 13},
            // Inside their vessels: bounds relative to the vessel.
            {"ActionLabel4", "TActionLabel", 0, {646, 600, 27, 20}, "ДП", 16},
            {"ActionLabel1", "TActionLabel", 0, {110, 16, 24, 20}, "КС", 16},
            {"ActionLabel2", "TActionLabel", 0, {52, 16, 36, 20}, "НС1", 16},
            {"ActionLabel5", "TActionLabel", 0, {39, 51, 100, 20}, "(Породный)", 16},
            {"Label33", "TLabel", 1500, {45, 0, 38, 15}, "п. 49-2", 13},
            {"ActionLabel3", "TActionLabel", 0, {52, 16, 36, 20}, "НС2", 16},
            {"ActionLabel6", "TActionLabel", 0, {44, 51, 85, 20}, "(Уголный)", 16},
            {"Label40", "TLabel", 1500, {42, 0, 38, 15}, "п. 49-1", 13},
        };
        // QTest::newRow copies the name, so the char pointers from the static table are enough.
        for (const auto &row : rows) {
            QTest::newRow(row.Name)
                << QString::fromLatin1(row.Name) << QString::fromLatin1(row.Class) << row.Tag
                << row.Bounds << QString::fromUtf8(row.Caption) << row.FontHeight;
        }
    }

    // Checks one element per row: exact class, tag and geometry, plus caption and font when the
    // row gives them.
    void layoutNamedElements()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(int, tag);
        QFETCH(QRect, bounds);
        QFETCH(QString, caption);
        QFETCH(int, fontHeight);
        // Any parse error fails every row and prints all errors, one per line.
        QVERIFY2(m_form->LayoutErrors().isEmpty(), qPrintable(m_form->LayoutErrors().join(u'\n')));
        QWidget *element = Find(*m_form, name);
        QVERIFY(element);
        // Exact class name from the meta-object, so a subclass in the layout would not pass.
        QCOMPARE(QLatin1String(element->metaObject()->className()), className);
        QCOMPARE(element->property("Tag").toInt(), tag);
        // Exact geometry. For rows inside vessels this is relative to the vessel, as the table's
        // comment notes.
        QCOMPARE(element->geometry(), bounds);
        if (!caption.isEmpty())
            QCOMPARE(element->property("Caption").toString(), caption);
        // FontHeight 0 marks a row with no font to check.
        if (fontHeight == 0)
            return;
        // Captions are white on the black window; the names in the vessels
        // navy on their colour.
        const TFont *font = qobject_cast<TLabel *>(element)->Font();
        QCOMPARE(font->Height(), fontHeight);
        QCOMPARE(font->Color(), className == QLatin1String("TActionLabel") ? clNavy : clWhite);
        QVERIFY(font->Style().testFlag(fsBold));
    }

    // Counts pipes by group tag. QMap equality also fails on any extra or missing group. The
    // expected total is 6+26+31+25+5+12+2+2+2 = 111 pipes.
    void layoutPipeGroups()
    {
        QMap<int, int> counts;
        for (QWidget *component : m_form->Components()) {
            if (qobject_cast<TArrow *>(component))
                ++counts[component->property("Tag").toInt()];
        }
        const QMap<int, int> expected = {{0, 6},    {100, 26}, {200, 31}, {300, 25}, {500, 5},
                                         {600, 12}, {1000, 2}, {1100, 2}, {1200, 2}};
        QCOMPARE(counts, expected);
    }

    // A pipe on the window runs between elements: its run does not pass
    // through a caption, a value field or a vessel.
    void layoutPipesAvoidElements()
    {
        // Only direct children of the diagram are checked, so elements placed inside vessels are
        // neither pipes nor obstacles here.
        QList<const TArrow *> pipes;
        QList<const QWidget *> obstacles;
        for (QWidget *component : m_form->Components()) {
            if (component->parentWidget() != m_form->Diagram())
                continue;
            // The title is left out because its box reaches down over the КС riser, as
            // setupClickOnPipeUnderTitle notes.
            if (const auto *arrow = qobject_cast<const TArrow *>(component))
                pipes.append(arrow);
            else if (component->objectName() != QLatin1String("LabelTop"))
                obstacles.append(component);
        }
        QStringList crossings;
        for (const TArrow *pipe : std::as_const(pipes)) {
            const QRect run = PipeRun(*pipe);
            for (const QWidget *obstacle : std::as_const(obstacles)) {
                // Pipes end on the edge of what they connect; the inside
                // is what they must not cross.
                const QRect inside = obstacle->geometry().adjusted(6, 6, -6, -6);
                if (inside.isValid() && run.intersects(inside))
                    crossings.append(pipe->objectName() + QStringLiteral(" / ") +
                                     obstacle->objectName());
            }
        }
        QVERIFY2(crossings.isEmpty(), qPrintable(crossings.join(u'\n')));
    }

    // Every value field stands out from the black window by its frame.
    void layoutValueFieldsFramed()
    {
        // One tick runs before the grab, so the check covers the fields as the tick leaves them.
        Tick(*m_form);
        QStringList unframed;
        for (QWidget *component : m_form->Components()) {
            if (!qobject_cast<TOutField *>(component))
                continue;
            const QImage picture = component->grab().toImage();
            // The leftmost pixel halfway down is where a frame would be; pure black there means
            // the field blends into the black window.
            if (picture.pixelColor(0, picture.height() / 2) == QColor(Qt::black))
                unframed.append(component->objectName());
        }
        QVERIFY2(unframed.isEmpty(), qPrintable(unframed.join(u' ')));
    }

    void windowShowsDiagram()
    {
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Мнемосхема"));
        // The diagram has a fixed 1278x994 size regardless of the window size.
        QCOMPARE(m_form->Diagram()->size(), QSize(1278, 994));
        // The tick runs while the window is shown.
        QVERIFY(!m_form->Timer1()->isActive());
        // A window smaller than the diagram scrolls instead of cutting it.
        m_form->resize(600, 400);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        auto *area = m_form->findChild<QScrollArea *>();
        QVERIFY(area);
        QVERIFY(area->horizontalScrollBar()->maximum() > 0);
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
        // The tick runs every 100 ms while the window is shown and stops when it is hidden.
        QCOMPARE(m_form->Timer1()->interval(), 100);
        QVERIFY(m_form->Timer1()->isActive());
        m_form->hide();
        QVERIFY(!m_form->Timer1()->isActive());
    }

    // The saved looks: pipes and value fields from the window's file beside
    // the program, captions from ".\config\" under the current directory.
    void bindLoadsSavedLooks()
    {
        // A scratch current directory, so the relative "config" path for captions resolves inside
        // it.
        QTemporaryDir current;
        QVERIFY(current.isValid());
        const QString previous = QDir::currentPath();
        const QString windowFile = m_form->IniFileName();
        // The guard removes the window file and restores the current directory even when a QVERIFY
        // returns early.
        const auto restore = qScopeGuard([&] {
            QFile::remove(windowFile);
            QDir::setCurrent(previous);
        });
        QVERIFY(QDir(current.path()).mkdir(QStringLiteral("config")));
        QDir::setCurrent(current.path());
        {
            // Captions come from config/FormMnemo.INI under the current directory, a different
            // file from the window's own file written below.
            TIniFile captions(current.filePath(QStringLiteral("config/FormMnemo.INI")));
            captions.WriteInteger(QStringLiteral("Label7"), QStringLiteral("FontColor"), clYellow);
            // UpdateFile writes to disk, and the block ends both INI objects before the form is
            // built and reads them.
            QVERIFY(captions.UpdateFile());
            TIniFile looks(windowFile);
            looks.WriteInteger(QStringLiteral("Arrow1"), QStringLiteral("ArrowWidth"), 7);
            looks.WriteInteger(QStringLiteral("Arrow1"), QStringLiteral("Color"), clFuchsia);
            looks.WriteInteger(QStringLiteral("OutField_PLS"), QStringLiteral("BrushColor"),
                               clNavy);
            QVERIFY(looks.UpdateFile());
        }

        // Built after the files exist, because the saved looks are checked right after
        // construction without any tick.
        TFormMnemo form(&m_shell);
        QCOMPARE(form.IniFileName(),
                 QCoreApplication::applicationDirPath() + QStringLiteral("/config/FormMnemo.INI"));
        auto *pipe = qobject_cast<TArrow *>(Find(form, QStringLiteral("Arrow1")));
        QVERIFY(pipe);
        QCOMPARE(pipe->ArrowWidth(), 7);
        QCOMPARE(pipe->Color(), clFuchsia);
        QCOMPARE(
            qobject_cast<TOutField *>(Find(form, QStringLiteral("OutField_PLS")))->Brush()->Color(),
            clNavy);
        QCOMPARE(qobject_cast<TLabel *>(Find(form, QStringLiteral("Label7")))->Font()->Color(),
                 clYellow);

        // The group colour wins over the saved one; the saved width stays.
        Tick(form);
        // The default sample is stopped, so this tick paints the pipe's group in the off colour
        // clGray.
        QCOMPARE(pipe->Color(), clGray);
        QCOMPARE(pipe->ArrowWidth(), 7);
    }

    void missingElementStillTicks()
    {
        // The mixer and a value field are gone, a collector's name is
        // misspelt (its label then has no parent), and a line is garbage.
        QString layout = TFormMnemo::DesignedLayout();
        layout.replace(QStringLiteral("TColumnMixer ColumnMixer1"),
                       QStringLiteral("TNoSuchClass ColumnMixer1"));
        layout.replace(QStringLiteral("TOutField OutField_VODA1\n"),
                       QStringLiteral("TOutField OutField_VODA9\n"));
        layout.replace(QStringLiteral("TFlake Flake_KS\n"), QStringLiteral("TFlake Flake_KX\n"));
        layout.append(QStringLiteral("TArrow\n"));
        TFormMnemo form(&m_shell, layout);
        QVERIFY(!form.LayoutErrors().isEmpty());
        QVERIFY(!Find(form, QStringLiteral("ColumnMixer1")));
        // Each layout error reaches the shell as exactly one fault.
        QCOMPARE(m_shell.Faults.size(), form.LayoutErrors().size());
        QVERIFY(m_shell.Faults.first().contains(QStringLiteral("строка")));

        // The plant runs with coal, and the VODA2 field still updates.
        SetSample(1, 1);
        m_shell.Values[QStringLiteral("VODA2")] = 25;
        Tick(form, 8);
        QCOMPARE(Caption(form, "OutField_VODA2"), QStringLiteral("25 %"));
        // The VODA1 gauge still follows its column even though its value field was renamed. VODA1
        // is 0, and the gauge is inverted, so its position reads 100.
        QCOMPARE(Property(form, "WaterMEO_VODA1", "Position"), 100.0);
        QCOMPARE(PipeOfGroup(form, 100)->Color(), clRed);
    }

    // With RAB 0 the plant counts as stopped even though RN is 1 and the lamp is green. Values are
    // still copied into the fields, but pipes stay grey and the animations do not move.
    void tickStoppedWithGreenLamp()
    {
        m_shell.Values[QStringLiteral("URKS")] = 40;
        m_shell.Values[QStringLiteral("URNS")] = 61;
        m_shell.Values[QStringLiteral("PLS")] = 1452;
        SetSample(0, 1);
        // Read before the ticks; the frozen transporter must still be at this position afterwards.
        const double position = Property(*m_form, "AniTrans1", "Position");
        Tick(*m_form, 3);
        QCOMPARE(Caption(*m_form, "OutField_KS_level"), QStringLiteral("40 %"));
        QCOMPARE(Property(*m_form, "Flake_KS", "WaterLevel"), 40.0);
        QCOMPARE(Property(*m_form, "Flake_NS", "WaterLevel"), 61.0);
        QCOMPARE(Caption(*m_form, "OutField_PLS"), QStringLiteral("1452 кг/м3"));
        QVERIFY(!m_form->Running());
        QCOMPARE(PipeOfGroup(*m_form, 100)->Color(), clGray);
        QCOMPARE(PipeOfGroup(*m_form, 600)->Color(), clGray);
        QCOMPARE(Property(*m_form, "ColumnMixer1", "WaterLevel"), 0.0);
        QCOMPARE(Property(*m_form, "GFlake_REG", "WaterLevel"), 0.0);
        QCOMPARE(Property(*m_form, "AniTrans1", "Position"), position);
        QCOMPARE(Property(*m_form, "EBM1", "BladeAngle"), 0.0);
        QCOMPARE(Mixer(*m_form)->Balls().Count(), 0);
    }

    // Worked numbers: the transporter's Position starts at 0, and one step down wraps it to 100,
    // then 99. The blade angle goes 0, 359, 358. With RN 0 no ball appears even after twelve
    // ticks.
    void tickRunningWithoutCoal()
    {
        SetSample(1, 0);
        Tick(*m_form);
        QVERIFY(m_form->Running());
        QCOMPARE(PipeOfGroup(*m_form, 100)->Color(), clRed);
        QCOMPARE(PipeOfGroup(*m_form, 200)->Color(), clLime);
        QCOMPARE(Property(*m_form, "ColumnMixer1", "WaterLevel"), 80.0);
        const double tank = Property(*m_form, "GFlake_REG", "WaterLevel");
        // The tank level depends on the seeded randomness, so only its range is checked.
        QVERIFY2(tank > 60 && tank < 80, qPrintable(QString::number(tank)));
        // Both step down and wrap: 0 - 1 starts again at the top.
        QCOMPARE(Property(*m_form, "AniTrans1", "Position"), 100.0);
        QCOMPARE(Property(*m_form, "EBM1", "BladeAngle"), 359.0);
        Tick(*m_form);
        QCOMPARE(Property(*m_form, "AniTrans1", "Position"), 99.0);
        QCOMPARE(Property(*m_form, "EBM2", "BladeAngle"), 358.0);
        QCOMPARE(Find(*m_form, QStringLiteral("AniTrans1"))->property("ShowCoal").toBool(), false);
        Tick(*m_form, 10);
        QCOMPARE(Mixer(*m_form)->Balls().Count(), 0);
    }

    // The first ball appears on the fourth running tick with coal. Example: radius 4 puts it at X
    // = 100 - 12 = 88 and Y = 100 - 4 - 2 = 94. After five more ticks there is still exactly one
    // ball.
    void tickRunningWithCoalFeedsBalls()
    {
        SetSample(1, 1);
        Tick(*m_form, 3);
        QCOMPARE(Mixer(*m_form)->Balls().Count(), 0);
        Tick(*m_form);
        QCOMPARE(Mixer(*m_form)->Balls().Count(), 1);
        // Fed after the step, so it still stands where it was put.
        const TRockBall ball = Mixer(*m_form)->Balls()[0];
        QVERIFY(ball.Radius > 3 && ball.Radius < 5);
        QCOMPARE(ball.X, 100 - 3 * ball.Radius);
        QCOMPARE(ball.Y, 100 - ball.Radius - 2);
        QVERIFY(ball.Kind == rbCoal || ball.Kind == rbRock);
        QCOMPARE(Find(*m_form, QStringLiteral("AniTrans1"))->property("ShowCoal").toBool(), true);
        Tick(*m_form, 5);
        QCOMPARE(Mixer(*m_form)->Balls().Count(), 1);
    }

    // The colours are forced on every tick until coal has arrived once
    // while running; from then on only a change of state applies them.
    void tickColourForceRule()
    {
        // Running without coal: the colour is forced each tick, so the fuchsia set by hand is
        // replaced by group 300's running colour clAqua.
        SetSample(1, 0);
        Tick(*m_form);
        TArrow *pipe = PipeOfGroup(*m_form, 300);
        pipe->SetColor(clFuchsia);
        Tick(*m_form);
        QCOMPARE(pipe->Color(), clAqua);

        // Once coal has arrived while running, ticks stop forcing colours, so the hand-set fuchsia
        // survives.
        SetSample(1, 1);
        Tick(*m_form);
        pipe->SetColor(clFuchsia);
        Tick(*m_form);
        QCOMPARE(pipe->Color(), clFuchsia);

        // Stopping is a change of state, so the group gets the off colour even after coal has been
        // seen.
        SetSample(0, 0);
        Tick(*m_form);
        QCOMPARE(pipe->Color(), clGray);
    }

    // A red lamp stops a plant that is running with coal. Fields and levels drop to 0, the
    // inverted VODA1 gauge reads 100, the divider reads 0, and the transporter keeps its last
    // position.
    void tickLampTurnsRed()
    {
        m_shell.Values[QStringLiteral("URKS")] = 40;
        m_shell.Values[QStringLiteral("VODA1")] = 30;
        m_shell.Values[QStringLiteral("DSUS")] = 45;
        SetSample(1, 1);
        Tick(*m_form, 5);
        QCOMPARE(PipeOfGroup(*m_form, 100)->Color(), clRed);
        const double position = Property(*m_form, "AniTrans1", "Position");

        m_shell.Red = true;
        Tick(*m_form);
        QVERIFY(!m_form->Running());
        QCOMPARE(PipeOfGroup(*m_form, 100)->Color(), clGray);
        QCOMPARE(Caption(*m_form, "OutField_KS_level"), QStringLiteral("0 %"));
        QCOMPARE(Property(*m_form, "Flake_KS", "WaterLevel"), 0.0);
        QCOMPARE(Property(*m_form, "WaterMEO_VODA1", "Position"), 100.0);
        QCOMPARE(Property(*m_form, "WaterMEO_DSUS", "Position"), 0.0);
        QCOMPARE(Property(*m_form, "ColumnMixer1", "WaterLevel"), 0.0);
        QCOMPARE(Property(*m_form, "GFlake_REG", "WaterLevel"), 0.0);
        QCOMPARE(Property(*m_form, "AniTrans1", "Position"), position);
    }

    // Inverted water gauges read 100 minus the value, for example 30 gives 70 and 12 gives 88. The
    // divider reads the value as is (35 gives 35), and the NS2 level goes to its collector's
    // WaterLevel. An empty gauge means only the caption is checked.
    void tickValueFields_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("gauge");
        QTest::addColumn<double>("position");
        QTest::newRow("water valve at 30") << "VODA1" << 30.0 << "OutField_VODA1"
                                           << "30 %"
                                           << "WaterMEO_VODA1" << 70.0;
        QTest::newRow("water valve closed") << "VODA1" << 0.0 << "OutField_VODA1"
                                            << "0 %"
                                            << "WaterMEO_VODA1" << 100.0;
        QTest::newRow("NS1 level water") << "VODA2" << 12.0 << "OutField_VODA2"
                                         << "12 %"
                                         << "WaterMEO_VODA2" << 88.0;
        QTest::newRow("NS2 level water") << "VODA22" << 100.0 << "OutField_VODA22"
                                         << "100 %"
                                         << "WaterMEO_VODA22" << 0.0;
        QTest::newRow("divider not inverted") << "DSUS" << 35.0 << "OutField_DSUS"
                                              << "35 %"
                                              << "WaterMEO_DSUS" << 35.0;
        QTest::newRow("NS2 level") << "URNS2" << 73.0 << "OutField_NS2_level"
                                   << "73 %"
                                   << "Flake_NS2" << 73.0;
        QTest::newRow("density set-point") << "PLSZ" << 1480.0 << "OutField_PLSZ"
                                           << "1480 кг/м3"
                                           << "" << 0.0;
    }

    void tickValueFields()
    {
        QFETCH(QString, column);
        QFETCH(double, value);
        QFETCH(QString, field);
        QFETCH(QString, caption);
        QFETCH(QString, gauge);
        QFETCH(double, position);
        m_shell.Values[column] = value;
        Tick(*m_form);
        QCOMPARE(Find(*m_form, field)->property("Caption").toString(), caption);
        if (gauge.isEmpty())
            return;
        // Collectors ("Flake…") show a WaterLevel; the valve gauges show a Position.
        const char *property = gauge.startsWith(QLatin1String("Flake")) ? "WaterLevel" : "Position";
        QCOMPARE(Find(*m_form, gauge)->property(property).toDouble(), position);
    }

    // With the sample closed, the plant shows as stopped even though RAB and RN are 1, and the
    // values read 0.
    void tickWithoutSample()
    {
        m_shell.Values[QStringLiteral("URKS")] = 40;
        SetSample(1, 1);
        m_shell.Open = false;
        Tick(*m_form, 5);
        QVERIFY(!m_form->Running());
        QCOMPARE(Caption(*m_form, "OutField_KS_level"), QStringLiteral("0 %"));
        QCOMPARE(Property(*m_form, "EBM1", "BladeAngle"), 0.0);
        QCOMPARE(PipeOfGroup(*m_form, 200)->Color(), clGray);
    }

    // A column the sample lacks shows the stopped plant and costs one entry
    // in the event ring, however many ticks it lasts.
    void tickMissingColumn()
    {
        m_shell.Values[QStringLiteral("URKS")] = 40;
        SetSample(1, 1);
        m_shell.Values.remove(QStringLiteral("RN"));
        Tick(*m_form, 20);
        // Twenty ticks with RN missing cost one fault, not twenty.
        QCOMPARE(m_shell.Faults.size(), 1);
        QVERIFY(m_shell.Faults.first().contains(QStringLiteral("RN")));
        QVERIFY(!m_form->Running());
        QCOMPARE(Caption(*m_form, "OutField_KS_level"), QStringLiteral("0 %"));
        QCOMPARE(PipeOfGroup(*m_form, 100)->Color(), clGray);
        QCOMPARE(Property(*m_form, "EBM1", "BladeAngle"), 0.0);

        // Another fault is another entry; after a clean read the same
        // fault counts anew.
        m_shell.Values.remove(QStringLiteral("PLS"));
        Tick(*m_form, 3);
        QCOMPARE(m_shell.Faults.size(), 2);
        // With both columns back, the read is clean and the plant runs again, showing URKS 40.
        m_shell.Values[QStringLiteral("PLS")] = 0;
        m_shell.Values[QStringLiteral("RN")] = 0;
        Tick(*m_form);
        QVERIFY(m_form->Running());
        QCOMPARE(Caption(*m_form, "OutField_KS_level"), QStringLiteral("40 %"));
        // After the clean read, the same missing RN counts anew and makes the third entry.
        m_shell.Values.remove(QStringLiteral("RN"));
        Tick(*m_form, 3);
        QCOMPARE(m_shell.Faults.size(), 3);
    }

    // With no editors attached, the set-point click runs the density command only outside the
    // set-up mode. The tests always follow a change of the global flag with ApplySetupMode.
    void densityFieldClick()
    {
        QWidget *field = Find(*m_form, QStringLiteral("OutField_PLSZ"));
        QVERIFY(field);
        QTest::mouseClick(field, Qt::LeftButton);
        QCOMPARE(m_shell.DensityCommands, 1);

        // In the set-up mode the click belongs to the element's editor.
        InteractiveSetupMode = true;
        m_form->ApplySetupMode();
        QTest::mouseClick(field, Qt::LeftButton);
        QCOMPARE(m_shell.DensityCommands, 1);

        InteractiveSetupMode = false;
        m_form->ApplySetupMode();
        QTest::mouseClick(field, Qt::LeftButton);
        QCOMPARE(m_shell.DensityCommands, 2);
    }

    // With the program's editors: in the set-up mode the density field
    // opens the value field editor; out of it the command, the hand cursor
    // and the hint come back.
    void densityFieldWithEditors()
    {
        // With editors attached, in the set-up mode both the field and the pipe take a cross
        // cursor.
        TElementEditors editors;
        m_form->SetElementEditors(&editors);
        QWidget *field = Find(*m_form, QStringLiteral("OutField_PLSZ"));
        QWidget *pipe = PipeOfGroup(*m_form, 300);
        InteractiveSetupMode = true;
        m_form->ApplySetupMode();
        QCOMPARE(field->cursor().shape(), Qt::CrossCursor);
        QCOMPARE(pipe->cursor().shape(), Qt::CrossCursor);

        QStringList shown;
        // The click opens a modal dialog and does not return until it closes. This timer fires
        // inside that dialog's event loop every 5 ms, records the dialog's class and rejects it.
        QTimer answer;
        answer.callOnTimeout([&shown] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                shown << QString::fromLatin1(dialog->metaObject()->className());
                dialog->reject();
            }
        });
        answer.start(5);
        QTest::mouseClick(field, Qt::LeftButton);
        answer.stop();
        QCOMPARE(shown, QStringList{QStringLiteral("TFormOutFieldEdit")});
        // The click that opened the editor must not also run the density command.
        QCOMPARE(m_shell.DensityCommands, 0);

        InteractiveSetupMode = false;
        m_form->ApplySetupMode();
        // Leaving the set-up mode gives the field back its hand cursor and hint, and gives the
        // pipe a plain arrow cursor.
        QCOMPARE(field->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(field->toolTip(), QStringLiteral("Нажмите для корректировки задания"));
        QCOMPARE(pipe->cursor().shape(), Qt::ArrowCursor);
        QTest::mouseClick(field, Qt::LeftButton);
        QCOMPARE(m_shell.DensityCommands, 1);
        // Detached before the local editors object is destroyed at the end of the test.
        m_form->SetElementEditors(nullptr);
    }

    // The title's box reaches down over the КС riser; in the set-up mode a
    // click on the pipe there opens the pipe's editor, not the title's font.
    void setupClickOnPipeUnderTitle_data()
    {
        // Points in diagram coordinates, on pipes that lie under the title's box.
        QTest::addColumn<QString>("pipe");
        QTest::addColumn<QPoint>("point");
        QTest::newRow("riser, beside the corner") << "Arrow7" << QPoint(29, 43);
        QTest::newRow("top run, left") << "Arrow8" << QPoint(89, 40);
        QTest::newRow("top run, middle") << "Arrow9" << QPoint(203, 40);
        QTest::newRow("top run, right") << "Arrow10" << QPoint(318, 40);
        QTest::newRow("down to the tank") << "Arrow11" << QPoint(376, 42);
    }

    void setupClickOnPipeUnderTitle()
    {
        QFETCH(QString, pipe);
        QFETCH(QPoint, point);
        TElementEditors editors;
        m_form->SetElementEditors(&editors);
        // The guard detaches the editors even when a QVERIFY returns early.
        const auto detach = qScopeGuard([this] { m_form->SetElementEditors(nullptr); });
        InteractiveSetupMode = true;
        m_form->ApplySetupMode();
        // The window must be shown and exposed, because the click goes through the window handle
        // and is delivered by hit-testing what lies on top.
        m_form->resize(800, 600);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));

        // A font dialog count of 0 proves the click did not reach the title's font editor.
        DialogRecorder dialogs;
        QString edited;
        QTimer answer;
        answer.callOnTimeout([&edited] {
            if (auto *dialog =
                    qobject_cast<TElementEditDialog *>(QApplication::activeModalWidget())) {
                // The target's name, or empty if the editor has no target, so a wrong target fails
                // the comparison with the expected pipe.
                edited = dialog->FTarget ? dialog->FTarget->objectName() : QString();
                dialog->reject();
            }
        });
        answer.start(5);
        // Through the window, which hands the click to what lies on top there.
        QTest::mouseClick(m_form->windowHandle(), Qt::LeftButton, {},
                          m_form->Diagram()->mapTo(m_form.get(), point));
        answer.stop();
        QCOMPARE(dialogs.FontDialogs(), 0);
        QCOMPARE(edited, pipe);
    }

    // Switching the set-up mode reloads the saved looks; the groups show
    // the colours of the present state right after it.
    void setupModeReappliesColours()
    {
        // After five running ticks with coal the colours are no longer forced, so the hand-set
        // fuchsia would survive further ticks. Only ApplySetupMode can bring back the group's red
        // here, without any tick.
        SetSample(1, 1);
        Tick(*m_form, 5);
        TArrow *pipe = PipeOfGroup(*m_form, 100);
        pipe->SetColor(clFuchsia);
        m_form->ApplySetupMode();
        QCOMPARE(pipe->Color(), clRed);
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMnemo)
#include "tst_mnemo.moc"
