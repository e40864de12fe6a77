/*
 * Builds the live diagram from layout text on a fixed-size picture inside a scroll area and drives
 * it from a 100 ms timer. Construction runs in order: BuildDiagram creates the elements, indexes
 * them by name, remembers their layout clicks and finds the reading targets; then the ini path is
 * set and BindMnemoElements loads saved looks and click handlers. Each tick reads the sample
 * through the shell and applies the running or stopped colours. It then writes changed values into
 * the bound properties and, while RAB is above 0, moves the conveyor, separators and column mixer.
 * Faults go to the shell's event ring.
 */
#include "mnemo/mnemo.h"

#include "core/global.h"
#include "elements/clickhandler.h"
#include "elements/element.h"
#include "elements/layout.h"
#include "equipment/columnballs.h"
#include "equipment/columnmixer.h"
#include "equipment/equipmentelements.h"
#include "mnemo/controlfont.h"
#include "platform/random.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

// The layout is compiled into the mnemo library; a static library has to
// register its resources itself, from the global namespace.
static void InitMnemoResources()
{
    Q_INIT_RESOURCE(mnemo);
}

TFormMnemo::TFormMnemo(TMnemoShell *shell, QWidget *parent)
    : TFormMnemo(shell, DesignedLayout(), parent)
{
}

// m_diagram starts without a parent; setWidget makes the scroll area its parent.
TFormMnemo::TFormMnemo(TMnemoShell *shell, const QString &layout, QWidget *parent)
    : TForm(QStringLiteral("FormMnemo"), QStringLiteral("Мнемосхема"), clBlack, parent)
    , m_shell(shell)
    , m_scrollArea(new QScrollArea(this))
    , m_diagram(new QWidget)
    , m_timer1(new QTimer(this))
{
    // Captions find their saved fonts by the name of the window they lie on.
    m_diagram->setObjectName(objectName());
    // A fixed size makes the scroll area show scroll bars instead of shrinking the picture when
    // the window is smaller.
    m_diagram->setFixedSize(DesignedWidth, DesignedHeight);
    QPalette black = m_diagram->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_diagram->setPalette(black);
    m_diagram->setAutoFillBackground(true);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setPalette(black);
    m_scrollArea->setWidget(m_diagram);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_scrollArea);

    // The diagram is built before the ini path is set, and BindMnemoElements needs both the
    // components and that path.
    BuildDiagram(layout);

    const QString configDir = QCoreApplication::applicationDirPath() + QStringLiteral("/config/");
    // The config folder next to the executable is created when it is absent, so the saved looks
    // have somewhere to go.
    QDir().mkpath(configDir);
    m_iniFileName = configDir + QStringLiteral("FormMnemo.INI");
    BindMnemoElements();

    m_timer1->setInterval(100);
    connect(m_timer1, &QTimer::timeout, this, &TFormMnemo::Timer1Timer);
}

void TFormMnemo::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    // The timer starts only after the base class has handled the show, and hideEvent stops it
    // before the base class hides.
    m_timer1->start();
}

void TFormMnemo::hideEvent(QHideEvent *event)
{
    m_timer1->stop();
    TForm::hideEvent(event);
}

QString TFormMnemo::DesignedLayout()
{
    InitMnemoResources();
    QFile file(QStringLiteral(":/mnemo.layout"));
    // A missing resource gives an empty string rather than an error.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void TFormMnemo::BuildDiagram(const QString &layout)
{
    RegisterEquipmentElements();
    // The layout refers to these click actions by name; BuildLayout looks them up in m_handlers.
    m_handlers.insert(QStringLiteral("OutField_PLSZClick"),
                      [this](QObject *) { OutField_PLSZClick(); });
    m_handlers.insert(QStringLiteral("OutField_NSZ_levelClick"),
                      [this](QObject *) { OutField_NSZ_levelClick(); });

    m_components =
        BuildLayout(ParseLayout(layout, m_layoutErrors), m_diagram, m_handlers, m_layoutErrors);
    // The colour targets are found once from the components built here and reused on every later
    // apply.
    m_colorTargets.emplace(m_components);
    for (QWidget *component : std::as_const(m_components)) {
        m_byName.insert(component->objectName(), component);
        const QString click = ClickHandlerName(component);
        if (!click.isEmpty()) {
            // The layout's click name and cursor are remembered so AttachElementEditor can put
            // them back after the set-up mode.
            m_layoutClicks.insert(component, click);
            m_layoutCursors.insert(component, component->cursor().shape());
        }
    }
    FindReadingTargets();
    // The window comes up with what could be read; the faults go where the
    // other faults of unattended work go.
    for (const QString &error : std::as_const(m_layoutErrors))
        Report(QStringLiteral("Ошибка в TFormMnemo::TFormMnemo(): ") + error);
}

QWidget *TFormMnemo::Named(const QString &name) const
{
    return m_byName.value(name);
}

void TFormMnemo::FindReadingTargets()
{
    using R = const TReadings &;
    // Each row names an element, one of its properties and the reading that drives it. With VODA1
    // = 30, OutField_VODA1 shows 30 and WaterMEO_VODA1 is set to Position 70.
    const struct
    {
        const char *Element;
        const char *Property;
        double (*Value)(R);
    } bindings[] = {
        {"OutField_KS_level", "OutValue", [](R r) { return r.URKS; }},
        {"Flake_KS", "WaterLevel", [](R r) { return r.URKS; }},
        {"OutField_NS_level", "OutValue", [](R r) { return r.URNS; }},
        {"Flake_NS", "WaterLevel", [](R r) { return r.URNS; }},
        {"OutField_NS2_level", "OutValue", [](R r) { return r.URNS2; }},
        {"Flake_NS2", "WaterLevel", [](R r) { return r.URNS2; }},
        {"OutField_PLS", "OutValue", [](R r) { return r.PLS; }},
        {"OutField_PLSZ", "OutValue", [](R r) { return r.PLSZ; }},
        // The gauges of the water valves stand at what is closed.
        {"OutField_VODA1", "OutValue", [](R r) { return r.VODA1; }},
        {"WaterMEO_VODA1", "Position", [](R r) { return 100 - r.VODA1; }},
        {"OutField_VODA2", "OutValue", [](R r) { return r.VODA2; }},
        {"WaterMEO_VODA2", "Position", [](R r) { return 100 - r.VODA2; }},
        {"OutField_VODA22", "OutValue", [](R r) { return r.VODA22; }},
        {"WaterMEO_VODA22", "Position", [](R r) { return 100 - r.VODA22; }},
        {"WaterMEO_DSUS", "Position", [](R r) { return r.DSUS; }},
        {"OutField_DSUS", "OutValue", [](R r) { return r.DSUS; }},
        {"ColumnMixer1", "WaterLevel", [](R r) { return r.RAB > 0 ? 80.0 : 0.0; }},
        // The regulating tank ripples about its working level.
        {"GFlake_REG", "WaterLevel", [](R r) { return r.RAB > 0 ? RandomNormal(70, 1.2) : 0.0; }},
    };
    // A missing element or property is skipped without a fault, and the search runs only once, at
    // construction.
    for (const auto &binding : bindings) {
        QWidget *element = Named(QLatin1String(binding.Element));
        if (!element)
            continue;
        const QMetaObject &meta = *element->metaObject();
        const int index = meta.indexOfProperty(binding.Property);
        if (index >= 0)
            m_readingTargets.push_back({element, meta.property(index), binding.Value, {}});
    }
}

void TFormMnemo::Report(const QString &fault)
{
    if (m_shell)
        m_shell->ReportFault(fault);
}

void TFormMnemo::BindMnemoElements()
{
    for (QWidget *component : std::as_const(m_components)) {
        const QLatin1String className(component->metaObject()->className());
        // Exact class names decide: arrows and value fields get the window's ini file and load
        // their look, and captions load their font.
        if (className == QLatin1String("TArrow") || className == QLatin1String("TOutField")) {
            auto *config = dynamic_cast<TElementConfig *>(component);
            config->SetConfigName(m_iniFileName);
            AttachElementEditor(*component);
            config->LoadConfig(QString());
        } else if (className == QLatin1String("TLabel")) {
            AttachElementEditor(*component);
            // The caption's font is found by window name, which is why the diagram took the form's
            // objectName.
            LoadControlFont(*component);
        }
    }
}

void TFormMnemo::AttachElementEditor(QWidget &element)
{
    // In the set-up mode the editor takes the click; out of it the editor's
    // click goes again.
    if (m_editors)
        m_editors->BindEditorClick(*this, element);
    else if (InteractiveSetupMode)
        ClearClickHandler(&element);
    // In the set-up mode the layout's own click is not restored, and the editor keeps the element.
    if (InteractiveSetupMode)
        return;
    // The element's own click comes back with its cursor (the density
    // set-point field).
    const QString click = m_layoutClicks.value(&element);
    // Without a layout click and without editors, any handler left on the element is removed. With
    // editors, BindEditorClick has already removed its own hook.
    if (click.isEmpty()) {
        if (!m_editors)
            ClearClickHandler(&element);
        return;
    }
    SetClickHandler(&element, click, m_handlers.value(click));
    // An element without a remembered cursor gets the arrow cursor.
    element.setCursor(m_layoutCursors.value(&element, Qt::ArrowCursor));
}

void TFormMnemo::ApplySetupMode()
{
    BindMnemoElements();
    // The re-bind reloads the saved colours of the pipes and fields; the
    // groups must show the present state again.
    ApplyProcessColors(true);
}

void TFormMnemo::ApplyProcessColors(bool force)
{
    // While the state stays the same and force is false, nothing is applied. When it changes from
    // stopped to running, the on colours are applied once.
    if (m_running == m_appliedRunning && !force)
        return;
    m_appliedRunning = m_running;
    // Without a shell the default colours are used, and m_shell is not dereferenced.
    const TColorSet colors = !m_shell    ? DefaultColorSet()
                             : m_running ? m_shell->OnColors()
                                         : m_shell->OffColors();
    m_colorTargets->Apply(colors);
}

bool TFormMnemo::ReadSample(TReadings &readings)
{
    const std::pair<const char *, double TReadings::*> columns[] = {
        {"URKS", &TReadings::URKS},   {"URNS", &TReadings::URNS},     {"URNS2", &TReadings::URNS2},
        {"PLS", &TReadings::PLS},     {"PLSZ", &TReadings::PLSZ},     {"VODA1", &TReadings::VODA1},
        {"VODA2", &TReadings::VODA2}, {"VODA22", &TReadings::VODA22}, {"DSUS", &TReadings::DSUS},
        {"NAGR", &TReadings::NAGR},   {"RAB", &TReadings::RAB},       {"RN", &TReadings::RN},
    };
    // Columns are read in this order, and the first one without a value ends the read.
    for (const auto &[column, field] : columns) {
        const QString name = QLatin1String(column);
        const std::optional<double> value = m_shell->SampleValue(name);
        if (!value) {
            // A sample that cannot be read shows the plant stopped, as no
            // sample does; the fault goes to the ring once, not ten times
            // a second.
            readings = {};
            const QString fault =
                QStringLiteral("Ошибка в TFormMnemo::Timer1Timer(): нет значения ") + name;
            // Each fault text is reported once. A full read clears the set, so the same fault is
            // reported again if it comes back later.
            if (!m_reportedFaults.contains(fault)) {
                m_reportedFaults.insert(fault);
                Report(fault);
            }
            return false;
        }
        readings.*field = *value;
    }
    m_reportedFaults.clear();
    return true;
}

void TFormMnemo::Timer1Timer()
{
    TReadings readings;
    // When the sample is closed or the lamp is red, no read is made and the readings stay at zero.
    const bool open = m_shell && m_shell->SampleOpen();
    const bool lampRed = m_shell && m_shell->LampRed();
    if (open && !lampRed)
        ReadSample(readings);

    m_running = readings.RAB > 0;
    if (lampRed)
        m_running = false;
    // Until coal has arrived once while running, every tick applies them.
    ApplyProcessColors(m_tickCounter <= 0);

    ShowReadings(readings);
    // A closed sample still shows zeros through ShowReadings, but the diagram is not animated.
    if (!open)
        return;
    if (readings.RAB > 0)
        Animate(readings);
}

void TFormMnemo::ShowReadings(const TReadings &r)
{
    for (TReadingTarget &target : m_readingTargets) {
        const double value = target.Value(r);
        // Shown starts empty, so the first tick writes every target; after that only changed
        // values are written.
        if (target.Shown == value)
            continue;
        target.Shown = value;
        target.Property.write(target.Element, value);
    }
}

void TFormMnemo::Animate(const TReadings &r)
{
    if (QWidget *conveyor = Named(QStringLiteral("AniTrans1"))) {
        const double position = conveyor->property("Position").toDouble();
        conveyor->setProperty("Position", CyclicStep(position, 100, -1, 0));
        // The coal on the conveyor is shown only while RN is above 0.
        conveyor->setProperty("ShowCoal", r.RN > 0);
    }
    for (const QString &name : {QStringLiteral("EBM1"), QStringLiteral("EBM2")}) {
        if (QWidget *separator = Named(name)) {
            // BladeAngle is read as an int, stepped as a double and written back as an int.
            const double angle = separator->property("BladeAngle").toInt();
            separator->setProperty("BladeAngle", int(CyclicStep(angle, 359, -1, 0)));
        }
    }
    auto *mixer = qobject_cast<TColumnMixer *>(Named(QStringLiteral("ColumnMixer1")));
    if (mixer)
        mixer->NextStep();
    // The counter counts only ticks with coal feed, and TColumnBalls::FeedsOnTick decides which of
    // those ticks add a ball.
    if (r.RN > 0) {
        const qint64 c = m_tickCounter++;
        if (TColumnBalls::FeedsOnTick(c) && mixer)
            FeedBall(*mixer);
    }
    if (mixer)
        mixer->RepaintBalls();
}

void TFormMnemo::FeedBall(TColumnMixer &mixer)
{
    const TRockBall ball = TColumnBalls::NewBall();
    mixer.AddBall(&ball);
}

void TFormMnemo::OutField_PLSZClick()
{
    // Without a shell a click on the field does nothing.
    if (m_shell)
        m_shell->RunDensityCommand();
}

void TFormMnemo::OutField_NSZ_levelClick()
{
    if (m_shell)
        m_shell->RunLevelCommand();
}
