#pragma once

#include "platform/form.h"

#include <QList>

class QAction;
class QLabel;

// The start menu: one row per working window, with its picture, the caption
// of its command and its function key. A click on the picture or on the
// caption runs the command.
class TFormMainMenu : public TForm
{
    Q_OBJECT

public:
    struct Row
    {
        QAction *Action;
        QString Key;
    };

    explicit TFormMainMenu(const QList<Row> &rows, QWidget *parent = nullptr);

    QWidget *PanelCenter = nullptr;
    QList<QWidget *> RowPanels; // PanelF1 .. PanelF6

    // The rows share the centre panel's height evenly (integer division);
    // the remainder stays empty at the bottom.
    void PanelCenterResize();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
