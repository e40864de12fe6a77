#pragma once

#include "elements/factory.h"
#include "elements/setupmode.h"
#include "mnemo/colorgroups.h"
#include "mnemo/elementeditors.h"
#include "mnemo/mnemoshell.h"
#include "platform/form.h"

#include <QHash>
#include <QList>
#include <QMetaProperty>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QScrollArea;
class TColumnMixer;
class QTimer;

// The live mnemonic diagram of the heavy-medium section: the plant drawn
// from its layout at its designed size (scrolled inside the window when the
// window is smaller), fed ten times a second from the current sample and
// animated while the section runs.
class TFormMnemo : public TForm, public TSetupModeTarget, public TEditorWindow
{
    Q_OBJECT

public:
    static constexpr int DesignedWidth = 1278;
    static constexpr int DesignedHeight = 994;

    // Without a shell the window has no sample and shows the stopped plant.
    explicit TFormMnemo(TMnemoShell *shell = nullptr, QWidget *parent = nullptr);
    // Built from the given layout text instead of the designed one.
    TFormMnemo(TMnemoShell *shell, const QString &layout, QWidget *parent = nullptr);

    // The designed layout, as compiled into the program.
    static QString DesignedLayout();

    // The elements in creation order.
    const QList<QWidget *> &Components() const override { return m_components; }
    QWidget &Window() override { return *this; }
    // The editors that pipes, captions and value fields open in the set-up
    // mode; they must outlive the window. Takes effect at the next binding.
    void SetElementEditors(TElementEditors *editors) { m_editors = editors; }
    // The faults of the layout text, "строка N: Name: ...".
    const QStringList &LayoutErrors() const { return m_layoutErrors; }
    // The picture the elements are laid out on, 1278 by 994 pixels.
    QWidget *Diagram() const { return m_diagram; }
    QTimer *Timer1() const { return m_timer1; }
    const QString &IniFileName() const { return m_iniFileName; }
    bool Running() const { return m_running; }

    // Saved looks of pipes, value fields and captions, and the click
    // handlers of the present set-up mode.
    void BindMnemoElements();
    // Colours of the running or stopped state; without force only when the
    // state differs from the one applied last.
    void ApplyProcessColors(bool force);
    void ApplySetupMode() override;

    void Timer1Timer();
    void OutField_PLSZClick();
    void OutField_NSZ_levelClick();

protected:
    // The tick runs while the window is shown, which it is from start-up
    // to the end of the program.
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct TReadings
    {
        double URKS = 0;
        double URNS = 0;
        double URNS2 = 0;
        double PLS = 0;
        double PLSZ = 0;
        double VODA1 = 0;
        double VODA2 = 0;
        double VODA22 = 0;
        double DSUS = 0;
        double NAGR = 0;
        double RAB = 0;
        double RN = 0;
    };

    // One property the readings drive, found once; a value equal to the one
    // written last is not written again.
    struct TReadingTarget
    {
        QWidget *Element;
        QMetaProperty Property;
        double (*Value)(const TReadings &);
        std::optional<double> Shown;
    };

    void BuildDiagram(const QString &layout);
    void FindReadingTargets();
    // Reads the twelve columns; false (and the readings left at 0) on the
    // first one that is missing or unreadable.
    bool ReadSample(TReadings &readings);
    void Report(const QString &fault);
    void ShowReadings(const TReadings &readings);
    void Animate(const TReadings &readings);
    void FeedBall(TColumnMixer &mixer);
    // Where the set-up mode's element editor is attached to a pipe, caption
    // or value field; outside the set-up mode the layout's own click action
    // is put back.
    void AttachElementEditor(QWidget &element);

    // nullptr for an element the layout lacks.
    QWidget *Named(const QString &name) const;

    TMnemoShell *m_shell;
    QScrollArea *m_scrollArea;
    QWidget *m_diagram;
    QList<QWidget *> m_components;
    // What the process media colour among them, found once.
    std::optional<TProcessColorTargets> m_colorTargets;
    QHash<QString, QWidget *> m_byName;
    std::vector<TReadingTarget> m_readingTargets;
    QStringList m_layoutErrors;
    TClickHandlers m_handlers;
    // The layout's click handler names, to put back after the set-up mode.
    QHash<QWidget *, QString> m_layoutClicks;
    // The cursors the layout gave the elements with a click of their own.
    QHash<QWidget *, Qt::CursorShape> m_layoutCursors;
    TElementEditors *m_editors = nullptr;
    QString m_iniFileName;
    bool m_running = false;
    bool m_appliedRunning = false;
    // 64 bits: at ten ticks a second it does not wrap in the plant's life.
    qint64 m_tickCounter = 0;
    // Faults of the sample already in the event ring, until a clean read.
    QSet<QString> m_reportedFaults;
    QTimer *m_timer1;
};
