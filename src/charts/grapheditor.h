#pragma once

#include "charts/levelgraph.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// "Параметры шкалы графика": the value scales of one chart. The main scale
// has a minimum, a maximum and a label step, each with an "Автомат" box that
// hides its edit box while ticked; the right scale has its on/off box, which
// shows or hides its minimum and step.
class TFormEditGraph : public QDialog
{
    Q_OBJECT

public:
    explicit TFormEditGraph(QWidget *parent = nullptr);

    QGroupBox *GroupBoxMain = nullptr;
    QCheckBox *CheckBoxAutoYMin = nullptr;
    QCheckBox *CheckBoxAutoYMax = nullptr;
    QCheckBox *CheckBoxAutoYScale = nullptr;
    QLineEdit *EditYMin = nullptr;
    QLineEdit *EditYMax = nullptr;
    QLineEdit *EditYLabelStep = nullptr;

    QGroupBox *GroupBoxRight = nullptr;
    QCheckBox *CheckBoxShowRightScale = nullptr;
    QLineEdit *EditRightYMin = nullptr;
    QLineEdit *EditRightScaleStep = nullptr;

    // "Установить" accepts, "Отменить" rejects.
    QPushButton *ButSet = nullptr;
    QPushButton *ButCancel = nullptr;

    // The boxes take the chart's flags and values. Only a box that becomes
    // ticked reacts, so a fresh dialog shows both right-scale edit boxes
    // whatever the chart's ShowRightScale.
    void LoadFromGraph(const TLevelGraph &graph);

    // Hands the edit texts to the chart in the order YMin, YMax, YLabelStep,
    // RightYMin, RightScaleStep, then the four flags. The first value that is
    // refused tells the operator "Правильно вводите числа." and stops there:
    // what was handed over before it stays. Refused are a text that is no
    // finite number, a main step of 0 or below (shown or not), a right step
    // of 0 or below with the right scale ticked, and a minimum not below the
    // maximum (only with neither limit automatic). False on a refusal.
    bool SaveToGraph(TLevelGraph &graph) const;
};

// Opens the scale dialog for `sender`, which must be a chart (anything else
// is ignored), owned by `owner`, modally. "Установить" hands the values over
// (see SaveToGraph); "Отменить" changes nothing. The dialog is gone
// afterwards. True when every value was taken.
bool EditGraphScale(QObject *sender, QWidget *owner);

// The chart's mouse-down handler of the set-up mode: a press with the right
// button opens the scale dialog, owned by `owner`.
TLevelGraph::TMouseEvent GraphScaleEditorHandler(QWidget *owner);
