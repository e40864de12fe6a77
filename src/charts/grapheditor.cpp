#include "charts/grapheditor.h"

#include "platform/color.h"
#include "platform/dialogs.h"
#include "platform/font.h"
#include "platform/formatfloat.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>

#include <initializer_list>
#include <optional>

namespace {

// One row of a group: caption on the left, the edit box beside it.
QLineEdit *AddRow(QGroupBox *group, const char *name, const QString &caption, int top)
{
    auto *label = new QLabel(caption, group);
    label->setGeometry(8, top + 3, 88, 18);
    auto *edit = new QLineEdit(group);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(96, top, 88, 24);
    label->setBuddy(edit);
    return edit;
}

QCheckBox *AddCheckBox(QGroupBox *group, const char *name, const QString &caption,
                       const QRect &bounds)
{
    auto *box = new QCheckBox(caption, group);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(bounds);
    return box;
}

// A box's reaction: while ticked, the edit boxes are shown or hidden. It
// follows every change of state, by the operator or by the program.
void Bind(QCheckBox *box, std::initializer_list<QLineEdit *> edits, bool showWhenTicked)
{
    for (QLineEdit *edit : edits) {
        QObject::connect(box, &QCheckBox::toggled, edit, [edit, showWhenTicked](bool ticked) {
            edit->setVisible(ticked == showWhenTicked);
        });
    }
}

std::optional<double> ReadNumber(const QLineEdit &edit)
{
    double value = 0;
    if (!TryStrToFloat(edit.text(), value))
        return std::nullopt;
    return value;
}

bool RefuseNumber()
{
    ShowError(QStringLiteral("Правильно вводите числа."));
    return false;
}

} // namespace

TFormEditGraph::TFormEditGraph(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FormEditGraph"));
    setWindowTitle(QStringLiteral("Параметры шкалы графика"));
    setFixedSize(288, 280);
    TFont font;
    font.SetName(QStringLiteral("Courier New"));
    font.SetHeight(-13);
    font.SetStyle(fsBold);
    setFont(font.ToQFont());
    QPalette navy = palette();
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        navy.setColor(role, ColorToQColor(clNavy));
    setPalette(navy);

    GroupBoxMain = new QGroupBox(QStringLiteral("Основная шкала:"), this);
    GroupBoxMain->setObjectName(QStringLiteral("GroupBoxMain"));
    GroupBoxMain->setGeometry(4, 4, 280, 114);
    EditYMin = AddRow(GroupBoxMain, "EditYMin", QStringLiteral("Минимум:"), 22);
    EditYMax = AddRow(GroupBoxMain, "EditYMax", QStringLiteral("Максимум:"), 52);
    EditYLabelStep = AddRow(GroupBoxMain, "EditYLabelStep", QStringLiteral("Шаг шкалы:"), 82);
    const QString automatic = QStringLiteral("Автомат");
    CheckBoxAutoYMin =
        AddCheckBox(GroupBoxMain, "CheckBoxAutoYMin", automatic, QRect(190, 22, 86, 24));
    CheckBoxAutoYMax =
        AddCheckBox(GroupBoxMain, "CheckBoxAutoYMax", automatic, QRect(190, 52, 86, 24));
    CheckBoxAutoYScale =
        AddCheckBox(GroupBoxMain, "CheckBoxAutoYScale", automatic, QRect(190, 82, 86, 24));

    GroupBoxRight = new QGroupBox(QStringLiteral("Шкала справа:"), this);
    GroupBoxRight->setObjectName(QStringLiteral("GroupBoxRight"));
    GroupBoxRight->setGeometry(4, 122, 280, 114);
    CheckBoxShowRightScale =
        AddCheckBox(GroupBoxRight, "CheckBoxShowRightScale",
                    QStringLiteral("Отображать шкалу справа"), QRect(8, 22, 264, 24));
    EditRightYMin = AddRow(GroupBoxRight, "EditRightYMin", QStringLiteral("Минимум:"), 52);
    EditRightScaleStep =
        AddRow(GroupBoxRight, "EditRightScaleStep", QStringLiteral("Шаг шкалы:"), 82);

    Bind(CheckBoxAutoYMin, {EditYMin}, false);
    Bind(CheckBoxAutoYMax, {EditYMax}, false);
    Bind(CheckBoxAutoYScale, {EditYLabelStep}, false);
    Bind(CheckBoxShowRightScale, {EditRightYMin, EditRightScaleStep}, true);

    ButSet = new QPushButton(QStringLiteral("Установить"), this);
    ButSet->setObjectName(QStringLiteral("ButSet"));
    ButSet->setGeometry(12, 244, 126, 30);
    ButSet->setDefault(true);
    connect(ButSet, &QPushButton::clicked, this, &QDialog::accept);

    ButCancel = new QPushButton(QStringLiteral("Отменить"), this);
    ButCancel->setObjectName(QStringLiteral("ButCancel"));
    ButCancel->setGeometry(150, 244, 126, 30);
    connect(ButCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormEditGraph::LoadFromGraph(const TLevelGraph &graph)
{
    CheckBoxAutoYMin->setChecked(graph.AutoYMin());
    CheckBoxAutoYMax->setChecked(graph.AutoYMax());
    CheckBoxAutoYScale->setChecked(graph.AutoYScale());
    CheckBoxShowRightScale->setChecked(graph.ShowRightScale());
    EditYMin->setText(FloatToStr(graph.YMin()));
    EditYMax->setText(FloatToStr(graph.YMax()));
    EditYLabelStep->setText(FloatToStr(graph.YLabelStep()));
    EditRightYMin->setText(FloatToStr(graph.RightYMin()));
    EditRightScaleStep->setText(FloatToStr(graph.RightScaleStep()));
}

bool TFormEditGraph::SaveToGraph(TLevelGraph &graph) const
{
    // A hidden (automatic) limit is handed over as its box holds it: the
    // operator cannot see it to mend it, so it is not judged against the
    // other one.
    const auto shown = [this](const QLineEdit *edit) { return edit->isVisibleTo(this); };

    const std::optional<double> yMin = ReadNumber(*EditYMin);
    if (!yMin)
        return RefuseNumber();
    const std::optional<double> yMax = ReadNumber(*EditYMax);
    // The pair is judged with the minimum, so that a refused pair leaves the
    // chart's limits as they were. A maximum that is no number is refused
    // only in its turn, after the minimum.
    if (yMax && shown(EditYMin) && shown(EditYMax) && !(*yMin < *yMax))
        return RefuseNumber();
    graph.SetYMin(*yMin);
    if (!yMax)
        return RefuseNumber();
    graph.SetYMax(*yMax);

    // A step of 0 or below is refused also behind a ticked "Автомат": the
    // chart keeps the step and the settings file saves it, and a chart
    // whose step is not automatic (none is after a restart) paints nothing
    // with it.
    const std::optional<double> step = ReadNumber(*EditYLabelStep);
    if (!step || *step <= 0)
        return RefuseNumber();
    graph.SetYLabelStep(*step);

    const std::optional<double> rightYMin = ReadNumber(*EditRightYMin);
    if (!rightYMin)
        return RefuseNumber();
    graph.SetRightYMin(*rightYMin);

    const std::optional<double> rightStep = ReadNumber(*EditRightScaleStep);
    if (!rightStep || (CheckBoxShowRightScale->isChecked() && *rightStep <= 0))
        return RefuseNumber();
    graph.SetRightScaleStep(*rightStep);

    graph.SetAutoYMin(CheckBoxAutoYMin->isChecked());
    graph.SetAutoYMax(CheckBoxAutoYMax->isChecked());
    graph.SetAutoYScale(CheckBoxAutoYScale->isChecked());
    graph.SetShowRightScale(CheckBoxShowRightScale->isChecked());
    return true;
}

bool EditGraphScale(QObject *sender, QWidget *owner)
{
    const QPointer<TLevelGraph> graph = qobject_cast<TLevelGraph *>(sender);
    if (!graph)
        return false;
    // The owner may take the dialog with it while it is open.
    const QPointer<TFormEditGraph> dialog = new TFormEditGraph(owner);
    const auto destroy = qScopeGuard([&dialog] { delete dialog.data(); });
    dialog->LoadFromGraph(*graph);
    if (dialog->exec() != QDialog::Accepted || !dialog || !graph)
        return false;
    return dialog->SaveToGraph(*graph);
}

TLevelGraph::TMouseEvent GraphScaleEditorHandler(QWidget *owner)
{
    return [owner = QPointer<QWidget>(owner)](TLevelGraph *sender, Qt::MouseButtons buttons,
                                              Qt::KeyboardModifiers, int, int) {
        if (buttons & Qt::RightButton)
            EditGraphScale(sender, owner);
    };
}
