/*
 * Builds the start menu from a list of rows, each an action with its key text. A title sits above
 * a centre panel that holds one horizontal panel per row, with a clickable picture, the action's
 * caption and the key label. The row panels are placed by hand, not by a layout. An event filter
 * on the centre panel catches its resizes, and PanelCenterResize then splits its height evenly
 * among the rows. The picture and the caption both trigger the row's action.
 */
#include "app/mainmenu.h"

#include "elements/actionlabel.h"

#include "platform/font.h"

#include <QAction>
#include <QColor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// The picture of a row: a click runs the row's command.
class RowPicture : public QLabel
{
public:
    RowPicture(QAction *action, QWidget *parent)
        : QLabel(parent)
        , m_action(action)
    {
    }

protected:
    // Accepting the press makes this label receive the matching release.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QLabel::mouseReleaseEvent(event);
        // A click counts only when the left button is released inside the picture, so dragging off
        // the picture before release cancels it.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_action->trigger();
    }

private:
    QAction *m_action;
};

QFont FontOf(int height, TFontStyles style)
{
    TFont font;
    font.SetName(QStringLiteral("Times New Roman"));
    font.SetHeight(-height);
    font.SetStyle(style);
    return font.ToQFont();
}

} // namespace

TFormMainMenu::TFormMainMenu(const QList<Row> &rows, QWidget *parent)
    : TForm(QStringLiteral("FormMainMenu"), QStringLiteral("Главное меню"), clBtnFace, parent)
{
    setFont(FontOf(19, fsBold));
    QPalette navy = palette();
    navy.setColor(QPalette::WindowText, ColorToQColor(clNavy));
    setPalette(navy);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(60, 0, 60, 28);
    layout->setSpacing(0);
    auto *title = new QLabel(QStringLiteral("ГЛАВНОЕ МЕНЮ"), this);
    title->setObjectName(QStringLiteral("LabelTitle"));
    title->setFixedHeight(47);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(FontOf(32, TFontStyles(fsBold) | fsUnderline));
    layout->addWidget(title);

    PanelCenter = new QWidget(this);
    PanelCenter->setObjectName(QStringLiteral("PanelCenter"));
    // The row panels have no layout inside PanelCenter, so this filter is what gives them their
    // size.
    PanelCenter->installEventFilter(this);
    // Stretch 1 gives the centre panel all the height left under the 47-pixel title and above the
    // 28-pixel bottom margin.
    layout->addWidget(PanelCenter, 1);

    // Object names number the rows from 1 (PanelF1, Image1, ActionLabel1, LabelKey1).
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString number = QString::number(i + 1);
        auto *panel = new QWidget(PanelCenter);
        panel->setObjectName(QStringLiteral("PanelF") + number);
        auto *row = new QHBoxLayout(panel);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(20);

        auto *picture = new RowPicture(rows.at(i).Action, panel);
        picture->setObjectName(QStringLiteral("Image") + number);
        picture->setFixedWidth(64);
        picture->setAlignment(Qt::AlignCenter);
        // The icon is drawn at most 64 by 32 pixels, centred in the 64-pixel picture column.
        picture->setPixmap(rows.at(i).Action->icon().pixmap(64, 32));
        picture->setCursor(Qt::PointingHandCursor);
        row->addWidget(picture);

        auto *caption = new TActionLabel(panel);
        caption->setObjectName(QStringLiteral("ActionLabel") + number);
        caption->SetAutoSize(false);
        caption->SetTransparent(true);
        caption->SetLayout(tlCenter);
        caption->Font()->SetName(QStringLiteral("Times New Roman"));
        caption->Font()->SetHeight(-19);
        caption->Font()->SetStyle(fsBold);
        caption->Font()->SetColor(clNavy);
        caption->SetAction(rows.at(i).Action);
        caption->setCursor(Qt::PointingHandCursor);
        // Stretch 1 gives the caption all the width left after the 64-pixel picture, the 50-pixel
        // key column and the two 20-pixel gaps.
        row->addWidget(caption, 1);

        auto *key = new QLabel(rows.at(i).Key, panel);
        key->setObjectName(QStringLiteral("LabelKey") + number);
        key->setFixedWidth(50);
        key->setAlignment(Qt::AlignCenter);
        QPalette blue = key->palette();
        blue.setColor(QPalette::WindowText, ColorToQColor(clBlue));
        key->setPalette(blue);
        row->addWidget(key);
        RowPanels.append(panel);
    }
}

void TFormMainMenu::PanelCenterResize()
{
    if (RowPanels.isEmpty())
        return;
    // Example: a 310-pixel panel with 6 rows gives 51-pixel rows at y = 0, 51, ..., 255, leaving 4
    // pixels empty below.
    const int height = PanelCenter->height() / int(RowPanels.size());
    for (qsizetype i = 0; i < RowPanels.size(); ++i)
        RowPanels.at(i)->setGeometry(0, int(i) * height, PanelCenter->width(), height);
}

bool TFormMainMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == PanelCenter && event->type() == QEvent::Resize)
        PanelCenterResize();
    // The event is handed on to the base filter rather than consumed here.
    return TForm::eventFilter(watched, event);
}
