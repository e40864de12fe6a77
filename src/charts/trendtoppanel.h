#pragma once

#include <QList>
#include <QString>

class QWidget;
class TLabel;
class TLoadState;
class TPanel;
class TPeriodBar;
struct TTrendWindowDesign;

// The top panel of a trend window: a blank on the left, the window's title,
// and on the right the day between its two step buttons and the shift (the
// period bar). A status line under the title tells what went wrong; it is
// shown only while it has something to say. The window owns the widgets.
class TTrendTopPanel
{
public:
    static constexpr int Height = 41;

    TTrendTopPanel(QWidget &window, TLoadState &loadState, const TTrendWindowDesign &design);

    // The components in the order they were created; the status line is
    // none (the set-up mode leaves it alone).
    const QList<QWidget *> &Widgets() const { return m_widgets; }
    TPanel *Panel() const { return PanelTop; }
    TPeriodBar *Bar() const { return m_bar; }
    QString Title() const;

    // Across the top of the window, `width` wide.
    void Place(int width);
    // The status line's words (also its tooltip); empty hides it.
    void SetStatus(const QString &words);
    QString Status() const;

private:
    void Arrange();

    QList<QWidget *> m_widgets;
    TPanel *PanelTop = nullptr;
    TLabel *LabelLeft = nullptr;
    TLabel *LabelTitle = nullptr;
    TPanel *PanelRight = nullptr;
    TPeriodBar *m_bar = nullptr;
    TLabel *LabelStatus = nullptr;
};
