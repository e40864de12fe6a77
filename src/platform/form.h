#pragma once

#include "platform/color.h"

#include <QWidget>

// A window of the program: its component name, caption and face colour.
// Child windows and dialogs derive from it.
class TForm : public QWidget
{
    Q_OBJECT

public:
    TForm(const QString &name, const QString &caption, TColor color, QWidget *parent = nullptr);

    TColor Color() const { return m_color; }
    void SetColor(TColor color);

private:
    TColor m_color;
};
